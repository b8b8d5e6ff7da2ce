// Location record files (".wdb"): every whole record is read, nothing past
// the data; names are UTF-8 of at most 31 bytes and write back as they read;
// filtering, searching and the detail rows take any record.

#include "FuzzSupport.h"

#include "base/TextEncoding.h"
#include "persist/LocationDb.h"

using namespace pelkaron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::Bytes(data, size);
    const std::vector<TLocRecord> records = DecodeLocRecords(bytes);
    FUZZ_CHECK(records.size() == size / kLocRecordSize);
    const TRegionIndex index("[+All]\n+All=0\nEurope=1\n[Europe]\n+All=0\nFrance=1\n");
    for (const TLocRecord& rec : records) {
        FUZZ_CHECK(IsValidUtf8(rec.Name));
        const std::string again = EncodeLocRecord(rec);
        FUZZ_CHECK(again.size() == kLocRecordSize);
        const TLocRecord back = DecodeLocRecord(reinterpret_cast<const unsigned char*>(again.data()));
        FUZZ_CHECK(back.Name == CutUtf8(rec.Name, kLocNameBytes));
        FUZZ_CHECK(PlaceDetailRows(rec).size() == 10);
        (void)PlaceRegionText(index, "+All", rec);
        (void)PlaceRegionText(index, "Europe", rec);
    }
    std::vector<int> kept = FilterPlaces(records, true, 1);
    SortByName(records, kept);
    FUZZ_CHECK(FilterPlaces(records, false, 0).size() == records.size());
    if (!records.empty()) {
        const std::string name = records.front().Name.substr(0, 3);
        std::vector<int> found = SearchPlaces(records, name);
        SortByName(records, found);
        for (int n : found)
            FUZZ_CHECK(n >= 0 && static_cast<std::size_t>(n) < records.size());
    }
    return 0;
}
