/*
 * Helpers the subcommands share. DataFolder takes --data or the shared-data search and strips
 * trailing slashes. JsonString and JsonNumber build JSON literals. JsonNumber goes through
 * JsonNumberTo, so callers building a longer text can append in place.
 */
#include "cli/CliSupport.h"

#include "base/Format.h"
#include "base/TextEncoding.h"
#include "persist/StandardFolders.h"

#include <cmath>

namespace pelkaron::cli {

std::string DataFolder(Args& args)
{
    std::string folder = args.option("data").value_or(
        TStandardFolders::FindSharedData(TStandardFolders::SystemInputs()));
    // Stops at one character, so a lone "/" stays "/", while "data//" becomes "data".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string JsonString(std::string_view text)
{
    // JSON is UTF-8: text of an 8-bit file that is not UTF-8 comes from the
    // Windows code page of older files.
    const std::string utf8 = CodePageToUtf8(text);
    std::string out = "\"";
    out.reserve(utf8.size() + 2);
    for (char ch : utf8) {
        // Bytes are compared as unsigned, so UTF-8 bytes at 0x80 and above pass through and are
        // not taken as control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            out += Format("\\u%0.4x", {static_cast<int>(c)});
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string JsonNumber(double value)
{
    std::string out;
    JsonNumberTo(out, value);
    return out;
}

void JsonNumberTo(std::string& out, double value)
{
    if (std::isfinite(value))
        FloatToStrTo(out, value);
    else
        out += "null";
}

} // namespace pelkaron::cli
