/*
 * Reads, navigates, edits and writes an XML document held in a pugixml document, together with its
 * file name and the status of the last read. Open reads the bytes; Load picks an encoding, parses,
 * and rejects documents without a root or nested too deep. FindPath, FindItem and CollectChildren
 * find or create nodes. The Read functions return a default on any failure and record why in
 * readStatus_, which each read overwrites, so it must be checked right after the read it reports
 * on. Save writes the tree back under its own UTF-8 declaration.
 */
#include "persist/XmlFile.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/StringHelpers.h"
#include "base/TextEncoding.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace pelkaron {

namespace {

constexpr const char* kGenerator = "Dorvaquinex Software";
// Comments and the declaration are kept in the tree, so Save writes comments back; the declaration
// is dropped there.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;

// The text of an element: its text and CDATA children joined (comments and
// processing instructions ignored); nothing when it holds child elements.
std::optional<std::string> ElementText(pugi::xml_node element)
{
    // <a>x<!--c-->y</a> gives "xy"; an empty element gives "", not nothing.
    std::string text;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
        switch (c.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata: text += c.value(); break;
        case pugi::node_element: return std::nullopt;
        default: break;
        }
    }
    return text;
}

// The first child element with exactly this name (the document model's own lookup).
pugi::xml_node ChildByName(pugi::xml_node node, std::string_view name) { return node.child(std::string(name).c_str()); }

pugi::xml_node ChildSameText(pugi::xml_node node, std::string_view name)
{
    // Unlike ChildByName, which needs the exact name, this compares names through SameText and
    // skips non-element children.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && SameText(c.name(), name))
            return c;
    return {};
}

// A null node counts as the document, so FindPath started from a null node begins at the root.
bool IsDocument(pugi::xml_node node) { return !node || node.type() == pugi::node_document; }

/// How deep elements nest (the root element alone is 1); walked without
/// recursion, so any document can be measured.
std::size_t NestingDepth(const pugi::xml_document& doc)
{
    std::size_t deepest = 0;
    std::size_t depth = 0;
    pugi::xml_node node = doc.first_child();
    while (node) {
        // depth counts levels below the document node, so an element met at depth d lies at
        // nesting d + 1.
        if (node.type() == pugi::node_element)
            deepest = std::max(deepest, depth + 1);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbing back up; reaching the document node ends the walk. For <a><b/></a>: a gives 1,
        // b at depth 1 gives 2, then b climbs to a, a climbs to the document and 2 is returned.
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (depth == 0)
                return deepest;
            --depth;
        }
        if (node)
            node = node.next_sibling();
    }
    return deepest;
}

class StringWriter : public pugi::xml_writer {
public:
    // Collects the serialised text so Save can put its declaration first and write the file in one
    // call.
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
    std::string out;
};

} // namespace

TXMLFile::TXMLFile() = default;

TXMLFile::TXMLFile(const std::string& fileName) { Open(fileName); }

void TXMLFile::Open(const std::string& fileName)
{
    // Clearing first means a failed open leaves an empty document, never the previous one.
    Clear();
    readStatus_ = kStatusOk;
    fileName_ = fileName;
    std::error_code ec;
    // A file that does not exist, or no name, is not an error: the status stays Ok, the document
    // stays empty and the name is kept, so building a tree and calling Save creates the file.
    if (fileName.empty() || !std::filesystem::exists(fileName, ec))
        return;
    const std::optional<std::string> bytes = ReadFileBytes(fileName);
    if (!bytes) {
        readStatus_ = kStatusNotLoaded;
        return;
    }
    Load(*bytes);
}

void TXMLFile::Load(const std::string& bytes)
{
    // Text in UTF-16/32 (a byte-order mark or zero bytes at the start) or in
    // valid UTF-8 is left to the parser, which honours a declared Latin-1.
    // Other 8-bit text comes from the Windows code page of older files.
    const bool wide = bytes.size() >= 2 &&
        (bytes[0] == '\0' || bytes[1] == '\0' || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"));
    pugi::xml_parse_result result;
    if (wide || IsValidUtf8(bytes)) {
        result = doc_.load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto);
    } else {
        // Text that is neither wide nor valid UTF-8 is converted from Windows-1252 and parsed as
        // UTF-8, overriding any encoding it declares.
        const std::string text = Cp1252ToUtf8(bytes);
        result = doc_.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    }
    // Load sets readStatus_ only on failure; Open has set it to Ok before. A parse error, no root
    // element, or nesting deeper than kMaxDepth all leave an empty document.
    if (!result || !doc_.document_element() || NestingDepth(doc_) > kMaxDepth) {
        readStatus_ = kStatusNotLoaded;
        Clear();
    }
}

