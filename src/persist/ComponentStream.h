#pragma once
// The component-stream encoding: the tagged, little-endian binary value
// stream in which compressor files, coil streams and the older binary forms of
// the model objects are written. Every value starts with a one-byte tag:
//
//   0 end of a list          1 start of a list
//   2/3/4 8/16/32-bit signed integer
//   5 10-byte extended float 6 string, one length byte
//   8 false                  9 true
//   12 string, 32-bit length 18 wide string, 32-bit length in UTF-16 units
//   19 64-bit integer        20 UTF-8 string, 32-bit length
//   21 8-byte IEEE double
//
// Reading rules: a string accepts 6, 12, 18 and 20; an integer accepts 2, 3
// and 4 only; a float accepts 5, 21, 19 and the integer tags; a boolean is
// true for tag 9 and false for any other tag (only the tag is consumed).
// Files also hold untagged ("raw") bytes, numbers and records between the
// tagged values.

#include "persist/Extended80.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace pelkaron {

/// Tags of the component-stream encoding.
enum class StreamTag : std::uint8_t {
    EndOfList = 0,
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6,
    False = 8,
    True = 9,
    LongString = 12,
    WideString = 18,
    Int64 = 19,
    Utf8String = 20,
    Double = 21,
};

/// A stream that is truncated or holds a value of the wrong kind. what() says
/// what was expected, the tag found (if any) and the byte offset.
class EStreamError : public std::runtime_error {
public:
    /// tag is -1 when the fault is not about a tag (data missing at the end).
    EStreamError(const std::string& message, std::size_t offset, int tag);
    /// Byte offset of the fault from the start of the data.
    std::size_t Offset() const { return offset_; }
    /// The tag found, or -1.
    int Tag() const { return tag_; }

private:
    std::size_t offset_;
    int tag_;
};

/// Reads values from a byte buffer, which must outlive the reader. Never
/// reads past the end: a value that does not fit in the bytes left throws
/// EStreamError and leaves the position where the value started.
class TStreamReader {
public:
    explicit TStreamReader(std::string_view data) : data_(data) {}

    std::size_t Position() const { return pos_; }
    /// Moves to an offset within the data (the end included); throws beyond it.
    void Seek(std::size_t offset);
    std::size_t Size() const { return data_.size(); }
    std::size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ == data_.size(); }

    /// The tag of the next value, not consumed; throws at the end of the data.
    int PeekTag() const;

    /// A text (tags 6, 12, 18, 20) as UTF-8. Tags 6 and 12 hold 8-bit text:
    /// valid UTF-8 is kept, other bytes are read as Windows-1252.
    std::string ReadString();
    /// A 32-bit integer (tags 2, 3, 4).
    std::int32_t ReadInteger();
    /// A 64-bit integer (tags 2, 3, 4, 19).
    std::int64_t ReadInt64();
    /// A float (tags 5, 21, 19, 2, 3, 4) rounded to the nearest double.
    double ReadFloat();
    /// A float as ReadFloat, keeping the full precision of tag 5.
    long double ReadFloatExtended();
    /// The exact bytes of a tag-5 value (tag 5 only).
    Extended80 ReadExtended();
    /// True for tag 9, false for any other tag; consumes the tag only.
    bool ReadBoolean();
    /// Tag 1.
    void ReadListBegin();
    /// True when the next tag is 0 (not consumed); throws at the end of the data.
    bool EndOfList() const;
    /// Tag 0.
    void ReadListEnd();

    /// Untagged data.
    std::string_view ReadRawBytes(std::size_t count);
    void ReadRaw(std::span<std::byte> out);
    std::uint8_t ReadRawByte();
    std::int16_t ReadRawInt16();
    std::int32_t ReadRawInt32();
    double ReadRawDouble();
    /// Consecutive 8-byte doubles, for example the 72-byte block of nine coefficients.
    void ReadRawDoubles(std::span<double> out);
    Extended80 ReadRawExtended();
    /// A fixed field of size bytes holding a zero-terminated 8-bit text;
    /// the text (up to the first zero byte) as UTF-8.
    std::string ReadRawText(std::size_t size);

private:
    std::uint8_t TakeTag(const char* expected);
    [[noreturn]] void WrongTag(const char* expected, std::size_t at, int tag) const;
    const char* Take(std::size_t count, const char* expected);
    std::uint32_t TakeLength(const char* expected);
    std::uint64_t TakeLittleEndian(std::size_t count, const char* expected);
    std::int64_t ReadIntegerOfTag(std::uint8_t tag, const char* expected);

    std::string_view data_;
    std::size_t pos_ = 0;
};

/// Appends values to a byte string in the component-stream encoding.
class TStreamWriter {
public:
    const std::string& Data() const { return data_; }
    /// Hands the bytes over, leaving the writer empty.
    std::string Take() { return std::move(data_); }
    std::size_t Size() const { return data_.size(); }

    /// A UTF-8 text: tag 6 (up to 255 bytes) or 12 when it is plain ASCII,
    /// tag 20 when it holds other characters.
    void WriteString(std::string_view text);
    /// The smallest integer tag (2, 3 or 4) that holds the value.
    void WriteInteger(std::int32_t value);
    /// The smallest integer tag (2, 3, 4 or 19) that holds the value.
    void WriteInt64(std::int64_t value);
    /// Tag 5: the double as an extended float (exact).
    void WriteFloat(double value);
    /// Tag 5 from a long double.
    void WriteFloatExtended(long double value);
    /// Tag 5 with the given bytes.
    void WriteExtended(const Extended80& value);
    /// Tag 21: an 8-byte IEEE double.
    void WriteDouble(double value);
    /// Tag 8 or 9.
    void WriteBoolean(bool value);
    void WriteListBegin();
    void WriteListEnd();
    /// A bare tag byte, for streams built by hand.
    void WriteTag(StreamTag tag);

    /// Untagged data.
    void WriteRawBytes(std::string_view bytes);
    void WriteRawByte(std::uint8_t value);
    void WriteRawInt16(std::int16_t value);
    void WriteRawInt32(std::int32_t value);
    void WriteRawDouble(double value);
    void WriteRawDoubles(std::span<const double> values);
    void WriteRawExtended(const Extended80& value);
    /// A fixed field of size bytes: the text's bytes (cut at size - 1 bytes),
    /// then zeros.
    void WriteRawText(std::string_view text, std::size_t size);

private:
    void PutLittleEndian(std::uint64_t value, std::size_t count);

    std::string data_;
};

} // namespace pelkaron
