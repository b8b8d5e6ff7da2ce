#pragma once
// Reading and writing whole compressor data files: the raw header, then a
// list of model records in the component-stream encoding.

#include "equipment/CompData.h"
#include "equipment/CompHeader.h"
#include "persist/ComponentStream.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelkaron {

/// A compressor file that cannot be read: missing, truncated or malformed.
/// what() says what is wrong; callers report "Error reading compressor file "
/// + path.
class ECompFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the records of one compressor file in order. Every fault throws
/// ECompFileError; nothing is read past the end of the file.
class TCompFileReader {
public:
    /// The largest compressor file read: real ones hold a few hundred models
    /// in well under a megabyte.
    static constexpr std::uint64_t kMaxFileSize = 64ull << 20;

    /// Reads the file and its header and opens the list of records. A file
    /// larger than kMaxFileSize is refused (ECompFileError) without reading it.
    explicit TCompFileReader(const std::string& path);
    /// Reads from bytes already in memory (which must outlive the reader).
    explicit TCompFileReader(std::string_view bytes);

    const TCompHeader& Header() const { return header_; }

    /// Reads the next record into record; false (record untouched) at the end
    /// of the list.
    bool Next(TCompData& record);

    /// Only the header of a file, reading no more of it than the header.
    static TCompHeader ReadHeader(const std::string& path);

private:
    void Open();

    std::string bytes_;     // the file, when the reader read it
    std::string_view data_; // the bytes being read
    TStreamReader in_;
    TCompHeader header_;
    bool ended_ = false;
};

/// The bytes of a compressor file with that header and those records; the
/// header text chooses the layout and the record fields.
std::string EncodeCompFile(const TCompHeader& header, const std::vector<TCompData>& records);

/// Every record of a file in memory; throws ECompFileError.
std::vector<TCompData> DecodeCompFile(std::string_view bytes, TCompHeader& header);

} // namespace pelkaron
