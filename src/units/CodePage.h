#pragma once
// The program keeps text as UTF-8; files and streams that hold 8-bit text use
// the Windows-1252 code page (unit labels with °, ², ³, · and µ). This is the
// way out; persist/TextEncoding.h has the way in (Cp1252ToUtf8).

#include <string>
#include <string_view>

namespace pelkaron {

/// UTF-8 text as 8-bit Windows-1252. A character the code page cannot hold,
/// and each byte of a malformed UTF-8 sequence, becomes "?". Control
/// characters U+0081, U+008D, U+008F, U+0090 and U+009D become the bytes of
/// the same number, so 8-bit text read in comes back unchanged.
std::string Utf8ToCp1252(std::string_view text);

} // namespace pelkaron
