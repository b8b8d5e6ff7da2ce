/*
 * Reads the options shared by new-range, add-model and solve, and writes one model into a range
 * file. AxisOption turns --te or --ta into a checked GridAxis, and WithAxes lays the axes given
 * over a grid. CheckedModelName and ReadModelOptions turn the command line into a ModelOptions.
 * WriteModel loads the data folder's coil makers and equipment into a fresh session, checks the
 * maker, compressor and coil size in that order, and then saves the header and the model. Each
 * failure prints the messages gathered so far on err and returns 1.
 */
#include "cli/RangeOptions.h"

#include "base/Format.h"
#include "base/Messages.h"
#include "equipment/CoilMakers.h"
#include "equipment/Comp.h"
#include "equipment/CondenserPort.h"
#include "persist/IniDocument.h"
#include "simulation/RangeFile.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "thermo/RefrigLib.h"
#include "units/UnitSettings.h"

#include <cmath>

namespace pelkaron::cli {

namespace {

// ambient chooses the step rule: an ambient step must lie between 1 and 30 K, while an evaporating
// step may be any nonzero value, negative ones included. Example: --te -10,5,4 gives start -10,
// step 5 and 4 steps; --te 5,0,3 throws.
std::optional<GridAxis> AxisOption(Args& args, const char* name, bool ambient)
{
    const auto list = args.numberList(name);
    if (!list)
        return std::nullopt;
    const std::string option = std::string("--") + name;
    if (list->size() != 3)
        throw EUsageError(option + " needs START,STEP,N (three numbers)");
    GridAxis axis;
    axis.start = (*list)[0];
    axis.step = (*list)[1];
    const double n = (*list)[2];
    if (axis.start < -60.0 || axis.start > 90.0)
        throw EUsageError(option + ": START must lie between -60 and 90 C");
    // N arrives as a double, so 2.5 fails the floor test while 20 passes; the cast below only ever
    // sees a whole number from 1 to 20.
    if (n != std::floor(n) || n < 1.0 || n > 20.0)
        throw EUsageError(option + ": N (the number of steps) must be a whole number from 1 to 20");
    axis.steps = static_cast<int>(n);
    if (ambient && (axis.step < 1.0 || axis.step > 30.0))
        throw EUsageError(option + ": STEP must lie between 1 and 30 K");
    if (!ambient && axis.step == 0.0)
        throw EUsageError(option + ": STEP must not be 0");
    return axis;
}

} // namespace

std::optional<GridAxis> TeOption(Args& args) { return AxisOption(args, "te", false); }

std::optional<GridAxis> TaOption(Args& args) { return AxisOption(args, "ta", true); }

// grid is taken by value. An axis that is given replaces its start, step and count; an axis left
// out keeps the grid's own values.
TGridSettings WithAxes(TGridSettings grid, const std::optional<GridAxis>& te, const std::optional<GridAxis>& ta)
{
    if (te) {
        grid.StartTe = te->start;
        grid.IncTe = te->step;
        grid.NTe = te->steps;
    }
    if (ta) {
        grid.StartTa = ta->start;
        grid.IncTa = ta->step;
        grid.NTa = ta->steps;
    }
    return grid;
}

std::string CheckedModelName(const std::string& name)
{
    const std::string trimmed(Trim(name));
    if (trimmed.empty())
        throw EUsageError("the model name is empty");
    // These checks run on the trimmed name, so " [x" is refused as well, because trimming moves
    // the bracket to the front.
    if (trimmed.find_first_of("\r\n") != std::string::npos || trimmed.front() == '[' || trimmed.front() == ';')
        throw EUsageError("\"" + name + "\" cannot be a model name");
    // "Header" is refused in any letter case, because it would collide with the range's own
    // section.
    if (CaseInsensitiveEqual{}(trimmed, rangefile::kHeader))
        throw EUsageError("\"Header\" is the name of the range's own section, not a model name");
    return trimmed;
}

ModelOptions ReadModelOptions(Args& args, bool newRange)
{
    ModelOptions m;
    const auto name = args.option("model");
    const auto compressor = args.option("compressor");
    const auto condenser = args.option("condenser");
    // All three are checked before any of them is used, so one message covers whichever are
    // missing.
    if (!name || !compressor || !condenser)
        throw EUsageError("--model, --compressor and --condenser are required");
    m.name = CheckedModelName(*name);
    m.compressor = *compressor;
    m.condenser = *condenser;
    m.maker = args.option("maker").value_or(std::string(rangefile::kDefaultCoilMaker));
    m.description = args.option("description").value_or("");
    // For add-model the two range fields stay empty, and WriteModel never passes them on.
    if (newRange) {
        m.rangeName = args.option("range-name").value_or("");
        m.rangeDescription = args.option("range-description").value_or("");
    }
    m.te = TeOption(args);
    m.ta = TaOption(args);
    return m;
}

int WriteModel(const std::string& path, const ModelOptions& model, const std::string& dataFolder, bool newRange,
               std::ostream& out, std::ostream& err)
{
    const char* command = newRange ? "pelkaron-cli new-range: " : "pelkaron-cli add-model: ";
    // Messages are only recorded here, so data-folder problems are printed only when report is
    // called on a failure, each one prefixed with the command name; a successful write stays
    // silent.
    RecordingMessages messages;
    TCoilMakers makers(dataFolder + "/" + std::string(TCoilMakers::kFileName), messages, true);
    TUnitEquipment equipment(dataFolder, makers, messages);
    TUnitSettings units;
    TRangeSession session(equipment.Unit(), units, messages);
    // Each failure path returns report's 1 straight away, so nothing is saved after the first
    // problem found.
    const auto report = [&](const std::string& text) {
        for (const std::string& m : messages.messages)
            err << command << m << "\n";
        err << command << text << "\n";
        return 1;
    };

    if (!newRange) {
        if (!session.OpenRange(path))
            return report("cannot read the range file " + path);
        // A model is refused when its section already exists in the file. A new range skips this
        // check, because CmdNewRange has already refused an existing path.
        if (session.SectionExists(path, model.name))
            return report("the range already holds a model \"" + model.name + "\"");
    }
    bool knownMaker = false;
    // The whole list is scanned for a case-insensitive match, and any single match is enough.
    for (const std::string& m : makers.GetCoilMakers())
        knownMaker = knownMaker || CaseInsensitiveEqual{}(m, model.maker);
    if (!knownMaker)
        return report("no coil maker \"" + model.maker + "\" in " + makers.DatabasePath());
    if (!equipment.Comp().LoadByName(model.compressor))
        return report("no compressor model \"" + model.compressor + "\" in the data folder " + dataFolder);
    CondenserPort& coil = equipment.Unit().Coil();
    // The maker is set on the coil before the size text is parsed; the text must then be accepted
    // by SetDesignation.
    coil.SetMakerModel(model.maker, "");
    if (!coil.SetDesignation(model.condenser))
        return report("\"" + model.condenser +
                      "\" is not a coil size text (height x length  rows r  fins f  circuits c)");

    session.SetCurrentModel(model.name);
    session.SetModelDescription(model.description);
    if (newRange) {
        session.SetRangeName(model.rangeName);
        session.SetRangeDescription(model.rangeDescription);
    }
    // The --te and --ta overrides are laid over the session's current grid, so an axis that is not
    // given keeps its current values.
    session.SetGrid(WithAxes(session.Grid(), model.te, model.ta));
    // This is called once the compressor, coil, names and grid are all set, and before anything is
    // saved.
    session.EquipmentChanged();
    // Only a new range writes the header, and it is written before the model's section.
    if (newRange)
        session.SaveHeader(path);
    session.SaveModel(path, model.name);
    // The summary shows the compressor and coil as the equipment reports them after loading and
    // parsing, not as they were typed.
    out << (newRange ? "Range " : "Model added to ") << path << ": model " << model.name << ", compressor "
        << equipment.Comp().ModelName() << " (" << equipment.Unit().Lib().Refrigerant() << "), condenser "
        << coil.Designation() << "\n";
    return 0;
}

} // namespace pelkaron::cli
