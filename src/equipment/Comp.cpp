/*
 * Finds compressor models in .cmp files under a set of data folders, makes one model current, and
 * computes its capacity, power and heat rejection at an evaporating and condensing temperature.
 * Loading a model may switch the shared refrigerant library to the model's refrigerant. A model's
 * performance comes from polynomial coefficients or from tables read through an interpolator. It
 * is scaled by memoized correction factors for the unit's superheat and subcooling, and by a duty
 * factor. MakeCurrent and the setters set dirty_, which forces Capacity to recompute instead of
 * returning its single cached point.
 */
#include "equipment/Comp.h"

#include "base/Format.h"
#include "base/Messages.h"
#include "base/StringHelpers.h"
#include "equipment/CompFile.h"
#include "persist/FindFiles.h"
#include "thermo/RefrigLib.h"

#include <algorithm>
#include <utility>

namespace pelkaron {

namespace {

/// True when path is folder or lies inside it (both as given, "/" separated).
bool IsInFolder(const std::string& path, const std::string& folder)
{
    // Trailing slashes are dropped so "/data/" and "/data" compare equal. The compare is
    // case-sensitive.
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/')
        f.pop_back();
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    if (p == f)
        return true;
    // The character after the folder must be a separator, so "/data/cmp" lies in "/data" but
    // "/database" does not.
    return p.size() > f.size() && p.compare(0, f.size(), f) == 0 && (f == "/" || p[f.size()] == '/');
}

} // namespace

TComp::TComp(TRefrigLib& lib, MessageSink& messages, const std::string& modelName, double unitSuperheat,
             double unitSubcooling)
    : lib_(lib), messages_(messages), unitSuperheat_(unitSuperheat), unitSubcooling_(unitSubcooling)
{
    // An empty name loads nothing and shows no message.
    if (!modelName.empty())
        LoadByName(modelName);
}

// --- Loading -----------------------------------------------------------------

void TComp::ReportReadError(const std::string& path) { messages_.ShowMessage("Error reading compressor file " + path); }

void TComp::MakeCurrent(TCompHeader header, TCompData data)
{
    header_ = std::move(header);
    data_ = std::move(data);
    // Whether the tables have their shape is worked out once per model; LocateIfNeeded relies on
    // it.
    tableShaped_ = TInterpolator::HasTableShape(data_);
    // The interpolator position and the factor memo belong to the old model, so both are dropped.
    interp_.Reset();
    factors_.Clear();
    dirty_ = true;
}

bool TComp::LoadByName(const std::string& name)
{
    // Set even when the name is not found, so the next Capacity call recomputes.
    dirty_ = true;
    const bool found = FindModel(name);
    if (!found && !Trim(name).empty())
        messages_.ShowMessage("Compressor (" + name + ") not found");
    return found;
}

TComp::LookResult TComp::LookIn(std::size_t k, const std::string& name, bool requireRefrigerant)
{
    const std::string& path = files_[k];
    try {
        // Only the header is read to reject a file of another refrigerant, before any records are
        // read.
        if (requireRefrigerant && TCompFileReader::ReadHeader(path).RefrigNumber != lib_.RefNumber())
            return LookResult::OtherRefrigerant;
        TCompFileReader reader(path);
        TCompData record;
        while (reader.Next(record)) {
            // An exact, case-sensitive name match; the first matching record in the file wins.
            if (record.ModelName == name) {
                MakeCurrent(reader.Header(), std::move(record));
                return LookResult::Found;
            }
        }
        return LookResult::NotFound;
    } catch (const std::exception&) {
        ReportReadError(path);
        return LookResult::Unreadable;
    }
}

bool TComp::FindModel(const std::string& name)
{
    // A file searched through, or found unreadable, is not read again by a
    // later round (so a broken file is reported once per search).
    std::vector<bool> done(files_.size(), false);
    auto search = [&](std::size_t k, bool requireRefrigerant) {
        if (done[k])
            return false;
        const LookResult r = LookIn(k, name, requireRefrigerant);
        if (r == LookResult::Found) {
            fileIndex_ = static_cast<std::int32_t>(k);
            return true;
        }
        // A file skipped only for its refrigerant stays open to round 3, which ignores the
        // refrigerant.
        done[k] = r != LookResult::OtherRefrigerant;
        return false;
    };
    // 1. The current file, when it holds the current refrigerant.
    if (fileIndex_ >= 0 && static_cast<std::size_t>(fileIndex_) < files_.size() &&
        search(static_cast<std::size_t>(fileIndex_), true))
        return true;
    // 2. Every file of the current refrigerant.
    for (std::size_t k = 0; k < files_.size(); ++k)
        if (search(k, true))
            return true;
    // 3. Every file; the refrigerant follows the file's.
    for (std::size_t k = 0; k < files_.size(); ++k) {
        if (search(k, false)) {
            // The library follows the found model's refrigerant only in this round.
            lib_.SetRefNumber(header_.RefrigNumber);
            return true;
        }
    }
    return false;
}

bool TComp::LoadByIndex(const std::string& path, int k)
{
    // k is zero-based; k = 2 reads three records and keeps the third.
    if (k < 0)
        return false;
    try {
        TCompFileReader reader(path);
        TCompData record;
        for (int n = 0; n <= k; ++n)
            if (!reader.Next(record))
                return false;
        MakeCurrent(reader.Header(), std::move(record));
    } catch (const std::exception&) {
        ReportReadError(path);
        return false;
    }
    lib_.SetRefNumber(header_.RefrigNumber);
    // Keep the current file in step with the model's file when it is listed.
    for (std::size_t n = 0; n < files_.size(); ++n) {
        // A path not in the list leaves fileIndex_ unchanged.
        if (SameText(files_[n], path)) {
            fileIndex_ = static_cast<std::int32_t>(n);
            break;
        }
    }
    return true;
}

std::vector<std::string> TComp::ModelNames()
{
    std::vector<std::string> names;
    // Only the current file is read. A read error keeps the names read before it.
    const std::string path = FilePath();
    if (path.empty())
        return names;
    try {
        TCompFileReader reader(path);
        TCompData record;
        while (reader.Next(record))
            names.push_back(record.ModelName);
    } catch (const std::exception&) {
        ReportReadError(path);
    }
    return names;
}

// --- File list -----------------------------------------------------------------

void TComp::SetDataPath(const std::string& folder) { SetDataPaths({folder}); }

void TComp::SetDataPaths(const std::vector<std::string>& folders)
{
    // Kept because the rebuild below clears fileIndex_. The current file is found again by path
    // afterwards.
    const std::string current = FilePath();
    dataPaths_.clear();
    for (const std::string& folder : folders) {
        if (folder.empty())
            continue;
        // A folder is dropped when it lies in one kept earlier. A parent listed after its child
        // does not remove the child.
        const bool covered = std::any_of(dataPaths_.begin(), dataPaths_.end(),
                                         [&](const std::string& done) { return IsInFolder(folder, done); });
        if (!covered)
            dataPaths_.push_back(folder);
    }
    // The first folder given, even when it is empty or was skipped.
    dataPath_ = folders.empty() ? std::string() : folders.front();
    files_.clear();
    fileIndex_ = -1;
    for (const std::string& folder : dataPaths_)
        FindFiles(folder, "*.cmp", files_, true);
    if (!current.empty())
        SetFile(current);
}

void TComp::SetFile(const std::string& path)
{
    fileIndex_ = -1;
    for (std::size_t n = 0; n < files_.size(); ++n) {
        // Matched without case; a path not in the list leaves no current file (-1).
        if (SameText(files_[n], path)) {
            fileIndex_ = static_cast<std::int32_t>(n);
            return;
        }
    }
}

std::string TComp::FilePath() const
{
    if (fileIndex_ < 0 || static_cast<std::size_t>(fileIndex_) >= files_.size())
        return {};
    return files_[static_cast<std::size_t>(fileIndex_)];
}

std::vector<std::string> TComp::FilterFiles(const std::string& refrigerant, const std::string& title, double Te,
                                            double Tc)
{
    const int number = lib_.RefrigNumberOf(refrigerant);
    std::vector<std::string> kept;
    for (const std::string& path : files_) {
        TCompHeader h;
        try {
            h = TCompFileReader::ReadHeader(path);
        } catch (const std::exception&) {
            ReportReadError(path);
            continue;
        }
        if (h.RefrigNumber != number)
            continue;
        if (!title.empty() && !SameText(title, h.Title))
            continue;
        // A Te or Tc of -99 means "no limit"; an empty title matches every title.
        if (Te != -99.0 && !(Te >= h.TeMin && Te <= h.TeMax))
            continue;
        if (Tc != -99.0 && !(Tc >= h.TcMin && Tc <= h.TcMax))
            continue;
        kept.push_back(path);
    }
    return kept;
}

// --- Refrigerant ---------------------------------------------------------------

std::string TComp::RefrigerantName() const { return lib_.RefrigNameOf(header_.RefrigNumber); }

int TComp::RefrigerantIndex() const { return lib_.RefrigIndexOf(header_.RefrigNumber); }

// --- Performance -----------------------------------------------------------------

double TComp::RatedSuperheatAt(double Te) const
{
    // A rated suction gas temperature above -100 takes precedence over the rated superheat. A gas
    // at 20 °C with Te = -10 gives 30 K.
    return data_.RatedSuctionGas > -100.0 ? data_.RatedSuctionGas - Te : data_.RatedSuperheat;
}

void TComp::CorrectionFactors(double Te, double Tc)
{
    // The factors depend on the point, the model's rating conditions, the
    // unit's superheat and subcooling (a change of either forgets them) and
    // the library's refrigerant; given from memory they record the problem the
    // property calls recorded, as computing them again would.
    if (factorsVersion_ != lib_.DataVersion()) {
        factors_.Clear();
        factorsVersion_ = lib_.DataVersion();
    }
    bool computed = false;
    const Factors& f = factors_.Get({Te, Tc}, [&](const PropertyMemo<2>::Key& x) {
        computed = true;
        return ComputeFactors(x[0], x[1]);
    });
    capacityFactor_ = f.capacity;
    powerFactor_ = f.power;
    // A factor set given from memory records its stored problem again, since the property calls
    // were skipped.
    if (!computed && f.problem != 0)
        lib_.RecordProblem(f.problem);
}

TComp::Factors TComp::ComputeFactors(double Te, double Tc)
{
    // Any change in the count means a property call during this computation recorded a problem;
    // its status is kept with the factors.
    const std::uint64_t problems = lib_.ProblemCount();
    const double Pe = lib_.SatPressure(Te);
    // Rating conditions.
    const double Tsr = Te + RatedSuperheatAt(Te);
    const double h1r = 0.001 * lib_.SuperheatEnthalpy(Te, Tsr);
    const double vsr = lib_.SuperheatVolume(Pe, Tsr);
    const double h4r = 0.001 * lib_.LiquidEnthalpy(Tc - data_.RatedSubcooling);
    const double wr = lib_.IsentropicWork(Te, Tc, Tsr);
    // The unit's conditions.
    const double Ts = Te + unitSuperheat_;
    const double h1 = 0.001 * lib_.SuperheatEnthalpy(Te, Ts);
    const double vs = lib_.SuperheatVolume(Pe, Ts);
    const double h4 = 0.001 * lib_.LiquidEnthalpy(Tc - unitSubcooling_);
    const double w = lib_.IsentropicWork(Te, Tc, Ts);
    // Refrigerating effect, and compression work, per unit of swept volume.
    Factors f;
    // The unit's refrigerating effect per unit of suction volume, over the rated one. Equal
    // conditions give 1.
    f.capacity = ((h1 - h4) * vsr) / ((h1r - h4r) * vs);
    // Isentropic work per unit of suction volume against the rated value, in the same way.
    f.power = (w * vsr) / (wr * vs);
    f.problem = lib_.ProblemCount() != problems ? lib_.Status() : 0;
    return f;
}

void TComp::LocateIfNeeded(double Te, double Tc)
{
    // The interpolator is moved only when the point lies outside the cell it already holds.
    if (interp_.Holds(Te, Tc))
        return;
    // The model's tables keep their shape until another model is made current.
    if (tableShaped_)
        interp_.LocateInShapedTables(data_, Te, Tc);
    else
        interp_.Reset();
}

double TComp::Capacity(double Te, double Tc)
{
    // Only the last point is cached, compared exactly. Power has no such cache.
    if (Te == cacheTe_ && Tc == cacheTc_ && !dirty_)
        return cacheCapacity_;
    cacheTe_ = Te;
    cacheTc_ = Tc;
    double capacity = 0.0;
    if (data_.HasPolynomial) {
        CorrectionFactors(Te, Tc);
        // Capacity is 0 when the model has neither a polynomial nor a table.
        capacity = capacityFactor_ * dutyFactor_ * Polynomial9(data_.CapCoef, Te, Tc);
    } else if (data_.HasTable) {
        CorrectionFactors(Te, Tc);
        LocateIfNeeded(Te, Tc);
        // Table capacities are scaled by 0.001; power tables below are not.
        capacity = capacityFactor_ * dutyFactor_ * 0.001 * interp_.Interpolate(data_.CapTable);
    }
    cacheCapacity_ = capacity;
    dirty_ = false;
    return capacity;
}

double TComp::Power(double Te, double Tc)
{
    if (data_.HasPolynomial) {
        CorrectionFactors(Te, Tc);
        return powerFactor_ * dutyFactor_ * Polynomial9(data_.PowCoef, Te, Tc);
    }
    if (data_.HasTable) {
        CorrectionFactors(Te, Tc);
        LocateIfNeeded(Te, Tc);
        return powerFactor_ * dutyFactor_ * interp_.Interpolate(data_.PowTable);
    }
    return 0.0;
}

// Compressor power times the model's heat-rejection factor, plus the refrigerating capacity.
double TComp::HeatRejection(double Te, double Tc) { return Power(Te, Tc) * data_.hrf + Capacity(Te, Tc); }

bool TComp::InEnvelope(double Te, double Tc)
{
    // Only a table model with flags can lie outside its envelope; any other model always counts as
    // inside.
    if (data_.HasPolynomial || !data_.HasTable || data_.Flags.empty())
        return true;
    LocateIfNeeded(Te, Tc);
    return interp_.Code == TInterpolator::NoError;
}

std::string TComp::StatusText() const
{
    // Empty for polynomial models and for a successful interpolation; otherwise the code name plus
    // the file's temperature ranges.
    if (data_.HasPolynomial || interp_.Code == TInterpolator::NoError)
        return {};
    return TInterpolator::CodeName(interp_.Code) +
        Format("... [Suction %0.0f to %0.0f°C Discharge %0.0f to %0.0f°C]",
               {header_.TeMin, header_.TeMax, header_.TcMin, header_.TcMax});
}

void TComp::SetDutyFactor(double x)
{
    // The correction factors do not include the duty factor, so the memo is kept; only the
    // capacity cache is invalidated.
    dutyFactor_ = x;
    dirty_ = true;
}

void TComp::SetUnitSuperheat(double K)
{
    unitSuperheat_ = K;
    // The remembered factors were computed with the old superheat, so they are forgotten.
    factors_.Clear();
    dirty_ = true;
}

void TComp::SetUnitSubcooling(double K)
{
    unitSubcooling_ = K;
    // The same applies to the subcooling.
    factors_.Clear();
    dirty_ = true;
}

} // namespace pelkaron
