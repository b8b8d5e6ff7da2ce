// The location index "Regions.idx": any text gives databases and regions
// whose codes and names agree, and the picker opens every database it names
// (the record files missing or present) without leaving its bounds.

#include "FuzzSupport.h"

#include "persist/LocationDb.h"
#include "persist/LocationPicker.h"

using namespace pelkaron;

namespace {

// One record file beside the index, for the databases that name it.
const std::string& Folder()
{
    static const std::string folder = [] {
        TLocRecord rec;
        rec.Database = 1;
        rec.Region = 1;
        rec.Name = "Paris";
        const std::string bytes = EncodeLocRecords({rec, rec});
        fuzz::WriteScratch("Europe.wdb", bytes);
        fuzz::WriteScratch("+All.wdb", bytes);
        return fuzz::ScratchDir();
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::Bytes(data, size);
    // Name-code lookups walk a section's keys: a few keys per section show
    // every rule and keep each input quick.
    constexpr std::size_t kKeysChecked = 16;
    const TRegionIndex index(text);
    for (const std::string& database : index.Databases()) {
        const std::vector<std::string> regions = index.Regions(database);
        for (std::size_t i = 0; i < regions.size() && i < kKeysChecked; ++i) {
            const std::string& region = regions[i];
            const std::optional<int> code = index.RegionCode(database, region);
            if (code)
                FUZZ_CHECK(index.RegionCode(database, index.RegionName(database, *code)) == code);
        }
    }

    const std::string& folder = Folder();
    TLocationPicker picker(folder);
    picker.SetIndexText(text); // the index as LoadIndex reads it, without a file per input
    for (const std::string& database : picker.Databases()) {
        if (!picker.OpenDatabase(database).empty())
            continue;
        const std::vector<std::string> regions = picker.Regions();
        for (std::size_t i = 0; i < regions.size() && i < kKeysChecked; ++i) {
            picker.SelectRegion(regions[i]);
            for (int n : picker.Places()) {
                FUZZ_CHECK(n >= 0 && n < picker.RecordCount());
                (void)picker.LocationText(n);
                (void)picker.ListText(n);
            }
        }
        picker.SetSearch("a");
        picker.SetSearch("");
    }
    return 0;
}
