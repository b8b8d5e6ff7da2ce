/*
 * Drives compressor selection: listing the data files for the current refrigerant, choosing a file
 * and a model, and rating the chosen model at a set point. TCompSelection works on a TComp, a
 * TRefrigLib and a message sink it is given. It keeps what it shows: file entries, model names,
 * indexes, data lines, ratings and a status text. Control runs FillFiles → ChooseFile →
 * ChooseModel → Evaluate, each step clearing what the next one fills, and autoSelect_ decides
 * whether a step picks a default index itself. Refresh and ChooseNewModel switch autoSelect_ off
 * while they look for a known file and model.
 */
#include "equipment/CompSelection.h"

#include "base/Format.h"
#include "base/Messages.h"
#include "base/StringHelpers.h"
#include "equipment/Comp.h"
#include "thermo/RefrigLib.h"

#include <algorithm>
#include <filesystem>

namespace pelkaron {

namespace {

std::string FileNameOf(const std::string& path)
{
    // Only '/' is taken as a separator.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// path under the first root it lies in ("R22/x.cmp"); the full path when none.
std::string PathUnderRoot(const std::string& path, const std::vector<std::string>& roots)
{
    // root is a copy so its trailing slashes can be trimmed; a lone "/" is kept.
    for (std::string root : roots) {
        while (root.size() > 1 && root.back() == '/')
            root.pop_back();
        // Needs a '/' right after the root and at least one character after that, so root "/data"
        // does not match "/database/x".
        if (path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/')
            return path.substr(root.size() + 1);
    }
    return path;
}

/// Two paths of one file or folder, written alike or not ("a//b/" and "a/b").
bool SamePath(std::string a, std::string b)
{
    // Trailing slashes go first because lexically_normal keeps a final separator, which would make
    // "a/b/" differ from "a/b". The comparison is purely textual and never looks at the disk.
    for (std::string* p : {&a, &b})
        while (p->size() > 1 && p->back() == '/')
            p->pop_back();
    return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

/// Indexes of the entries whose caption another entry shares (ignoring case).
std::vector<bool> SharedCaptions(const std::vector<TCompFileEntry>& entries)
{
    std::vector<bool> shared(entries.size(), false);
    // Compares each pair once and marks both members of a matching pair.
    for (std::size_t a = 0; a < entries.size(); ++a)
        for (std::size_t b = a + 1; b < entries.size(); ++b)
            if (SameText(entries[a].Caption, entries[b].Caption))
                shared[a] = shared[b] = true;
    return shared;
}

} // namespace

std::vector<TCompFileEntry> CompFileEntries(const std::vector<std::string>& paths,
                                            const std::vector<std::string>& roots)
{
    std::vector<TCompFileEntry> entries;
    entries.reserve(paths.size());
    // Every caption starts as the bare file name.
    for (const std::string& path : paths)
        entries.push_back({path, FileNameOf(path)});
    // Clashing names become the path under their root, e.g. two x.cmp files under R22 and R404A
    // become "R22/x.cmp" and "R404A/x.cmp".
    std::vector<bool> shared = SharedCaptions(entries);
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (shared[k])
            entries[k].Caption = PathUnderRoot(entries[k].Path, roots);
    // Entries that still clash, such as the same relative path under two roots, fall back to their
    // full path.
    shared = SharedCaptions(entries);
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (shared[k])
            entries[k].Caption = entries[k].Path;
    return entries;
}

int AutoSelectIndex(int previous, int count)
{
    // Examples: (5, 3) gives 2, (-1, 3) gives 0, (1, 3) gives 1, and any previous index with count
    // 0 gives -1.
    if (count <= 0)
        return -1;
    if (previous < 0)
        return 0;
    if (previous >= count)
        return count - 1;
    return previous;
}

std::vector<std::string> CompDataLines(const TCompData& data, const std::string& refrigerant, double unitSuperheat,
                                       double unitSubcooling, double qcf, double pcf)
{
    std::vector<std::string> lines;
    lines.push_back("[" + data.ModelName + "]");
    lines.push_back("Description = " + data.Description);
    lines.push_back("Refrigerant = " + refrigerant);
    lines.push_back(FormatValue("Heat Rejection Factor = %0.3f", data.hrf));
    // The same test as the compressor's own (RatedSuperheatAt): a model rated
    // at a suction gas temperature below 0 °C is still rated at that temperature.
    if (data.RatedSuctionGas > -100.0)
        lines.push_back(FormatValue("Ref Suction Gas = %0.1f °C", data.RatedSuctionGas));
    else
        lines.push_back(FormatValue("Ref Superheat = %0.1f °C", data.RatedSuperheat));
    lines.push_back(FormatValue("Ref Sub-cooling = %0.1f °C", data.RatedSubcooling));
    lines.push_back(FormatValue("Superheat = %0.3f °C", unitSuperheat));
    lines.push_back(FormatValue("Sub-cooling = %0.3f °C", unitSubcooling));
    lines.push_back(FormatValue("qcf = %0.4f", qcf));
    lines.push_back(FormatValue("pcf = %0.4f", pcf));
    return lines;
}

// --- TCompSelection ------------------------------------------------------------

TCompSelection::TCompSelection(TComp& comp, TRefrigLib& lib, MessageSink& messages)
    : comp_(comp), lib_(lib), messages_(messages)
{}

void TCompSelection::SetRatingPointQuietly(double Te, double Tc)
{
    // Evaluate is not called, so the shown values keep the old point until the next evaluation.
    ratingTe_ = Te;
    ratingTc_ = Tc;
}

bool TCompSelection::SetRatingTe(double Te)
{
    ratingTe_ = Te;
    return Evaluate();
}

bool TCompSelection::SetRatingTc(double Tc)
{
    ratingTc_ = Tc;
    return Evaluate();
}

bool TCompSelection::SetDutyFactor(double factor)
{
    // The factor goes to the compressor before Evaluate so the new rating uses it.
    comp_.SetDutyFactor(factor);
    return Evaluate();
}

std::string TCompSelection::RefrigerantName() const
{
    // Prefers the library's list name at the current index and falls back to Refrigerant() when
    // the index lies outside that list.
    const int index = lib_.RefIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < lib_.Names().size())
        return lib_.Names()[static_cast<std::size_t>(index)];
    return lib_.Refrigerant();
}

void TCompSelection::ClearShown()
{
    shown_ = false;
    dataLines_.clear();
    cooling_ = 0.0;
    heatRejection_ = 0.0;
}

bool TCompSelection::FillFiles()
{
    listedRefrigerant_ = RefrigerantName();
    // listedRefrigerant_ is remembered so InStep can notice a later refrigerant change. Captions
    // are made unique against the compressor's data paths.
    files_ = CompFileEntries(comp_.FilterFiles(listedRefrigerant_, "", -99.0, -99.0), comp_.DataPaths());
    const int count = static_cast<int>(files_.size());
    // With autoSelect_ on, the previous file index is kept or clamped into the new list. With it
    // off no file is chosen, so the caller can pick one.
    fileIndex_ = autoSelect_ ? AutoSelectIndex(fileIndex_, count) : -1;
    return ChooseFile(fileIndex_);
}

bool TCompSelection::ChooseFile(int index)
{
    // Models and shown values are cleared before anything can fail, so a failed choice leaves
    // nothing stale on show.
    models_.clear();
    modelIndex_ = -1;
    ClearShown();
    // An index out of range, -1 included, means no file.
    fileIndex_ = index >= 0 && index < static_cast<int>(files_.size()) ? index : -1;
    if (fileIndex_ < 0)
        return false;
    const std::string& path = files_[static_cast<std::size_t>(fileIndex_)].Path;
    comp_.SetFile(path);
    // A negative FileIndex after SetFile counts as failure, and the model list stays empty.
    if (comp_.FileIndex() < 0)
        return false;
    status_ = path;
    models_ = comp_.ModelNames();
    // With autoSelect_ on this picks the first model, or -1 when the file has none.
    modelIndex_ = autoSelect_ ? AutoSelectIndex(-1, static_cast<int>(models_.size())) : -1;
    return ChooseModel(modelIndex_);
}

bool TCompSelection::ChooseModel(int index)
{
    ClearShown();
    modelIndex_ = index >= 0 && index < static_cast<int>(models_.size()) ? index : -1;
    if (fileIndex_ < 0 || modelIndex_ < 0)
        return false;
    const std::string& path = files_[static_cast<std::size_t>(fileIndex_)].Path;
    if (!comp_.LoadByIndex(path, modelIndex_)) {
        // shown_ stays false after this message, so Evaluate and InStep treat nothing as shown.
        messages_.ShowMessage(kNotFoundText);
        return false;
    }
    shown_ = true;
    return Evaluate();
}

bool TCompSelection::Evaluate()
{
    if (!shown_)
        return false;
    // The rating first, so that the factors shown are those of this model at this point.
    cooling_ = comp_.Capacity(ratingTe_, ratingTc_);
    heatRejection_ = comp_.HeatRejection(ratingTe_, ratingTc_);
    dataLines_ = CompDataLines(comp_.Data(), RefrigerantName(), comp_.UnitSuperheat(), comp_.UnitSubcooling(),
                               comp_.CapacityFactor(), comp_.PowerFactor());
    status_ = comp_.StatusText();
    // An empty compressor status is replaced by the selection prompt text.
    if (status_.empty())
        status_ = kSelectText;
    return true;
}

bool TCompSelection::InStep() const
{
    // The display is in step only while its file (ignoring case), model name and refrigerant still
    // match the compressor and the library, which other code can change.
    return fileIndex_ >= 0 && modelIndex_ >= 0 && shown_ &&
        SameText(files_[static_cast<std::size_t>(fileIndex_)].Path, comp_.FilePath()) &&
        models_[static_cast<std::size_t>(modelIndex_)] == comp_.ModelName() && listedRefrigerant_ == RefrigerantName();
}

bool TCompSelection::Refresh()
{
    // Nothing is done when the display already matches; otherwise the compressor's file and model
    // are captured before FillFiles runs.
    if (InStep())
        return false;
    const std::string path = comp_.FilePath();
    const std::string model = comp_.ModelName();
    // With autoSelect_ off, FillFiles chooses no file, so no other listed file is loaded into the
    // compressor before its own file is looked for.
    autoSelect_ = false;
    FillFiles();
    const auto file = std::find_if(files_.begin(), files_.end(),
                                   [&](const TCompFileEntry& e) { return !path.empty() && SameText(e.Path, path); });
    if (file != files_.end()) {
        ChooseFile(static_cast<int>(file - files_.begin()));
        // No model is chosen unless the compressor's model name is found; otherwise the file stays
        // chosen with no model.
        const auto name = std::find(models_.begin(), models_.end(), model);
        if (!model.empty() && name != models_.end())
            ChooseModel(static_cast<int>(name - models_.begin()));
    }
    autoSelect_ = true;
    // Returns false whatever was found.
    return false;
}

bool TCompSelection::ChooseNewModel(const std::string& folder, const std::string& refrigerant, const std::string& path,
                                    const std::string& model)
{
    std::vector<std::string> folders = comp_.DataPaths();
    // The folder is added only when no data path already names it, by the lexical SamePath test.
    if (!folder.empty() &&
        std::none_of(folders.begin(), folders.end(), [&](const std::string& f) { return SamePath(f, folder); }))
        folders.push_back(folder);
    comp_.SetDataPaths(folders);
    // The refrigerant is set before FillFiles so the list is made for it.
    lib_.SetRefrigerant(refrigerant);
    autoSelect_ = false;
    bool chosen = false;
    FillFiles();
    const auto file = std::find_if(files_.begin(), files_.end(),
                                   [&](const TCompFileEntry& e) { return SamePath(e.Path, path); });
    if (file != files_.end()) {
        ChooseFile(static_cast<int>(file - files_.begin()));
        const auto name = std::find(models_.begin(), models_.end(), model);
        if (name != models_.end())
            chosen = ChooseModel(static_cast<int>(name - models_.begin())) && shown_;
    }
    autoSelect_ = true;
    return chosen;
}

bool TCompSelection::NextRefrigerant()
{
    // Each refrigerant change relists the files, keeping or clamping the old file index when
    // autoSelect_ is on.
    lib_.NextRefrigerant();
    return FillFiles();
}

bool TCompSelection::PrevRefrigerant()
{
    lib_.PrevRefrigerant();
    return FillFiles();
}

bool TCompSelection::SelectRefrigerant(const std::string& name)
{
    lib_.SetRefrigerant(name);
    return FillFiles();
}

} // namespace pelkaron
