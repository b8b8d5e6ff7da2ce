// The range file (".qrd"): opening a range reads its header and model list
// and loads the first model; every model of the list (up to eight) then
// loads in turn and is written to a second file; the first model is solved
// over at most 4 × 4 points of its grid; then "Solve Range" runs over a copy
// (up to four models, at most 3 × 3 points each). The equipment is the
// program's own (the shipped sample data, read-only). No number that is not
// finite ever reaches a result table; a model whose equipment is missing is
// never solved, saving it keeps the equipment keys the file gave, and "Solve
// Range" leaves its section as it was. An odd first byte renames the first
// compressor to one that does not exist, so that missing equipment is common.

#include "FuzzSupport.h"

#include "base/FileUtil.h"
#include "base/Messages.h"
#include "equipment/CoilMakers.h"
#include "persist/IniDocument.h"
#include "persist/IniFile.h"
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
    std::string text(fuzz::Bytes(data, size));
    if (size > 0 && (data[0] & 1) != 0) {
        const std::size_t at = text.find("Compressor=");
        if (at != std::string::npos)
            text.insert(at + 11, "NO-SUCH-");
    }
    const std::string path = fuzz::WriteScratch("range.qrd", text);
    const std::string copy = fuzz::ScratchDir() + "/copy.qrd";
    const std::string solved = fuzz::WriteScratch("solved.qrd", text);

    SilentMessages messages;
    TCoilMakers makers(fuzz::WriteScratch("CoilMakers.xml", SampleDatabase()), messages, true);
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
        const bool canSolve = session.CanSolve();
        const rangefile::TModelKeys keys = session.ModelKeys();
        session.SaveModel(copy, models[i]);
        if (!session.MissingEquipment().empty()) {
            FUZZ_CHECK(!canSolve);
            const rangefile::TModelKeys file = rangefile::ReadModelKeys(TMemIniFile(path, rangefile::ReadOptions()),
                                                                        models[i]);
            for (const TMissingEquipment& m : session.MissingEquipment()) {
                if (m.part == TEquipmentPart::Compressor)
                    FUZZ_CHECK(keys.Compressor == file.Compressor);
                if (m.part == TEquipmentPart::Condenser)
                    FUZZ_CHECK(keys.Condenser == file.Condenser && keys.CoilMR == file.CoilMR);
                if (m.part == TEquipmentPart::Refrigerant)
                    FUZZ_CHECK(keys.Refrig == file.Refrig);
            }
        }
    }
    if (!models.empty()) {
        session.LoadModel(path, models.front(), true);
        TGridSettings grid = session.Grid();
        grid.NTe = std::clamp(std::isfinite(grid.NTe) ? grid.NTe : 0.0, 0.0, 3.0);
        grid.NTa = std::clamp(std::isfinite(grid.NTa) ? grid.NTa : 0.0, 0.0, 3.0);
        session.SetGrid(grid);
        const bool canSolve = session.CanSolve();
        FUZZ_CHECK(session.SolveUnit() == canSolve);
        const TCUDataNum& r = session.Results();
        FUZZ_CHECK(AllFinite(r.Qe) && AllFinite(r.Qc) && AllFinite(r.Pw) && AllFinite(r.Tc));
        session.SaveModel(copy, models.front());
    }

    TMemIniFile ini(path);
    (void)rangefile::ScanListLimits(ini, rangefile::kTe);
    (void)rangefile::ScanListLimits(ini, rangefile::kTa);

    // "Solve Range" over a copy: a skipped model's section is untouched.
    TRangeSession solver(equipment.Unit(), units, messages);
    if (solver.OpenRange(solved)) {
        const TMemIniFile before(solved, rangefile::ReadOptions());
        TRangeSession::SolveOptions options;
        for (std::size_t i = 0; i < solver.ModelList().size() && i < 4; ++i)
            options.models.push_back(solver.ModelList()[i]);
        options.prepare = [](TRangeSession& s, const std::string&) {
            TGridSettings grid = s.Grid();
            grid.NTe = std::clamp(std::isfinite(grid.NTe) ? grid.NTe : 0.0, 0.0, 2.0);
            grid.NTa = std::clamp(std::isfinite(grid.NTa) ? grid.NTa : 0.0, 0.0, 2.0);
            s.SetGrid(grid);
        };
        try {
            const TRangeSolveReport report = solver.SolveRange(options);
            const TMemIniFile after(solved, rangefile::ReadOptions());
            for (const TModelOutcome& m : report.models)
                if (!m.solved)
                    FUZZ_CHECK(before.ReadSectionValues(m.model) == after.ReadSectionValues(m.model));
        } catch (const EFileWriteError&) {
            // A text that cannot be written back (a section name with a line break ...).
        }
    }
    return 0;
}
