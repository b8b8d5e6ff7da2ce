#include "simulation/RangeSession.h"

#include "equipment/Comp.h"
#include "equipment/CondenserPort.h"
#include "persist/IniDocument.h"
#include "persist/IniFile.h"
#include "base/Messages.h"
#include "simulation/CondensingUnit.h"
#include "simulation/RangeFile.h"
#include "simulation/UnitEquipment.h"
#include "simulation/UnitGrid.h"
#include "thermo/RefrigLib.h"
#include "base/Format.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace pelkaron {

namespace fs = std::filesystem;
using namespace rangefile;

namespace {

/// The picture path as the header keeps it: relative to the range file's
/// folder when the picture is given by a full path.
std::string PictureForFile(const std::string& picture, const std::string& rangePath)
{
    const fs::path p(picture);
    if (picture.empty() || p.is_relative())
        return picture;
    std::error_code ec;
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
    return (folder / p).lexically_normal().generic_string();
}

bool Unreadable(const std::string& path, const TMemIniFile& ini)
{
    std::error_code ec;
    return ini.LoadFailed() || !fs::is_regular_file(path, ec);
}

/// Writes one prefix's result rows "Qe1" … "QeN".
void WriteRows(TMemIniFile& ini, const std::string& section, std::string_view prefix, const TFloatMat& m,
               double scale)
{
    for (std::size_t n = 0; n < m.size(); ++n)
        ini.WriteString(section, RowKey(prefix, n + 1), FormatNumberList(m[n], "%0.3f", scale));
}

} // namespace

TRangeSession::TRangeSession(TCondensingUnit& unit, const TUnitSettings& units, MessageSink& messages)
    : unit_(unit), units_(units), messages_(messages), picture_(kDefaultPicture), barometer_(kDefaultBarometer),
      velocity_(kDefaultAirVelocity)
{
    ApplyBarometer();
    RebuildVectors();
    UpdateCompressorCaption();
}

// ---- entries

void TRangeSession::SetRangeName(std::string_view name)
{
    if (name == rangeName_)
        return;
    rangeName_ = name;
    rangeSaved_ = false;
}

void TRangeSession::SetRangeDescription(std::string_view text)
{
    if (text == rangeDescription_)
        return;
    rangeDescription_ = text;
    rangeSaved_ = false;
}

void TRangeSession::SetPicture(std::string_view path)
{
    if (path == picture_)
        return;
    picture_ = path;
    rangeSaved_ = false;
}

void TRangeSession::SetBarometer(double kPa)
{
    if (kPa == barometer_)
        return;
    barometer_ = kPa;
    ApplyBarometer();
    unitSolved_ = false;
    rangeSaved_ = false;
    rangeSolved_ = false;
}

void TRangeSession::SetVelocity(double m_s)
{
    if (m_s == velocity_)
        return;
    velocity_ = m_s;
    unitSolved_ = false;
    rangeSaved_ = false;
    rangeSolved_ = false;
}

void TRangeSession::SetModelDescription(std::string_view text)
{
    if (text == modelDescription_)
        return;
    modelDescription_ = text;
    modelSaved_ = false;
}

void TRangeSession::SetGrid(const TGridSettings& grid)
{
    if (grid == grid_)
        return;
    grid_ = grid;
    RebuildVectors();
    modelSaved_ = false;
    unitSolved_ = false;
}

void TRangeSession::EquipmentChanged()
{
    UpdateCompressorCaption();
    modelSaved_ = false;
    unitSolved_ = false;
}

void TRangeSession::SetCurrentModel(std::string_view name) { currentModel_ = name; }

void TRangeSession::ShowResults()
{
    if (!showResults_)
        return;
    str_ = BuildResultTexts(num_, units_);
    warning_ = OutOfRange(num_, str_) ? kOutOfRangeWarning : "";
}

void TRangeSession::ApplyBarometer() { unit_.Coil().SetPressure(barometer_); }

void TRangeSession::RebuildVectors()
{
    BuildGridVectors(grid_, num_.Te, num_.Ta);
    ShowResults();
}

