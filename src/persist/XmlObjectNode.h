#pragma once
// The element in which one model object keeps its values ("finandtube",
// "refstate", "condcoil", ...), and the rule every LoadFromXML/SaveToXML
// follows with it:
//   - nothing happens when the parent node is none;
//   - saving finds or creates the element under the parent and writes each
//     value with the find flag, so saving into an existing node replaces
//     values instead of adding duplicates;
//   - loading only looks the element up; when it is absent the object stays
//     as it is, and every value is read with its current value as the
//     default, so a file that lacks a value keeps the value in memory.
//
//   void TFinAndTube::SaveToXML(TXMLFile& xml, pugi::xml_node parent) const
//   {
//       TXmlObjectNode node = TXmlObjectNode::ForSave(xml, parent, "finandtube");
//       if (!node)
//           return;
//       node.SaveFloat("height", "%0.4f", Height);
//   }

#include "persist/XmlFile.h"

#include <string>
#include <string_view>

namespace pelkaron {

/// One object's element within a TXMLFile, with value reads and writes that
/// follow the object-node rule. Invalid (false) when there is no element.
class TXmlObjectNode {
public:
    /// The element name under parent, found or created; invalid when parent is none.
    static TXmlObjectNode ForSave(TXMLFile& xml, pugi::xml_node parent, const std::string& name);
    /// The element name under parent, found only; invalid when it or parent is none.
    static TXmlObjectNode ForLoad(TXMLFile& xml, pugi::xml_node parent, const std::string& name);
    /// The parent itself, for classes that keep their values directly under
    /// the node handed to them; invalid when parent is none.
    static TXmlObjectNode Under(TXMLFile& xml, pugi::xml_node parent);

    explicit operator bool() const { return static_cast<bool>(node_); }
    pugi::xml_node Node() const { return node_; }

    /// Reads a child element's value into value; a missing or unconvertible
    /// value (or an invalid node) leaves value as it is.
    void LoadText(std::string_view name, std::string& value) const;
    void LoadFloat(std::string_view name, double& value) const;
    void LoadInt(std::string_view name, int& value) const;
    void LoadBool(std::string_view name, bool& value) const;

    /// Writes a child element, replacing an existing one of that name.
    void SaveText(std::string_view name, std::string_view value) const;
    /// The value formatted with format ("%0.4f").
    void SaveFloat(std::string_view name, std::string_view format, double value) const;
    void SaveInt(std::string_view name, int value) const;
    void SaveBool(std::string_view name, bool value) const;

private:
    TXmlObjectNode(TXMLFile& xml, pugi::xml_node node) : xml_(&xml), node_(node) {}

    TXMLFile* xml_;
    pugi::xml_node node_;
};

} // namespace pelkaron
