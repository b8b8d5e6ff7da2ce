/*
 * Implements the INI file objects on top of TIniDocument. The typed reads and writes of
 * TCustomIniFile turn numbers and flags into strings and pass them through the virtual ReadString
 * and WriteString. TIniFile holds no text: each read loads the file again, and each change goes
 * through Modify, which parses the file, applies one change and rewrites it atomically only when
 * the document reports a change. TMemIniFile parses once in its constructor, keeps the document
 * and its state flags, maps names and values between UTF-8 and Windows-1252 when the file is in
 * that code page, and writes only on UpdateFile.
 */
#include "persist/IniFile.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/TextEncoding.h"

#include <filesystem>
#include <system_error>

namespace pelkaron {

namespace {

/// The file's text; nothing for a missing file. A file that exists but cannot
/// be read sets unreadable.
std::string LoadText(const std::string& path, bool& unreadable)
{
    // A file that cannot be read counts as unreadable when it exists, or when its existence cannot
    // be checked (ec set); only a file known to be missing reads as empty text.
    unreadable = false;
    if (auto bytes = ReadFileBytes(path))
        return std::move(*bytes);
    std::error_code ec;
    unreadable = std::filesystem::exists(path, ec) || ec;
    return {};
}

/// At most max bytes of text, cut before a UTF-8 continuation byte.
std::string_view CutValue(std::string_view text, size_t max)
{
    if (text.size() <= max)
        return text;
    size_t n = max;
    // Steps back while the first dropped byte is a UTF-8 continuation byte, so the cut falls
    // before that character's lead byte: for "a" followed by the two bytes of "é" and max 2,
    // text[2] is a continuation byte, n becomes 1 and the result is "a".
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return text.substr(0, n);
}

} // namespace

bool SplitNameValue(std::string_view line, std::string& name, std::string& value)
{
    size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    name = std::string(Trim(line.substr(0, eq)));
    value = std::string(Trim(line.substr(eq + 1)));
    return true;
}

// ---- TCustomIniFile

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const
{
    return StrToIntDef(ReadString(section, key, ""), def);
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, IntToStr(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const
{
    // The default goes in as 1 or 0, so a missing or non-numeric value gives def back and any
    // other non-zero number reads true.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view key, double def) const
{
    return StrToFloatDef(ReadString(section, key, ""), def);
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view key, double value)
{
    WriteString(section, key, FloatToStr(value));
}

void TCustomIniFile::WriteSectionValues(std::string_view section, const std::vector<std::string>& lines)
{
    std::string name, value;
    for (const std::string& line : lines)
        if (SplitNameValue(line, name, value))
            WriteString(section, name, value);
}

// ---- TIniFile

TIniDocument TIniFile::Load() const
{
    bool unreadable = false;
    return TIniDocument(LoadText(FileName(), unreadable));
}

template <class Change>
void TIniFile::Modify(Change change)
{
    bool unreadable = false;
    TIniDocument doc(LoadText(FileName(), unreadable));
    // Throwing before the change keeps an existing file that could not be read from being replaced
    // by text built from nothing.
    if (unreadable)
        throw EFileWriteError("Unable to write to " + FileName());
    // Only a real change writes, so writing an unchanged value leaves the file untouched.
    if (change(doc))
        WriteFileAtomic(FileName(), doc.Text());
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const
{
    bool unreadable = false;
    std::string value;
    // ScanValue reads the raw text without building a document; an unreadable file is not reported
    // here and simply gives def.
    if (!TIniDocument::ScanValue(LoadText(FileName(), unreadable), section, key, value))
        return std::string(def);
    // A 3000-byte value comes back as its first 2047 bytes, or fewer when byte 2047 continues a
    // UTF-8 character.
    return std::string(CutValue(value, kMaxValueLength));
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    Modify([&](TIniDocument& doc) { return doc.Write(section, key, value); });
}

std::vector<std::string> TIniFile::ReadSections() const { return Load().SectionNames(); }

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const { return Load().KeyNames(section); }

std::vector<std::string> TIniFile::ReadSectionValues(std::string_view section) const
{
    return Load().KeyValueLines(section);
}

void TIniFile::EraseSection(std::string_view section)
{
    Modify([&](TIniDocument& doc) { return doc.EraseSection(section); });
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    Modify([&](TIniDocument& doc) { return doc.DeleteKey(section, key); });
}

// HasKeys, not HasSection: a "[name]" header with no keys under it reports false.
bool TIniFile::SectionExists(std::string_view section) const { return Load().HasKeys(section); }

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const
{
    bool unreadable = false;
    std::string value;
    return TIniDocument::ScanValue(LoadText(FileName(), unreadable), section, key, value);
}

void TIniFile::WriteSectionValues(std::string_view section, const std::vector<std::string>& lines)
{
    Modify([&](TIniDocument& doc) {
        bool changed = false;
        std::string name, value;
        for (const std::string& line : lines)
            if (SplitNameValue(line, name, value))
                changed = doc.Write(section, name, value) || changed;
        return changed;
    });
}

// ---- TMemIniFile

TMemIniFile::TMemIniFile(std::string fileName, const TIniReadOptions& options) : TCustomIniFile(std::move(fileName))
{
    FileBytes read = ReadFileBytes(FileName(), options.maxBytes);
    std::string text;
    if (read.bytes) {
        text = std::move(*read.bytes);
    } else {
        tooLarge_ = read.tooLarge;
        std::error_code ec;
        // A file over the size limit, one that exists but was not read, or one whose existence is
        // unknown marks the object unreadable, which blocks UpdateFile; only a missing file starts
        // empty and writable.
        unreadable_ = tooLarge_ || std::filesystem::exists(FileName(), ec) || ec;
    }
    // The code page is chosen only when the option asks for it and the bytes are not valid UTF-8;
    // the document keeps the file's own bytes either way.
    codePage_ = options.codePageFallback && !IsValidUtf8(text);
    doc_ = TIniDocument(text);
}

std::string TMemIniFile::In(std::string_view text) const { return codePage_ ? Utf8ToCp1252(text) : std::string(text); }

std::string TMemIniFile::Out(std::string_view text) const { return codePage_ ? Cp1252ToUtf8(text) : std::string(text); }

void TMemIniFile::MakeRoomFor(std::string_view text)
{
    // A round trip through Windows-1252 that returns the same text means the code page can hold
    // it; otherwise the whole text is converted to UTF-8 and parsed again, and since its bytes now
    // differ from the file, the object counts as modified.
    if (!codePage_ || Cp1252ToUtf8(Utf8ToCp1252(text)) == text)
        return;
    doc_ = TIniDocument(Cp1252ToUtf8(doc_.Text()));
    codePage_ = false;
    modified_ = true;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const
{
    const std::string* v = doc_.Find(In(section), In(key));
    return v ? Out(*v) : std::string(def);
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // All three are checked before any In, because In depends on codePage_, which each of these
    // calls may clear.
    MakeRoomFor(section);
    MakeRoomFor(key);
    MakeRoomFor(value);
    // Write runs first so it is never skipped; modified_ stays true until UpdateFile succeeds.
    modified_ = doc_.Write(In(section), In(key), In(value)) || modified_;
}

std::vector<std::string> TMemIniFile::ReadSections() const
{
    std::vector<std::string> names = doc_.SectionNames();
    for (std::string& n : names)
        n = Out(n);
    return names;
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const
{
    std::vector<std::string> names = doc_.KeyNames(In(section));
    for (std::string& n : names)
        n = Out(n);
    return names;
}

std::vector<std::string> TMemIniFile::ReadSectionValues(std::string_view section) const
{
    std::vector<std::string> lines = doc_.KeyValueLines(In(section));
    for (std::string& l : lines)
        l = Out(l);
    return lines;
}

void TMemIniFile::EraseSection(std::string_view section) { modified_ = doc_.EraseSection(In(section)) || modified_; }

void TMemIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    modified_ = doc_.DeleteKey(In(section), In(key)) || modified_;
}

bool TMemIniFile::SectionExists(std::string_view section) const { return doc_.HasKeys(In(section)); }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const
{
    return doc_.Find(In(section), In(key)) != nullptr;
}

void TMemIniFile::UpdateFile()
{
    if (unreadable_)
        throw EFileWriteError("Unable to write to " + FileName());
    WriteFileAtomic(FileName(), doc_.Text());
    // Cleared only after the write returns, so a write that throws leaves the object modified.
    modified_ = false;
}

void TMemIniFile::CopyFrom(const TMemIniFile& other)
{
    doc_ = other.doc_;
    modified_ = other.modified_;
    unreadable_ = other.unreadable_;
    tooLarge_ = other.tooLarge_;
    codePage_ = other.codePage_;
}

void TMemIniFile::SetText(std::string_view text)
{
    doc_ = TIniDocument(text);
    modified_ = true;
    // The new text replaces whatever failed to load, so the file may be written again; it is taken
    // as UTF-8, so In and Out pass text through unchanged.
    unreadable_ = false;
    tooLarge_ = false;
    codePage_ = false;
}

} // namespace pelkaron
