// Number lists: the comma lists of a range file (temperatures, result rows,
// flags) and the coefficient lists of the refrigerant data file. The input is
// one list; the refrigerant library reads it as every coefficient list of a
// refrigerant and either takes it or refuses it with ERefrigDataError.

#include "FuzzSupport.h"

#include "simulation/RangeFile.h"
#include "thermo/RefrigLib.h"

#include <algorithm>
#include <cmath>

using namespace pelkaron;

namespace {

constexpr const char* kListKeys[] = {"dp", "bp", "lh", "th", "vh", "sh", "vv", "sv", "ic",
                                     "sc", "lv", "cl", "cv", "ul", "uv", "kl", "kv", "si"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::Bytes(data, size);

    const std::vector<std::string> items = rangefile::ListItems(text);
    const TDoubleDynArray values = rangefile::ReadNumberList(text);
    FUZZ_CHECK(values.size() == items.size());
    for (double v : values)
        FUZZ_CHECK(std::isfinite(v));
    const TDoubleDynArray row = rangefile::ReadNumberRow(text, 21, 0.001);
    FUZZ_CHECK(row.size() == 21);
    const std::vector<std::int32_t> flags = rangefile::ReadIntRow(text, 21);
    FUZZ_CHECK(flags.size() == 21);

    // What the range file writes of the values reads back as many values.
    const std::string written = rangefile::FormatNumberList(values, "%0.3f");
    FUZZ_CHECK(rangefile::ReadNumberList(written).size() == values.size() || values.empty());
    (void)rangefile::FormatIntList(flags);

    // The refrigerant library's reading of the same text as its lists (an INI
    // value holds no line breaks).
    std::string list(text);
    std::replace_if(
        list.begin(), list.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    std::string file = "[Fuzz]\nInternalNumber=7\nRNumber=Fuzz\n";
    for (const char* key : kListKeys)
        file += std::string(key) + "=" + list + "\n";
    const std::string path = fuzz::WriteScratch("RefLib8.rdf", file);
    try {
        TRefrigLib lib(path);
        lib.SetRefrigerant("Fuzz");
        (void)lib.SatPressure(0.0);
        (void)lib.VaporEnthalpy(0.0);
    } catch (const ERefrigDataError&) {}
    return 0;
}
