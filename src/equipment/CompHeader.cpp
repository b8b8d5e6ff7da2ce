/*
 * Converts between TCompHeader and the fixed-size header bytes at the start of a compressor file.
 * Each text fills a 256-byte field as a length byte followed by its bytes. The refrigerant number
 * and four envelope temperatures follow the texts as little-endian integers and doubles. SizeFor
 * picks the layout from the first text and Decode reads that layout. Encode chooses by Text in the
 * same way, so a header that is decoded and encoded again keeps its size.
 */
#include "equipment/CompHeader.h"

#include "base/StringHelpers.h"
#include "base/TextEncoding.h"

#include <algorithm>
#include <cstring>

namespace pelkaron {

namespace {

/// A 256-byte field holding a length-prefixed text (one length byte).
std::string DecodeShortString(std::string_view field)
{
    // The length byte is read unsigned, so lengths up to 255 work, and it is capped by the field
    // size so the text never runs past the field.
    const std::size_t length = static_cast<std::uint8_t>(field[0]);
    return CodePageToUtf8(field.substr(1, std::min<std::size_t>(length, field.size() - 1)));
}

void EncodeShortString(std::string& out, std::size_t offset, std::string_view text)
{
    std::size_t length = std::min<std::size_t>(text.size(), 255);
    // Never cut a UTF-8 sequence in two.
    while (length < text.size() && length > 0 && (static_cast<std::uint8_t>(text[length]) & 0xC0) == 0x80)
        --length;
    // The rest of the 256-byte field keeps the zeros the buffer was filled with.
    out[offset] = static_cast<char>(length);
    std::memcpy(out.data() + offset + 1, text.data(), length);
}

std::int32_t DecodeInt32(std::string_view bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    // Built from the highest byte down, so bytes[offset] is the least significant one; e.g. 01 00
    // 00 00 gives 1.
    for (int k = 3; k >= 0; --k)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(k)]);
    return static_cast<std::int32_t>(v);
}

void EncodeInt32(std::string& out, std::size_t offset, std::int32_t value)
{
    auto v = static_cast<std::uint32_t>(value);
    // Writes the low byte first, the order DecodeInt32 reads.
    for (std::size_t k = 0; k < 4; ++k)
        out[offset + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

double DecodeDouble(std::string_view bytes, std::size_t offset)
{
    std::uint64_t v = 0;
    for (int k = 7; k >= 0; --k)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(k)]);
    double d;
    // memcpy reinterprets the assembled bits as a double without an aliasing cast.
    std::memcpy(&d, &v, sizeof d);
    return d;
}

void EncodeDouble(std::string& out, std::size_t offset, double value)
{
    std::uint64_t v;
    std::memcpy(&v, &value, sizeof v);
    for (std::size_t k = 0; k < 8; ++k)
        out[offset + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

} // namespace

std::string_view CompFileText(TCompFileVersion version)
{
    switch (version) {
    case TCompFileVersion::V100: return kCompFileText100;
    case TCompFileVersion::V101: return kCompFileText101;
    // V102, like any value not listed, ends with the 1.02 text.
    case TCompFileVersion::V102: break;
    }
    return kCompFileText102;
}

std::size_t TCompHeader::SizeFor(std::string_view probe)
{
    // Byte 0 is the length byte of the first text. The text is taken up to its first zero because
    // the field is zero-padded. A probe of one byte or none gives an empty text and so the 1.02
    // size.
    std::string_view text = probe.size() > 1 ? probe.substr(1, 256) : std::string_view();
    text = text.substr(0, text.find('\0'));
    return text == kCompFileText100 || text == kCompFileText101 ? kOldSize : kSize;
}

std::optional<TCompHeader> TCompHeader::Decode(std::string_view bytes)
{
    // kProbeSize covers the length byte and the 256 bytes SizeFor inspects.
    if (bytes.size() < kProbeSize)
        return std::nullopt;
    const std::size_t size = SizeFor(bytes);
    if (bytes.size() < size)
        return std::nullopt;
    TCompHeader h;
    h.Text = DecodeShortString(bytes.substr(0, 256));
    h.Title = DecodeShortString(bytes.substr(256, 256));
    std::size_t numbers = 0;
    if (size == kOldSize) {
        // The old layout has no third text, so the title fills it and every header in memory has
        // the 1.02 form.
        h.Text3 = h.Title;
        numbers = 512;
    } else {
        h.Text3 = DecodeShortString(bytes.substr(512, 256));
        numbers = 768;
    }
    // The numbers start at offset 512 or 768. Bytes +4 to +7 are skipped, the doubles start at +8
    // and the last ends at +40, giving 552 or 808 in all.
    h.RefrigNumber = DecodeInt32(bytes, numbers);
    h.TeMin = DecodeDouble(bytes, numbers + 8);
    h.TeMax = DecodeDouble(bytes, numbers + 16);
    h.TcMin = DecodeDouble(bytes, numbers + 24);
    h.TcMax = DecodeDouble(bytes, numbers + 32);
    return h;
}

std::string TCompHeader::Encode() const
{
    // The same choice as SizeFor makes, so an encoded header decodes with the same layout.
    const bool old = Text == kCompFileText100 || Text == kCompFileText101;
    // The zero fill also writes zeros into the gap after the refrigerant number.
    std::string out(old ? kOldSize : kSize, '\0');
    EncodeShortString(out, 0, Text);
    EncodeShortString(out, 256, Title);
    std::size_t numbers = 512;
    if (!old) {
        EncodeShortString(out, 512, Text3);
        numbers = 768;
    }
    EncodeInt32(out, numbers, RefrigNumber);
    EncodeDouble(out, numbers + 8, TeMin);
    EncodeDouble(out, numbers + 16, TeMax);
    EncodeDouble(out, numbers + 24, TcMin);
    EncodeDouble(out, numbers + 32, TcMax);
    return out;
}

} // namespace pelkaron
