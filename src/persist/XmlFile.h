#pragma once
// TXMLFile: the one way the program reads and writes XML documents (coil data
// files, the coil makers database, the nodes of the model objects). It keeps a
// document in memory with a fixed shell (a root element naming the program,
// the generator and the format version), finds elements by name and by paths
// of names, and reads typed values with defaults that come back unchanged
// when an item is missing or does not convert.
//
// Numbers are written through Format and read through TryStrToFloat /
// TryStrToInt, so the decimal separator is always ".".

#include "base/Messages.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelkaron {

/// Element handles; an empty pugi::xml_node is "none".
using TXmlNodeVec = std::vector<pugi::xml_node>;

/// An XML document bound to a file name, for one load or one save.
class TXMLFile {
public:
    /// ReadStatus codes of the last load or read.
    static constexpr std::uint8_t kStatusOk = 0;
    static constexpr std::uint8_t kStatusNotLoaded = 1;  ///< not well-formed XML, or no root element
    static constexpr std::uint8_t kStatusMissing = 2;    ///< child element missing, or no children at all
    static constexpr std::uint8_t kStatusConversion = 3; ///< text does not convert, or a list failed
    static constexpr std::uint8_t kStatusNoNode = 4;     ///< no node given
    static constexpr std::uint8_t kStatusUnreadable = 5; ///< element holds elements, not text
    static constexpr std::uint8_t kStatusAttrFailed = 6; ///< attribute could not be read

    /// Elements nested deeper than this are not a document of ours: such a
    /// file reads as not well-formed (status 1), whatever its size.
    static constexpr std::size_t kMaxDepth = 64;

    /// Empty document, no file name, status 0.
    TXMLFile();
    /// As Open(fileName).
    explicit TXMLFile(const std::string& fileName);

    TXMLFile(const TXMLFile&) = delete;
    TXMLFile& operator=(const TXMLFile&) = delete;

    /// Empties the document and remembers fileName. An existing file is loaded;
    /// one that is not well-formed XML (or has no root, or nests deeper than
    /// kMaxDepth) gives status 1 and an empty document. A missing file gives an empty document and status 0.
    void Open(const std::string& fileName);
    /// Open, then the root element (none when empty or on status 1). With
    /// discard the document is emptied afterwards, for writing the file anew,
    /// and the result is none (the root went with the document).
    pugi::xml_node OpenRoot(const std::string& fileName, bool discard);

    /// True when the root element is named rootName and, where given (not
    /// empty), its "program" and "version" attributes equal program and
    /// version; all without regard to case. No root: false with status 1.
    bool CheckHeader(std::string_view rootName, std::string_view program, std::string_view version);
    /// Empties the document and creates the root with the attributes
    /// "program", "generator" and "version", in that order.
    pugi::xml_node NewDocument(std::string_view rootName, std::string_view program, std::string_view version);
    /// Empties the document.
    void Clear();
    /// Writes the document, indented one element per line, to FileName via
    /// WriteFileAtomic. An empty file name writes nothing, shows "File name
    /// not known" and gives false. A failed write throws EFileWriteError.
    bool Save(MessageSink& messages) const;

    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
    std::uint8_t ReadStatus() const { return readStatus_; }
    pugi::xml_node Root() const { return doc_.document_element(); }
    pugi::xml_document& Document() { return doc_; }

    // ------------------------------------------------------------ navigation

    /// Walks names one level at a time from start; from the document when
    /// start is none, where the first name must be the root's name. With
    /// create, missing elements are appended (and an empty document gets the
    /// root); without, a missing one gives none. An empty list gives none.
    pugi::xml_node FindPath(pugi::xml_node start, const std::vector<std::string>& names, bool create);
    /// Appends a new child element (none without a node).
    pugi::xml_node AddChild(pugi::xml_node node, std::string_view name);
    /// The first child named itemName whose child keyName holds keyValue (names
    /// and value compared without regard to case). With create, a missing item
    /// is appended with its key child.
    pugi::xml_node FindItem(pugi::xml_node node, std::string_view itemName, bool create, std::string_view keyValue,
                            std::string_view keyName);
    /// The direct children named name (without regard to case), in order.
    TXmlNodeVec CollectChildren(pugi::xml_node node, std::string_view name) const;

    // ------------------------------------------------------------ reads

    /// Text of the child element name. Status 0, or 4 without node, 2 when the
    /// child is missing, 5 when it holds elements instead of text.
    std::string ReadText(pugi::xml_node node, std::string_view name, const std::string& def);
    /// An attribute's text; missing or empty gives def. Status 0, or 6 without node.
    std::string ReadAttr(pugi::xml_node node, std::string_view name, const std::string& def);
    /// An attribute as a number; status 3 when its text does not convert.
    double ReadAttrFloat(pugi::xml_node node, std::string_view name, double def);
    int ReadAttrInt(pugi::xml_node node, std::string_view name, int def);
    /// The attribute of the element at the end of path (never created).
    std::string ReadPathAttr(pugi::xml_node start, const std::vector<std::string>& path, std::string_view name,
                             const std::string& def);
    /// Child element text as a number; def when missing (status as ReadText)
    /// or when the text does not convert (status 3).
    double ReadFloat(pugi::xml_node node, std::string_view name, double def);
    int ReadInt(pugi::xml_node node, std::string_view name, int def);
    /// "true", "T", "Yes" / "false", "F", "No" (any case); other text gives
    /// def with status 3.
    bool ReadBool(pugi::xml_node node, std::string_view name, bool def);
    /// For every child named itemName, the text of its child subName (children
    /// without one add nothing). The list is emptied first. Status 2 when the
    /// node has no children; on a failure the list is empty and status 3.
    void ReadTextList(pugi::xml_node node, std::string_view itemName, std::string_view subName,
                      std::vector<std::string>& list);

    // ------------------------------------------------------------ writes

    /// Sets (or adds) an attribute; nothing without a node.
    void SetAttr(pugi::xml_node node, std::string_view name, std::string_view value);
    /// Sets the text of a child element: with find the existing child of that
    /// name is reused (appended when missing), without it a new child is
    /// appended. Returns the child (none without a node).
    pugi::xml_node WriteText(pugi::xml_node node, std::string_view name, bool find, std::string_view text);
    /// The value formatted with format ("%0.4f") through Format.
    pugi::xml_node WriteFloat(pugi::xml_node node, std::string_view name, bool find, std::string_view format,
                              double value);
    /// "true" or "false".
    pugi::xml_node WriteBool(pugi::xml_node node, std::string_view name, bool find, bool value);
    /// Decimal integer.
    pugi::xml_node WriteInt(pugi::xml_node node, std::string_view name, bool find, int value);

private:
    void Load(const std::string& bytes);

    std::string fileName_;
    pugi::xml_document doc_;
    std::uint8_t readStatus_ = kStatusOk;
};

} // namespace pelkaron