pugi::xml_node TXMLFile::OpenRoot(const std::string& fileName, bool discard)
{
    Open(fileName);
    if (readStatus_ != kStatusOk)
        return {};
    // With discard the file is read only to learn its status; the caller gets a null node, just as
    // for an absent file, whose document has no root.
    if (discard) {
        Clear();
        return {};
    }
    return doc_.document_element();
}

bool TXMLFile::CheckHeader(std::string_view rootName, std::string_view program, std::string_view version)
{
    const pugi::xml_node root = doc_.document_element();
    // Only an absent root changes readStatus_; a root name or attribute that does not match
    // returns false with the status unchanged.
    if (!root) {
        readStatus_ = kStatusNotLoaded;
        return false;
    }
    if (!SameText(root.name(), rootName))
        return false;
    // An empty program or version skips that check; an absent attribute reads as "" and fails a
    // non-empty one.
    if (!program.empty() && !SameText(root.attribute("program").value(), program))
        return false;
    if (!version.empty() && !SameText(root.attribute("version").value(), version))
        return false;
    return true;
}

pugi::xml_node TXMLFile::NewDocument(std::string_view rootName, std::string_view program, std::string_view version)
{
    Clear();
    // The root always gets program, generator and version in that order; an empty program or
    // version still becomes an empty attribute.
    pugi::xml_node root = doc_.append_child(std::string(rootName).c_str());
    SetAttr(root, "program", program);
    SetAttr(root, "generator", kGenerator);
    SetAttr(root, "version", version);
    return root;
}

void TXMLFile::Clear() { doc_.reset(); }

bool TXMLFile::Save(MessageSink& messages) const
{
    if (fileName_.empty()) {
        messages.ShowMessage("File name not known");
        return false;
    }
    // The declaration is always our own, so a document read from a file that
    // declared another encoding is not saved with a false one.
    StringWriter writer;
    writer.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Every top-level node except declarations is printed, root and comments alike, indented by
    // two spaces; an empty document gives a file holding the declaration alone.
    for (pugi::xml_node c = doc_.first_child(); c; c = c.next_sibling())
        if (c.type() != pugi::node_declaration)
            c.print(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    WriteFileAtomic(fileName_, writer.out);
    // The result is true once the text has been handed to WriteFileAtomic.
    return true;
}

// ------------------------------------------------------------------ navigation

pugi::xml_node TXMLFile::FindPath(pugi::xml_node start, const std::vector<std::string>& names, bool create)
{
    // An empty path finds nothing, not the start node.
    if (names.empty())
        return {};
    auto name = names.begin();
    pugi::xml_node node = start;
    if (IsDocument(start)) {
        node = doc_.document_element();
        if (!node) {
            // An empty document gets its root.
            if (!create)
                return {};
            // With create, the first name becomes the root of an empty document and the walk
            // continues below it.
            node = doc_.append_child(name->c_str());
        } else if (node.name() != *name) {
            // A document has one root; a second one would make the file unreadable.
            return {};
        }
        // From the document, names[0] names the root itself and must match it exactly; from any
        // other start every name is a child level below start.
        ++name;
    }
    // Without create the walk stops at the first absent child and returns a null node. With create
    // each absent level is appended, so {"a","b","c"} on a root a without b makes both b and c.
    for (; name != names.end() && node; ++name) {
        // Child lookup here is exact and takes the first match, unlike FindItem and the list
        // reads.
        pugi::xml_node child = ChildByName(node, *name);
        if (!child && create)
            child = node.append_child(name->c_str());
        node = child;
    }
    return node;
}

pugi::xml_node TXMLFile::AddChild(pugi::xml_node node, std::string_view name)
{
    if (!node)
        return {};
    return node.append_child(std::string(name).c_str());
}

pugi::xml_node TXMLFile::FindItem(pugi::xml_node node, std::string_view itemName, bool create,
                                  std::string_view keyValue, std::string_view keyName)
{
    if (!node)
        return {};
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        // Items are matched by a key child rather than by position: the first element named
        // itemName whose keyName child holds text equal to keyValue under SameText is returned.
        if (c.type() != pugi::node_element || !SameText(c.name(), itemName))
            continue;
        const pugi::xml_node key = ChildSameText(c, keyName);
        // Items lacking the key child, or whose key holds elements, are skipped rather than
        // matched.
        if (!key)
            continue;
        const std::optional<std::string> text = ElementText(key);
        if (text && SameText(*text, keyValue))
            return c;
    }
    if (!create)
        return {};
    // A new item is appended with its key child filled in; WriteText with find false always adds
    // that child, so the item gets exactly one key.
    pugi::xml_node item = AddChild(node, itemName);
    WriteText(item, keyName, false, keyValue);
    return item;
}