void TRangeSession::UpdateCompressorCaption()
{
    compressorCaption_ = "Compressor (" + unit_.Lib().Refrigerant() + ")";
}

bool TRangeSession::IsModelName(std::string_view name) const
{
    const std::string_view trimmed = Trim(name);
    return !trimmed.empty() && !CaseInsensitiveEqual{}(trimmed, kHeader);
}

void TRangeSession::ListModel(const std::string& name)
{
    CaseInsensitiveEqual same;
    for (const std::string& m : modelList_)
        if (same(m, Trim(name)))
            return;
    modelList_.emplace_back(Trim(name));
}

// ---- range file

void TRangeSession::SaveHeader(const std::string& path)
{
    TMemIniFile ini(path);
    TComp& comp = unit_.Compressor();
    ini.WriteString(kHeader, kManuf, rangeName_);
    ini.WriteString(kHeader, kDescription, rangeDescription_);
    ini.WriteString(kHeader, kPicture, PictureForFile(picture_, path));
    ini.WriteString(kHeader, kRefrig, unit_.Lib().Refrigerant());
    ini.WriteInteger(kHeader, kFreq, comp.Data().Freq);
    ini.WriteFloat(kHeader, kHrf, comp.Data().hrf);
    ini.WriteFloat(kHeader, kBaromPressure, barometer_);
    ini.WriteFloat(kHeader, kAirVelocity, velocity_);
    ini.UpdateFile();
    currentFile_ = path;
    rangeSaved_ = true;
}

bool TRangeSession::OpenRange(const std::string& path) { return OpenRange(TMemIniFile(path), path); }

bool TRangeSession::OpenRange(const TMemIniFile& ini, const std::string& path)
{
    if (Unreadable(path, ini)) {
        messages_.ShowMessage("Error reading file... " + path);
        return false;
    }
    rangeName_ = ReadValue(ini, kHeader, kManuf, "");
    rangeDescription_ = ReadValue(ini, kHeader, kDescription, "");
    unit_.Lib().SetRefrigerant(ReadValue(ini, kHeader, kRefrig, kDefaultRefrigerant));
    barometer_ = StrToFloatDef(ReadValue(ini, kHeader, kBaromPressure, ""), kDefaultBarometer);
    velocity_ = StrToFloatDef(ReadValue(ini, kHeader, kAirVelocity, ""), kDefaultAirVelocity);
    picture_ = PictureFromFile(ReadValue(ini, kHeader, kPicture, kDefaultPicture), path);
    ApplyBarometer();

    modelList_.clear();
    for (std::string& section : ini.ReadSections())
        if (IsModelName(section))
            modelList_.push_back(std::move(section));

    rangeSaved_ = true;
    modelSaved_ = true;
    unitSolved_ = true;
    rangeSolved_ = true;
    currentFile_ = path;
    if (!modelList_.empty()) {
        ReadModel(ini, modelList_.front());
        ModelLoaded(modelList_.front());
    }
    return true;
}

void TRangeSession::LoadModel(const std::string& path, const std::string& name, bool erase)
{
    if (!modelSaved_ && !currentFile_.empty())
        SaveModel(currentFile_, currentModel_);
    TMemIniFile ini(path);
    ReadModel(ini, name);
    if (erase) {
        ini.EraseSection(name);
        if (ini.Modified())
            ini.UpdateFile();
    }
    ModelLoaded(name);
}

