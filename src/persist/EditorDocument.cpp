/*
 * Keeps the editor's text tied to one file and converts between the window's UTF-8 text with "\n"
 * breaks and the bytes on disk. Load picks the path to read through TSharedFile, notes whether the
 * bytes were Windows-1252 and whether they used "\r\n", and remembers the user path. Save reverses
 * both conversions and writes to that path. Load, Save and Cleared reset the modified flag that
 * ConfirmDiscard checks before it asks.
 */
#include "persist/EditorDocument.h"

#include "base/FileUtil.h"
#include "base/TextEncoding.h"

#include <filesystem>
#include <system_error>

namespace pelkaron {

namespace fs = std::filesystem;

namespace {

/// Text with "\r\n" and lone "\r" turned into "\n".
std::string ToLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // A "\r\n" pair uses up both characters, so "a\r\r\nb" gives "a\n\nb".
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string ToCrLf(std::string_view text)
{
    std::string out;
    // The reserve allows about one break in 16 characters; more breaks only cost a reallocation.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace

void TEditorDocument::Cleared()
{
    path_.clear();
    modified_ = false;
}

TEditorDocument::LoadResult TEditorDocument::Load(const std::string& path, std::string& text)
{
    return Load(TSharedFile(path), text);
}

TEditorDocument::LoadResult TEditorDocument::Load(const TSharedFile& file, std::string& text)
{
    const std::string from = file.ReadPath();
    if (from.empty())
        return LoadResult::NoPath;
    std::error_code ec;
    // A path that exists but is not a regular file, such as a folder, counts as Unreadable; the
    // error codes keep these checks from throwing.
    if (!fs::is_regular_file(from, ec))
        return fs::exists(from, ec) ? LoadResult::Unreadable : LoadResult::Missing;
    const auto bytes = ReadFileBytes(from);
    if (!bytes)
        return LoadResult::Unreadable;
    // One invalid UTF-8 sequence anywhere makes the whole file Windows-1252.
    codePage_ = !IsValidUtf8(*bytes);
    // A single "\r\n" is enough, so a file with mixed breaks is saved with "\r\n" throughout.
    crlf_ = bytes->find("\r\n") != std::string::npos;
    text = ToLf(codePage_ ? Cp1252ToUtf8(*bytes) : *bytes);
    // The user path, not the path that was read, becomes current, so a file read from its shipped
    // copy is saved to the user copy.
    path_ = file.UserPath();
    modified_ = false;
    return LoadResult::Loaded;
}

std::string TEditorDocument::LoadMessage(LoadResult result, const std::string& path)
{
    switch (result) {
    case LoadResult::Missing: return "File not found: " + path + "\nThe text in the editor was kept.";
    case LoadResult::Unreadable: return "Error reading file " + path + "\nThe text in the editor was kept.";
    default: return {};
    }
}

void TEditorDocument::Save(const std::string& text, const std::string& path)
{
    const std::string target = path.empty() ? path_ : path;
    if (target.empty())
        throw EFileWriteError("Unable to write to an unnamed file");
    std::string bytes = crlf_ ? ToCrLf(text) : text;
    // Back into the file's code page only when every character fits; else the
    // file becomes UTF-8 (which every reader of the program accepts) rather
    // than losing characters.
    if (codePage_) {
        std::string narrow = Utf8ToCp1252(bytes);
        if (Cp1252ToUtf8(narrow) == bytes)
            bytes = std::move(narrow);
    }
    const fs::path folder = fs::path(target).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec))
        fs::create_directories(folder, ec);
    WriteFileAtomic(target, bytes);
    // The state changes only after the write returns, so a write that throws leaves the path and
    // the modified flag as they were.
    path_ = target;
    modified_ = false;
    saved_ = true;
}

std::string TEditorDocument::SavePrompt() const
{
    return (path_.empty() ? std::string("File") : path_) + " not saved.\nSave now?";
}

bool TEditorDocument::ConfirmDiscard(const std::function<Answer(const std::string&)>& ask,
                                     const std::function<bool()>& save) const
{
    if (!modified_)
        return true;
    switch (ask(SavePrompt())) {
    case Answer::Yes: return save();
    case Answer::No: return true;
    case Answer::Cancel: break;
    }
    return false;
}

int TEditorDocument::LineCount(std::string_view text)
{
    if (text.empty())
        return 0;
    int lines = 1;
    // The last character is left out so that a final break adds no line: for "a\n\nb" the loop
    // scans "a\n\n", which has two breaks, giving three lines.
    for (char c : text.substr(0, text.size() - 1))
        lines += c == '\n';
    return lines;
}

} // namespace pelkaron
