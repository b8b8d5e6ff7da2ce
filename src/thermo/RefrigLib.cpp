/*
 * Reads refrigerant records from an INI-style data file and answers property questions for one
 * current record from its coefficient lists. The constructor lists and sorts the section names
 * with their InternalNumbers and then selects R22. Selection by index, number, next or previous
 * ends in SetRefrigerant, which calls Load only when the record differs from the one last loaded.
 * Load parses a section over a copy of the built-in R22 record, then bumps DataVersion and clears
 * the remembered answers. Property methods report problems through SetStatus, which also counts
 * them.
 */
#include "thermo/RefrigLib.h"

#include "base/Format.h"
#include "base/StringHelpers.h"
#include "persist/IniFile.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace pelkaron {

namespace {

/// Splits a comma text into items: commas and blanks (any character up to the
/// space) separate items; an item starting with a double quote runs to the
/// closing quote and may hold blanks and commas ("" stands for one quote).
/// Two commas in a row give an empty item, as does a final comma.
std::vector<std::string> SplitCommaText(const std::string& text)
{
    std::vector<std::string> items;
    const size_t n = text.size();
    auto blank = [&](size_t i) { return IsBlank(text[i]); };
    size_t i = 0;
    while (i < n && blank(i))
        ++i;
    while (i < n) {
        std::string item;
        // A quoted item keeps everything up to the closing quote, blanks and commas included; an
        // unclosed quote runs to the end of the text.
        if (text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    // A doubled quote inside quotes is one literal quote: "a""b" gives a"b.
                    if (i + 1 < n && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            const size_t start = i;
            // An unquoted item ends at the first blank or comma, so "1 2" splits into two items
            // just as "1,2" does.
            while (i < n && !blank(i) && text[i] != ',')
                ++i;
            item = text.substr(start, i - start);
        }
        items.push_back(std::move(item));
        while (i < n && blank(i))
            ++i;
        // Only one comma and the blanks after it are consumed, so a second comma starts an empty
        // item on the next pass: "1,,2" gives 1, an empty item, then 2.
        if (i < n && text[i] == ',') {
            // The loop ends right after a comma that is the last character, so its empty item is
            // added here.
            if (i + 1 == n)
                items.emplace_back();
            do
                ++i;
            while (i < n && blank(i));
        }
    }
    return items;
}

template <size_t N>
double Poly(const std::array<double, N>& c, double T)
{
    // Horner's rule with c[0] as the constant term: c = {1, 2, 3} at T = 2 gives 3*2+2 = 8, then
    // 8*2+1 = 17, which is 1 + 2*2 + 3*4.
    double v = c[N - 1];
    for (size_t i = N - 1; i-- > 0;)
        v = v * T + c[i];
    return v;
}

double Cubic(const std::array<double, 4>& c, double T) { return Poly(c, T); }

/// The superheat correction F(c; dT, Ts), zero at zero superheat.
double SuperheatFactor(const std::array<double, 6>& c, double dT, double Ts)
{
    // Every term carries dT, so at saturation the superheated value equals the saturated one.
    return dT * (c[0] + c[1] * dT + Ts * (c[2] + c[3] * dT + c[4] * Ts + c[5] * dT * Ts));
}

} // namespace

TRefrigLib::TRefrigLib(const std::string& dataFile)
    : fileName_(dataFile), ini_(std::make_unique<TMemIniFile>(dataFile)), data_(BuiltInR22()),
      root_([this](double T) { return scratchH_ - SuperheatEnthalpy(scratchTs_, T); })
{
    root_.Tolerance = 0.001;
    root_.MaxIterations = 120;
    data_.RNumber.clear();

    names_ = ini_->ReadSections();
    // Names that LessText finds equal keep their file order. numbers_ is built after sorting so
    // that numbers_[i] belongs to names_[i].
    std::stable_sort(names_.begin(), names_.end(), LessText);
    numbers_.reserve(names_.size());
    for (const std::string& name : names_)
        numbers_.push_back(ini_->ReadInteger(name, "InternalNumber", -1));

    // When the file has no R22 section, this leaves the built-in R22 record current with Status 1.
    SetRefrigerant("R22");
}

TRefrigLib::~TRefrigLib() = default;

// --- Selection ----------------------------------------------------------------

void TRefrigLib::SetRefrigerant(const std::string& name)
{
    // The comparison is with the loaded record's RNumber, not with the section name requested. An
    // empty lastLoaded_ (nothing loaded yet, or the built-in fallback current) always reloads.
    if (!lastLoaded_.empty() && SameText(name, lastLoaded_))
        return;
    Load(name);
}

void TRefrigLib::Load(const std::string& name)
{
    const int index = IndexOfName(name);
    if (ini_->SectionExists(name)) {
        // Build the record aside: a broken list throws before anything changes.
        TRefrigData r = BuiltInR22();
        ReadRecord(name, r);
        data_ = std::move(r);
        lastLoaded_ = data_.RNumber;
    } else {
        SetStatus(kNotFound);
        data_ = BuiltInR22();
        // The current record is no longer the one last loaded, so selecting
        // that refrigerant again must load it.
        lastLoaded_.clear();
    }
    index_ = index;
    // Callers that cache results compare DataVersion, and the memos hold answers computed from the
    // old coefficients, so both change on every load, including the fallback.
    ++dataVersion_;
    satPressure_.Clear();
    dewTemperature_.Clear();
    vaporVolume_.Clear();
    superheatVolume_.Clear();
    isentropicWork_.Clear();
}

void TRefrigLib::ReadRecord(const std::string& section, TRefrigData& r) const
{
    const TMemIniFile& ini = *ini_;
    // Each reader passes the field's current value as the default, so an absent key leaves the
    // field unchanged.
    auto readInt = [&](const char* key, int32_t& v) { v = ini.ReadInteger(section, key, v); };
    auto readText = [&](const char* key, std::string& v) { v = ini.ReadString(section, key, v); };
    auto readReal = [&](const char* key, double& v) { v = ini.ReadFloat(section, key, v); };
    auto readList = [&](const char* key, std::span<double> v) {
        const std::string text = ini.ReadString(section, key, "");
        if (text.empty())
            return;
        const std::vector<std::string> items = SplitCommaText(text);
        // A list written as zeros "0" alone means "not given" and keeps the
        // default; the same zeros written "0.0" are taken as given.
        if (std::all_of(items.begin(), items.end(), [](const std::string& s) { return s == "0"; }))
            return;
        const std::string where = "Error reading refrigerant data file " + fileName_ + ": section [" + section +
            "], key " + key;
        // Items beyond v.size() are ignored, and too few items throw.
        if (items.size() < v.size())
            throw ERefrigDataError(Format("%s needs %d numbers but holds %d", {where, v.size(), items.size()}));
        // Items are parsed into a separate buffer and copied only when all of them are numbers; on
        // a throw Load discards the whole record anyway.
        std::vector<double> values(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            if (!TryStrToFloat(items[i], values[i]))
                throw ERefrigDataError(Format("%s: item %d \"%s\" is not a number", {where, i + 1, items[i]}));
        }
        std::copy(values.begin(), values.end(), v.begin());
    };

    readInt("InternalNumber", r.InternalNumber);
    readText("RNumber", r.RNumber);
    readText("Formula", r.Formula);
    readText("ChemicalName", r.ChemicalName);
    readText("CASNumber", r.CASNumber);
    readInt("Components", r.Components);
    readText("RefState", r.RefState);
    readText("SourceFile", r.SourceFile);
    readText("FluidType", r.FluidType);
    readReal("TCrit", r.TCrit);
    readReal("PCrit", r.PCrit);
    readReal("DCrit", r.DCrit);
    readReal("wm", r.wm);
    readReal("TTrip", r.TTrip);
    readReal("TBoil", r.TBoil);
    readReal("TMax", r.TMax);
    readReal("TMin", r.TMin);
    readList("dp", r.dp);
    readList("bp", r.bp);
    readList("lh", r.lh);
    readList("th", r.th);
    readList("vh", r.vh);
    readList("sh", r.sh);
    readList("vv", r.vv);
    readList("sv", r.sv);
    readList("ic", r.ic);
    readList("sc", r.sc);
    readList("lv", r.lv);
    readList("cl", r.cl);
    readList("cv", r.cv);
    readList("ul", r.ul);
    readList("uv", r.uv);
    readList("kl", r.kl);
    readList("kv", r.kv);
    readList("si", r.si);
}

void TRefrigLib::SetRefIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(names_.size())) {
        SetStatus(kNotFound);
        return;
    }
    SetRefrigerant(names_[static_cast<size_t>(index)]);
    // SetRefrigerant skips Load when the record is already loaded, which would otherwise leave
    // index_ at its old value.
    index_ = index; // also when the name was current already
}