void TRangeSession::ReadModel(const TMemIniFile& ini, const std::string& name)
{
    ClearResults(num_);
    diagnostics_ = TGridDiagnostics{};

    modelDescription_ = ReadValue(ini, name, kDescription, "");
    unit_.Lib().SetRefrigerant(ReadValue(ini, name, kRefrig, unit_.Lib().Refrigerant()));
    unit_.Compressor().LoadByName(ReadValue(ini, name, kCompressor, ""));

    CondenserPort& coil = unit_.Coil();
    coil.SetDesignation(ReadValue(ini, name, kCondenser, ""));
    coil.SetMakerModel(ReadValue(ini, name, kCoilMaker, kDefaultCoilMaker), ReadValue(ini, name, kCoilMR, ""));
    coil.SetFaceVelocity(velocity_);

    num_.Te = ReadNumberList(ReadValue(ini, name, kTe, ""));
    num_.Ta = ReadNumberList(ReadValue(ini, name, kTa, ""));
    // A model saved before it was ever solved has no result rows: its tables
    // stay empty rather than showing every point as valid with zero values.
    bool hasResults = false;
    for (std::string_view prefix : {kValid, kQe, kPw, kQc, kTc})
        hasResults = hasResults || ini.ValueExists(name, RowKey(prefix, 1));
    if (hasResults) {
        const std::size_t rows = num_.Ta.size();
        const std::size_t columns = num_.Te.size();
        ResizeResults(num_, rows, columns);
        for (std::size_t n = 0; n < rows; ++n) {
            num_.Qc[n] = ReadNumberRow(ReadValue(ini, name, RowKey(kQc, n + 1), ""), columns, 0.001);
            num_.Qe[n] = ReadNumberRow(ReadValue(ini, name, RowKey(kQe, n + 1), ""), columns, 0.001);
            num_.Valid[n] = ReadIntRow(ReadValue(ini, name, RowKey(kValid, n + 1), ""), columns);
            num_.Pw[n] = ReadNumberRow(ReadValue(ini, name, RowKey(kPw, n + 1), ""), columns, 1.0);
            num_.Tc[n] = ReadNumberRow(ReadValue(ini, name, RowKey(kTc, n + 1), ""), columns, 1.0);
        }
    }
    ShowResults();
    GridFromVectors(num_.Te, num_.Ta, grid_);
}

void TRangeSession::ModelLoaded(const std::string& name)
{
    modelSaved_ = true;
    unitSolved_ = true;
    currentModel_ = name;
    UpdateCompressorCaption();
}

void TRangeSession::SaveModel(const std::string& path, const std::string& name)
{
    if (!IsModelName(name))
        return;
    TMemIniFile ini(path);
    WriteModel(ini, name);
    ini.UpdateFile();
    ModelWritten(path, name);
}

void TRangeSession::WriteModel(TMemIniFile& ini, const std::string& name)
{
    TComp& comp = unit_.Compressor();
    CondenserPort& coil = unit_.Coil();
    ini.WriteString(name, kDescription, modelDescription_);
    ini.WriteString(name, kCompressor, comp.ModelName());
    ini.WriteString(name, kCondenser, coil.Designation());
    ini.WriteString(name, kCoilMaker, coil.CoilMaker());
    ini.WriteString(name, kCoilMR, coil.ModelRecText());
    ini.WriteString(name, kRefrig, unit_.Lib().Refrigerant());
    ini.WriteInteger(name, kFreq, comp.Data().Freq);
    ini.WriteFloat(name, kHrf, comp.Data().hrf);

    if (num_.Te.empty() || num_.Ta.empty())
        BuildGridVectors(grid_, num_.Te, num_.Ta);
    ini.WriteString(name, kTe, FormatNumberList(num_.Te, "%0.3f"));
    ini.WriteString(name, kTa, FormatNumberList(num_.Ta, "%0.3f"));

    if (!num_.Valid.empty()) {
        for (std::size_t n = 0; n < num_.Valid.size(); ++n)
            ini.WriteString(name, RowKey(kValid, n + 1), FormatIntList(num_.Valid[n]));
        WriteRows(ini, name, kQe, num_.Qe, 1000.0);
        WriteRows(ini, name, kPw, num_.Pw, 1.0);
        WriteRows(ini, name, kQc, num_.Qc, 1000.0);
        WriteRows(ini, name, kTc, num_.Tc, 1.0);
    }

    const ListLimits te = ScanListLimits(ini, kTe);
    const ListLimits ta = ScanListLimits(ini, kTa);
    ini.WriteFloat(kHeader, kTeLo, te.Lo);
    ini.WriteFloat(kHeader, kTeHi, te.Hi);
    ini.WriteFloat(kHeader, kTaLo, ta.Lo);
    ini.WriteFloat(kHeader, kTaHi, ta.Hi);
}

