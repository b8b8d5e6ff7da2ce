#pragma once
// Sectioned INI text files: "[section]" lines and "key=value" lines.
//
// Section and key names are compared without regard to (ASCII) letter case,
// blanks around names and values are ignored, sections and keys keep their
// file order. Writing an existing key replaces its value in place, a new key
// goes at the end of its section and a new section at the end of the file.
// Blank lines, ";" comments and everything the program does not know survive
// a rewrite byte for byte; only the lines of written keys change. Every file
// write is atomic (WriteFileAtomic); a failed one throws EFileWriteError
// "Unable to write to <file>" and leaves the old file as it was.

#include "persist/IniDocument.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// Splits line at its first "=" into name and value, both trimmed; false
/// (name and value untouched) when the line has no "=".
bool SplitNameValue(std::string_view line, std::string& name, std::string& value);

/// The common interface of the INI file objects.
class TCustomIniFile {
public:
    explicit TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
    virtual ~TCustomIniFile() = default;
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const std::string& FileName() const { return fileName_; }

    /// The trimmed value of a key, or def when the section or key is missing.
    virtual std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const = 0;
    /// Sets a key's value (line breaks in it become blanks).
    virtual void WriteString(std::string_view section, std::string_view key, std::string_view value) = 0;

    /// Decimal, or hexadecimal after "0x"/"0X"; def when missing or not a number.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    void WriteInteger(std::string_view section, std::string_view key, int value);
    /// An integer, non-zero meaning true; def when missing or not a number.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    /// Writes "1" or "0".
    void WriteBool(std::string_view section, std::string_view key, bool value);
    /// A decimal number with "."; def when missing or not a number.
    double ReadFloat(std::string_view section, std::string_view key, double def) const;
    /// General format, up to 15 significant digits, "." as decimal separator.
    void WriteFloat(std::string_view section, std::string_view key, double value);

    /// Section names in file order.
    virtual std::vector<std::string> ReadSections() const = 0;
    /// Key names of a section in file order.
    virtual std::vector<std::string> ReadSection(std::string_view section) const = 0;
    /// "key=value" lines of a section in file order.
    virtual std::vector<std::string> ReadSectionValues(std::string_view section) const = 0;
    virtual void EraseSection(std::string_view section) = 0;
    virtual void DeleteKey(std::string_view section, std::string_view key) = 0;
    /// The section holds at least one key.
    virtual bool SectionExists(std::string_view section) const = 0;
    virtual bool ValueExists(std::string_view section, std::string_view key) const = 0;
    /// Writes every line that splits at "=" (SplitNameValue) as a key of the
    /// section; other lines are skipped.
    virtual void WriteSectionValues(std::string_view section, const std::vector<std::string>& lines);
    /// Writes pending changes to the file (the direct file has none).
    virtual void UpdateFile() = 0;

private:
    std::string fileName_;
};

/// The direct INI file: every call reads the file and every write replaces
/// it at once. Values are read up to 2047 bytes (never cutting a UTF-8
/// character in two).
class TIniFile : public TCustomIniFile {
public:
    static constexpr size_t kMaxValueLength = 2047;

    explicit TIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {}

    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const override;
    void WriteString(std::string_view section, std::string_view key, std::string_view value) override;
    std::vector<std::string> ReadSections() const override;
    std::vector<std::string> ReadSection(std::string_view section) const override;
    std::vector<std::string> ReadSectionValues(std::string_view section) const override;
    void EraseSection(std::string_view section) override;
    void DeleteKey(std::string_view section, std::string_view key) override;
    bool SectionExists(std::string_view section) const override;
    bool ValueExists(std::string_view section, std::string_view key) const override;
    /// All lines in one rewrite of the file.
    void WriteSectionValues(std::string_view section, const std::vector<std::string>& lines) override;
    void UpdateFile() override {}

private:
    TIniDocument Load() const;
    /// Loads the file, applies change and writes the file when it changed.
    template <class Change>
    void Modify(Change change);
};

/// How a TMemIniFile reads its file.
struct TIniReadOptions {
    /// A larger file is not read: the object starts empty and TooLarge() and
    /// LoadFailed() are true (so it is never written back either).
    std::uint64_t maxBytes = UINT64_MAX - 1;
    /// A file that is not valid UTF-8 is read as Windows-1252: names and values
    /// come out as UTF-8 and go back in the file's code page, so the lines not
    /// written keep their bytes. A text the code page cannot hold turns the
    /// whole file into UTF-8 when it is written.
    bool codePageFallback = false;
};

/// The in-memory INI file: loaded whole on creation, changed in memory, and
/// written back by UpdateFile. Lookups are hashed, so files with thousands of
/// keys read and write fast.
class TMemIniFile : public TCustomIniFile {
public:
    /// Loads fileName (a missing file gives an empty one).
    explicit TMemIniFile(std::string fileName, const TIniReadOptions& options = {});

    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const override;
    void WriteString(std::string_view section, std::string_view key, std::string_view value) override;
    std::vector<std::string> ReadSections() const override;
    std::vector<std::string> ReadSection(std::string_view section) const override;
    std::vector<std::string> ReadSectionValues(std::string_view section) const override;
    void EraseSection(std::string_view section) override;
    void DeleteKey(std::string_view section, std::string_view key) override;
    bool SectionExists(std::string_view section) const override;
    bool ValueExists(std::string_view section, std::string_view key) const override;
    /// Writes the text to the file. Throws EFileWriteError when the write fails,
    /// and also when the file existed but could not be read on creation (so an
    /// unreadable file is never replaced by the little this object knows).
    void UpdateFile() override;

    /// The file existed but could not be read (the object started empty).
    bool LoadFailed() const { return unreadable_; }
    /// The file was larger than the options allow (and was not read).
    bool TooLarge() const { return tooLarge_; }
    /// The file is kept in the Windows-1252 code page (see TIniReadOptions).
    bool CodePage() const { return codePage_; }
    /// The parsed text, for the questions the INI interface does not ask
    /// (anomalies); its names and values are in the file's own encoding.
    const TIniDocument& Document() const { return doc_; }
    /// True when the text differs from what was loaded or last written.
    bool Modified() const { return modified_; }
    /// The whole text as UpdateFile would write it.
    std::string Text() const { return doc_.Text(); }
    /// Replaces the whole content by parsing text.
    void SetText(std::string_view text);
    /// Takes other's text and encoding as they are now (the file name stays):
    /// a snapshot to read from while this one is changed, or the reverse.
    void CopyFrom(const TMemIniFile& other);

private:
    /// A UTF-8 name or value as the file holds it.
    std::string In(std::string_view text) const;
    /// A name or value of the file as UTF-8.
    std::string Out(std::string_view text) const;
    /// Before writing text: a code-page file that cannot hold it becomes UTF-8.
    void MakeRoomFor(std::string_view text);

    TIniDocument doc_;
    bool modified_ = false;
    bool unreadable_ = false;
    bool tooLarge_ = false;
    bool codePage_ = false;
};

/// The direct reader and writer the install merge uses.
using TwIniFile = TIniFile;
/// The in-memory reader the install merge uses.
using TPowerIniFile = TMemIniFile;

} // namespace pelkaron
