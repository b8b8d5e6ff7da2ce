// The range file (".qrd"): opening a range reads its header and model list
// and loads the first model; every model of the list (up to eight) then
// loads in turn and is written to a second file; the first model is solved
// over at most 4 × 4 points of its grid. The equipment is the program's own
// (the shipped sample data, and a fresh copy of the sample makers database
// each time, since a missing maker adds its "Default" item to it). No number
// that is not finite ever reaches a result table.

#include "FuzzSupport.h"

#include "equipment/CoilMakers.h"
#include "base/FileUtil.h"
#include "persist/IniFile.h"
#include "base/Messages.h"
#include "simulation/RangeFile.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "units/UnitSettings.h"

#include <algorithm>
#include <cmath>

using namespace pelkaron;

namespace {

const std::string& SampleDatabase()
{
    static const std::string bytes = ReadFileBytes(fuzz::SourceDataDir() + "/CoilMakers.xml").value_or("");
    return bytes;
}

bool AllFinite(const TFloatMat& m)
{
    for (const auto& row : m)
        for (double v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteScratch("range.qrd", fuzz::Bytes(data, size));
    const std::string copy = fuzz::ScratchDir() + "/copy.qrd";

    SilentMessages messages;
    TCoilMakers makers(fuzz::WriteScratch("CoilMakers.xml", SampleDatabase()), messages);
    TUnitEquipment equipment(fuzz::SourceDataDir(), makers, messages);
    TUnitSettings units;
    TRangeSession session(equipment.Unit(), units, messages);

    if (!session.OpenRange(path))
        return 0;
    FUZZ_CHECK(std::isfinite(session.Barometer()) && std::isfinite(session.Velocity()));

    const std::vector<std::string> models = session.ModelList();
    for (std::size_t i = 0; i < models.size() && i < 8; ++i) {
        session.LoadModel(path, models[i], false);
        const TCUDataNum& r = session.Results();
        FUZZ_CHECK(r.Valid.size() == r.Qe.size());
        FUZZ_CHECK(AllFinite(r.Qe) && AllFinite(r.Qc) && AllFinite(r.Pw) && AllFinite(r.Tc));
        (void)session.ResultTexts();
        session.SaveModel(copy, models[i]);
    }
    if (!models.empty()) {
        session.LoadModel(path, models.front(), true);
        TGridSettings grid = session.Grid();
        grid.NTe = std::clamp(std::isfinite(grid.NTe) ? grid.NTe : 0.0, 0.0, 3.0);
        grid.NTa = std::clamp(std::isfinite(grid.NTa) ? grid.NTa : 0.0, 0.0, 3.0);
        session.SetGrid(grid);
        session.SolveUnit();
        const TCUDataNum& r = session.Results();
        FUZZ_CHECK(AllFinite(r.Qe) && AllFinite(r.Qc) && AllFinite(r.Pw) && AllFinite(r.Tc));
        session.SaveModel(copy, models.front());
    }

    TMemIniFile ini(path);
    (void)rangefile::ScanListLimits(ini, rangefile::kTe);
    (void)rangefile::ScanListLimits(ini, rangefile::kTa);
    return 0;
}