void TRefrigLib::SetRefNumber(int number)
{
    // When several sections share the number, the first in sorted order wins.
    auto it = std::find(numbers_.begin(), numbers_.end(), number);
    if (it == numbers_.end()) {
        SetStatus(kNotFound);
        return;
    }
    SetRefIndex(static_cast<int>(it - numbers_.begin()));
}

void TRefrigLib::NextRefrigerant()
{
    const int count = static_cast<int>(names_.size());
    if (count == 0)
        return;
    // Wraps from the last name to 0; from index_ -1 (current record not listed) it goes to the
    // first name.
    SetRefIndex(index_ < count - 1 ? index_ + 1 : 0);
}

void TRefrigLib::PrevRefrigerant()
{
    const int count = static_cast<int>(names_.size());
    if (count == 0)
        return;
    // Wraps from 0 to the last name, and does the same from index_ -1.
    SetRefIndex(index_ > 0 ? index_ - 1 : count - 1);
}

std::string TRefrigLib::Description() const
{
    return data_.RNumber + " (" + data_.ChemicalName + ", " + data_.Formula + ")";
}

int TRefrigLib::IndexOfName(const std::string& name) const
{
    for (size_t i = 0; i < names_.size(); ++i)
        if (SameText(names_[i], name))
            return static_cast<int>(i);
    return -1;
}

