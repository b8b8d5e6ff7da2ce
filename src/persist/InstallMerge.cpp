/*
 * Merges delivered INI files into the user's copies. Load reads the "Data files" section of the
 * program INI, where each key is a file name and its value lists a user folder, an install folder
 * and a third item; it fills parallel lists of user and delivered paths and backs up each user
 * copy that has a delivered file beside it. MergeAll then handles each pair: a lone delivered file
 * is copied into place, one with the user copy's modification time is removed, and any other goes
 * to MergeFile, which adds new sections silently and asks the confirmer about changed ones.
 */
#include "persist/InstallMerge.h"

#include "base/FileUtil.h"
#include "persist/IniFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pelkaron {

namespace fs = std::filesystem;

namespace {

const char* const kDataFiles = "Data files";

/// The trimmed comma-separated items of text.
std::vector<std::string> Items(std::string_view text)
{
    std::vector<std::string> items;
    size_t pos = 0;
    for (;;) {
        size_t comma = text.find(',', pos);
        // A npos count takes the rest of the text: "a, b ,c" gives "a", "b", "c", and an empty
        // text gives one empty item.
        items.emplace_back(Trim(text.substr(pos, comma == std::string_view::npos ? comma : comma - pos)));
        if (comma == std::string_view::npos)
            return items;
        pos = comma + 1;
    }
}

/// A folder of the list with "/" separators and a final "/"; a relative one
/// is taken from base.
std::string ListedFolder(std::string folder, const fs::path& base)
{
    std::replace(folder.begin(), folder.end(), '\\', '/');
    fs::path p(folder);
    if (p.is_relative())
        p = base / p;
    std::string s = p.generic_string();
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

bool IsPlainFileName(std::string_view key)
{
    // Rejects separators, ".." and NUL, so the key cannot name a file outside the listed folders.
    return !key.empty() && key.find_first_of("/\\") == std::string_view::npos &&
        key.find("..") == std::string_view::npos && key.find('\0') == std::string_view::npos;
}

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

/// "[section]" and the section's key=value lines.
std::string SectionText(const TCustomIniFile& ini, const std::string& section)
{
    std::string text = "[" + section + "]";
    for (const std::string& line : ini.ReadSectionValues(section))
        text += "\n" + line;
    return text;
}

/// Some key of the delivered section is missing in the user's or has another
/// value (letter case ignored).
bool SectionDiffers(const TCustomIniFile& user, const TCustomIniFile& install, const std::string& section)
{
    CaseInsensitiveEqual same;
    // Only delivered keys are checked: keys only the user has never make a section differ, and
    // values that differ only in letter case count as equal.
    for (const std::string& key : install.ReadSection(section)) {
        if (!user.ValueExists(section, key))
            return true;
        if (!same(user.ReadString(section, key, ""), install.ReadString(section, key, "")))
            return true;
    }
    return false;
}

/// The user's section takes the delivered keys and values, in its place in
/// the file; keys only the user had go with it.
void ReplaceSection(TCustomIniFile& user, const TCustomIniFile& install, const std::string& section)
{
    // Deleting the keys one by one, rather than erasing the section, keeps its header and so its
    // place in the file.
    for (const std::string& key : user.ReadSection(section))
        user.DeleteKey(section, key);
    user.WriteSectionValues(section, install.ReadSectionValues(section));
}

} // namespace

TIniFileMerger::TIniFileMerger(std::string programIniFile, IMergeConfirmer& confirmer, MessageSink& messages)
    : programIniFile_(std::move(programIniFile)), confirmer_(confirmer), messages_(messages)
{}

void TIniFileMerger::Load()
{
    userFiles_.clear();
    installFiles_.clear();
    thirdItems_.clear();
    TPowerIniFile ini(programIniFile_);
    fs::path base = fs::path(programIniFile_).parent_path();
    if (base.empty())
        base = ".";
    for (const std::string& key : ini.ReadSection(kDataFiles)) {
        const std::vector<std::string> items = Items(ini.ReadString(kDataFiles, key, ""));
        if (!IsPlainFileName(key)) {
            messages_.ShowMessage("Data file \"" + key + "\" in " + programIniFile_ +
                                  " is not a plain file name and was not merged.");
            continue;
        }
        // Entries are skipped whole, so the three lists stay in step and share the index i.
        if (items.size() < 3) {
            messages_.ShowMessage("Data file \"" + key + "\" in " + programIniFile_ +
                                  " needs the user folder, the install folder and a third item; it was not merged.");
            continue;
        }
        userFiles_.push_back(ListedFolder(items[0], base) + key);
        installFiles_.push_back(ListedFolder(items[1], base) + key);
        thirdItems_.push_back(items[2]);
    }
    // Only a user copy that the merge may change is backed up: a start with
    // nothing delivered leaves the backup of the last merge as it is.
    for (size_t i = 0; i < userFiles_.size(); ++i) {
        const std::string& user = userFiles_[i];
        if (!IsFile(user) || !IsFile(installFiles_[i]))
            continue;
        const std::string backup = fs::path(user).replace_extension(".bak").generic_string();
        // For a user file already named like "a.bak", the backup path equals it and copying would
        // write the file onto itself.
        if (backup == user)
            continue;
        if (auto bytes = ReadFileBytes(user))
            WriteFileAtomic(backup, *bytes);
    }
}

void TIniFileMerger::MergeAll()
{
    // i-- > 0 tests before decrementing, so i runs from size-1 down to 0 and an empty list does
    // nothing.
    for (size_t i = userFiles_.size(); i-- > 0;) {
        const std::string& user = userFiles_[i];
        const std::string& install = installFiles_[i];
        const bool haveUser = IsFile(user);
        const bool haveInstall = IsFile(install);
        std::error_code ec;
        if (haveUser && haveInstall) {
            const auto userTime = fs::last_write_time(user, ec);
            const auto installTime = fs::last_write_time(install, ec);
            // Equal times mean this delivered file was already copied in whole (see below), so it
            // is removed without questions.
            if (!ec && userTime == installTime)
                fs::remove(install, ec);
            else
                MergeFile(user, install);
        } else if (haveInstall) {
            auto bytes = ReadFileBytes(install);
            // An unreadable delivered file stays where it is, to be tried again on the next start.
            if (!bytes) {
                messages_.ShowMessage("Unable to read " + install);
                continue;
            }
            fs::create_directories(fs::path(user).parent_path(), ec);
            WriteFileAtomic(user, *bytes);
            // The user copy keeps the delivered file time, so the same file
            // delivered again is recognised without questions.
            const auto installTime = fs::last_write_time(install, ec);
            if (!ec)
                fs::last_write_time(user, installTime, ec);
            fs::remove(install, ec);
        }
    }
}

void TIniFileMerger::MergeFile(const std::string& userPath, const std::string& installPath)
{
    TMemIniFile user(userPath);
    const TMemIniFile install(installPath);
    // An unreadable user copy is not caught here: it makes UpdateFile throw below once a change
    // was made.
    if (install.LoadFailed()) {
        messages_.ShowMessage("Unable to read " + installPath); // kept for the next start
        return;
    }
    const std::string caption = "Install notice: " + fs::path(userPath).filename().string();
    std::vector<std::string> userSections = user.ReadSections();
    CaseInsensitiveEqual same;
    bool acceptAll = false;
    bool decideLater = false;
    bool asked = false;
    for (const std::string& section : install.ReadSections()) {
        const bool userHas = std::any_of(userSections.begin(), userSections.end(),
                                         [&](const std::string& s) { return same(s, section); });
        if (!userHas) {
            // A section the user lacks is appended whole without asking.
            user.WriteSectionValues(section, install.ReadSectionValues(section));
            continue;
        }
        if (!SectionDiffers(user, install, section))
            continue;
        // After Accept all, each remaining differing section takes this value and is replaced
        // without a question; any choice other than the two replacing ones leaves the user's
        // section as it is.
        int choice = IMergeConfirmer::mcAcceptAll;
        if (!acceptAll) {
            asked = true;
            choice = confirmer_.ConfirmChange(caption, SectionText(user, section), SectionText(install, section));
        }
        if (choice == IMergeConfirmer::mcDecideLater) {
            decideLater = true;
            // Stops at this section; replacements already made are still written below, and the
            // delivered file is kept so the rest is asked again on the next start.
            break;
        }
        if (choice == IMergeConfirmer::mcAcceptAll)
            acceptAll = true;
        if (choice == IMergeConfirmer::mcUseInstall || choice == IMergeConfirmer::mcAcceptAll)
            ReplaceSection(user, install, section);
    }
    if (asked)
        confirmer_.EndFile();
    // The user file is written only when a section was added or replaced.
    if (user.Modified())
        user.UpdateFile();
    if (!decideLater) {
        std::error_code ec;
        fs::remove(installPath, ec);
    }
}

void RunInstallMerge(const std::string& programIniFile, IMergeConfirmer& confirmer, MessageSink& messages)
{
    TIniFileMerger merger(programIniFile, confirmer, messages);
    // Load must come first: it fills the lists MergeAll walks and backs up the user copies before
    // any merge changes them.
    merger.Load();
    merger.MergeAll();
}

} // namespace pelkaron
