// The main window's commands on an open range that write more than one
// section at once: "Save Range As" and "Temperature Ranges".

#include "simulation/RangeSession.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "persist/IniFile.h"
#include "simulation/RangeFile.h"

#include <filesystem>
#include <system_error>

namespace pelkaron {

namespace fs = std::filesystem;
using namespace rangefile;

namespace {

/// "Valid3", "Qe12" ...: a key of a stored result row.
bool IsResultRowKey(std::string_view key)
{
    for (std::string_view prefix : {kValid, kQe, kPw, kQc, kTc}) {
        if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix)
            continue;
        bool digits = true;
        for (char c : key.substr(prefix.size()))
            digits = digits && c >= '0' && c <= '9';
        if (digits)
            return true;
    }
    return false;
}

/// The current file's text, read to be written elsewhere; throws when a file
/// that exists cannot be read (writing the little we know would lose the rest).
void LoadCurrent(TMemIniFile& ini, const std::string& current, const std::string& target)
{
    std::error_code ec;
    if (current.empty() || !fs::exists(current, ec))
        return;
    const TMemIniFile source(current, ReadOptions());
    if (source.LoadFailed())
        throw EFileWriteError("Unable to write to " + target + ": " + current + " cannot be read");
    ini.SetText(source.Text());
}

} // namespace

void TRangeSession::SaveRangeAs(const std::string& target)
{
    // The new file is made in memory from the current file and what is not
    // saved yet, then written once: the current file is never written here.
    TMemIniFile ini(std::string{}, ReadOptions());
    LoadCurrent(ini, currentFile_, target);
    WriteHeader(ini, target);
    if (IsModelName(currentModel_))
        WriteModel(ini, currentModel_);
    {
        const FileLock lock(target, lockWait_);
        WriteFileAtomic(target, ini.Text());
    }
    currentFile_ = target;
    flags_.HeaderWritten();
    if (IsModelName(currentModel_))
        ModelWritten(target, currentModel_);
}

bool TRangeSession::ApplyTemperatureRanges()
{
    if (currentFile_.empty())
        return false;
    const std::string file = currentFile_;
    SaveUnsaved(file);
    TDoubleDynArray te;
    TDoubleDynArray ta;
    BuildGridVectors(grid_, te, ta);

    const FileLock lock(file, lockWait_);
    TMemIniFile ini(file, ReadOptions());
    for (const std::string& name : modelList_) {
        if (!ini.SectionExists(name))
            continue;
        ini.WriteString(name, kTe, FormatNumberList(te, "%0.3f"));
        ini.WriteString(name, kTa, FormatNumberList(ta, "%0.3f"));
        for (const std::string& key : ini.ReadSection(name))
            if (IsResultRowKey(key))
                ini.DeleteKey(name, key);
    }
    const ListLimits teLimits = ScanListLimits(ini, kTe);
    const ListLimits taLimits = ScanListLimits(ini, kTa);
    ini.WriteFloat(kHeader, kTeLo, teLimits.Lo);
    ini.WriteFloat(kHeader, kTeHi, teLimits.Hi);
    ini.WriteFloat(kHeader, kTaLo, taLimits.Lo);
    ini.WriteFloat(kHeader, kTaHi, taLimits.Hi);
    ini.UpdateFile();

    if (ini.SectionExists(currentModel_)) {
        ReadModel(ini, currentModel_);
        ModelLoaded(currentModel_);
    }
    // Every model now has the new grid and no results for it.
    flags_.GridsReplaced();
    return true;
}

} // namespace pelkaron
