/*
 * Implements TXmlObjectNode by forwarding to TXMLFile. ForSave and ForLoad differ only in the
 * create flag they pass to FindPath. Each Load method returns early on an invalid node and
 * otherwise passes the caller's current value as the default, so a missing or unconvertible item
 * leaves it unchanged. Each Save method passes the find flag, so repeated saves rewrite the same
 * child element, and leaves an invalid node to TXMLFile's write methods.
 */
#include "persist/XmlObjectNode.h"

namespace pelkaron {

TXmlObjectNode TXmlObjectNode::ForSave(TXMLFile& xml, pugi::xml_node parent, const std::string& name)
{
    // Stopping here matters because FindPath with a none start walks from the document, where the
    // name would have to match the root's name.
    if (!parent)
        return TXmlObjectNode(xml, {});
    // A one-name path with create set returns the existing child or appends it, so saving twice
    // into one parent reuses a single element.
    return TXmlObjectNode(xml, xml.FindPath(parent, {name}, true));
}

TXmlObjectNode TXmlObjectNode::ForLoad(TXMLFile& xml, pugi::xml_node parent, const std::string& name)
{
    if (!parent)
        return TXmlObjectNode(xml, {});
    return TXmlObjectNode(xml, xml.FindPath(parent, {name}, false));
}

TXmlObjectNode TXmlObjectNode::Under(TXMLFile& xml, pugi::xml_node parent) { return TXmlObjectNode(xml, parent); }

void TXmlObjectNode::LoadText(std::string_view name, std::string& value) const
{
    // Value is both the default and the target, so any status other than 0 from ReadText assigns
    // the old value back.
    if (node_)
        value = xml_->ReadText(node_, name, value);
}

void TXmlObjectNode::LoadFloat(std::string_view name, double& value) const
{
    if (node_)
        value = xml_->ReadFloat(node_, name, value);
}

void TXmlObjectNode::LoadInt(std::string_view name, int& value) const
{
    if (node_)
        value = xml_->ReadInt(node_, name, value);
}

void TXmlObjectNode::LoadBool(std::string_view name, bool& value) const
{
    if (node_)
        value = xml_->ReadBool(node_, name, value);
}

void TXmlObjectNode::SaveText(std::string_view name, std::string_view value) const
{
    // The find flag reuses an existing child of this name instead of appending a second one.
    xml_->WriteText(node_, name, true, value);
}

void TXmlObjectNode::SaveFloat(std::string_view name, std::string_view format, double value) const
{
    xml_->WriteFloat(node_, name, true, format, value);
}

void TXmlObjectNode::SaveInt(std::string_view name, int value) const { xml_->WriteInt(node_, name, true, value); }

void TXmlObjectNode::SaveBool(std::string_view name, bool value) const { xml_->WriteBool(node_, name, true, value); }

} // namespace pelkaron
