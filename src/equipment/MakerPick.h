#pragma once
// The coil maker picker's rows and its choice of the row that best matches
// the coil being edited: a row is a candidate when its tube diameters,
// pitches, fin thickness, pattern and circuit basis are the coil's; then
// the model name counts 3, each area factor 2 and each material 1. A row
// scoring all 9 is taken at once; otherwise the best score wins, a later row
// winning a tie.

#include "equipment/MnfRec.h"
#include "equipment/ModelRec.h"

#include <string>
#include <vector>

namespace pelkaron {

/// The columns of a picker row: model, ID, OD, Sx, Sy, tFin (mm), pattern,
/// tube material, fin material, AFin, ATube, CB.
enum TMakerColumn : int {
    mcModel,
    mcID,
    mcOD,
    mcSx,
    mcSy,
    mcTFin,
    mcPattern,
    mcTubeMaterial,
    mcFinMaterial,
    mcFinFactor,
    mcTubeFactor,
    mcBasis,
    kMakerColumnCount
};

/// One row per model: FormatModelLine split at its commas, fields trimmed.
std::vector<std::vector<std::string>> MakerModelRows(const TMnfRecVec& models);

/// The coil's model as the picker's "Current:" line: maker, model name,
/// ID, OD, Sx, Sy, fin thickness (mm), pattern, tube and fin material, fin
/// and tube factor, circuit basis.
std::string CurrentTubeText(const TModelRec& rec);

/// The score of a row for the coil, or −1 when the row is not a candidate.
int ScoreMakerRow(const std::vector<std::string>& row, const TModelRec& current);

/// The row to select: the first scoring 9, else the best (later rows win
/// ties), else `selected` when no row is a candidate.
int BestMakerRow(const std::vector<std::vector<std::string>>& rows, const TModelRec& current, int selected);

} // namespace pelkaron