void TRangeSession::ModelWritten(const std::string& path, const std::string& name)
{
    currentFile_ = path;
    modelSaved_ = true;
    ListModel(name);
}

void TRangeSession::NewModelSection(const std::string& path, const std::string& name)
{
    if (!IsModelName(name))
        return;
    TMemIniFile ini(path);
    TComp& comp = unit_.Compressor();
    CondenserPort& coil = unit_.Coil();
    ini.WriteString(name, kDescription, modelDescription_);
    ini.WriteString(name, kCompressor, comp.ModelName());
    ini.WriteString(name, kCondenser, coil.Designation());
    ini.WriteString(name, kCoilMaker, coil.CoilMaker());
    ini.WriteString(name, kCoilMR, coil.ModelRecText());
    ini.WriteString(name, kRefrig, unit_.Lib().Refrigerant());
    ini.WriteInteger(name, kFreq, comp.Data().Freq);
    ini.WriteFloat(name, kHrf, comp.Data().hrf);
    ini.WriteString(name, kTe, FormatNumberList(num_.Te, "%0.3f"));
    ini.WriteString(name, kTa, FormatNumberList(num_.Ta, "%0.3f"));
    ini.UpdateFile();
    ListModel(name);
}

void TRangeSession::EraseModel(const std::string& path, const std::string& name)
{
    TMemIniFile ini(path);
    ini.EraseSection(name);
    if (ini.Modified())
        ini.UpdateFile();
    CaseInsensitiveEqual same;
    std::erase_if(modelList_, [&](const std::string& m) { return same(m, Trim(name)); });
}

bool TRangeSession::SectionExists(const std::string& path, const std::string& name) const
{
    return TMemIniFile(path).SectionExists(name);
}

// ---- solving

void TRangeSession::SaveUnsaved(const std::string& file)
{
    if (!rangeSaved_)
        SaveHeader(file);
    if (!modelSaved_)
        SaveModel(file, currentModel_);
}

void TRangeSession::MarkRangeSolved()
{
    rangeSaved_ = true;
    modelSaved_ = true;
    unitSolved_ = true;
    rangeSolved_ = true;
}

void TRangeSession::SolveUnit()
{
    ApplyBarometer();
    SolveUnitGrid(unit_, grid_, velocity_, num_, &diagnostics_);
    ShowResults();
    unitSolved_ = true;
    modelSaved_ = false;
}

bool TRangeSession::SolveRange(const ModelHook& beforeSolve, const ModelHook& afterSolve)
{
    if (currentFile_.empty())
        return false;
    const std::string file = currentFile_;
    SaveUnsaved(file);
    const std::string shown = currentModel_;
    const std::vector<std::string> models = modelList_;
    // The file is read once and written once: every model is loaded from and
    // written into the same text, in model order, as the writes and reads of
    // the file one model at a time would leave it.
    TMemIniFile ini(file);
    auto load = [&](const std::string& name) {
        if (!modelSaved_ && IsModelName(currentModel_)) {
            WriteModel(ini, currentModel_);
            ModelWritten(file, currentModel_);
        }
        ReadModel(ini, name);
        ModelLoaded(name);
    };
    for (const std::string& name : models) {
        load(name);
        if (beforeSolve)
            beforeSolve(*this, name);
        SolveUnit();
        if (IsModelName(name)) {
            WriteModel(ini, name);
            ModelWritten(file, name);
        }
        if (afterSolve)
            afterSolve(*this, name);
    }
    ini.UpdateFile();
    load(shown);
    MarkRangeSolved();
    return true;
}

namespace {

/// One model of an independent range solve: its messages, equipment and
/// session, and how its solve ended.
struct ModelSolve {
    RecordingMessages messages;
    std::unique_ptr<TUnitEquipment> equipment;
    std::unique_ptr<TRangeSession> session;
    std::exception_ptr error;
    bool done = false;
};

} // namespace

