/*
 * Reads the CSV tables that a refrigerant fit needs and checks them row by row; a rejected row
 * raises ETableError naming the file and the line. ReadFluids and ReadIdentities each read one
 * shared file of the folder. ReadRefTables takes one FluidInfo and its Identity and loads that
 * fluid's saturation and superheat files, whose names it derives from the fluid name. Columns are
 * looked up by header name, so their order in a file does not matter.
 */
#include "RefTables.h"

#include "CsvTable.h"
#include "base/Format.h"

#include <cmath>

namespace pelkaron::reffit {

namespace {

// An empty dir leaves the name as given, so Join("", "fluids.csv") is just "fluids.csv".
std::string Join(const std::string& dir, const std::string& name) { return dir.empty() ? name : dir + "/" + name; }

void RequirePositive(const CsvTable& t, std::size_t row, int column, double v)
{
    // Written as !(v > 0) so that NaN fails as well as zero and negative values.
    if (!(v > 0))
        throw ETableError(
            Format("%s, line %d: column \"%s\" must be positive", {t.FileName(), t.Line(row), t.Header()[column]}));
}

} // namespace

std::vector<FluidInfo> ReadFluids(const std::string& dir)
{
    const CsvTable t = CsvTable::Read(Join(dir, "fluids.csv"));
    const int cName = t.RequireColumn("refrigerant"), cModel = t.RequireColumn("model"), cTc = t.RequireColumn("Tc_C"),
              cPc = t.RequireColumn("pc_kPa"), cRho = t.RequireColumn("rhoc_kg_per_m3"),
              cM = t.RequireColumn("M_kg_per_kmol"), cTt = t.RequireColumn("Ttriple_C"),
              cNb = t.RequireColumn("NBP_bubble_C"), cNd = t.RequireColumn("NBP_dew_C"),
              cComp = t.RequireColumn("formula_or_composition"), cEos = t.RequireColumn("eos_ref");
    std::vector<FluidInfo> out;
    for (std::size_t r = 0; r < t.Rows(); ++r) {
        FluidInfo f;
        f.name = t.Text(r, cName);
        if (f.name.empty())
            throw ETableError(Format("%s, line %d: no refrigerant name", {t.FileName(), t.Line(r)}));
        f.model = t.Text(r, cModel);
        // Only these three models are accepted; any other text, the empty one included, stops the
        // read.
        if (f.model != "pure" && f.model != "pseudo-pure" && f.model != "mixture")
            throw ETableError(Format("%s, line %d: model \"%s\" is none of pure, pseudo-pure, mixture",
                                     {t.FileName(), t.Line(r), f.model}));
        f.Tc = t.Number(r, cTc);
        f.pc = t.Number(r, cPc);
        // Only pc and M are checked for sign; Tc, rhoc, the triple point and both boiling points
        // are taken as read.
        RequirePositive(t, r, cPc, f.pc);
        f.rhoc = t.Number(r, cRho);
        f.M = t.Number(r, cM);
        RequirePositive(t, r, cM, f.M);
        f.Ttriple = t.Number(r, cTt);
        f.nbpBubble = t.Number(r, cNb);
        f.nbpDew = t.Number(r, cNd);
        f.composition = t.Text(r, cComp);
        f.eosRef = t.Text(r, cEos);
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<Identity> ReadIdentities(const std::string& dir)
{
    const CsvTable t = CsvTable::Read(Join(dir, "identity.csv"));
    const int cName = t.RequireColumn("refrigerant"), cNum = t.RequireColumn("InternalNumber"),
              cFormula = t.RequireColumn("Formula"), cChem = t.RequireColumn("ChemicalName"),
              cCas = t.RequireColumn("CASNumber"), cType = t.RequireColumn("FluidType");
    std::vector<Identity> out;
    for (std::size_t r = 0; r < t.Rows(); ++r) {
        Identity id;
        id.name = t.Text(r, cName);
        // The InternalNumber cell must parse as an integer of 0 or more, and the name must not be
        // empty.
        if (id.name.empty() || !TryStrToInt(t.Text(r, cNum), id.internalNumber) || id.internalNumber < 0)
            throw ETableError(Format("%s, line %d: a refrigerant name and an InternalNumber of 0 or more are needed",
                                     {t.FileName(), t.Line(r)}));
        // Each row is compared with every row before it, so a repeated name or InternalNumber is
        // reported at its second occurrence; the cost grows with the square of the row count.
        for (const Identity& other : out) {
            if (other.name == id.name)
                throw ETableError(Format("%s, line %d: %s is listed twice", {t.FileName(), t.Line(r), id.name}));
            if (other.internalNumber == id.internalNumber)
                throw ETableError(Format("%s, line %d: InternalNumber %d is given to %s already",
                                         {t.FileName(), t.Line(r), id.internalNumber, other.name}));
        }
        id.formula = t.Text(r, cFormula);
        id.chemicalName = t.Text(r, cChem);
        id.casNumber = t.Text(r, cCas);
        id.fluidType = t.Text(r, cType);
        out.push_back(std::move(id));
    }
    return out;
}

RefTables ReadRefTables(const std::string& dir, const FluidInfo& fluid, const Identity& id)
{
    RefTables out;
    out.fluid = fluid;
    out.id = id;
    // The table files are named after the fluid, so R32 reads R32_saturation.csv and
    // R32_superheat.csv from dir.
    out.saturationFile = fluid.name + "_saturation.csv";
    out.superheatFile = fluid.name + "_superheat.csv";

    const CsvTable s = CsvTable::Read(Join(dir, out.saturationFile));
    const int cT = s.RequireColumn("T_C"), cPd = s.RequireColumn("p_dew_Pa"), cPb = s.RequireColumn("p_bubble_Pa"),
              cHl = s.RequireColumn("h_liq_J_per_kg"), cHv = s.RequireColumn("h_vap_J_per_kg"),
              cVl = s.RequireColumn("v_liq_m3_per_kg"), cVv = s.RequireColumn("v_vap_m3_per_kg"),
              cCl = s.RequireColumn("cp_liq_J_per_kgK"), cMl = s.RequireColumn("mu_liq_Pa_s"),
              cMv = s.RequireColumn("mu_vap_Pa_s"), cKl = s.RequireColumn("k_liq_W_per_mK"),
              cSi = s.RequireColumn("sigma_N_per_m"), cCv = s.RequireColumn("cp_vap_J_per_kgK"),
              cKv = s.RequireColumn("k_vap_W_per_mK");
    for (std::size_t r = 0; r < s.Rows(); ++r) {
        SatRow row;
        row.T = s.Number(r, cT);
        // Temperatures must rise strictly; an equal or NaN temperature fails because !(a > b) is
        // true for both. TableGlide in the fit divides by differences of neighbouring
        // temperatures, which this keeps nonzero.
        if (!out.sat.empty() && !(row.T > out.sat.back().T))
            throw ETableError(Format("%s, line %d: temperatures must rise from row to row", {s.FileName(), s.Line(r)}));
        row.pDew = s.Number(r, cPd);
        row.pBubble = s.Number(r, cPb);
        row.hLiq = s.Number(r, cHl);
        row.hVap = s.Number(r, cHv);
        row.vLiq = s.Number(r, cVl);
        row.vVap = s.Number(r, cVv);
        row.cpLiq = s.Number(r, cCl);
        // The pressures feed logarithms in the fit and vVap a division, so these five columns must
        // be above zero.
        for (int c : {cPd, cPb, cVl, cVv, cCl})
            RequirePositive(s, r, c, s.Number(r, c));
        // The remaining properties are read with NumberOrNaN. FitColumn skips any non-finite or
        // zero value, and writes a column with fewer than 10 usable rows as zeros.
        row.muLiq = s.NumberOrNaN(r, cMl);
        row.muVap = s.NumberOrNaN(r, cMv);
        row.kLiq = s.NumberOrNaN(r, cKl);
        row.sigma = s.NumberOrNaN(r, cSi);
        row.cpVap = s.NumberOrNaN(r, cCv);
        row.kVap = s.NumberOrNaN(r, cKv);
        out.sat.push_back(row);
    }

    const CsvTable h = CsvTable::Read(Join(dir, out.superheatFile));
    const int cTs = h.RequireColumn("Ts_C"), cSh = h.RequireColumn("superheat_K"), cTT = h.RequireColumn("T_C"),
              cP = h.RequireColumn("p_suction_Pa"), cH = h.RequireColumn("h_J_per_kg"),
              cV = h.RequireColumn("v_m3_per_kg");
    // Work columns: "w_is_to_Tc<condensing temperature>C_J_per_kg".
    const std::string prefix = "w_is_to_Tc", suffix = "C_J_per_kg";
    std::vector<int> workCols;
    for (std::size_t c = 0; c < h.Header().size(); ++c) {
        const std::string& name = h.Header()[c];
        // A header counts only if it is longer than prefix plus suffix, so the temperature text
        // between them is never empty; "w_is_to_Tc45C_J_per_kg" gives 45.
        if (name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            double Tc = 0;
            if (!TryStrToFloat(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()), Tc))
                throw ETableError(h.FileName() + ": cannot read the condensing temperature of column \"" + name + "\"");
            // workTc and workCols grow together, so entry k of workTc is the condensing
            // temperature of each row's work[k].
            out.workTc.push_back(Tc);
            workCols.push_back(static_cast<int>(c));
        }
    }
    for (std::size_t r = 0; r < h.Rows(); ++r) {
        SuperheatRow row;
        row.Ts = h.Number(r, cTs);
        row.superheat = h.Number(r, cSh);
        row.T = h.Number(r, cTT);
        row.p = h.Number(r, cP);
        row.h = h.Number(r, cH);
        row.v = h.Number(r, cV);
        for (int c : {cP, cV})
            RequirePositive(h, r, c, h.Number(r, c));
        // The superheat must not be negative, and T must equal Ts plus the superheat to within
        // 1e-6 K: Ts 5, superheat 10 and T 15 pass, while T 15.1 fails.
        if (row.superheat < 0 || std::fabs(row.Ts + row.superheat - row.T) > 1e-6)
            throw ETableError(
                Format("%s, line %d: T_C must be Ts_C plus a superheat of 0 or more", {h.FileName(), h.Line(r)}));
        // Each row's work gets one entry per work column, in header order, so its length matches
        // workTc.
        for (int c : workCols)
            row.work.push_back(h.NumberOrNaN(r, c));
        out.superheat.push_back(std::move(row));
    }
    return out;
}

} // namespace pelkaron::reffit