int TRefrigLib::RefrigNumberOf(const std::string& name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? -1 : numbers_[static_cast<size_t>(i)];
}

int TRefrigLib::RefrigIndexOf(int number) const
{
    auto it = std::find(numbers_.begin(), numbers_.end(), number);
    // Unlike IndexOfName, an unknown number gives 0, the first listed name, rather than -1.
    return it == numbers_.end() ? 0 : static_cast<int>(it - numbers_.begin());
}

std::string TRefrigLib::RefrigNameOf(int number) const
{
    auto it = std::find(numbers_.begin(), numbers_.end(), number);
    return it == numbers_.end() ? std::string("R22") : names_[static_cast<size_t>(it - numbers_.begin())];
}

void TRefrigLib::SetStatus(int status)
{
    status_ = status;
    // The count rises on every call, even when the status repeats, so a caller can detect a new
    // problem by comparing counts before and after.
    ++problemCount_;
}

void TRefrigLib::RecordProblem(int status) { SetStatus(status); }

// --- Properties -----------------------------------------------------------------

double TRefrigLib::SatPressure(double T) const
{
    return satPressure_.Get({T}, [this](const PropertyMemo<1>::Key& x) {
        // The form is ln P = dp0 + dp1/(T + dp2), and DewTemperature inverts it with the same
        // coefficients.
        return std::exp(data_.dp[0] + data_.dp[1] / (x[0] + data_.dp[2]));
    });
}

double TRefrigLib::DewTemperature(double P) const
{
    return dewTemperature_.Get({P}, [this](const PropertyMemo<1>::Key& x) {
        // Solves ln P = dp0 + dp1/(T + dp2) for T.
        return data_.dp[1] / (std::log(x[0]) - data_.dp[0]) - data_.dp[2];
    });
}

double TRefrigLib::BubbleTemperature(double P) const { return data_.bp[1] / (std::log(P) - data_.bp[0]) - data_.bp[2]; }

double TRefrigLib::Glide(double P) const { return DewTemperature(P) - BubbleTemperature(P); }

double TRefrigLib::MinTemperature() const { return std::max(data_.TMin, -273.0); }

// Example: TCrit 96 and TMax 200 give 76.8 + 40 = 116.8 °C.
double TRefrigLib::MaxTemperature() const { return 0.8 * data_.TCrit + 0.2 * data_.TMax; }

double TRefrigLib::LiquidVolume(double T) const { return Cubic(data_.lv, T); }

double TRefrigLib::LiquidCp(double T) const { return Poly(data_.cl, T); }

double TRefrigLib::Transport(const std::array<double, 4> TRefrigData::*coef, double T, double scale)
{
    const double v = Cubic(data_.*coef, T) * scale;
    // The test is on the value at T, so a fit that is exactly zero at this temperature also falls
    // back.
    if (v != 0.0)
        return v;
    // A fit of zeros (written "0.0") falls back to R22's coefficients.
    SetStatus(kTransportFallback);
    return Cubic(BuiltInR22().*coef, T) * scale;
}

double TRefrigLib::LiquidViscosity(double T) { return Transport(&TRefrigData::ul, T, 1e-6); }

double TRefrigLib::VaporViscosity(double T) { return Transport(&TRefrigData::uv, T, 1e-6); }

double TRefrigLib::LiquidConductivity(double T) { return Transport(&TRefrigData::kl, T, 0.001); }

double TRefrigLib::LiquidEnthalpy(double T) const { return Cubic(data_.lh, T); }

// vh[4] is left out because SuperheatEnthalpy scales only this part by the superheat factor and
// adds vh[4] unscaled.
double TRefrigLib::Hv(double T) const { return data_.vh[0] + T * (data_.vh[1] + T * (data_.vh[2] + T * data_.vh[3])); }

