/*
 * Turns maker model lines into fixed-column picker rows and picks the row that best fits the coil
 * being edited. MakerModelRows splits each line from FormatModelLine into kMakerColumnCount text
 * fields. ScoreMakerRow compares those fields with the coil's TModelRec, converting its metre
 * values to millimetres. BestMakerRow scores every row with it.
 */
#include "equipment/MakerPick.h"

#include "base/Format.h"
#include "base/StringHelpers.h"
#include "equipment/CoilMaterials.h"

#include <cmath>

namespace pelkaron {

namespace {

// Model records hold metres, while picker rows show millimetres.
constexpr double kMm = 1000.0;
// 3 + 2 + 2 + 1 + 1, the most ScoreMakerRow can give.
constexpr int kFullScore = 9;

// The column as a number; false when it is no number. An empty column is 0
// where allowed.
bool Column(const std::vector<std::string>& row, int col, double& v, bool emptyIsZero = false)
{
    // A column beyond the row's end is read like an empty column.
    if (col >= static_cast<int>(row.size()))
        return emptyIsZero ? (v = 0.0, true) : false;
    const std::string& text = row[static_cast<std::size_t>(col)];
    if (text.empty() && emptyIsZero) {
        v = 0.0;
        return true;
    }
    return TryStrToFloat(text, v);
}

bool ColumnNear(const std::vector<std::string>& row, int col, double want, double tol)
{
    double v = 0.0;
    return Column(row, col, v) && std::fabs(v - want) <= tol;
}

const std::string& Text(const std::vector<std::string>& row, int col)
{
    // A missing column compares as empty text. The static keeps the returned reference valid after
    // the call.
    static const std::string empty;
    return col < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(col)] : empty;
}

} // namespace

std::vector<std::vector<std::string>> MakerModelRows(const TMnfRecVec& models)
{
    std::vector<std::vector<std::string>> rows;
    rows.reserve(models.size());
    for (const TMnfRec& m : models) {
        const std::string line = FormatModelLine(m);
        // The name comes first and may itself hold commas: the other eleven
        // fields are the last eleven of the line.
        std::vector<std::string> fields(kMakerColumnCount);
        std::size_t end = line.size();
        // Commas are taken from the right, so only the last eleven split the line. With fewer
        // commas the leading columns stay empty and everything left goes to the model field.
        // Example: "A, B, 9.5, ..." keeps "A, B" as the model name.
        for (int col = kMakerColumnCount - 1; col > 0; --col) {
            // The end == 0 check keeps end − 1 from wrapping around.
            const std::size_t comma = end == 0 ? std::string::npos : line.rfind(',', end - 1);
            if (comma == std::string::npos)
                break;
            fields[static_cast<std::size_t>(col)] = std::string(
                Trim(std::string_view(line).substr(comma + 1, end - comma - 1)));
            end = comma;
        }
        fields[mcModel] = std::string(Trim(std::string_view(line).substr(0, end)));
        rows.push_back(std::move(fields));
    }
    return rows;
}

std::string CurrentTubeText(const TModelRec& rec)
{
    return Format("%s, %s, %0.4f, %0.4f, %0.2f, %0.2f, %0.4f, %s, %s, %s, %0.3f, %0.3f, %d",
                  {rec.Mnf, rec.Model, rec.ID * kMm, rec.OD * kMm, rec.Sx * kMm, rec.Sy * kMm, rec.tf * kMm,
                   MnfPatternName(rec.tp), CoilMaterial(rec.Mt).Short, CoilMaterial(rec.Mf).Short, rec.fc, rec.ft,
                   rec.cb});
}

int ScoreMakerRow(const std::vector<std::string>& row, const TModelRec& current)
{
    double basis = 0.0;
    // Dimensions must match within 0.001 mm, fin thickness within 0.0001 mm. An empty basis column
    // counts as basis 0.
    const bool candidate = ColumnNear(row, mcID, current.ID * kMm, 0.001) &&
        ColumnNear(row, mcOD, current.OD * kMm, 0.001) && ColumnNear(row, mcSx, current.Sx * kMm, 0.001) &&
        ColumnNear(row, mcSy, current.Sy * kMm, 0.001) && ColumnNear(row, mcTFin, current.tf * kMm, 0.0001) &&
        Text(row, mcPattern) == MnfPatternName(current.tp) && Column(row, mcBasis, basis, true) &&
        std::lround(basis) == current.cb;
    if (!candidate)
        return -1;
    int score = 0;
    if (Text(row, mcModel) == current.Model)
        score += 3;
    if (ColumnNear(row, mcFinFactor, current.fc, 1e-6))
        score += 2;
    if (ColumnNear(row, mcTubeFactor, current.ft, 1e-6))
        score += 2;
    if (Text(row, mcTubeMaterial) == CoilMaterial(current.Mt).Short)
        score += 1;
    if (Text(row, mcFinMaterial) == CoilMaterial(current.Mf).Short)
        score += 1;
    return score;
}

int BestMakerRow(const std::vector<std::vector<std::string>>& rows, const TModelRec& current, int selected)
{
    int best = -1;
    int bestRow = selected;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int score = ScoreMakerRow(rows[i], current);
        if (score == kFullScore)
            return static_cast<int>(i);
        // best starts at −1, so the first candidate always takes the row. The >= lets a later
        // equal score replace it.
        if (score >= 0 && score >= best) {
            best = score;
            bestRow = static_cast<int>(i);
        }
    }
    return bestRow;
}

} // namespace pelkaron
