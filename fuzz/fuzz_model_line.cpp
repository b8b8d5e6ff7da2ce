// Model text lines of the coil makers database: the first line of the input
// is the maker, the rest the line. The line is decoded on its own, through
// the database (with a fresh copy of the sample database each time, since a
// missing maker adds the "Default" item to it) and by a geometry.

#include "FuzzSupport.h"

#include "base/FileUtil.h"
#include "equipment/CoilMakers.h"
#include "equipment/FinAndTube.h"
#include "equipment/MnfRec.h"

#include <cmath>

using namespace pelkaron;

namespace {

const std::string& SampleDatabase()
{
    static const std::string bytes = ReadFileBytes(fuzz::SourceDataDir() + "/CoilMakers.xml").value_or("");
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view maker;
    std::string_view line;
    fuzz::SplitFirstLine(fuzz::Bytes(data, size), maker, line);
    if (maker.size() > 64)
        maker = maker.substr(0, 64);

    const TModelLineRead read = ReadModelLine(maker, line);
    if (read.Ok) {
        const TModelLineRead again = ReadModelLine(maker, FormatModelLine(read.Rec));
        FUZZ_CHECK(again.Ok);
    }

    const std::string path = fuzz::WriteScratch("CoilMakers.xml", SampleDatabase());
    SilentMessages messages;
    TCoilMakers makers(path, messages);
    const TMnfRec rec = makers.ParseModelText(maker, line);
    (void)FormatModelLine(rec);

    TFinAndTube geometry(&makers);
    geometry.AssignMakerModel(maker, line);
    (void)geometry.TakeError();
    FUZZ_CHECK(std::isfinite(geometry.FaceArea()) && std::isfinite(geometry.Ao()));
    (void)geometry.ManufacturingReport();
    (void)geometry.ModelCode();
    return 0;
}