double TRefrigLib::VaporEnthalpy(double T) const { return Hv(T) + data_.vh[4]; }

double TRefrigLib::LatentHeat(double T) const { return VaporEnthalpy(T) - LiquidEnthalpy(T); }

double TRefrigLib::SuperheatEnthalpy(double Ts, double T)
{
    const double dT = T - Ts;
    // The 1e-9 margin stops a T equal to Ts up to rounding from being flagged.
    if (dT + 1e-9 < 0)
        SetStatus(kBelowSaturation);
    return Hv(Ts) * (1.0 + SuperheatFactor(data_.sh, dT, Ts)) + data_.vh[4];
}

double TRefrigLib::SuperheatTemperature(double P, double h, double /*Tguess*/)
{
    // The search looks for the T at which SuperheatEnthalpy(Ts, T) equals h. Trial temperatures
    // below Ts during the search can themselves set Status 2.
    scratchTs_ = DewTemperature(P);
    scratchH_ = h;
    const double T = root_.Solve(scratchTs_, 5.0);
    if (root_.Status() != TRootStatus::Converged)
        SetStatus(kNoConvergence);
    return T;
}

double TRefrigLib::VaporVolume(double T) const
{
    return vaporVolume_.Get({T}, [this](const PropertyMemo<1>::Key& x) {
        const auto& c = data_.vv;
        const double t = x[0];
        // The exponent uses absolute temperature (t + 273.15), while the cubic factor uses °C.
        return std::exp(c[0] + c[1] / (t + 273.15)) * (c[2] + t * (c[3] + t * (c[4] + t * c[5])));
    });
}

TRefrigLib::VolumeAnswer TRefrigLib::ComputeSuperheatVolume(double P, double T) const
{
    const double Ts = DewTemperature(P);
    const double dT = T - Ts;
    // Sets no status; the below-saturation flag travels with the answer so that callers record it
    // themselves.
    return {VaporVolume(Ts) * (1.0 + SuperheatFactor(data_.sv, dT, Ts)), dT + 1e-9 < 0};
}

double TRefrigLib::SuperheatVolume(double P, double T)
{
    const VolumeAnswer& a = superheatVolume_.Get(
        {P, T}, [this](const PropertyMemo<2>::Key& x) { return ComputeSuperheatVolume(x[0], x[1]); });
    // Checked after the lookup, so a remembered answer sets Status 2 just as a fresh one does.
    if (a.belowSaturation)
        SetStatus(kBelowSaturation);
    return a.v;
}

double TRefrigLib::IsentropicExponent(double Te, double Tc, double Tsuction) const
{
    const auto& ic = data_.ic;
    const auto& sc = data_.sc;
    const double L = Tc - Te;
    const double S = Tsuction - Te;
    // L is the lift and S the suction superheat over Te. k0 is the exponent at S = 0, and M, which
    // equals 1 at S = 0, corrects it for superheat.
    const double k0 = ic[0] + ic[7] * L +
        Te * (ic[1] + ic[2] * Te + L * (ic[3] + ic[4] * Te + ic[5] * L + ic[6] * Te * L));
    const double M = 1.0 + S * (sc[0] + sc[1] * S + Te * (sc[2] + sc[3] * S));
    return k0 * M;
}

double TRefrigLib::IsentropicWork(double Te, double Tc, double Tsuction)
{
    const WorkAnswer& a = isentropicWork_.Get({Te, Tc, Tsuction}, [this](const PropertyMemo<3>::Key& x) {
        const double te = x[0], tc = x[1], ts = x[2];
        const double P1 = SatPressure(te);
        const double P2 = SatPressure(tc);
        const double k = IsentropicExponent(te, tc, ts);
        // ComputeSuperheatVolume is used so that no status is set inside the remembered
        // computation; the flag is stored with the work instead.
        const VolumeAnswer v1 = ComputeSuperheatVolume(P1, ts);
        // Work P1 v1 ((P2/P1)^n - 1)/n with n = (k - 1)/k, where v1 is the suction volume at P1
        // and Tsuction.
        const double n = (k - 1.0) / k;
        return WorkAnswer{P1 * v1.v * (std::pow(P2 / P1, n) - 1.0) / n, v1.belowSaturation};
    });
    // The problems in the order the computation meets them.
    if (Tc - Te + 1e-9 < 0)
        SetStatus(kNegativeLift);
    if (Tsuction - Te + 1e-9 < 0)
        SetStatus(kBelowSaturation);
    if (a.volumeBelowSaturation)
        SetStatus(kBelowSaturation);
    return a.w;
}

} // namespace pelkaron
