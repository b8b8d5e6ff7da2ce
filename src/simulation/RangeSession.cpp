/*
 * TRangeSession ties the condensing unit's equipment and the shown results (num_) to one open
 * range file. Its setters change a field only when the value differs, and then mark in flags_ what
 * is unsaved. UpdateRange wraps each file change in a lock, a fresh in-memory read and at most one
 * write. OpenRange reads the header and the list of model sections. ReadModel loads one model's
 * keys, equipment, temperature vectors and result rows, and collects why the model cannot be
 * solved in sectionProblems_ and missing_. WriteHeader, WriteModel and WriteNewSection write the
 * same values back.
 */
#include "simulation/RangeSession.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "base/StringHelpers.h"
#include "equipment/Comp.h"
#include "equipment/CondenserPort.h"
#include "persist/IniDocument.h"
#include "persist/IniFile.h"
#include "simulation/CondensingUnit.h"
#include "simulation/ModelListEdit.h"
#include "simulation/UnitGrid.h"
#include "thermo/RefrigLib.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <unordered_map>

namespace pelkaron {

namespace fs = std::filesystem;
using namespace rangefile;

namespace {

/// The picture path as the header keeps it: relative to the range file's
/// folder when the picture is given by a full path.
std::string PictureForFile(const std::string& picture, const std::string& rangePath)
{
    // Only an absolute path is made relative. Example: "C:/pics/a.gif" with range "C:/pics/r.qrd"
    // gives "a.gif". When no relative path exists (another root), lexically_relative gives an
    // empty path and the full path stays.
    const fs::path p(picture);
    if (picture.empty() || p.is_relative())
        return picture;
    std::error_code ec;
    // fs::absolute lets a relative range path still yield a folder; if it fails, the picture is
    // kept unchanged.
    const fs::path folder = fs::absolute(fs::path(rangePath), ec).parent_path();
    if (ec)
        return picture;
    const fs::path relative = p.lexically_normal().lexically_relative(folder.lexically_normal());
    return relative.empty() ? picture : relative.generic_string();
}

/// The picture path of the header resolved against the range file's folder.
std::string PictureFromFile(const std::string& picture, const std::string& rangePath)
{
    const fs::path p(picture);
    if (picture.empty() || p.is_absolute())
        return picture;
    std::error_code ec;
    const fs::path folder = fs::absolute(fs::path(rangePath), ec).parent_path();
    if (ec)
        return picture;
    // Example: "img/p.gif" with range "/data/r.qrd" gives "/data/img/p.gif", written with "/"
    // separators.
    return (folder / p).lexically_normal().generic_string();
}

/// Sets field to value; false when it held that value already.
template <class T, class V>
bool Change(T& field, const V& value)
{
    // The setters rely on this to mark flags_ only on a real change. T and V may differ, for
    // example a std::string field set from a string_view.
    if (field == value)
        return false;
    field = value;
    return true;
}

/// "<file>, [section] key": where a value of the range file stands.
std::string Where(const std::string& path, std::string_view section, std::string_view key)
{
    // Example: Where("r.qrd", "M1", "Te") gives "r.qrd, [M1] Te"; with an empty key, only the
    // section is named.
    std::string where = path + ", [" + std::string(section) + "]";
    if (!key.empty())
        where += " " + std::string(key);
    return where;
}

/// Writes one prefix's result rows "Qe1" … "QeN".
void WriteRows(TMemIniFile& ini, const std::string& section, std::string_view prefix, const TFloatMat& m, double scale)
{
    // m[0] becomes row 1 ("Qe1"). WriteModel passes scale 1000 for Qe and Qc, which undoes
    // ReadResults' factor 0.001.
    for (std::size_t n = 0; n < m.size(); ++n)
        ini.WriteString(section, RowKey(prefix, n + 1), FormatNumberList(m[n], "%0.3f", scale));
}

/// A temperature list of a model: every item a finite number. The first item
/// that is not goes into bad.
bool ReadTemperatures(std::string_view text, TDoubleDynArray& values, std::string& bad)
{
    values.clear();
    for (const std::string& item : ListItems(text)) {
        double v = 0.0;
        // Unlike ReadNumberList, an item that does not convert, or converts to infinity or NaN,
        // stops the read instead of giving 0. values then holds only the items before it.
        if (!TryStrToFloat(item, v) || !std::isfinite(v)) {
            bad = item;
            return false;
        }
        values.push_back(v);
    }
    return true;
}

/// The anomalies of the file's text that keep a section from being read as
/// written: the section twice, a key twice in it, a broken section line
/// whose keys joined it.
std::vector<std::string> SectionAnomalies(const TMemIniFile& ini, const std::string& path, const std::string& name)
{
    using Kind = TIniDocument::Anomaly::Kind;
    std::vector<std::string> problems;
    CaseInsensitiveEqual same;
    // Only a repeated key that the model reader uses (the eight model keys, Te, Ta or a result
    // row) is reported; a second copy of any other key is not.
    const auto readKey = [](std::string_view line) {
        const std::string_view key = Trim(line.substr(0, line.find('=')));
        std::size_t row = 0;
        for (std::string_view k :
             {kDescription, kCompressor, kCondenser, kCoilMaker, kCoilMR, kRefrig, kFreq, kHrf, kTe, kTa})
            if (CaseInsensitiveEqual{}(k, key))
                return true;
        return IsRowKey(key, row);
    };
    for (const TIniDocument::Anomaly& a : ini.Document().Anomalies()) {
        // Sections are matched trimmed and without regard to case, so "[ m1 ]" counts as the
        // section of model "M1".
        if (!same(Trim(a.section), Trim(name)))
            continue;
        const std::string line = path + ", line " + IntToStr(static_cast<long long>(a.line)) + ": ";
        const auto problem = [&](const std::string& what) { problems.push_back(line + what); };
        switch (a.kind) {
        case Kind::DuplicateSection: problem("the section [" + name + "] appears a second time"); break;
        case Kind::DuplicateKey:
            if (readKey(a.text))
                problem("a second \"" + a.text + "\" in [" + name + "]");
            break;
        case Kind::UnclosedSection:
            problem("\"" + a.text + "\" has no closing \"]\", so the lines after it would be read as part of [" + name +
                    "]");
            break;
        // Other kinds, such as a key before the first section, do not belong to one model's
        // section here; OpenRange reports them for the whole file.
        default: break;
        }
    }
    return problems;
}

} // namespace

std::size_t TRangeSolveReport::Skipped() const
{
    // Counts the models whose outcome has solved false.
    return static_cast<std::size_t>(
        std::count_if(models.begin(), models.end(), [](const TModelOutcome& m) { return !m.solved; }));
}

TRangeSession::TRangeSession(TCondensingUnit& unit, const TUnitSettings& units, MessageSink& messages)
    : unit_(unit), units_(units), messages_(messages), picture_(kDefaultPicture), barometer_(kDefaultBarometer),
      velocity_(kDefaultAirVelocity), lockWait_(FileLock::kDefaultWait)
{
    // The defaults are pushed to the unit before any file is read: the coil gets the default
    // pressure, Te and Ta come from the default grid, and the caption names the library's current
    // refrigerant.
    ApplyBarometer();
    RebuildVectors();
    UpdateCompressorCaption();
}

void TRangeSession::Say(const std::string& text) const
{
    // While muted_ is set, every message of Say is dropped, including the warnings of opening and
    // reading.
    if (!muted_)
        messages_.ShowMessage(text);
}

// ---- entries

void TRangeSession::SetRangeName(std::string_view name)
{
    if (Change(rangeName_, name))
        flags_.RangeEdited();
}

void TRangeSession::SetRangeDescription(std::string_view text)
{
    if (Change(rangeDescription_, text))
        flags_.RangeEdited();
}

void TRangeSession::SetPicture(std::string_view path)
{
    if (Change(picture_, path))
        flags_.RangeEdited();
}

void TRangeSession::SetBarometer(double kPa)
{
    if (!Change(barometer_, kPa))
        return;
    // The coil takes the new pressure at once, before the conditions are marked as changed.
    ApplyBarometer();
    flags_.ConditionsChanged();
}

void TRangeSession::SetVelocity(double m_s)
{
    if (Change(velocity_, m_s))
        flags_.ConditionsChanged();
}

void TRangeSession::SetModelDescription(std::string_view text)
{
    if (Change(modelDescription_, text))
        flags_.ModelEdited();
}

void TRangeSession::SetGrid(const TGridSettings& grid)
{
    // The defaulted operator== compares all six entries, so an unchanged grid keeps the current
    // vectors and results view.
    if (!Change(grid_, grid))
        return;
    RebuildVectors();
    flags_.ModelChanged();
}

void TRangeSession::EquipmentChanged()
{
    // With missing_ cleared, ModelKeys takes every part from the unit again instead of from the
    // file's text.
    missing_.clear();
    UpdateCompressorCaption();
    flags_.ModelChanged();
}

void TRangeSession::EquipmentChanged(TEquipmentPart part)
{
    // Only the entries of that part go; the other parts stay missing, and ModelKeys keeps the
    // file's text for them.
    std::erase_if(missing_, [part](const TMissingEquipment& m) { return m.part == part; });
    UpdateCompressorCaption();
    flags_.ModelChanged();
}

TModelKeys TRangeSession::ModelKeys() const
{
    const auto isMissing = [&](TEquipmentPart part) {
        return std::any_of(missing_.begin(), missing_.end(),
                           [part](const TMissingEquipment& m) { return m.part == part; });
    };
    // Starting from fileKeys_ lets a missing part be written back as the file had it. Example:
    // with an unknown compressor, its name, Freq and hrf are written back exactly as read, while
    // the coil keys come from the unit.
    TModelKeys keys = fileKeys_;
    keys.Description = modelDescription_;
    if (!isMissing(TEquipmentPart::Compressor)) {
        TComp& comp = unit_.Compressor();
        keys.Compressor = comp.ModelName();
        keys.Freq = IntToStr(comp.Data().Freq);
        keys.Hrf = FloatToStr(comp.Data().hrf);
    }
    if (!isMissing(TEquipmentPart::Condenser)) {
        const CondenserPort& coil = unit_.Coil();
        keys.Condenser = coil.Designation();
        keys.CoilMaker = coil.CoilMaker();
        keys.CoilMR = coil.ModelRecText();
    }
    if (!isMissing(TEquipmentPart::Refrigerant))
        keys.Refrig = unit_.Lib().Refrigerant();
    return keys;
}

void TRangeSession::SetCurrentModel(std::string_view name) { currentModel_ = name; }

void TRangeSession::ShowResults()
{
    // When results are not shown, str_ and warning_ keep their earlier texts.
    if (!showResults_)
        return;
    str_ = BuildResultTexts(num_, units_);
    warning_ = ResultsOutOfRange(num_, str_) ? kOutOfRangeWarning : "";
}

void TRangeSession::ApplyBarometer() { unit_.Coil().SetPressure(barometer_); }

void TRangeSession::RebuildVectors()
{
    BuildGridVectors(grid_, num_.Te, num_.Ta);
    ShowResults();
}

void TRangeSession::UpdateCompressorCaption() { compressorCaption_ = "Compressor (" + unit_.Lib().Refrigerant() + ")"; }

bool TRangeSession::IsModelName(std::string_view name) const
{
    const std::string_view trimmed = Trim(name);
    // A blank name or "Header" in any case is never a model, so it is neither listed nor saved.
    return !trimmed.empty() && !CaseInsensitiveEqual{}(trimmed, kHeader);
}

void TRangeSession::ListModel(const std::string& name)
{
    CaseInsensitiveEqual same;
    // The trimmed name is compared without regard to case and stored trimmed, so " m1" is not
    // listed again when "M1" is there.
    for (const std::string& m : modelList_)
        if (same(m, Trim(name)))
            return;
    modelList_.emplace_back(Trim(name));
}

// ---- range file

template <class Change>
void TRangeSession::UpdateRange(const std::string& path, Change change)
{
    // The lock is held across reading, changing and writing, so the change works on the file as it
    // is at that moment. A change that leaves the file unmodified writes nothing.
    const FileLock lock(path, lockWait_);
    TMemIniFile ini(path, ReadOptions());
    change(ini);
    if (ini.Modified() || ini.LoadFailed())
        ini.UpdateFile(); // refuses a file that could not be read
}

void TRangeSession::WriteHeader(TMemIniFile& ini, const std::string& path)
{
    const TModelKeys keys = ModelKeys();
    ini.WriteString(kHeader, kManuf, rangeName_);
    ini.WriteString(kHeader, kDescription, rangeDescription_);
    // The picture is made relative to path, the file being written, which for SaveRangeAs is the
    // new file.
    ini.WriteString(kHeader, kPicture, PictureForFile(picture_, path));
    // Refrigerant, Freq and hrf come from ModelKeys, so the header repeats the current model's
    // values, including the file's text for missing parts.
    ini.WriteString(kHeader, kRefrig, keys.Refrig);
    ini.WriteString(kHeader, kFreq, keys.Freq);
    ini.WriteString(kHeader, kHrf, keys.Hrf);
    ini.WriteFloat(kHeader, kBaromPressure, barometer_);
    ini.WriteFloat(kHeader, kAirVelocity, velocity_);
}

void TRangeSession::SaveHeader(const std::string& path)
{
    UpdateRange(path, [&](TMemIniFile& ini) { WriteHeader(ini, path); });
    // The session moves to the written file only after UpdateRange has returned.
    currentFile_ = path;
    flags_.HeaderWritten();
}

bool TRangeSession::OpenRange(const std::string& path, bool loadFirstModel)
{
    // The file is read once with ReadOptions; the overload below does all the work on that copy.
    return OpenRange(TMemIniFile(path, ReadOptions()), path, loadFirstModel);
}

bool TRangeSession::OpenRange(const TMemIniFile& ini, const std::string& path, bool loadFirstModel)
{
    std::error_code ec;
    // A file over the size limit gets its own message before the general read failure test.
    if (ini.TooLarge()) {
        Say("Error reading file... " + path + ": larger than " + IntToStr(static_cast<long long>(kMaxFileSize >> 20)) +
            " MB, not a range file");
        return false;
    }
    // The error_code overload keeps a missing path or a directory from throwing; either one fails
    // here.
    if (ini.LoadFailed() || !fs::is_regular_file(path, ec)) {
        Say("Error reading file... " + path);
        return false;
    }
    rangeName_ = ReadValue(ini, kHeader, kManuf, "");
    rangeDescription_ = ReadValue(ini, kHeader, kDescription, "");
    const std::string refrigerant = ReadValue(ini, kHeader, kRefrig, kDefaultRefrigerant);
    TRefrigLib& lib = unit_.Lib();
    // SetRefrigerant is called with the name either way; only an unknown name other than the
    // default is reported.
    if (lib.IndexOfName(refrigerant) < 0 && !CaseInsensitiveEqual{}(refrigerant, kDefaultRefrigerant))
        Say(Where(path, kHeader, kRefrig) + ": refrigerant " + refrigerant + " not found in " + lib.FileName() +
            "; R22 is used");
    lib.SetRefrigerant(refrigerant);
    const auto number = [&](std::string_view key, double def, const char* unit) {
        const std::string text = ReadValue(ini, kHeader, key, "");
        double value = def;
        // A missing or empty key gives def without a message. Text that is not a finite number
        // above 0 gives def with a message. Example: BaromPressure "0" gives 101.325 kPa and a
        // message.
        if (!text.empty() && !(TryStrToFloat(text, value) && std::isfinite(value) && value > 0.0)) {
            value = def;
            Say(Where(path, kHeader, key) + ": \"" + text + "\" is not a number; " + FloatToStr(def) + " " + unit +
                " is used");
        }
        return value;
    };
    barometer_ = number(kBaromPressure, kDefaultBarometer, "kPa");
    velocity_ = number(kAirVelocity, kDefaultAirVelocity, "m/s");
    // Without a Picture key, the default file name is resolved against the range file's folder
    // too.
    picture_ = PictureFromFile(ReadValue(ini, kHeader, kPicture, kDefaultPicture), path);
    ApplyBarometer();

    using Kind = TIniDocument::Anomaly::Kind;
    // These anomalies concern the whole file and are told once here. Those of one section come
    // from SectionAnomalies when its model is read.
    for (const TIniDocument::Anomaly& a : ini.Document().Anomalies()) {
        const std::string line = path + ", line " + IntToStr(static_cast<long long>(a.line)) + ": ";
        if (a.kind == Kind::UnnamedSection)
            Say(line + "a section without a name; its keys are not read");
        else if (a.kind == Kind::KeyOutsideSection)
            Say(line + "\"" + a.text + "\" stands before the first section and is not read");
        else if (a.kind == Kind::UnclosedSection)
            Say(line + "\"" + a.text + "\" has no closing \"]\"; it starts no model, and the lines after it are " +
                (a.section.empty() ? std::string("not read") : "read as part of [" + a.section + "]"));
    }

    modelList_.clear();
    // Model sections are listed in file order; the header and sections with blank names are left
    // out.
    for (std::string& section : ini.ReadSections())
        if (IsModelName(section))
            modelList_.push_back(std::move(section));

    flags_.RangeOpened();
    currentFile_ = path;
    if (!modelList_.empty()) {
        // Without loading, only currentModel_ names the first model; num_, the equipment and
        // fileKeys_ keep what the previous model left.
        if (loadFirstModel) {
            ReadModel(ini, modelList_.front());
            ModelLoaded(modelList_.front());
            ReportUnsolvable(path);
        } else {
            currentModel_ = modelList_.front();
        }
    }
    return true;
}

void TRangeSession::LoadModel(const std::string& path, const std::string& name, bool erase)
{
    // The current model's unsaved edits are written to its own file before ReadModel replaces num_
    // and the equipment; otherwise they would be lost.
    if (!flags_.ModelSaved() && !currentFile_.empty())
        SaveModel(currentFile_, currentModel_);
    if (!erase) {
        // With erase, reading and erasing happen in one locked update, so the model's section
        // leaves the file in the same write.
        ReadModel(TMemIniFile(path, ReadOptions()), name);
    } else {
        UpdateRange(path, [&](TMemIniFile& ini) {
            ReadModel(ini, name);
            ini.EraseSection(name);
        });
    }
    ModelLoaded(name);
    // This runs after ModelLoaded, so the message prefix names the model just loaded.
    ReportUnsolvable(path);
}

void TRangeSession::ReadModel(const TMemIniFile& ini, const std::string& name)
{
    // Results, diagnostics and missing parts are reset first, so nothing of the previous model
    // survives a section that lacks keys.
    ClearResults(num_);
    diagnostics_ = TGridDiagnostics{};
    missing_.clear();
    const std::string& path = ini.FileName();
    sectionProblems_ = SectionAnomalies(ini, path, name);

    fileKeys_ = ReadModelKeys(ini, name);
    modelDescription_ = fileKeys_.Description;
    // ReadEquipment needs fileKeys_, so the keys are read first.
    ReadEquipment(ini, name);

    std::string bad;
    // A bad item is reported, and the vector keeps only the items before it. An empty list is
    // reported only when the section exists, so a model with no section gets no "no temperatures"
    // message.
    for (auto [key, vector] : {std::pair{kTe, &num_.Te}, std::pair{kTa, &num_.Ta}}) {
        const std::string text = ReadValue(ini, name, key, "");
        if (!ReadTemperatures(text, *vector, bad))
            sectionProblems_.push_back(Where(path, name, key) + ": \"" + bad + "\" is not a temperature");
        else if (vector->empty() && ini.SectionExists(name))
            sectionProblems_.push_back(Where(path, name, key) + ": no temperatures");
    }
    // ReadResults sizes its tables from the Te and Ta just read, so it must come after them.
    ReadResults(ini, name);
    ShowResults();
    // The grid entries follow the file's vectors. Example: Te "10, 5, 0" gives StartTe 10, IncTe
    // -5, NTe 2.
    GridFromVectors(num_.Te, num_.Ta, grid_);
}

std::vector<std::string> TRangeSession::Unsolvable() const
{
    // Section problems come first, then one message per missing part.
    std::vector<std::string> reasons = sectionProblems_;
    for (const TMissingEquipment& m : missing_)
        reasons.push_back(m.message);
    return reasons;
}

void TRangeSession::ReportUnsolvable(const std::string& path)
{
    // The prefix uses currentModel_, so callers set the current model before reporting.
    const std::string prefix = path + ": model " + currentModel_ + ": ";
    for (const std::string& reason : Unsolvable())
        Say(prefix + reason);
}

void TRangeSession::ReadEquipment(const TMemIniFile& ini, const std::string& name)
{
    const std::string& path = ini.FileName();
    TRefrigLib& lib = unit_.Lib();
    TComp& comp = unit_.Compressor();
    CondenserPort& coil = unit_.Coil();
    const auto missing = [&](TEquipmentPart part, const std::string& what) { missing_.push_back({part, what}); };

    // The refrigerant the model names (the current one when it names none).
    const bool namesRefrigerant = ini.ValueExists(name, kRefrig);
    // A model without a Refrig key keeps the library's current refrigerant, which is then checked
    // like a named one.
    const std::string refrigerant = namesRefrigerant ? fileKeys_.Refrig : lib.Refrigerant();
    // An unknown name marks the refrigerant missing and leaves the library on its previous
    // refrigerant; the default name is never reported here.
    if (lib.IndexOfName(refrigerant) < 0 && !CaseInsensitiveEqual{}(refrigerant, kDefaultRefrigerant))
        missing(TEquipmentPart::Refrigerant, "Refrigerant " + refrigerant + " not found in " + lib.FileName());
    else
        lib.SetRefrigerant(refrigerant);

    // The compressor, found by its name only: no other model stands in.
    if (Trim(fileKeys_.Compressor).empty()) {
        // The compressor is looked up only by the name the section gives; a blank name marks it
        // missing without a search.
        missing(TEquipmentPart::Compressor, "No compressor named in " + Where(path, name, kCompressor));
    } else if (!comp.FindModel(fileKeys_.Compressor)) {
        missing(TEquipmentPart::Compressor, "Compressor " + fileKeys_.Compressor + " not found in " + comp.DataPath());
    } else {
        // This test runs only when the model names a refrigerant and nothing is missing yet. It
        // compares the library's refrigerant after FindModel with the refrigerant the model names,
        // and marks the refrigerant missing when they differ.
        if (namesRefrigerant && missing_.empty() && !CaseInsensitiveEqual{}(lib.Refrigerant(), refrigerant))
            missing(TEquipmentPart::Refrigerant,
                    "Compressor " + fileKeys_.Compressor + " is rated for " + lib.Refrigerant() + ", not for " +
                        refrigerant + " as the model names");
        const auto differs = [&](std::string_view key, const std::string& text, double own) {
            double value = 0.0;
            // An absent key is not reported. A present value that does not convert, or differs
            // from the compressor's value, is reported; ModelKeys then writes the compressor's
            // value on the next save.
            if (ini.ValueExists(name, key) && !(TryStrToFloat(text, value) && value == own))
                Say(Where(path, name, key) + ": \"" + text + "\" is not the compressor's " + FloatToStr(own) +
                    "; the compressor's is written");
        };
        differs(kFreq, fileKeys_.Freq, comp.Data().Freq);
        differs(kHrf, fileKeys_.Hrf, comp.Data().hrf);
    }

    // The coil: its size text, then the maker's model, with no default coil.
    const std::string maker = ReadValue(ini, name, kCoilMaker, kDefaultCoilMaker);
    // Without a CoilMaker key, the maker defaults to kDefaultCoilMaker. The size text must be set
    // before the maker's model is taken.
    if (Trim(fileKeys_.Condenser).empty()) {
        missing(TEquipmentPart::Condenser, "No condenser named in " + Where(path, name, kCondenser));
    } else if (!coil.SetDesignation(fileKeys_.Condenser)) {
        missing(TEquipmentPart::Condenser, "Condenser \"" + fileKeys_.Condenser + "\" is not a coil size text");
    } else if (std::string problem = coil.TakeMakerModel(maker, fileKeys_.CoilMR); !problem.empty()) {
        missing(TEquipmentPart::Condenser, problem);
    }
    // The face velocity is set even when the coil is missing.
    coil.SetFaceVelocity(velocity_);
}

void TRangeSession::ReadResults(const TMemIniFile& ini, const std::string& name)
{
    // A model saved before it was ever solved has no result rows: its tables
    // stay empty rather than showing every point as valid with zero values.
    bool hasResults = false;
    // Row 1 of any one prefix is enough to read results; from then on, every prefix is read for
    // every row.
    for (std::string_view prefix : {kValid, kQe, kPw, kQc, kTc})
        hasResults = hasResults || ini.ValueExists(name, RowKey(prefix, 1));
    if (!hasResults)
        return;
    const std::string& path = ini.FileName();
    const std::size_t rows = num_.Ta.size();
    const std::size_t columns = num_.Te.size();
    // The tables get Ta.size() rows and Te.size() columns, so each row key must hold one value per
    // evaporating temperature.
    ResizeResults(num_, rows, columns);
    // Result rows are the solve's own output: a value that does not read is
    // reported and shown as 0 until the model is solved again.
    std::vector<std::string> unread;
    const auto row = [&](std::string_view prefix, std::size_t n, double scale) {
        const std::string key = RowKey(prefix, n + 1);
        const std::string text = ReadValue(ini, name, key, "");
        const std::vector<std::string> items = ListItems(text);
        // A row is reported when its item count differs from columns or an item is not a finite
        // number, but its good items are still used. Example: columns 3 and "1000, x, 2000" with
        // scale 0.001 give 1, 0, 2, and the key is reported.
        bool fine = items.size() == columns;
        TDoubleDynArray values(columns, 0.0);
        for (std::size_t j = 0; j < items.size() && j < columns; ++j) {
            double v = 0.0;
            if (TryStrToFloat(items[j], v) && std::isfinite(v))
                values[j] = v * scale;
            else
                fine = false;
        }
        if (!fine)
            unread.push_back(key);
        return values;
    };
    const auto flags = [&](std::size_t n) {
        const std::string key = RowKey(kValid, n + 1);
        const std::vector<std::string> items = ListItems(ReadValue(ini, name, key, ""));
        bool fine = items.size() == columns;
        std::vector<std::int32_t> values(columns, 0);
        for (std::size_t j = 0; j < items.size() && j < columns; ++j)
            fine = TryStrToInt(items[j], values[j]) && fine;
        if (!fine)
            unread.push_back(key);
        return values;
    };
    for (std::size_t n = 0; n < rows; ++n) {
        // Qc and Qe are scaled by 0.001 and Pw and Tc are taken as written; WriteModel multiplies
        // Qe and Qc by 1000 again.
        num_.Qc[n] = row(kQc, n, 0.001);
        num_.Qe[n] = row(kQe, n, 0.001);
        num_.Valid[n] = flags(n);
        num_.Pw[n] = row(kPw, n, 1.0);
        num_.Tc[n] = row(kTc, n, 1.0);
    }
    // One message lists every unread key instead of one message per row.
    if (!unread.empty()) {
        std::string keys;
        for (const std::string& k : unread)
            keys += (keys.empty() ? "" : ", ") + k;
        Say(Where(path, name, "") + ": result rows that do not hold " + IntToStr(static_cast<long long>(columns)) +
            " numbers (" + keys + "); shown as 0 until the model is solved again");
    }
}

void TRangeSession::ModelLoaded(const std::string& name)
{
    flags_.ModelLoaded();
    currentModel_ = name;
    UpdateCompressorCaption();
}

void TRangeSession::SaveModel(const std::string& path, const std::string& name)
{
    // A blank name or "Header" is never written as a model section.
    if (!IsModelName(name))
        return;
    UpdateRange(path, [&](TMemIniFile& ini) { WriteModel(ini, name); });
    ModelWritten(path, name);
}

void TRangeSession::WriteModel(TMemIniFile& ini, const std::string& name)
{
    WriteModelKeys(ini, name, ModelKeys());

    // If either vector is empty, both are rebuilt from the grid entries, so the section always
    // gets Te and Ta.
    if (num_.Te.empty() || num_.Ta.empty())
        BuildGridVectors(grid_, num_.Te, num_.Ta);
    ini.WriteString(name, kTe, FormatNumberList(num_.Te, "%0.3f"));
    ini.WriteString(name, kTa, FormatNumberList(num_.Ta, "%0.3f"));

    // Result rows are written only when there are results. With none, EraseRowsBeyond(…, 0)
    // removes every result row of the section, so an unsolved model keeps no earlier results.
    if (!num_.Valid.empty()) {
        for (std::size_t n = 0; n < num_.Valid.size(); ++n)
            ini.WriteString(name, RowKey(kValid, n + 1), FormatIntList(num_.Valid[n]));
        WriteRows(ini, name, kQe, num_.Qe, 1000.0);
        WriteRows(ini, name, kPw, num_.Pw, 1.0);
        WriteRows(ini, name, kQc, num_.Qc, 1000.0);
        WriteRows(ini, name, kTc, num_.Tc, 1.0);
    }
    EraseRowsBeyond(ini, name, num_.Valid.size());

    // The limits are scanned again over every section after this one is written, so a narrowed
    // grid can also narrow the header's limits.
    const ListLimits te = ScanListLimits(ini, kTe);
    const ListLimits ta = ScanListLimits(ini, kTa);
    ini.WriteFloat(kHeader, kTeLo, te.Lo);
    ini.WriteFloat(kHeader, kTeHi, te.Hi);
    ini.WriteFloat(kHeader, kTaLo, ta.Lo);
    ini.WriteFloat(kHeader, kTaHi, ta.Hi);
}

void TRangeSession::ModelWritten(const std::string& path, const std::string& name)
{
    // The model joins modelList_ here if it is not listed yet, so saving a new name also lists it.
    currentFile_ = path;
    flags_.ModelWritten();
    ListModel(name);
}

void TRangeSession::NewModelSection(const std::string& path, const std::string& name)
{
    if (!IsModelName(name))
        return;
    // Unlike SaveModel, this marks nothing as saved; only the list gains the name.
    UpdateRange(path, [&](TMemIniFile& ini) { WriteNewSection(ini, name); });
    ListModel(name);
}

// A new section gets the current model's keys and vectors but no result rows; the header's limits
// are not updated here.
void TRangeSession::WriteNewSection(TMemIniFile& ini, const std::string& name)
{
    WriteModelKeys(ini, name, ModelKeys());
    ini.WriteString(name, kTe, FormatNumberList(num_.Te, "%0.3f"));
    ini.WriteString(name, kTa, FormatNumberList(num_.Ta, "%0.3f"));
}

void TRangeSession::EraseModel(const std::string& path, const std::string& name)
{
    // The list entry is matched trimmed and without regard to case, as ListModel stores it.
    UpdateRange(path, [&](TMemIniFile& ini) { ini.EraseSection(name); });
    CaseInsensitiveEqual same;
    std::erase_if(modelList_, [&](const std::string& m) { return same(m, Trim(name)); });
}

bool TRangeSession::SectionExists(const std::string& path, const std::string& name) const
{
    // The whole file is read on every call.
    return TMemIniFile(path, ReadOptions()).SectionExists(name);
}

void TRangeSession::SaveUnsaved(TMemIniFile& ini, const std::string& path)
{
    // Writes go into the caller's ini, and the flags are left alone; UnsavedWritten updates them
    // only after that ini has been written.
    if (!flags_.RangeSaved())
        WriteHeader(ini, path);
    if (!flags_.ModelSaved() && IsModelName(currentModel_))
        WriteModel(ini, currentModel_);
}

void TRangeSession::UnsavedWritten(const std::string& path)
{
    flags_.HeaderWritten();
    if (!flags_.ModelSaved() && IsModelName(currentModel_))
        ModelWritten(path, currentModel_);
}

void TRangeSession::SaveUnsaved(const std::string& file)
{
    // When nothing is unsaved, the file is not locked or read at all.
    if (flags_.RangeSaved() && flags_.ModelSaved())
        return;
    UpdateRange(file, [&](TMemIniFile& ini) { SaveUnsaved(ini, file); });
    UnsavedWritten(file);
}

void TRangeSession::NewRange(const std::string& scratchFile)
{
    // The previous range's unsaved header and model go to its own file before the session is
    // cleared.
    if (!currentFile_.empty())
        SaveUnsaved(currentFile_);
    rangeName_.clear();
    modelList_ = {kFirstModel};
    currentModel_ = kFirstModel;
    missing_.clear();
    sectionProblems_.clear();
    ClearResults(num_);
    diagnostics_ = TGridDiagnostics{};
    RebuildVectors();
    currentFile_ = scratchFile;
    std::error_code ec;
    // A missing scratch file is fine: the error_code overload reports the failure into ec, and ec
    // is ignored.
    fs::remove(scratchFile, ec);
    flags_.NewRange();
}

// ---- the model list editor's result

bool TRangeSession::ApplyModelList(const std::vector<TModelListEntry>& list)
{
    // Without an open file there is no range to rewrite, so the list is refused.
    if (currentFile_.empty())
        return false;
    std::vector<TModelListEntry> entries;
    // Blank entries are dropped, as Result drops them, so callers may pass the editor's rows
    // unfiltered.
    for (const TModelListEntry& entry : list)
        if (!entry.Blank())
            entries.push_back(entry);
    const std::string problem = CheckModelList(entries);
    if (!problem.empty()) {
        Say(problem);
        return false;
    }
    const std::string file = currentFile_;
    std::vector<std::string> models;
    UpdateRange(file, [&](TMemIniFile& ini) {
        // The unsaved header and current model go into this same ini first, so the section copies
        // below include those edits.
        SaveUnsaved(ini, file);
        // num_.Te and num_.Ta are rebuilt from the grid entries, and WriteNewSection gives these
        // vectors to new models.
        RebuildVectors();

        // Every section is read before any is written: a model renamed to
        // the name another model gives up (A → B, B → C), or two models
        // swapping names, must not overwrite a section that has not been
        // read yet. The sections are copied key by key, so each model keeps
        // its equipment, vectors, results and any key of its own.
        std::unordered_map<std::string, std::vector<std::string>, CaseInsensitiveHash, CaseInsensitiveEqual> kept;
        // Only old names that still have a section are kept. The map ignores case, so "m1" finds
        // the section read as "M1".
        for (const TModelListEntry& entry : entries) {
            const std::string old(Trim(entry.OldName));
            if (!old.empty() && ini.SectionExists(old))
                kept.emplace(old, ini.ReadSectionValues(old));
        }

        // The models of the list and the sections of the entries go; the
        // entries come back in list order after the header.
        for (const std::string& model : modelList_)
            ini.EraseSection(model);
        // Every listed model is erased, so a model left out of the entries is deleted from the
        // file. Old names that are not in modelList_ are erased too.
        for (const TModelListEntry& entry : entries)
            if (!Trim(entry.OldName).empty())
                ini.EraseSection(Trim(entry.OldName));

        for (const TModelListEntry& entry : entries) {
            const std::string name = entry.FinalName();
            // An entry with a blank old name never uses a kept section, even if a kept name
            // matches its new name.
            const auto found = Trim(entry.OldName).empty() ? kept.end() : kept.find(std::string(Trim(entry.OldName)));
            if (found != kept.end()) {
                ini.WriteSectionValues(name, found->second);
            } else if (ini.SectionExists(name)) {
                // A new model named as a section the list did not hold: that
                // section is the model; it moves to its place in the list.
                const std::vector<std::string> lines = ini.ReadSectionValues(name);
                // Erasing and writing the section again puts it at the end, which is its place in
                // the list order.
                ini.EraseSection(name);
                ini.WriteSectionValues(name, lines);
            } else {
                // A new model: the shown model's equipment and vectors, no results.
                WriteNewSection(ini, name);
            }
            models.push_back(name);
        }
        // When the list is left empty, the header's limits keep their previous values.
        if (!models.empty()) {
            const ListLimits te = ScanListLimits(ini, kTe);
            const ListLimits ta = ScanListLimits(ini, kTa);
            ini.WriteFloat(kHeader, kTeLo, te.Lo);
            ini.WriteFloat(kHeader, kTeHi, te.Hi);
            ini.WriteFloat(kHeader, kTaLo, ta.Lo);
            ini.WriteFloat(kHeader, kTaHi, ta.Hi);
        }
    });
    // The flags are updated only after UpdateRange has written the file.
    UnsavedWritten(file);

    // The list is now the entries' final names in order; with no models, nothing is loaded and no
    // model is current.
    modelList_ = models;
    if (modelList_.empty()) {
        currentModel_.clear();
        return true;
    }
    // The first model of the new list is read back from the written file and becomes the current
    // model.
    LoadModel(file, modelList_.front(), false);
    return true;
}

} // namespace pelkaron
