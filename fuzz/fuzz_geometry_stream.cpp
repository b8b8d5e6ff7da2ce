// The component-stream form of the fin-and-tube geometry (every stream
// version and the older raw record, which starts with a maker's name): a
// stream reads whole or throws EStreamError with the geometry unchanged; a
// geometry that was read is usable and writes a stream that reads back to the
// same bytes. The sample makers database is copied afresh each time (a
// missing maker adds its "Default" item to it).

#include "FuzzSupport.h"

#include "base/FileUtil.h"
#include "equipment/CoilMakers.h"
#include "equipment/FinAndTube.h"
#include "persist/ComponentStream.h"

#include <cmath>

using namespace pelkaron;

namespace {

std::string StreamOf(const TFinAndTube& geometry)
{
    TStreamWriter out;
    geometry.WriteStream(out);
    return out.Take();
}

const std::string& SampleDatabase()
{
    static const std::string bytes = ReadFileBytes(fuzz::SourceDataDir() + "/CoilMakers.xml").value_or("");
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SilentMessages messages;
    TCoilMakers makers(fuzz::WriteScratch("CoilMakers.xml", SampleDatabase()), messages);

    TFinAndTube geometry(&makers);
    const std::string before = StreamOf(geometry);
    TStreamReader in(fuzz::Bytes(data, size));
    try {
        geometry.ReadStream(in);
    } catch (const EStreamError&) {
        FUZZ_CHECK(StreamOf(geometry) == before);
        return 0;
    }

    FUZZ_CHECK(std::isfinite(geometry.FaceArea()) && geometry.FaceArea() > 0.0);
    FUZZ_CHECK(std::isfinite(geometry.Ao()) && std::isfinite(geometry.Ai()));
    FUZZ_CHECK(geometry.TubeCount() > 0);
    (void)geometry.Weight();
    (void)geometry.EqCircuitLength();
    (void)geometry.TubeSideGeometry();
    (void)geometry.AirSideGeometry();
    (void)geometry.ModelCode();
    (void)geometry.ManufacturingReport();

    const std::string written = StreamOf(geometry);
    TFinAndTube again(&makers);
    TStreamReader back(written);
    again.ReadStream(back);
    FUZZ_CHECK(back.AtEnd());
    FUZZ_CHECK(StreamOf(again) == written);

    TStreamWriter raw;
    geometry.WriteRawRecord(raw);
    FUZZ_CHECK(raw.Size() == TFinAndTube::kRawRecordSize);
    return 0;
}
