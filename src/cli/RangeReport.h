#pragma once
// The output of "pelkaron-cli solve": the result tables of the solved models
// as text tables in the user's units, as CSV or as JSON (internal units).

#include "simulation/CUData.h"
#include "simulation/UnitGrid.h"

#include <ostream>
#include <string>
#include <vector>

namespace pelkaron {
class TRangeSession;
class TUnitSettings;
} // namespace pelkaron

namespace pelkaron::cli {

/// One solved model as the reports need it.
struct SolvedModel {
    std::string name;
    std::string compressor; ///< compressor model name
    std::string condenser;  ///< coil designation
    std::string refrigerant;
    TCUDataNum num;
    TCUDataStr str;
    TGridDiagnostics diagnostics;
    bool outOfRange = false;
};

/// The current model of session as just solved.
SolvedModel TakeSolvedModel(const TRangeSession& session);

/// Te and Ta, then the Qe, Pw, Qc, Tc and Valid tables (rows Ta, columns Te)
/// in the display units of units, and the out-of-range warning.
void PrintTextTables(const SolvedModel& model, const TUnitSettings& units, std::ostream& out);

/// One header line, then one line per point: model, Te, Ta (°C), Qe, Pw,
/// Qc (kW), Tc (°C), Valid, status, iterations; the numbers in the general
/// form with up to 15 significant digits (FloatToStr), as the JSON form
/// writes them.
void PrintCsvHeader(std::ostream& out);
void PrintCsvRows(const SolvedModel& model, std::ostream& out);

/// {"range": name, "models": [{"name", "compressor", "condenser",
/// "refrigerant", "Te", "Ta", "Qe", "Pw", "Qc", "Tc", "Valid", "status",
/// "iterations", "outOfRange"}]}: matrices [ambient row][evaporating column],
/// kW and °C.
void PrintJson(const std::string& rangeName, const std::vector<SolvedModel>& models, std::ostream& out);

} // namespace pelkaron::cli
