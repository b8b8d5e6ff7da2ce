/*
 * Keeps an INI text line by line, so that edits leave comments, blank lines, line endings and a
 * byte order mark as they were; Text rebuilds the file from those lines. The constructor splits
 * the text into a preamble and sections, keeps the raw text and ending of each line, and records
 * anomalies such as duplicates. Section and key lookups go through case-insensitive indexes from
 * name to position, and Write, DeleteKey and EraseSection keep these in step with the lines.
 * ScanValue reads one value straight from raw text without building a document.
 */
#include "persist/IniDocument.h"

#include <algorithm>

namespace pelkaron {

namespace {

/// Line breaks inside a name or value would split it over two lines of the
/// file (and could forge a section or key); they become blanks.
std::string OneLine(std::string_view text)
{
    std::string s(text);
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return s;
}

/// A key name that reads back as the same key once written as "key=value".
bool IsWritableKey(std::string_view key)
{
    // "a=b" as a key would read back as key "a", and a leading ';' or '[' would read back as a
    // comment or a header.
    return !key.empty() && key.front() != ';' && key.front() != '[' && key.find('=') == std::string_view::npos;
}

// The UTF-8 byte order mark.
const std::string_view kBom = "\xEF\xBB\xBF";

} // namespace

TIniDocument::Line TIniDocument::ParseLine(std::string_view text, std::string_view eol)
{
    Line line;
    line.text = std::string(text);
    line.eol = std::string(eol);
    // The trimmed text decides the kind of line; the untrimmed text is kept for writing back.
    std::string_view t = Trim(text);
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return line;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return line;
    std::string_view key = Trim(t.substr(0, eq));
    // A line such as "=x" has no key and stays a plain line.
    if (key.empty())
        return line;
    line.kind = LineKind::Key;
    line.key = std::string(key);
    // The value is everything after the first '=', so "a=b=c" gives key "a" and value "b=c".
    line.value = std::string(Trim(t.substr(eq + 1)));
    return line;
}

bool TIniDocument::ScanValue(std::string_view text, std::string_view section, std::string_view key, std::string& value)
{
    // The mark is dropped so that a header on the first line is still recognised.
    if (text.substr(0, kBom.size()) == kBom)
        text.remove_prefix(kBom.size());
    section = Trim(section);
    key = Trim(key);
    CaseInsensitiveEqual same;
    bool inSection = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos)
            nl = text.size();
        std::string_view t = Trim(text.substr(pos, nl - pos));
        // On a last line without a break, pos passes the end and the loop stops.
        pos = nl + 1;
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            // Scanning stops at the header that follows the matching section, which agrees with
            // the document index keeping only the first section of a name.
            if (inSection)
                return false; // only the first section of a name counts
            inSection = same(Trim(t.substr(1, t.size() - 2)), section);
            continue;
        }
        if (!inSection || t.empty() || t.front() == ';' || t.front() == '[')
            continue;
        size_t eq = t.find('=');
        // The first matching key of the section wins; an empty key never matches.
        if (eq != std::string_view::npos && same(Trim(t.substr(0, eq)), key) && !key.empty()) {
            value = std::string(Trim(t.substr(eq + 1)));
            return true;
        }
    }
    return false;
}