TXmlNodeVec TXMLFile::CollectChildren(pugi::xml_node node, std::string_view name) const
{
    TXmlNodeVec result;
    // Only direct children are collected, in document order.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && SameText(c.name(), name))
            result.push_back(c);
    return result;
}

// ------------------------------------------------------------------ reads

std::string TXMLFile::ReadText(pugi::xml_node node, std::string_view name, const std::string& def)
{
    // Each outcome sets its own status: NoNode for a null parent, Missing for no such child,
    // Unreadable when the child holds elements, Ok otherwise.
    if (!node) {
        readStatus_ = kStatusNoNode;
        return def;
    }
    const pugi::xml_node child = ChildByName(node, name);
    if (!child) {
        readStatus_ = kStatusMissing;
        return def;
    }
    std::optional<std::string> text = ElementText(child);
    if (!text) {
        readStatus_ = kStatusUnreadable;
        return def;
    }
    // An empty element is a success and gives "", not def.
    readStatus_ = kStatusOk;
    return std::move(*text);
}

std::string TXMLFile::ReadAttr(pugi::xml_node node, std::string_view name, const std::string& def)
{
    if (!node || node.type() != pugi::node_element) {
        readStatus_ = kStatusAttrFailed;
        return def;
    }
    // The status is Ok whether or not the attribute exists. An absent attribute and an empty one
    // both give def, so the status cannot tell either from a found value.
    readStatus_ = kStatusOk;
    const pugi::xml_attribute attr = node.attribute(std::string(name).c_str());
    if (!attr || *attr.value() == '\0')
        return def;
    return attr.value();
}

double TXMLFile::ReadAttrFloat(pugi::xml_node node, std::string_view name, double def)
{
    const std::string text = ReadAttr(node, name, "");
    double value = def;
    // An empty or absent attribute gives def without an error. The text is trimmed before
    // conversion, and only text that fails to convert sets Conversion.
    if (text.empty())
        return def;
    if (!TryStrToFloat(Trim(text), value)) {
        readStatus_ = kStatusConversion;
        return def;
    }
    return value;
}

int TXMLFile::ReadAttrInt(pugi::xml_node node, std::string_view name, int def)
{
    const std::string text = ReadAttr(node, name, "");
    int value = def;
    if (text.empty())
        return def;
    // As in ReadAttrFloat, the text is trimmed and only a failed conversion sets Conversion.
    if (!TryStrToInt(Trim(text), value)) {
        readStatus_ = kStatusConversion;
        return def;
    }
    return value;
}

std::string TXMLFile::ReadPathAttr(pugi::xml_node start, const std::vector<std::string>& path, std::string_view name,
                                   const std::string& def)
{
    // A path that is not found gives a null node, so ReadAttr returns def with AttrFailed; the
    // path is never created.
    return ReadAttr(FindPath(start, path, false), name, def);
}

double TXMLFile::ReadFloat(pugi::xml_node node, std::string_view name, double def)
{
    // A missing element gives the default exactly as it was, not a copy
    // rounded through its text form.
    const std::string text = ReadText(node, name, "");
    if (readStatus_ != kStatusOk)
        return def;
    double value = def;
    if (!TryStrToFloat(Trim(text), value)) {
        readStatus_ = kStatusConversion;
        return def;
    }
    return value;
}

