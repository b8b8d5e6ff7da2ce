#pragma once
// Merging data files delivered by an installation or update into the user's
// own copies, section by section, with the user deciding which data to keep.
//
// The program INI file's "Data files" section lists the files: each key is a
// file name, its value "user folder, install folder, third item". A
// delivered copy without a user copy is moved into place; one with the same
// file time as the user copy is deleted; otherwise the two are merged.

#include "base/Messages.h"

#include <string>
#include <vector>

namespace pelkaron {

/// Asks the user about one changed section (the "Install notice" window).
class IMergeConfirmer {
public:
    /// The answers, as the window's buttons give them.
    enum Choice {
        mcKeepYours = 0,   // "Keep your data"
        mcUseInstall = 1,  // "Use install data"
        mcDecideLater = 2, // "&Decide later": stop this file, keep the delivered copy
        mcAcceptAll = 3,   // "&Accept All": this and every later changed section of the file
    };
    virtual ~IMergeConfirmer() = default;
    /// caption is "Install notice: " + the user file's name; the texts are
    /// "[section]" followed by the key=value lines, separated by "\n". Returns
    /// a Choice; any other value keeps the user's section.
    virtual int ConfirmChange(const std::string& caption, const std::string& userText,
                              const std::string& installText) = 0;
    /// The end of a file that asked at least one question.
    virtual void EndFile() {}
};

/// The merge of every listed data file.
class TIniFileMerger {
public:
    /// programIniFile holds the "Data files" list; relative folders in it are
    /// taken from the folder of that file.
    TIniFileMerger(std::string programIniFile, IMergeConfirmer& confirmer, MessageSink& messages);

    /// Reads the list and backs up, as <name>.bak, every user copy that has a
    /// delivered copy beside it (the others, and their backups, stay as they are).
    /// Entries whose key is not a plain file name (a "/" or "\" or ".." in it)
    /// or with fewer than three items are reported and left out. Throws
    /// EFileWriteError when a backup cannot be written.
    void Load();
    /// Handles the entries from the last to the first.
    void MergeAll();
    /// Merges the delivered file into the user file section by section.
    void MergeFile(const std::string& userPath, const std::string& installPath);

    const std::vector<std::string>& UserFiles() const { return userFiles_; }
    const std::vector<std::string>& InstallFiles() const { return installFiles_; }
    /// The third item of each entry (carried, not used).
    const std::vector<std::string>& ThirdItems() const { return thirdItems_; }

private:
    std::string programIniFile_;
    IMergeConfirmer& confirmer_;
    MessageSink& messages_;
    std::vector<std::string> userFiles_;
    std::vector<std::string> installFiles_;
    std::vector<std::string> thirdItems_;
};

/// Load, then MergeAll; run once at start-up before any data file is read.
void RunInstallMerge(const std::string& programIniFile, IMergeConfirmer& confirmer, MessageSink& messages);

} // namespace pelkaron