TIniDocument::TIniDocument(std::string_view text)
{
    if (text.substr(0, kBom.size()) == kBom) {
        bom_ = std::string(kBom);
        text.remove_prefix(kBom.size());
    }
    // eol_ takes the ending of the first line that has one, and it is the ending given to lines
    // added later.
    bool eolKnown = false;
    Section* current = nullptr;
    size_t pos = 0;
    size_t lineNo = 0;
    std::unordered_map<std::string, size_t, CaseInsensitiveHash, CaseInsensitiveEqual> seenSections;
    std::unordered_map<std::string, size_t, CaseInsensitiveHash, CaseInsensitiveEqual> seenKeys;
    auto note = [&](Anomaly::Kind kind, std::string_view line) {
        anomalies_.push_back(
            {kind, lineNo, current != nullptr ? current->name : std::string(), std::string(Trim(line))});
    };
    while (pos < text.size()) {
        ++lineNo;
        size_t nl = text.find('\n', pos);
        std::string_view body;
        std::string_view eol;
        if (nl == std::string_view::npos) {
            body = text.substr(pos);
            pos = text.size();
        } else {
            body = text.substr(pos, nl - pos);
            eol = "\n";
            // Each line keeps its own ending, so a file with mixed endings is written back
            // unchanged.
            if (!body.empty() && body.back() == '\r') {
                body.remove_suffix(1);
                eol = "\r\n";
            }
            pos = nl + 1;
            if (!eolKnown) {
                eol_ = std::string(eol);
                eolKnown = true;
            }
        }
        std::string_view t = Trim(body);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            Section s;
            s.name = std::string(Trim(t.substr(1, t.size() - 2)));
            s.header.text = std::string(body);
            s.header.eol = std::string(eol);
            sections_.push_back(std::move(s));
            // current is set right after each push_back, so a reallocation of sections_ never
            // leaves it pointing at a moved section.
            current = &sections_.back();
            // Duplicate keys are checked per header, so each of two sections with one name starts
            // with no keys seen.
            seenKeys.clear();
            if (current->name.empty())
                note(Anomaly::Kind::UnnamedSection, body);
            else if (!seenSections.emplace(current->name, lineNo).second)
                note(Anomaly::Kind::DuplicateSection, body);
            continue;
        }
        // An unclosed "[abc" is noted but still kept as a line of the current section.
        if (!t.empty() && t.front() == '[')
            note(Anomaly::Kind::UnclosedSection, body);
        Line line = ParseLine(body, eol);
        if (current == nullptr) {
            if (line.kind == LineKind::Key)
                note(Anomaly::Kind::KeyOutsideSection, body);
            line.kind = LineKind::Other; // keys outside any section belong to none
            preamble_.push_back(std::move(line));
        } else {
            if (line.kind == LineKind::Key && !seenKeys.emplace(line.key, lineNo).second)
                note(Anomaly::Kind::DuplicateKey, body);
            current->lines.push_back(std::move(line));
        }
    }
    // The indexes are built once, after parsing, when the line vectors no longer grow.
    for (Section& s : sections_)
        s.Reindex();
    ReindexSections();
}

void TIniDocument::Section::Reindex()
{
    keys.clear();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == LineKind::Key)
            keys.emplace(lines[i].key, i); // keeps the first of duplicate keys
}

void TIniDocument::ReindexSections()
{
    sectionIndex_.clear();
    // emplace keeps the first section of a duplicated name, so FindSection and every lookup see
    // only that one.
    for (size_t i = 0; i < sections_.size(); ++i)
        sectionIndex_.emplace(sections_[i].name, i);
}

