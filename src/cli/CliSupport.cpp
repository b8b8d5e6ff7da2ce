#include "cli/CliSupport.h"

#include "persist/StandardFolders.h"
#include "base/Format.h"

#include <cmath>

namespace pelkaron::cli {

std::string DataFolder(Args& args)
{
    std::string folder = args.option("data").value_or(
        TStandardFolders::FindSharedData(TStandardFolders::SystemInputs()));
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (char ch : text) {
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
    return std::isfinite(value) ? FloatToStr(value) : std::string("null");
}

} // namespace pelkaron::cli
