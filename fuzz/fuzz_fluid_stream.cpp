// The component-stream form of the fluids (TFluid and its descendants, read
// as the condensing refrigerant, whose form holds every level's values): a
// stream reads whole or throws EStreamError with the fluid unchanged, and a
// fluid that was read writes a stream that reads back to the same bytes.

#include "FuzzSupport.h"

#include "persist/ComponentStream.h"
#include "thermo/CondRefrigState.h"
#include "thermo/CondensingRefrig.h"
#include "thermo/RefrigLib.h"

using namespace pelkaron;

namespace {

std::string StreamOf(const TFluid& fluid)
{
    TStreamWriter out;
    fluid.WriteStream(out);
    return out.Take();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TRefrigLib lib(fuzz::SourceDataDir() + "/RefLib8.rdf");
    lib.SetRefrigerant("R22");

    TCondensingRefrig fluid(lib, "Condensing R22", 45.0, "R22");
    const std::string before = StreamOf(fluid);
    TStreamReader in(fuzz::Bytes(data, size));
    try {
        fluid.ReadStream(in);
    } catch (const EStreamError&) {
        FUZZ_CHECK(StreamOf(fluid) == before);
        return 0;
    }

    const std::string written = StreamOf(fluid);
    TCondensingRefrig again(lib, "Condensing R22", 45.0, "R22");
    TStreamReader back(written);
    again.ReadStream(back);
    FUZZ_CHECK(back.AtEnd());
    FUZZ_CHECK(StreamOf(again) == written);

    // The values read drive the properties and the refrigerant state.
    fluid.UpdateProperties();
    fluid.SetT(fluid.GetT());
    (void)fluid.GetP();
    TCondRefrigState state(lib);
    state.SetFluid(&fluid);
    state.SetDuty(10.0);
    return 0;
}