TIniDocument::Section* TIniDocument::FindSection(std::string_view name)
{
    auto it = sectionIndex_.find(Trim(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const TIniDocument::Section* TIniDocument::FindSection(std::string_view name) const
{
    auto it = sectionIndex_.find(Trim(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

std::string TIniDocument::Text() const
{
    // Collect the lines in order, then give a line ending to every line that
    // is followed by another one (the old last line may have had none).
    std::vector<const Line*> all;
    // The reserve guesses eight lines per section.
    all.reserve(preamble_.size() + sections_.size() * 8);
    for (const Line& l : preamble_)
        all.push_back(&l);
    for (const Section& s : sections_) {
        all.push_back(&s.header);
        for (const Line& l : s.lines)
            all.push_back(&l);
    }
    // Two bytes per line cover the longest ending, "\r\n".
    size_t size = bom_.size();
    for (const Line* l : all)
        size += l->text.size() + 2;
    std::string out;
    out.reserve(size);
    out += bom_;
    for (size_t i = 0; i < all.size(); ++i) {
        out += all[i]->text;
        // A line without an ending, such as the old last line or one just added, gets eol_ only
        // when another line follows, so the file ends with or without a break as it did before.
        if (!all[i]->eol.empty())
            out += all[i]->eol;
        else if (i + 1 < all.size())
            out += eol_;
    }
    return out;
}

const std::string* TIniDocument::Find(std::string_view section, std::string_view key) const
{
    const Section* s = FindSection(section);
    if (s == nullptr)
        return nullptr;
    auto it = s->keys.find(Trim(key));
    return it == s->keys.end() ? nullptr : &s->lines[it->second].value;
}

bool TIniDocument::Write(std::string_view section, std::string_view key, std::string_view value)
{
    // The key is trimmed and its breaks blanked before it is checked and looked up.
    const std::string keyName = OneLine(Trim(key));
    if (!IsWritableKey(keyName))
        return false;
    // A value is copied only when its line breaks must become blanks.
    std::string oneLine;
    std::string_view val = value;
    if (val.find_first_of("\r\n") != std::string_view::npos) {
        oneLine = OneLine(value);
        val = oneLine;
    }
    Section* s = FindSection(section);
    if (s == nullptr) {
        Section ns;
        ns.name = OneLine(Trim(section));
        ns.header.text = "[" + ns.name + "]";
        ns.header.eol = eol_;
        // A blank line between the previous section and the new one.
        const Line* last = nullptr;
        // The last line of the file so far: the last line of the previous section, that section's
        // header when it has no lines, or else the last line of the preamble.
        if (!sections_.empty())
            last = sections_.back().lines.empty() ? &sections_.back().header : &sections_.back().lines.back();
        else if (!preamble_.empty())
            last = &preamble_.back();
        // No blank line is added at the start of a file or after a line that is already blank.
        if (last != nullptr && !Trim(last->text).empty()) {
            Line blank;
            blank.eol = eol_;
            (sections_.empty() ? preamble_ : sections_.back().lines).push_back(std::move(blank));
        }
        sections_.push_back(std::move(ns));
        // The new section is appended at the end, so no other index entry moves.
        sectionIndex_.emplace(sections_.back().name, sections_.size() - 1);
        s = &sections_.back();
    }
    auto it = s->keys.find(std::string_view(keyName));
    if (it != s->keys.end()) {
        // A changed value rebuilds the line from its stored key, so "Key = old" becomes "Key=new":
        // its spacing is lost, but the key keeps the case it was first written in.
        Line& line = s->lines[it->second];
        // Stored values are trimmed, so a new value "x " equals a stored "x".
        if (line.value == Trim(val))
            return false; // same value: the line stays as it was
        // The line's own texts are overwritten in place (no new strings).
        line.text.assign(line.key).append(1, '=').append(val);
        line.value.assign(Trim(val));
        return true;
    }
    // After the section's last key (comments and blank lines that follow it
    // usually introduce the next section); right after the header when none.
    size_t at = s->lines.size();
    // With lines [k1, k2, blank, comment], at ends as 2, which is between k2 and the blank line.
    while (at > 0 && s->lines[at - 1].kind != LineKind::Key)
        --at;
    std::string text;
    text.reserve(keyName.size() + 1 + val.size());
    text.append(keyName).append(1, '=').append(val);
    Line line = ParseLine(text, eol_);
    // A key that was the last line of the file may have no ending; it gets one so that the new
    // line does not join it.
    if (at > 0 && s->lines[at - 1].eol.empty())
        s->lines[at - 1].eol = eol_;
    // Only non-key lines follow the insertion point, so no index shifts.
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    s->keys.emplace(s->lines[at].key, at);
    return true;
}

bool TIniDocument::EraseSection(std::string_view section)
{
    const std::string_view name = Trim(section);
    CaseInsensitiveEqual eq;
    // Every section of that name is removed, duplicates included.
    auto end = std::remove_if(sections_.begin(), sections_.end(), [&](const Section& s) { return eq(s.name, name); });
    if (end == sections_.end())
        return false;
    sections_.erase(end, sections_.end());
    // Later sections moved down, so the whole index is rebuilt.
    ReindexSections();
    return true;
}

bool TIniDocument::DeleteKey(std::string_view section, std::string_view key)
{
    Section* s = FindSection(section);
    if (s == nullptr)
        return false;
    auto it = s->keys.find(Trim(key));
    if (it == s->keys.end())
        return false;
    // Only the indexed first occurrence is removed; a later duplicate of the key becomes the
    // indexed one after Reindex.
    s->lines.erase(s->lines.begin() + static_cast<std::ptrdiff_t>(it->second));
    s->Reindex();
    return true;
}

std::vector<std::string> TIniDocument::SectionNames() const
{
    std::vector<std::string> names;
    names.reserve(sections_.size());
    // A section is listed only where the index points to it, so each name appears once, at its
    // first occurrence.
    for (size_t i = 0; i < sections_.size(); ++i)
        if (sectionIndex_.at(sections_[i].name) == i)
            names.push_back(sections_[i].name);
    return names;
}

std::vector<std::string> TIniDocument::KeyNames(std::string_view section) const
{
    std::vector<std::string> names;
    if (const Section* s = FindSection(section)) {
        names.reserve(s->keys.size());
        // Keys follow the same rule: each name appears once, at its first line.
        for (size_t i = 0; i < s->lines.size(); ++i)
            if (s->lines[i].kind == LineKind::Key && s->keys.at(s->lines[i].key) == i)
                names.push_back(s->lines[i].key);
    }
    return names;
}

std::vector<std::string> TIniDocument::KeyValueLines(std::string_view section) const
{
    std::vector<std::string> lines;
    if (const Section* s = FindSection(section)) {
        lines.reserve(s->keys.size());
        // Each entry is rebuilt from the trimmed key and value, so "a = b" is listed as "a=b".
        for (size_t i = 0; i < s->lines.size(); ++i)
            if (s->lines[i].kind == LineKind::Key && s->keys.at(s->lines[i].key) == i)
                lines.push_back(s->lines[i].key + "=" + s->lines[i].value);
    }
    return lines;
}

bool TIniDocument::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

bool TIniDocument::HasKeys(std::string_view section) const
{
    const Section* s = FindSection(section);
    // A section that holds only comments or blank lines has no keys.
    return s != nullptr && !s->keys.empty();
}

} // namespace pelkaron