bool TRangeSession::SolveRangeIndependently(const std::string& dataFolder, int jobs, const ModelHook& beforeSolve,
                                            const ModelHook& afterSolve)
{
    if (currentFile_.empty())
        return false;
    const std::string file = currentFile_;
    SaveUnsaved(file);
    const std::string shown = currentModel_;
    const std::vector<std::string> models = modelList_;
    // The file as it is now is what every model is loaded from (read once,
    // by every thread); the results go into a second copy, written at the end.
    const TMemIniFile snapshot(file);
    TMemIniFile ini(file);

    std::vector<ModelSolve> solves(models.size());
    std::mutex mutex;
    std::condition_variable solved;
    auto solve = [&](std::size_t k) {
        ModelSolve& m = solves[k];
        try {
            m.equipment = std::make_unique<TUnitEquipment>(dataFolder, m.messages);
            m.session = std::make_unique<TRangeSession>(m.equipment->Unit(), units_, m.messages);
            // As OpenRange(file), then LoadModel(file, model), from the text
            // read. Nobody sees this session's result texts before the solve
            // builds them anew, so they are not built on the way.
            m.session->showResults_ = false;
            m.session->OpenRange(snapshot, file);
            m.session->ReadModel(snapshot, models[k]);
            m.session->ModelLoaded(models[k]);
            if (beforeSolve)
                beforeSolve(*m.session, models[k]);
            m.session->showResults_ = true;
            m.session->SolveUnit();
        } catch (...) {
            m.error = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        m.done = true;
        solved.notify_all();
    };

    // Models are taken in order by this thread and jobs - 1 more; this one
    // also hands the solved ones on, in order, whenever the next is done.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::vector<std::jthread> workers; // joined before the solves they fill go away
    const std::size_t helpers = jobs > 1 ? std::min(static_cast<std::size_t>(jobs), models.size()) - 1 : 0;
    for (std::size_t t = 0; t < helpers; ++t)
        workers.emplace_back([&] {
            for (std::size_t k = next++; k < models.size() && !stop; k = next++)
                solve(k);
        });
    // Stops the helpers taking new models when this scope is left early.
    struct StopOnExit {
        std::atomic<bool>& stop;
        ~StopOnExit() { stop = true; }
    } stopOnExit{stop};

    for (std::size_t k = 0; k < models.size(); ++k) {
        for (;;) {
            {
                std::unique_lock lock(mutex);
                if (solves[k].done)
                    break;
                if (next >= models.size()) { // all taken: wait for model k
                    solved.wait(lock, [&] { return solves[k].done; });
                    break;
                }
            }
            if (const std::size_t mine = next++; mine < models.size())
                solve(mine);
        }
        ModelSolve& m = solves[k];
        for (const std::string& text : m.messages.messages)
            messages_.ShowMessage(text);
        if (m.error)
            std::rethrow_exception(m.error);
        if (IsModelName(models[k])) {
            m.session->WriteModel(ini, models[k]);
            ModelWritten(file, models[k]);
        }
        if (afterSolve)
            afterSolve(*m.session, models[k]);
        m.session.reset();
        m.equipment.reset();
    }
    ini.UpdateFile();
    ReadModel(ini, shown);
    ModelLoaded(shown);
    MarkRangeSolved();
    return true;
}

void TRangeSession::NewRange(const std::string& scratchFile)
{
    if (!currentFile_.empty())
        SaveUnsaved(currentFile_);
    rangeName_.clear();
    modelList_ = {kFirstModel};
    currentModel_ = kFirstModel;
    ClearResults(num_);
    diagnostics_ = TGridDiagnostics{};
    RebuildVectors();
    currentFile_ = scratchFile;
    std::error_code ec;
    fs::remove(scratchFile, ec);
    modelSaved_ = false;
    rangeSaved_ = false;
    unitSolved_ = false;
    rangeSolved_ = true;
}

} // namespace pelkaron
