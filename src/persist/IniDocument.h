#pragma once
// The text of one INI file held as its own lines, so that a rewrite changes
// only the lines whose keys were written and leaves every other line (blank
// lines, ";" comments, unknown sections and keys, odd spacing, line endings)
// byte for byte as it was.

#include "base/StringHelpers.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelkaron {

/// An INI file's text as sections of lines with hashed key lookup.
/// Section and key names ignore letter case and surrounding blanks. When a
/// name appears twice (two sections, or a key twice in a section) the first
/// one is the one read and written, as in every reader of such files.
class TIniDocument {
public:
    /// A line of the parsed text that a reader cannot take as written.
    struct Anomaly {
        enum class Kind {
            UnclosedSection,   ///< starts with "[" but has no closing "]": its lines join the section before
            UnnamedSection,    ///< "[]": its keys belong to no name that can be asked for
            DuplicateSection,  ///< a section name seen before: only the first section is read
            DuplicateKey,      ///< a key seen before in its section: only the first is read
            KeyOutsideSection, ///< a key line before the first section: read by nobody
        };
        Kind kind;
        std::size_t line = 0; ///< line number in the text, from 1
        std::string section;  ///< the section the line lies in (as named there; "" before the first)
        std::string text;     ///< the line, trimmed
    };

    TIniDocument() = default;
    /// Parses text (any of "\n", "\r\n" line ends; a UTF-8 byte order mark kept).
    explicit TIniDocument(std::string_view text);

    /// What the parse found odd, in line order (for the text as parsed; later
    /// changes do not update it).
    const std::vector<Anomaly>& Anomalies() const { return anomalies_; }

    /// The value of a key read straight from a file's text without building a
    /// document (the same rules as Find); false when missing.
    static bool ScanValue(std::string_view text, std::string_view section, std::string_view key, std::string& value);

    /// The file text: unchanged lines as they were read, changed and new lines
    /// in "key=value" form with the file's own line ending ("\n" for a new file).
    std::string Text() const;

    /// The value of a key, or nullptr when the section or the key is missing.
    const std::string* Find(std::string_view section, std::string_view key) const;
    /// Sets a key: an existing key's line is rewritten in place (only when the
    /// value differs); a new key goes after the last key of its section; a new
    /// section goes at the end of the text. Line breaks in the names or the
    /// value become blanks, so a value can never start a line of its own. A key
    /// name that could not be read back (empty, starting with ";" or "[", or
    /// holding "=") is not written. Returns true when the text changed.
    bool Write(std::string_view section, std::string_view key, std::string_view value);
    /// Removes every section of that name with all its lines; true when found.
    bool EraseSection(std::string_view section);
    /// Removes a key's line; true when found.
    bool DeleteKey(std::string_view section, std::string_view key);

    /// Section names in file order, each name once.
    std::vector<std::string> SectionNames() const;
    /// Key names of a section in file order (empty when missing).
    std::vector<std::string> KeyNames(std::string_view section) const;
    /// "key=value" lines of a section in file order.
    std::vector<std::string> KeyValueLines(std::string_view section) const;
    bool HasSection(std::string_view section) const;
    /// The section exists and holds at least one key.
    bool HasKeys(std::string_view section) const;

private:
    enum class LineKind { Other, Key };
    struct Line {
        std::string text; // as in the file, without its line ending
        std::string eol;  // "\n", "\r\n" or "" (last line without an ending)
        LineKind kind = LineKind::Other;
        std::string key;   // trimmed name (Key lines)
        std::string value; // trimmed value (Key lines)
    };
    struct Section {
        std::string name;
        Line header;
        std::vector<Line> lines;
        /// Key name -> index in lines of its first occurrence.
        std::unordered_map<std::string, size_t, CaseInsensitiveHash, CaseInsensitiveEqual> keys;
        void Reindex();
    };

    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;
    void ReindexSections();
    static Line ParseLine(std::string_view text, std::string_view eol);

    std::string bom_;
    std::string eol_ = "\n";
    std::vector<Line> preamble_; // lines before the first section
    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t, CaseInsensitiveHash, CaseInsensitiveEqual> sectionIndex_;
    std::vector<Anomaly> anomalies_;
};

} // namespace pelkaron
