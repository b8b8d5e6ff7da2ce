/*
 * Carries a coefficient file through to written compressor files. ImportCoefficientFile reads the
 * bytes and hands them to ReadCoefCsv. BuildCoefImport then turns each model into a rating-table
 * record with the refining overload of CoefTableRecord, which builds tables with the step overload
 * and measures them with CheckCoefTables. Records are grouped into one planned file per
 * refrigerant, and each file's header limits widen to cover every model's envelope. Only when the
 * build has no fault and no existing file blocks it are duplicate model names in the folder noted
 * and the planned files written, with earlier writes undone if one fails.
 */
#include "equipment/CoefImport.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "equipment/CompFile.h"
#include "equipment/Interpolator.h"
#include "persist/FindFiles.h"
#include "thermo/RefrigLib.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace pelkaron {

namespace {

namespace fs = std::filesystem;

/// Tolerance of "on the envelope", K: the nodes and a converted polygon may
/// differ in the last bits.
constexpr double kOnEnvelope = 1e-6;

/// x rounded to decimals places: the double nearest to that decimal value.
double Round(double x, int decimals)
{
    // Scales, rounds half away from zero and scales back: Round(1234.56, 1) gives 12345.6, then
    // 12346, then 1234.6.
    const double scale = std::pow(10.0, decimals);
    return std::round(x * scale) / scale;
}

/// The axis with points a quarter step apart between its nodes.
std::vector<double> QuarterPoints(const std::vector<double>& axis)
{
    // Gives four points per interval plus the last node. For an axis {0, 2.5, 5} that is 0, 0.625,
    // 1.25, 1.875, 2.5, 3.125, 3.75, 4.375, 5, nine points, so the check also falls between nodes,
    // where interpolation errs most.
    std::vector<double> points;
    for (std::size_t j = 0; j + 1 < axis.size(); ++j)
        for (int q = 0; q < 4; ++q)
            points.push_back(axis[j] + (axis[j + 1] - axis[j]) * q / 4.0);
    // The axis must not be empty. A one-node axis skips the loop and yields just that node.
    points.push_back(axis.back());
    return points;
}

/// The file name of a refrigerant's file: "<stem> <refrigerant>.cmp" without
/// characters a file name cannot hold.
std::string CompFileName(std::string_view stem, const std::string& refrigerant)
{
    // Only slash and NUL are replaced, each by a dash. Stem "Rates" and refrigerant "A/B" give
    // "Rates A-B.cmp".
    std::string name = std::string(stem) + " " + refrigerant + ".cmp";
    std::replace(name.begin(), name.end(), '/', '-');
    std::replace(name.begin(), name.end(), '\0', '-');
    return name;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // An empty folder leaves the bare name, which is relative to the working directory, and a
    // trailing slash is not doubled.
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

std::vector<double> CoefAxis(double low, double high, double step)
{
    const double span = high - low;
    // The number of intervals is the least that keeps each one no wider than step, and at least 1.
    // The 1e-9 stops a quotient such as 14.0000000001 from adding an interval. From −25 to 10 with
    // step 2.5 gives 14 intervals and 15 nodes. With step 3 it gives ceil(11.67) = 12 intervals of
    // 2.9167 K.
    const auto n = static_cast<std::size_t>(std::max(1.0, std::ceil(span / step - 1e-9)));
    std::vector<double> axis(n + 1);
    for (std::size_t k = 0; k < n; ++k)
        axis[k] = low + span * static_cast<double>(k) / static_cast<double>(n);
    // The last node is set to high itself rather than computed, so the axis ends exactly on the
    // envelope's edge. A zero span still yields two equal nodes.
    axis[n] = high;
    return axis;
}

TCompData CoefTableRecord(const TCoefModel& model, double step, std::string& fault)
{
    fault.clear();
    TCompData r;
    r.ModelName = model.ModelName;
    r.Description = model.Description;
    r.Freq = model.Freq;
    r.hrf = model.hrf;
    // Without a superheat the record keeps its default; the file's temperature differences become
    // K.
    if (model.Superheat)
        r.RatedSuperheat = model.ToKelvin(*model.Superheat);
    // When the model has no suction gas temperature, −300 is stored in its place.
    r.RatedSuctionGas = model.SuctionGas ? model.ToCelsius(*model.SuctionGas) : -300.0;
    r.RatedSubcooling = model.ToKelvin(model.Subcooling);
    r.HasTable = true;

    const TCompEnvelope envelope = model.EnvelopeCelsius();
    r.TeAxis = CoefAxis(envelope.SMin(), envelope.SMax(), step);
    r.TcAxis = CoefAxis(envelope.DMin(), envelope.DMax(), step);
    // Rows follow the condensing axis and columns the evaporating axis, so CapTable[i][j] belongs
    // to TcAxis[i] and TeAxis[j].
    for (double Tc : r.TcAxis) {
        std::vector<std::int32_t> flags;
        std::vector<double> capacity, power;
        for (double Te : r.TeAxis) {
            const bool inside = envelope.Contains(Te, Tc, kOnEnvelope);
            const double q = model.CapacityW(Te, Tc), p = model.PowerW(Te, Tc);
            // Only the first fault is kept, but the loop goes on so the tables stay full-sized. A
            // value that is not finite is a fault at any node; one that is not positive counts
            // only inside the envelope, since flagged nodes outside may go negative.
            if (fault.empty()) {
                if (!std::isfinite(q) || (inside && q <= 0))
                    fault = Format(
                        "C1 ... C10: the capacity %g W at %g/%g °C %s",
                        {q, Te, Tc, std::isfinite(q) ? "is not positive inside the envelope" : "is not a number"});
                else if (!std::isfinite(p) || (inside && p <= 0))
                    fault = Format(
                        "P1 ... P10: the power %g W at %g/%g °C %s",
                        {p, Te, Tc, std::isfinite(p) ? "is not positive inside the envelope" : "is not a number"});
            }
            flags.push_back(inside ? 0 : 1);
            capacity.push_back(Round(q, 1));       // W
            // Power is stored in kW, so 12345.678 W becomes 12.3457 kW; both tables keep 0.1 W
            // resolution.
            power.push_back(Round(p / 1000.0, 4)); // kW
        }
        r.Flags.push_back(std::move(flags));
        r.CapTable.push_back(std::move(capacity));
        r.PowTable.push_back(std::move(power));
    }
    return r;
}

TCoefTableCheck CheckCoefTables(const TCoefModel& model, const TCompData& record)
{
    TCoefTableCheck check;
    // A record whose tables do not have the expected shape gets the zeroed check, with no points.
    if (!TInterpolator::HasTableShape(record))
        return check;
    const TCompEnvelope envelope = model.EnvelopeCelsius();
    TInterpolator interp;
    int flagged = 0;
    for (double Tc : QuarterPoints(record.TcAxis))
        for (double Te : QuarterPoints(record.TeAxis)) {
            // Quarter points outside the envelope are skipped; only those inside count toward
            // Points.
            if (!envelope.Contains(Te, Tc, kOnEnvelope))
                continue;
            interp.LocateInShapedTables(record, Te, Tc);
            ++check.Points;
            // A point counts as flagged when the interpolator reports anything but NoError there,
            // such as a flagged node among its neighbours.
            flagged += interp.Code != TInterpolator::NoError ? 1 : 0;
            const double q = model.CapacityW(Te, Tc), p = model.PowerW(Te, Tc);
            const double dq = 100.0 * std::fabs(interp.Interpolate(record.CapTable) / q - 1.0);
            // The power table is in kW and the polynomial in W, hence the factor 1000. An
            // interpolated 1.001 kW against 1000 W gives 0.1 %.
            const double dp = 100.0 * std::fabs(1000.0 * interp.Interpolate(record.PowTable) / p - 1.0);
            if (dq > check.CapacityDiff) {
                check.CapacityDiff = dq;
                check.CapacityTe = Te;
                check.CapacityTc = Tc;
            }
            if (dp > check.PowerDiff) {
                check.PowerDiff = dp;
                check.PowerTe = Te;
                check.PowerTc = Tc;
            }
        }
    // With no points inside, FlaggedShare stays 0 rather than dividing by zero; 3 of 120 flagged
    // points give 2.5.
    if (check.Points > 0)
        check.FlaggedShare = 100.0 * flagged / check.Points;
    return check;
}

TCompData CoefTableRecord(const TCoefModel& model, const TCoefImportOptions& options, std::string& fault,
                          TCoefTableCheck& check)
{
    // Tries Step, Step/2, Step/3 and so on. With Step 2.5 and a floor of 0.5 the steps are 2.5,
    // 1.25, 0.833, 0.625 and 0.5, and the loop stops at 0.5 because 2.5/6 is below the floor. It
    // also stops on a fault, on a tolerance that is not above 0 (NaN included), or once both
    // differences are within tolerance.
    for (int k = 1;; ++k) {
        TCompData record = CoefTableRecord(model, options.Step / k, fault);
        // A faulty record gets a zeroed check, since its values are not worth comparing.
        check = fault.empty() ? CheckCoefTables(model, record) : TCoefTableCheck();
        const bool within = check.CapacityDiff <= options.Tolerance && check.PowerDiff <= options.Tolerance;
        if (!fault.empty() || !(options.Tolerance > 0) || within || options.Step / (k + 1) < kCoefRefineStepMin)
            return record;
    }
}

TCoefImportResult BuildCoefImport(const TCoefCsv& csv, std::string_view csvName, const std::string& folder,
                                  const TRefrigLib& lib, const TCoefImportOptions& options)
{
    TCoefImportResult result;
    result.Messages = csv.Errors;
    result.Messages.insert(result.Messages.end(), csv.Notes.begin(), csv.Notes.end());
    // Any reading error stops the build with Ok false, before any record is built.
    if (!csv.Errors.empty())
        return result;
    // Written as a negation so that a NaN step is rejected too; this message goes first.
    if (!(options.Step >= kCoefStepMin && options.Step <= kCoefStepMax)) {
        result.Messages.insert(result.Messages.begin(),
                               Format("The step of the table axes, %g K, is outside %g ... %g K",
                                      {options.Step, kCoefStepMin, kCoefStepMax}));
        return result;
    }

    const std::string stem = fs::path(std::string(csvName)).stem().string();
    std::map<std::string, std::size_t> fileOf; // refrigerant → index of its file
    bool faulty = false;
    for (const TCoefModel& m : csv.Models) {
        std::string fault;
        TCoefTableCheck check;
        TCompData record = CoefTableRecord(m, options, fault, check);
        if (!fault.empty()) {
            result.Messages.push_back(std::string(csvName) + ", line " + IntToStr(m.Line) + ", columns " + fault);
            faulty = true;
            continue;
        }
        // Only a refrigerant's first model adds a file; the index points into Planned.
        auto [it, added] = fileOf.emplace(m.Refrigerant, result.Planned.size());
        if (added) {
            TCoefImportFile file;
            file.Refrigerant = m.Refrigerant;
            file.Path = JoinPath(folder, CompFileName(stem, m.Refrigerant));
            TCompHeader& h = file.Header;
            h.Text = std::string(kCompFileText102);
            h.Title = stem;
            h.Text3 = "Imported from " + std::string(fs::path(std::string(csvName)).filename().string()) +
                " (ten-coefficient polynomials)";
            // A negative number from the library is stored as 0.
            h.RefrigNumber = std::max(0, lib.RefrigNumberOf(m.Refrigerant)); // the built-in R22 is 0
            const TCompEnvelope e = m.EnvelopeCelsius();
            h.TeMin = e.SMin();
            h.TeMax = e.SMax();
            h.TcMin = e.DMin();
            h.TcMax = e.DMax();
            result.Planned.push_back(std::move(file));
        }
        // The first model's envelope set the limits, and each later model can only widen them.
        TCoefImportFile& file = result.Planned[it->second];
        const TCompEnvelope e = m.EnvelopeCelsius();
        file.Header.TeMin = std::min(file.Header.TeMin, e.SMin());
        file.Header.TeMax = std::max(file.Header.TeMax, e.SMax());
        file.Header.TcMin = std::min(file.Header.TcMin, e.DMin());
        file.Header.TcMax = std::max(file.Header.TcMax, e.DMax());
        // Once any model of the refrigerant has a suction gas temperature, the whole file takes
        // the newer header text, and it never goes back.
        if (m.SuctionGas)
            file.Header.Text = std::string(kCompFileTextSuctionGas);

        TCoefImportModel done;
        done.ModelName = m.ModelName;
        done.Refrigerant = m.Refrigerant;
        done.Path = file.Path;
        done.Rows = record.TcAxis.size();
        done.Columns = record.TeAxis.size();
        done.Check = check;
        // Both axes have at least two nodes, so the first spacing is the axis step; the larger of
        // the two is reported.
        done.Step = std::max(record.TeAxis[1] - record.TeAxis[0], record.TcAxis[1] - record.TcAxis[0]);
        // Exceeding the tolerance at the smallest step is only a remark and does not make Ok
        // false.
        if (options.Tolerance > 0 && (check.CapacityDiff > options.Tolerance || check.PowerDiff > options.Tolerance))
            result.Messages.push_back(Format("The tables of %s differ from its polynomials by up to %0.3f %% "
                                             "(capacity) and %0.3f %% (power) even with a step of %g K",
                                             {m.ModelName, check.CapacityDiff, check.PowerDiff, done.Step}));
        result.Models.push_back(std::move(done));
        file.Records.push_back(std::move(record));
    }
    // Ok is false if any model had a fault, even when other models were built.
    result.Ok = !faulty;
    return result;
}

namespace {

/// Lists the planned files that exist already; true when they stop the
/// import (the user did not ask to replace them).
bool StopAtExistingFiles(TCoefImportResult& result, const TCoefImportOptions& options)
{
    std::error_code ec;
    // An error while checking counts as not existing. Every existing file is listed, but a message
    // is added only when it will not be replaced.
    for (const TCoefImportFile& file : result.Planned)
        if (fs::exists(file.Path, ec)) {
            result.Existing.push_back(file.Path);
            if (!options.Overwrite)
                result.Messages.push_back(file.Path + " exists already; it was not replaced");
        }
    return !result.Existing.empty() && !options.Overwrite;
}

/// Notes the imported models that other files of the folder hold too: the
/// program takes the first file it finds holding a name.
void NoteModelsInOtherFiles(TCoefImportResult& result, const std::string& folder)
{
    std::error_code ec;
    std::set<std::string> planned;
    // Canonical forms let the planned files be recognised in the search results even when spelled
    // differently, so they are not compared with themselves.
    for (const TCoefImportFile& file : result.Planned)
        planned.insert(fs::weakly_canonical(file.Path, ec).string());
    std::vector<std::string> others;
    FindFiles(folder, "*.cmp", others, true);
    for (const std::string& other : others) {
        if (planned.count(fs::weakly_canonical(other, ec).string()))
            continue;
        try {
            TCompFileReader reader(other);
            TCompData record;
            // Each matching record gives its own message, so a name held twice in one file is
            // noted twice.
            while (reader.Next(record))
                for (const TCoefImportModel& m : result.Models)
                    if (m.ModelName == record.ModelName)
                        result.Messages.push_back("The model " + m.ModelName + " is also in " + other +
                                                  "; the program loads the first file it finds holding a name");
        } catch (const ECompFileError&) {
            // Unreadable files are reported where they are used.
        }
    }
}

/// Writes every planned file; on a failure puts back what was there before
/// and returns false with the reason first among the messages.
bool WritePlannedFiles(TCoefImportResult& result, const std::string& folder)
{
    std::error_code ec;
    // An empty folder means the working directory; a failure here is ignored and shows up when
    // writing.
    fs::create_directories(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    for (const TCoefImportFile& file : result.Planned) {
        std::optional<std::string> old;
        // The previous bytes are kept so that a later failure can restore this file; a new file
        // has none and is removed instead.
        if (fs::exists(file.Path, ec))
            old = ReadFileBytes(file.Path);
        try {
            WriteFileAtomic(file.Path, EncodeCompFile(file.Header, file.Records));
        } catch (const EFileWriteError& e) {
            // Only files already written are undone; the failing one is not in the list. Failures
            // while undoing are ignored so that the first reason is the one reported.
            for (const auto& [path, bytesBefore] : before) {
                try {
                    if (bytesBefore)
                        WriteFileAtomic(path, *bytesBefore);
                    else
                        fs::remove(path, ec);
                } catch (const EFileWriteError&) {}
            }
            result.Files.clear();
            result.Messages.insert(result.Messages.begin(), e.what());
            return false;
        }
        // The file is recorded only after its write succeeds.
        before.emplace_back(file.Path, std::move(old));
        result.Files.push_back(file.Path);
    }
    return true;
}

} // namespace

TCoefImportResult ImportCoefficientFile(const std::string& csvPath, const std::string& folder, const TRefrigLib& lib,
                                        const TCoefImportOptions& options)
{
    const std::string csvName = fs::path(csvPath).filename().string();
    const std::optional<std::string> bytes = ReadFileBytes(csvPath);
    // An unreadable input yields only this message, with Ok false.
    if (!bytes) {
        TCoefImportResult result;
        result.Messages.push_back("Cannot read the coefficient file " + csvPath);
        return result;
    }
    TCoefImportResult result = BuildCoefImport(ReadCoefCsv(*bytes, csvName, lib), csvName, folder, lib, options);
    if (!result.Ok)
        return result;
    if (StopAtExistingFiles(result, options)) { // never replace a file unless asked to
        result.Ok = false;
        return result;
    }
    // The notes are gathered before writing so that they describe the folder as it stood before
    // the import.
    NoteModelsInOtherFiles(result, folder);
    if (!WritePlannedFiles(result, folder))
        result.Ok = false;
    return result;
}

} // namespace pelkaron