int TXMLFile::ReadInt(pugi::xml_node node, std::string_view name, int def)
{
    const std::string text = ReadText(node, name, "");
    // Any failure in ReadText keeps that status and returns def untouched.
    if (readStatus_ != kStatusOk)
        return def;
    int value = def;
    if (!TryStrToInt(Trim(text), value)) {
        readStatus_ = kStatusConversion;
        return def;
    }
    return value;
}

bool TXMLFile::ReadBool(pugi::xml_node node, std::string_view name, bool def)
{
    const std::string text = ReadText(node, name, "");
    if (readStatus_ != kStatusOk)
        return def;
    const std::string_view word = Trim(text);
    // Only these words, after trimming, are read. Anything else gives def and Conversion.
    // WriteBool writes "true" and "false", both accepted here.
    if (SameText(word, "true") || SameText(word, "T") || SameText(word, "Yes"))
        return true;
    if (SameText(word, "false") || SameText(word, "F") || SameText(word, "No"))
        return false;
    readStatus_ = kStatusConversion;
    return def;
}

void TXMLFile::ReadTextList(pugi::xml_node node, std::string_view itemName, std::string_view subName,
                            std::vector<std::string>& list)
{
    list.clear();
    // A null node reports Conversion here, not NoNode as in ReadText; a node without any child
    // reports Missing. The list is left empty in both cases.
    if (!node) {
        readStatus_ = kStatusConversion;
        return;
    }
    if (!node.first_child()) {
        readStatus_ = kStatusMissing;
        return;
    }
    readStatus_ = kStatusOk;
    for (const pugi::xml_node& item : CollectChildren(node, itemName)) {
        const pugi::xml_node sub = ChildSameText(item, subName);
        // Items without the sub element are skipped. One whose sub element holds elements empties
        // the whole list, so the caller gets all texts or none.
        if (!sub)
            continue;
        std::optional<std::string> text = ElementText(sub);
        if (!text) {
            list.clear();
            readStatus_ = kStatusConversion;
            return;
        }
        list.push_back(std::move(*text));
    }
}

// ------------------------------------------------------------------ writes

void TXMLFile::SetAttr(pugi::xml_node node, std::string_view name, std::string_view value)
{
    if (!node || node.type() != pugi::node_element)
        return;
    const std::string key(name);
    pugi::xml_attribute attr = node.attribute(key.c_str());
    // An attribute of the same name is overwritten in place, so repeated calls never add
    // duplicates; non-element nodes are left alone.
    if (!attr)
        attr = node.append_attribute(key.c_str());
    attr.set_value(std::string(value).c_str());
}

pugi::xml_node TXMLFile::WriteText(pugi::xml_node node, std::string_view name, bool find, std::string_view text)
{
    if (!node)
        return {};
    // With find false a new element is always appended, which is how repeated items are built;
    // with find true the first child of that exact name is reused.
    pugi::xml_node child = find ? ChildByName(node, name) : pugi::xml_node();
    if (!child)
        child = AddChild(node, name);
    // The text replaces whatever the element held.
    while (child.first_child())
        child.remove_child(child.first_child());
    // Empty text leaves an empty element, which ReadText reads back as "" rather than the default.
    if (!text.empty())
        child.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
    return child;
}

pugi::xml_node TXMLFile::WriteFloat(pugi::xml_node node, std::string_view name, bool find, std::string_view format,
                                    double value)
{
    // The number is stored as the text FormatValue makes of it, so reading it back gives only the
    // precision that format kept.
    return WriteText(node, name, find, FormatValue(format, value));
}

pugi::xml_node TXMLFile::WriteBool(pugi::xml_node node, std::string_view name, bool find, bool value)
{
    return WriteText(node, name, find, value ? "true" : "false");
}

pugi::xml_node TXMLFile::WriteInt(pugi::xml_node node, std::string_view name, bool find, int value)
{
    return WriteText(node, name, find, IntToStr(value));
}

} // namespace pelkaron
