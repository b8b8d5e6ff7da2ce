// The readable description of a compressor file (the data tools' INI text):
// a text is refused with ECompDescriptionError or gives a description whose
// own text reads back to the same description, and whose file bytes decode.

#include "FuzzSupport.h"

#include "equipment/CompDescription.h"
#include "equipment/CompFile.h"

using namespace pelkaron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TCompDescription description;
    try {
        description = TCompDescription::Parse(fuzz::Bytes(data, size));
    } catch (const ECompDescriptionError&) {
        return 0;
    }

    const TCompDescription again = TCompDescription::Parse(description.Text());
    FUZZ_CHECK(again.Header == description.Header);
    FUZZ_CHECK(again.Models == description.Models);

    TCompHeader header;
    try {
        const std::vector<TCompData> records = DecodeCompFile(description.FileBytes(), header);
        FUZZ_CHECK(records.size() == description.Models.size());
    } catch (const ECompFileError& e) {
        FUZZ_CHECK(false);
    }
    return 0;
}
