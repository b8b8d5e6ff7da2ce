/*
 * Encodes and decodes tagged component-stream values. The reader walks a borrowed buffer with one
 * position, pos_, and Take is its single bounds check. Each public read either completes or throws
 * EStreamError with the position back where the value began: multi-step reads save the start and
 * restore it in a catch, while single-step reads fail before Take advances. The writer appends to
 * its own string and picks the smallest tag that holds each value, so the reader's tag rules
 * accept what the writer produces.
 */
#include "persist/ComponentStream.h"

#include "base/Format.h"
#include "base/TextEncoding.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace pelkaron {

namespace {

// Converts a tag to its byte so it can be compared with bytes read from the data.
constexpr std::uint8_t Tag(StreamTag t) { return static_cast<std::uint8_t>(t); }

bool IsIntegerTag(std::uint8_t t)
{
    // Tag 19 is left out so ReadInteger rejects 64-bit values. ReadFloatExtended adds tag 19
    // separately.
    return t == Tag(StreamTag::Int8) || t == Tag(StreamTag::Int16) || t == Tag(StreamTag::Int32);
}

bool IsAscii(std::string_view text)
{
    // Any byte of 0x80 or more makes WriteString use tag 20 instead of the 8-bit tags 6 and 12.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

EStreamError::EStreamError(const std::string& message, std::size_t offset, int tag)
    : std::runtime_error(message), offset_(offset), tag_(tag)
{}

// ---------------------------------------------------------------- reader

void TStreamReader::Seek(std::size_t offset)
{
    // An offset equal to the size is allowed and leaves the reader at its end.
    if (offset > data_.size())
        throw EStreamError("Stream position " + IntToStr(static_cast<long long>(offset)) + " lies beyond its end (" +
                               IntToStr(static_cast<long long>(data_.size())) + " bytes)",
                           offset, -1);
    pos_ = offset;
}

const char* TStreamReader::Take(std::size_t count, const char* expected)
{
    // The check runs before pos_ moves, so a throw leaves the position unchanged. Comparing
    // against Remaining rather than pos_ + count cannot overflow. The returned pointer is valid
    // only as long as the caller's buffer is.
    if (count > Remaining())
        throw EStreamError("Stream ends at byte " + IntToStr(static_cast<long long>(pos_)) + ": expected " + expected +
                               " (" + IntToStr(static_cast<long long>(count)) + " bytes, " +
                               IntToStr(static_cast<long long>(Remaining())) + " left)",
                           pos_, -1);
    const char* p = data_.data() + pos_;
    pos_ += count;
    return p;
}

std::uint64_t TStreamReader::TakeLittleEndian(std::size_t count, const char* expected)
{
    const char* p = Take(count, expected);
    std::uint64_t v = 0;
    // Assembles from the last byte down, so bytes 34 12 with a count of 2 give 0x1234.
    for (std::size_t i = count; i-- > 0;)
        v = (v << 8) | static_cast<std::uint8_t>(p[i]);
    return v;
}

void TStreamReader::WrongTag(const char* expected, std::size_t at, int tag) const
{
    throw EStreamError("Invalid stream at byte " + IntToStr(static_cast<long long>(at)) + ": expected " + expected +
                           ", found tag " + IntToStr(tag),
                       at, tag);
}

int TStreamReader::PeekTag() const
{
    if (AtEnd())
        throw EStreamError("Stream ends at byte " + IntToStr(static_cast<long long>(pos_)) + ": expected a value", pos_,
                           -1);
    // The unsigned cast keeps bytes of 0x80 and above in the range 128..255 instead of making them
    // negative.
    return static_cast<std::uint8_t>(data_[pos_]);
}

std::uint8_t TStreamReader::TakeTag(const char* expected) { return static_cast<std::uint8_t>(*Take(1, expected)); }

std::uint32_t TStreamReader::TakeLength(const char* expected)
{
    const std::size_t at = pos_;
    const auto length = static_cast<std::uint32_t>(TakeLittleEndian(4, expected));
    // The length is compared with the bytes after the 4-byte length field. Restoring the position
    // to the length field makes Remaining count those 4 bytes again, hence the -4 in the message.
    // Example: with 10 bytes left at the field and a length of 20, the message reports 6 bytes
    // left.
    if (length > Remaining()) {
        pos_ = at;
        throw EStreamError("Invalid stream at byte " + IntToStr(static_cast<long long>(at)) + ": length " +
                               IntToStr(static_cast<long long>(length)) + " of " + expected + " exceeds the " +
                               IntToStr(static_cast<long long>(Remaining() - 4)) + " bytes left",
                           at, -1);
    }
    return length;
}

std::string TStreamReader::ReadString()
{
    static constexpr const char* kWhat = "a string";
    const std::size_t start = pos_;
    try {
        const std::uint8_t tag = TakeTag(kWhat);
        switch (static_cast<StreamTag>(tag)) {
        case StreamTag::String: {
            // Tag 6 stores a one-byte length, so its text holds at most 255 bytes.
            const auto length = static_cast<std::uint8_t>(*Take(1, kWhat));
            return CodePageToUtf8(std::string_view(Take(length, kWhat), length));
        }
        case StreamTag::LongString: {
            const std::uint32_t length = TakeLength(kWhat);
            return CodePageToUtf8(std::string_view(Take(length, kWhat), length));
        }
        case StreamTag::Utf8String: {
            const std::uint32_t length = TakeLength(kWhat);
            // Bytes that are not valid UTF-8 still give valid program text.
            return CodePageToUtf8(std::string_view(Take(length, kWhat), length));
        }
        case StreamTag::WideString: {
            const std::size_t at = pos_;
            // The count is held in 64 bits so units * 2 cannot overflow. It is checked before the
            // u16string is allocated, so a damaged count cannot trigger a huge allocation.
            const std::uint64_t units = TakeLittleEndian(4, kWhat);
            if (units * 2 > Remaining()) {
                pos_ = at;
                throw EStreamError("Invalid stream at byte " + IntToStr(static_cast<long long>(at)) + ": length " +
                                       IntToStr(static_cast<long long>(units)) + " of a wide string exceeds the " +
                                       IntToStr(static_cast<long long>(Remaining() - 4)) + " bytes left",
                                   at, -1);
            }
            std::u16string wide(units, u'\0');
            for (auto& u : wide)
                u = static_cast<char16_t>(TakeLittleEndian(2, kWhat));
            return Utf16ToUtf8(wide);
        }
        // WrongTag never returns, so no return statement is needed after the switch.
        default: WrongTag(kWhat, start, tag);
        }
    } catch (const EStreamError&) {
        // Each step may already have consumed the tag and the length, so the position is reset to
        // the tag before rethrowing.
        pos_ = start;
        throw;
    }
}

// Casting to the narrow signed type sign-extends the value, so byte FF under tag 2 gives -1. The
// caller has just taken the tag, so the default case reports pos_ - 1 as the tag's offset.
std::int64_t TStreamReader::ReadIntegerOfTag(std::uint8_t tag, const char* expected)
{
    switch (static_cast<StreamTag>(tag)) {
    case StreamTag::Int8: return static_cast<std::int8_t>(TakeLittleEndian(1, expected));
    case StreamTag::Int16: return static_cast<std::int16_t>(TakeLittleEndian(2, expected));
    case StreamTag::Int32: return static_cast<std::int32_t>(TakeLittleEndian(4, expected));
    case StreamTag::Int64: return static_cast<std::int64_t>(TakeLittleEndian(8, expected));
    default: WrongTag(expected, pos_ - 1, tag);
    }
}

std::int32_t TStreamReader::ReadInteger()
{
    static constexpr const char* kWhat = "an integer";
    const std::size_t start = pos_;
    try {
        const std::uint8_t tag = TakeTag(kWhat);
        if (!IsIntegerTag(tag))
            WrongTag(kWhat, start, tag);
        // Tags 2 to 4 carry at most 32 bits, so the narrowing cast keeps the value.
        return static_cast<std::int32_t>(ReadIntegerOfTag(tag, kWhat));
    } catch (const EStreamError&) {
        pos_ = start;
        throw;
    }
}

std::int64_t TStreamReader::ReadInt64()
{
    static constexpr const char* kWhat = "a 64-bit integer";
    const std::size_t start = pos_;
    try {
        // Any tag is passed on, and the default case of ReadIntegerOfTag throws for tags that are
        // not integers.
        return ReadIntegerOfTag(TakeTag(kWhat), kWhat);
    } catch (const EStreamError&) {
        pos_ = start;
        throw;
    }
}

long double TStreamReader::ReadFloatExtended()
{
    static constexpr const char* kWhat = "a float";
    const std::size_t start = pos_;
    try {
        const std::uint8_t tag = TakeTag(kWhat);
        if (tag == Tag(StreamTag::Extended))
            return ExtendedToLongDouble(ReadRawExtended());
        if (tag == Tag(StreamTag::Double))
            return std::bit_cast<double>(TakeLittleEndian(8, kWhat));
        if (IsIntegerTag(tag) || tag == Tag(StreamTag::Int64))
            return static_cast<long double>(ReadIntegerOfTag(tag, kWhat));
        WrongTag(kWhat, start, tag);
    } catch (const EStreamError&) {
        pos_ = start;
        throw;
    }
}

double TStreamReader::ReadFloat()
{
    // Tag 5 is rounded straight from its bits, not through long double, so the
    // result is the same where long double is only a double.
    if (!AtEnd() && PeekTag() == Tag(StreamTag::Extended))
        return ExtendedToDouble(ReadExtended());
    // At the end of the data this path is taken, so the truncation error names "a float".
    return static_cast<double>(ReadFloatExtended());
}

Extended80 TStreamReader::ReadExtended()
{
    static constexpr const char* kWhat = "an extended float";
    const std::size_t start = pos_;
    try {
        const std::uint8_t tag = TakeTag(kWhat);
        if (tag != Tag(StreamTag::Extended))
            WrongTag(kWhat, start, tag);
        return ReadRawExtended();
    } catch (const EStreamError&) {
        pos_ = start;
        throw;
    }
}

// Any tag other than 9 gives false, including tags of other value kinds. Only that one byte is
// consumed, so any payload after it remains unread.
bool TStreamReader::ReadBoolean() { return TakeTag("a boolean") == Tag(StreamTag::True); }

void TStreamReader::ReadListBegin()
{
    const std::size_t start = pos_;
    const std::uint8_t tag = TakeTag("the start of a list");
    if (tag != Tag(StreamTag::List)) {
        // There is no try block here, so the position is restored explicitly before WrongTag
        // throws.
        pos_ = start;
        WrongTag("the start of a list", start, tag);
    }
}

bool TStreamReader::EndOfList() const
{
    if (AtEnd())
        throw EStreamError("Stream ends at byte " + IntToStr(static_cast<long long>(pos_)) +
                               ": expected a list item or the end of the list",
                           pos_, -1);
    // Only peeks at the next byte, so a caller can loop over items between ReadListBegin and
    // ReadListEnd and leave the terminator for ReadListEnd.
    return static_cast<std::uint8_t>(data_[pos_]) == Tag(StreamTag::EndOfList);
}

void TStreamReader::ReadListEnd()
{
    const std::size_t start = pos_;
    const std::uint8_t tag = TakeTag("the end of a list");
    if (tag != Tag(StreamTag::EndOfList)) {
        pos_ = start;
        WrongTag("the end of a list", start, tag);
    }
}

std::string_view TStreamReader::ReadRawBytes(std::size_t count)
{
    // The returned view points into the reader's buffer and lives only as long as that buffer.
    return std::string_view(Take(count, "raw bytes"), count);
}

void TStreamReader::ReadRaw(std::span<std::byte> out)
{
    std::memcpy(out.data(), Take(out.size(), "raw bytes"), out.size());
}

std::uint8_t TStreamReader::ReadRawByte() { return static_cast<std::uint8_t>(TakeLittleEndian(1, "a byte")); }

std::int16_t TStreamReader::ReadRawInt16()
{
    return static_cast<std::int16_t>(TakeLittleEndian(2, "a 16-bit integer"));
}

std::int32_t TStreamReader::ReadRawInt32()
{
    return static_cast<std::int32_t>(TakeLittleEndian(4, "a 32-bit integer"));
}

double TStreamReader::ReadRawDouble() { return std::bit_cast<double>(TakeLittleEndian(8, "a double")); }

void TStreamReader::ReadRawDoubles(std::span<double> out)
{
    // The whole block is taken at once, so a shortage throws before any element of out is written.
    // Each double uses the same byte order as TakeLittleEndian.
    const char* p = Take(out.size() * 8, "a block of doubles");
    for (std::size_t k = 0; k < out.size(); ++k) {
        std::uint64_t v = 0;
        for (std::size_t i = 8; i-- > 0;)
            v = (v << 8) | static_cast<std::uint8_t>(p[8 * k + i]);
        out[k] = std::bit_cast<double>(v);
    }
}

Extended80 TStreamReader::ReadRawExtended()
{
    Extended80 x;
    // The 10 bytes are copied unchanged, with no byte-order conversion.
    std::memcpy(x.bytes.data(), Take(10, "a 10-byte extended float"), 10);
    return x;
}

std::string TStreamReader::ReadRawText(std::size_t size)
{
    std::string_view field(Take(size, "a text field"), size);
    // Text is cut at the first zero byte, and a field with no zero keeps all size bytes. Either
    // way the position advances by the full size.
    const std::size_t zero = field.find('\0');
    if (zero != std::string_view::npos)
        field = field.substr(0, zero);
    return CodePageToUtf8(field);
}

// ---------------------------------------------------------------- writer

void TStreamWriter::PutLittleEndian(std::uint64_t value, std::size_t count)
{
    // Writes the lowest byte first and drops bytes beyond count. Examples: 0x1234 with a count of
    // 2 gives 34 12, and -2 with a count of 1 gives FE.
    for (std::size_t i = 0; i < count; ++i)
        data_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void TStreamWriter::WriteTag(StreamTag tag) { data_.push_back(static_cast<char>(Tag(tag))); }

void TStreamWriter::WriteString(std::string_view text)
{
    // The ASCII test comes first, so even a short non-ASCII text uses tag 20. ASCII text longer
    // than 255 bytes needs the 32-bit length of tag 12.
    if (!IsAscii(text)) {
        WriteTag(StreamTag::Utf8String);
        PutLittleEndian(text.size(), 4);
    } else if (text.size() <= 255) {
        WriteTag(StreamTag::String);
        PutLittleEndian(text.size(), 1);
    } else {
        WriteTag(StreamTag::LongString);
        PutLittleEndian(text.size(), 4);
    }
    data_.append(text);
}

// A 32-bit value never reaches the tag-19 branch of WriteInt64.
void TStreamWriter::WriteInteger(std::int32_t value) { WriteInt64(value); }

void TStreamWriter::WriteInt64(std::int64_t value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    // Example: 200 exceeds 127, so it is written as tag 3 with bytes C8 00. The value -129 also
    // takes tag 3.
    if (value >= std::numeric_limits<std::int8_t>::min() && value <= std::numeric_limits<std::int8_t>::max()) {
        WriteTag(StreamTag::Int8);
        PutLittleEndian(bits, 1);
    } else if (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max()) {
        WriteTag(StreamTag::Int16);
        PutLittleEndian(bits, 2);
    } else if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
        WriteTag(StreamTag::Int32);
        PutLittleEndian(bits, 4);
    } else {
        WriteTag(StreamTag::Int64);
        PutLittleEndian(bits, 8);
    }
}

// Writes tag 5 rather than tag 21. ReadFloat reads it back through ExtendedToDouble.
void TStreamWriter::WriteFloat(double value) { WriteExtended(DoubleToExtended(value)); }

void TStreamWriter::WriteFloatExtended(long double value) { WriteExtended(LongDoubleToExtended(value)); }

void TStreamWriter::WriteExtended(const Extended80& value)
{
    WriteTag(StreamTag::Extended);
    WriteRawExtended(value);
}

void TStreamWriter::WriteDouble(double value)
{
    WriteTag(StreamTag::Double);
    WriteRawDouble(value);
}

void TStreamWriter::WriteBoolean(bool value) { WriteTag(value ? StreamTag::True : StreamTag::False); }

void TStreamWriter::WriteListBegin() { WriteTag(StreamTag::List); }

void TStreamWriter::WriteListEnd() { WriteTag(StreamTag::EndOfList); }

void TStreamWriter::WriteRawBytes(std::string_view bytes) { data_.append(bytes); }

void TStreamWriter::WriteRawByte(std::uint8_t value) { data_.push_back(static_cast<char>(value)); }

void TStreamWriter::WriteRawInt16(std::int16_t value) { PutLittleEndian(static_cast<std::uint16_t>(value), 2); }

void TStreamWriter::WriteRawInt32(std::int32_t value) { PutLittleEndian(static_cast<std::uint32_t>(value), 4); }

void TStreamWriter::WriteRawDouble(double value) { PutLittleEndian(std::bit_cast<std::uint64_t>(value), 8); }

void TStreamWriter::WriteRawDoubles(std::span<const double> values)
{
    for (double v : values)
        WriteRawDouble(v);
}

void TStreamWriter::WriteRawExtended(const Extended80& value)
{
    // Counterpart of ReadRawExtended: the bytes are appended exactly as they are stored.
    data_.append(reinterpret_cast<const char*>(value.bytes.data()), value.bytes.size());
}

void TStreamWriter::WriteRawText(std::string_view text, std::size_t size)
{
    // A size of 0 writes nothing. Otherwise n is at most size - 1, so the field always ends with
    // at least one zero byte. Examples: "ABCDE" with size 4 gives "ABC" and one zero, and "AB"
    // with size 5 gives "AB" and three zeros.
    if (size == 0)
        return;
    const std::size_t n = std::min(text.size(), size - 1);
    data_.append(text.substr(0, n));
    data_.append(size - n, '\0');
}

} // namespace pelkaron
