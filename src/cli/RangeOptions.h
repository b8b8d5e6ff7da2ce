#pragma once
// Options shared by the range commands of pelkaron-cli (solve, new-range,
// add-model): the data folder, the grid overrides "--te START,STEP,N" and
// "--ta START,STEP,N", and the checks of a model name.

#include "cli/Args.h"
#include "simulation/GridSettings.h"

#include <optional>
#include <ostream>
#include <string>

namespace pelkaron::cli {

/// One axis of the grid: first temperature °C, step K, number of steps.
struct GridAxis {
    double start = 0.0;
    double step = 0.0;
    int steps = 0;
};

/// "--te" and "--ta" when given. Throws EUsageError for a list that is not
/// three numbers, a start outside −60 … 90 °C, a step count that is not a
/// whole number of 1 … 20, an evaporating step of 0 or an ambient step
/// outside 1 … 30 K.
std::optional<GridAxis> TeOption(Args& args);
std::optional<GridAxis> TaOption(Args& args);
/// grid with the axes given replaced.
TGridSettings WithAxes(TGridSettings grid, const std::optional<GridAxis>& te, const std::optional<GridAxis>& ta);

/// The options that describe a model of new-range and add-model.
struct ModelOptions {
    std::string name;             ///< --model
    std::string compressor;       ///< --compressor: compressor model name
    std::string condenser;        ///< --condenser: coil size text
    std::string maker;            ///< --maker: coil maker, "Typical" when not given
    std::string description;      ///< --description of the model
    std::string rangeName;        ///< new-range: --range-name
    std::string rangeDescription; ///< new-range: --range-description
    std::optional<GridAxis> te;
    std::optional<GridAxis> ta;
};
/// Reads --model, --compressor, --condenser (all required), --maker,
/// --description, --te, --ta; for a new range also --range-name and
/// --range-description.
ModelOptions ReadModelOptions(Args& args, bool newRange);

/// Writes the model into the range file at path: for a new range the header
/// (default range entries) and the model; otherwise the model added to the
/// range (its grid that of the range's first model unless --te/--ta give it).
/// Reports an unknown compressor, maker or size text, or a model name the
/// range already holds, on err and returns 1; 0 when written.
int WriteModel(const std::string& path, const ModelOptions& model, const std::string& dataFolder, bool newRange,
               std::ostream& out, std::ostream& err);

/// The model name as a range file section: trimmed; EUsageError when it is
/// empty, holds a line break or bracket at its start, or names the header.
std::string CheckedModelName(const std::string& name);

} // namespace pelkaron::cli
