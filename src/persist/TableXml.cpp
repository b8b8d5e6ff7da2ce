/*
 * Turns text into XML element names and escaped text, and builds the property-table XML from rows.
 * NextCodePoint walks the UTF-8 input one character at a time. IsNameStart and IsNameChar decide
 * which characters may begin or continue a name. XmlElementName rewrites each misfit as "_".
 * PropertyTableXml joins the sanitised names with escaped units and values into one text with CR
 * LF line ends.
 */
#include "persist/TableXml.h"

namespace pelkaron {

namespace {

// Every line of the XML text ends with this, the closing root tag included.
constexpr const char* kEol = "\r\n";

/// Decodes one UTF-8 character at s[i]; advances i. A malformed byte gives 0
/// (which no name holds) and advances by one.
char32_t NextCodePoint(std::string_view s, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    }
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0;
    }
    // The lead byte promises extra continuation bytes at i+1 to i+extra; if the string ends before
    // them, only the lead byte is consumed, so "\xC3" at the end gives 0 and moves i by one.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + static_cast<size_t>(k));
        // A byte that is not a continuation also consumes only the lead byte, so the next call
        // restarts right after it and each byte of a broken sequence becomes its own misfit.
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool IsNameStart(char32_t c)
{
    // The colon is accepted here as a start character, which is why XmlElementName tests for it
    // separately.
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'_' || c == U':' || (c >= 0xC0 && c <= 0xD6) ||
        (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
        (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
        (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
        (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c)
{
    // Digits, '-', '.' and these combining ranges may follow the first character but cannot start
    // a name.
    return IsNameStart(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7 ||
        (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

} // namespace

std::string XmlElementName(std::string_view s)
{
    std::string out;
    size_t i = 0;
    bool first = true;
    while (i < s.size()) {
        const size_t start = i;
        const char32_t c = NextCodePoint(s, i);
        // A colon would make a namespace prefix; it goes like any other misfit.
        if (c == U':' || !IsNameChar(c)) {
            // A 0 from a malformed byte fails IsNameChar too, so bad UTF-8 becomes "_" rather than
            // breaking the output.
            out += '_';
        } else {
            // A character that may continue but not start a name keeps its place behind an added
            // "_": "686 x" gives "_" + "686" + "_" + "x".
            if (first && !IsNameStart(c))
                out += '_';
            // The original bytes are copied rather than re-encoded, so a valid multi-byte
            // character passes through unchanged.
            out.append(s.substr(start, i - start));
        }
        // Only the first decoded character gets the start test; a misfit first character has
        // already become "_", which is a valid start.
        first = false;
    }
    if (out.empty())
        out.push_back('_');
    return out;
}

std::string XmlEscapeText(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Bytes of 0x80 and above pass through, so UTF-8 text survives; only control
            // characters below 0x20 other than tab, LF and CR are dropped, since XML 1.0 cannot
            // hold them.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                break;
            out += c;
        }
    }
    return out;
}

std::string PropertyTableXml(const std::vector<TTableRow>& rows)
{
    std::string out = "<?xml version=\"1.0\"?>";
    out += kEol;
    out += "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">";
    out += kEol;
    // Only the first row's value is used; its caption and units are ignored. With no rows the root
    // is "_" and the text holds an empty <_> and </_> pair.
    const std::string root = XmlElementName(rows.empty() ? std::string() : rows.front().value);
    out += "<" + root + ">" + kEol;
    // Rows from index 1 become child elements; duplicate captions give repeated elements of the
    // same name, which XML allows.
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::string name = XmlElementName(rows[r].caption);
        out += "  <";
        out += name;
        out += " Units=\"";
        out += XmlEscapeText(rows[r].units);
        out += "\">";
        out += XmlEscapeText(rows[r].value);
        out += "</";
        out += name;
        out += ">";
        out += kEol;
    }
    out += "</" + root + ">" + kEol;
    return out;
}

} // namespace pelkaron
