/*
 * Reads and writes whole compressor files: a raw header decoded by TCompHeader, then a
 * component-stream list of model records. A TCompFileReader decodes the header and moves its
 * stream to the start of the list when constructed. Next then hands out one record per call until
 * the list ends, and every fault surfaces as ECompFileError. EncodeCompFile and DecodeCompFile
 * work on whole files, and both pass the header text to each record, so that text decides which
 * record fields are read or written.
 */
#include "equipment/CompFile.h"

#include "base/FileUtil.h"

#include <algorithm>
#include <fstream>

namespace pelkaron {

// in_ must be built before the body has the bytes, so it starts over an empty view and Open
// rebinds it.
TCompFileReader::TCompFileReader(const std::string& path) : in_(std::string_view())
{
    FileBytes read = ReadFileBytes(path, kMaxFileSize);
    if (read.tooLarge)
        throw ECompFileError("the file is larger than 64 MB");
    if (!read.bytes)
        throw ECompFileError("the file cannot be read");
    bytes_ = std::move(*read.bytes);
    // data_ views the bytes_ this reader holds.
    data_ = bytes_;
    Open();
}

TCompFileReader::TCompFileReader(std::string_view bytes) : data_(bytes), in_(std::string_view()) { Open(); }

void TCompFileReader::Open()
{
    auto header = TCompHeader::Decode(data_);
    if (!header)
        throw ECompFileError("the header is cut short");
    header_ = std::move(*header);
    in_ = TStreamReader(data_);
    try {
        // The records start right after the header, whose length (552 or 808 bytes) SizeFor takes
        // from the version text.
        in_.Seek(TCompHeader::SizeFor(data_));
        in_.ReadListBegin();
    } catch (const EStreamError& e) {
        throw ECompFileError(std::string("no list of models after the header: ") + e.what());
    }
}

bool TCompFileReader::Next(TCompData& record)
{
    // Once the list end has been read, further calls return false without touching the stream.
    if (ended_)
        return false;
    try {
        if (in_.EndOfList()) {
            in_.ReadListEnd();
            ended_ = true;
            return false;
        }
        record.Read(in_, header_.Text);
        return true;
    } catch (const std::exception& e) {
        // Stream and record errors alike are rethrown as ECompFileError with the same message.
        throw ECompFileError(e.what());
    }
}

TCompHeader TCompFileReader::ReadHeader(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw ECompFileError("the file cannot be read");
    // Reads at most kSize bytes; gcount trims the buffer for a shorter file, and Decode refuses it
    // if the layout its text calls for does not fit.
    std::string bytes(TCompHeader::kSize, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    auto header = TCompHeader::Decode(bytes);
    if (!header)
        throw ECompFileError("the header is cut short");
    return *header;
}

std::string EncodeCompFile(const TCompHeader& header, const std::vector<TCompData>& records)
{
    TStreamWriter out;
    out.WriteRawBytes(header.Encode());
    out.WriteListBegin();
    for (const TCompData& r : records)
        r.Write(out, header.Text);
    out.WriteListEnd();
    return out.Take();
}

std::vector<TCompData> DecodeCompFile(std::string_view bytes, TCompHeader& header)
{
    TCompFileReader reader(bytes);
    std::vector<TCompData> records;
    // One record object is reused, and push_back stores a copy of it each time.
    TCompData r;
    while (reader.Next(r))
        records.push_back(r);
    // header is set only after every record decoded, so a thrown error leaves it as it was.
    header = reader.Header();
    return records;
}

} // namespace pelkaron
