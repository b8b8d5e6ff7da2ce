// The range file (".qrd"): opening a range reads its header and model list
// and loads the first model; every model of the list then loads in turn (up
// to eight) and is written back to a second file. The condenser coil is the
// simulation tests' stand-in; the compressors are the shipped samples.

#include "FuzzSupport.h"

#include "equipment/Comp.h"
#include "persist/IniFile.h"
#include "persist/Messages.h"
#include "simulation/CondensingUnit.h"
#include "simulation/FakeCondenser.h"
#include "simulation/RangeFile.h"
#include "simulation/RangeSession.h"
#include "thermo/RefrigLib.h"
#include "units/UnitSettings.h"

#include <cmath>

using namespace pelkaron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteScratch("range.qrd", fuzz::Bytes(data, size));
    const std::string copy = fuzz::ScratchDir() + "/copy.qrd";

    // The library reads its file once; one for the whole run, reset each time.
    static TRefrigLib lib(fuzz::SourceDataDir() + "/RefLib8.rdf");
    lib.SetRefrigerant("R22");
    SilentMessages messages;
    TComp comp(lib, messages);
    comp.SetDataPath(fuzz::SourceDataDir());
    test::FakeCondenser coil;
    TCondensingUnit unit(lib, comp, coil);
    TUnitSettings units;
    TRangeSession session(unit, units, messages);

    if (!session.OpenRange(path))
        return 0;
    FUZZ_CHECK(std::isfinite(session.Barometer()) && std::isfinite(session.Velocity()));

    const std::vector<std::string> models = session.ModelList();
    for (std::size_t i = 0; i < models.size() && i < 8; ++i) {
        session.LoadModel(path, models[i], false);
        const TCUDataNum& r = session.Results();
        FUZZ_CHECK(r.Valid.size() == r.Qe.size());
        (void)session.ResultTexts();
        (void)session.Grid();
        session.SaveModel(copy, models[i]);
    }
    if (!models.empty())
        session.LoadModel(path, models.front(), true);

    TMemIniFile ini(path);
    (void)rangefile::ScanListLimits(ini, rangefile::kTe);
    (void)rangefile::ScanListLimits(ini, rangefile::kTa);
    return 0;
}
