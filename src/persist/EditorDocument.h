#pragma once
// The file side of the INI text editor window: which file the text belongs
// to, whether it has changes not saved, and the rules that keep the user's
// text and the right file together:
//  - unsaved text is never replaced (open, dropped file, new, close) without
//    asking "<file> not saved. Save now?";
//  - a file that cannot be opened changes nothing: the text and the path it
//    came from both stay, so the next Save writes where the text came from;
//  - a save writes the whole text atomically, in the line breaks and code page
//    the file had, and a failed save keeps the text as modified.
// The text itself is the window's; here it is plain UTF-8 with "\n" breaks.

#include "persist/DataOverlay.h"

#include <functional>
#include <string>
#include <string_view>

namespace pelkaron {

class TEditorDocument {
public:
    enum class LoadResult {
        Loaded,     ///< the text was read; path and flags changed
        NoPath,     ///< empty path: nothing changed
        Missing,    ///< no file at the path: nothing changed
        Unreadable, ///< the file exists but cannot be read: nothing changed
    };
    enum class Answer { Yes, No, Cancel };

    /// The current file ("" when the text belongs to none).
    const std::string& Path() const { return path_; }
    /// Set by every change of the text after a load or save.
    bool Modified() const { return modified_; }
    /// Set by every save since the last Activate.
    bool Saved() const { return saved_; }
    /// The window became active: the saved flag is cleared.
    void Activate() { saved_ = false; }
    /// The text was edited.
    void Changed() { modified_ = true; }
    /// The text was replaced by an empty one ("New"): the document belongs to
    /// no file any more, so that its first save asks where to write.
    void Cleared();

    /// Reads path into text (UTF-8, "\n" line breaks; a file that is not
    /// UTF-8 is read as Windows-1252). Only on Loaded do text, path and flags
    /// change.
    LoadResult Load(const std::string& path, std::string& text);
    /// Loads a file of the shared data folder: the text comes from the user
    /// copy when there is one, else from the shipped file, and saving writes
    /// the user copy.
    LoadResult Load(const TSharedFile& file, std::string& text);
    /// The message for a failed load ("" for Loaded and NoPath).
    static std::string LoadMessage(LoadResult result, const std::string& path);

    /// Writes text to path (the current path when empty; the folder is made
    /// when missing) with the line breaks and code page of the file last
    /// loaded; then path is the current file, the text is not modified and the
    /// saved flag is set. Throws EFileWriteError ("Unable to write to <path>")
    /// and changes nothing when it cannot be written or there is no path.
    void Save(const std::string& text, const std::string& path = {});

    /// The question asked before unsaved text is replaced or the window closes:
    /// "<file> not saved.\nSave now?" ("File" when there is no path).
    std::string SavePrompt() const;
    /// May the text be replaced (or the window close)? True at once when the
    /// text is not modified; otherwise asks: Yes saves (true only when save
    /// reports success), No discards (true), Cancel keeps everything (false).
    bool ConfirmDiscard(const std::function<Answer(const std::string& prompt)>& ask,
                        const std::function<bool()>& save) const;

    /// Lines of text as the line count shows them: a final line break does not
    /// start another line ("" has none, "a" and "a\n" one, "a\n\nb" three).
    static int LineCount(std::string_view text);

private:
    std::string path_;
    bool modified_ = false;
    bool saved_ = false;
    bool crlf_ = false;
    bool codePage_ = false; // the file was Windows-1252
};

} // namespace pelkaron
