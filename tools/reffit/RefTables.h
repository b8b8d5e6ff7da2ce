#pragma once
// The reference tables of one refrigerant: fluids.csv, identity.csv,
// <name>_saturation.csv and <name>_superheat.csv of a tables folder.

#include <string>
#include <vector>

namespace pelkaron::reffit {

/// One line of fluids.csv: the refrigerant's model and constants.
struct FluidInfo {
    std::string name;        // "R404A"
    std::string model;       // "pure", "pseudo-pure" or "mixture"
    double Tc = 0;           // critical temperature, °C
    double pc = 0;           // critical pressure, kPa
    double rhoc = 0;         // critical density, kg/m³
    double M = 0;            // molar mass, kg/kmol
    double Ttriple = 0;      // triple point (for blends the model's lower limit), °C
    double nbpBubble = 0;    // bubble temperature at 101.325 kPa, °C
    double nbpDew = 0;       // dew temperature at 101.325 kPa, °C
    std::string composition; // formula, or "R32 23.0/R125 25.0/R134a 52.0 mass%" for a blend
    std::string eosRef;      // source of the equation of state
    bool Pure() const { return model == "pure"; }
};

/// One line of identity.csv: how the refrigerant is named in the data file.
struct Identity {
    std::string name;
    int internalNumber = -1;
    std::string formula; // empty: taken from fluids.csv
    std::string chemicalName;
    std::string casNumber;
    std::string fluidType;
};

/// One line of a saturation table (blank transport cells are NaN).
struct SatRow {
    double T = 0;                 // °C
    double pDew = 0, pBubble = 0; // Pa
    double hLiq = 0, hVap = 0;    // J/kg
    double vLiq = 0, vVap = 0;    // m³/kg
    double cpLiq = 0;             // J/(kg·K)
    double muLiq = 0, muVap = 0;  // Pa·s
    double kLiq = 0;              // W/(m·K)
    double sigma = 0;             // N/m
    double cpVap = 0;             // J/(kg·K)
    double kVap = 0;              // W/(m·K)
};

/// One line of a superheat table.
struct SuperheatRow {
    double Ts = 0;            // dew temperature of the suction pressure, °C
    double superheat = 0;     // K
    double T = 0;             // °C
    double p = 0;             // Pa
    double h = 0;             // J/kg
    double v = 0;             // m³/kg
    std::vector<double> work; // isentropic work to each condensing temperature, J/kg (NaN blank)
};

/// Everything read for one refrigerant.
struct RefTables {
    FluidInfo fluid;
    Identity id;
    std::string saturationFile, superheatFile; // file names without the folder
    std::vector<SatRow> sat;                   // ascending T
    std::vector<SuperheatRow> superheat;
    std::vector<double> workTc; // condensing temperatures of the work columns, °C
};

/// Every line of <dir>/fluids.csv, in file order.
std::vector<FluidInfo> ReadFluids(const std::string& dir);
/// Every line of <dir>/identity.csv, in file order.
std::vector<Identity> ReadIdentities(const std::string& dir);
/// The saturation and superheat tables of one refrigerant. Throws ETableError
/// naming the file and line of any fault: a missing column, a cell that is
/// not a number, temperatures that do not rise, pressures or volumes that are
/// not positive.
RefTables ReadRefTables(const std::string& dir, const FluidInfo& fluid, const Identity& id);

} // namespace pelkaron::reffit
