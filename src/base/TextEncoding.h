#pragma once
// The program keeps text as UTF-8. Conversions of outside text into it (the
// 8-bit Windows-1252 code page of older files and streams, the UTF-16 of wide
// strings) and back out to the code page.

#include <string>
#include <string_view>

namespace pelkaron {

/// True when text is well-formed UTF-8 (no overlong forms, no surrogates,
/// nothing above U+10FFFF). Plain ASCII is valid UTF-8.
bool IsValidUtf8(std::string_view text);

/// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined
/// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number.
std::string Cp1252ToUtf8(std::string_view text);

/// Text of an 8-bit file: kept as it is when it is valid UTF-8, otherwise
/// read as Windows-1252.
std::string CodePageToUtf8(std::string_view text);

/// UTF-16 code units as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

/// UTF-8 text as 8-bit Windows-1252. A character the code page cannot hold,
/// and each byte of a malformed UTF-8 sequence, becomes "?". Control
/// characters U+0081, U+008D, U+008F, U+0090 and U+009D become the bytes of
/// the same number, so 8-bit text read in comes back unchanged.
std::string Utf8ToCp1252(std::string_view text);

/// Appends the UTF-8 form of one code point (U+FFFD for surrogates and values
/// above U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace pelkaron
