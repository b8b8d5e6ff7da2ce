/*
 * Converts text between UTF-8 and Windows-1252, and from UTF-16 to UTF-8. DecodeUtf8 is the one
 * UTF-8 reader: IsValidUtf8 walks a text with it, and Utf8ToCp1252 steps through characters with
 * it and maps each one through ToCp1252. ToCp1252 reverses the kCp1252High lookup that
 * Cp1252ToUtf8 does for bytes 0x80 to 0x9F. Every non-ASCII code point is written through
 * AppendUtf8, and no state is kept between calls.
 */
#include "base/TextEncoding.h"

#include <cstdint>
#include <iterator>

namespace pelkaron {

namespace {

// Code points of the bytes 0x80 ... 0x9F in Windows-1252; the rest of the
// code page equals Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t kReplacement = 0xFFFD;

/// Decodes the UTF-8 sequence at text[i]; returns its length, or 0 when it is
/// malformed (cut short, overlong, a surrogate or beyond U+10FFFF).
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& c)
{
    // The lead byte fixes the sequence length and how many of its own bits carry value. Each
    // continuation byte must be 10xxxxxx and adds 6 bits. For E2 82 AC the value goes 0x2, then
    // 0x82, then 0x20AC.
    const auto byte = [&](size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t b0 = byte(i);
    size_t length;
    char32_t value;
    char32_t minimum;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, value = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, value = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, value = b0 & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence that would run past the end of text counts as malformed, so nothing beyond text
    // is read.
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    // minimum rejects overlong forms: C0 80 would decode to 0, which is below 0x80. Lead bytes F5
    // to F7 pass the prefix test, but their values always exceed 0x10FFFF.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    c = value;
    return length;
}

/// The Windows-1252 byte of a character; "?" when the code page has none.
char ToCp1252(char32_t c)
{
    // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point. Anything else is searched
    // in kCp1252High, and the index k where it is found gives the byte 0x80 + k.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (size_t k = 0; k < std::size(kCp1252High); ++k)
        if (kCp1252High[k] == c)
            return static_cast<char>(0x80 + k);
    return '?';
}

} // namespace

void AppendUtf8(std::string& out, char32_t c)
{
    // Out-of-range values are replaced before the length is chosen. The last branch therefore sees
    // only U+10000 to U+10FFFF, and its lead byte stays between F0 and F4. Example: U+00E9 is
    // below 0x800 and gives C3 A9.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsValidUtf8(std::string_view text)
{
    char32_t c;
    // length is set by each decode and moves i to the next character; the first malformed sequence
    // ends the walk.
    for (size_t i = 0, length; i < text.size(); i += length)
        if ((length = DecodeUtf8(text, i, c)) == 0)
            return false;
    return true;
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    // One output byte per input byte is the least needed; every byte from 0x80 up becomes two or
    // three UTF-8 bytes.
    out.reserve(text.size());
    for (char ch : text) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b < 0x80)
            out.push_back(ch);
        else if (b < 0xA0)
            AppendUtf8(out, kCp1252High[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

std::string CodePageToUtf8(std::string_view text)
{
    // Validity alone decides the reading, so 8-bit text whose bytes happen to form valid UTF-8 is
    // kept as UTF-8.
    if (IsValidUtf8(text))
        return std::string(text);
    return Cp1252ToUtf8(text);
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // A high surrogate (D800 to DBFF) followed by a low one (DC00 to DFFF) combines into one
        // code point, and the second unit is then skipped. Example: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            const char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            AppendUtf8(out, c);
            ++i;
        } else {
            AppendUtf8(out, u); // a lone surrogate becomes U+FFFD
        }
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const size_t length = DecodeUtf8(text, i, c);
        if (length == 0) {
            out.push_back('?');
            ++i;
        } else {
            out.push_back(ToCp1252(c));
            i += length;
        }
    }
    return out;
}

} // namespace pelkaron
