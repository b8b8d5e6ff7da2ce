/*
 * Extends the refrigerant fluid with its condensate loading, CondRate, in both persistence forms.
 * In the component stream it follows the base values; in XML every value, the base's included,
 * sits inside one child element of the parent.
 */
#include "thermo/CondensingRefrig.h"

#include "base/Format.h"
#include "persist/ComponentStream.h"
#include "persist/XmlObjectNode.h"
#include "thermo/RefrigLib.h"

namespace pelkaron {

namespace {
constexpr const char* kElement = "condrefrig";
}

std::string TCondensingRefrig::Name() const { return Format("Condensing %s", {Lib().Refrigerant()}); }

void TCondensingRefrig::ReadValues(TStreamReader& r, bool apply)
{
    TRefrigFluid::ReadValues(r, apply);
    // Read on both passes, so the probe pass consumes the same bytes as the applying pass; only
    // the applying pass assigns it.
    const double rate = r.ReadFloat();
    if (apply)
        CondRate = rate;
}

void TCondensingRefrig::WriteStream(TStreamWriter& w) const
{
    TRefrigFluid::WriteStream(w);
    w.WriteFloat(CondRate);
}

void TCondensingRefrig::LoadFromXML(TXMLFile& xml, pugi::xml_node parent)
{
    const TXmlObjectNode node = TXmlObjectNode::ForLoad(xml, parent, kElement);
    if (!node)
        return;
    TRefrigFluid::LoadFromXML(xml, node.Node());
    node.LoadFloat("CondRate", CondRate);
}

void TCondensingRefrig::SaveToXML(TXMLFile& xml, pugi::xml_node parent) const
{
    const TXmlObjectNode node = TXmlObjectNode::ForSave(xml, parent, kElement);
    if (!node)
        return;
    TRefrigFluid::SaveToXML(xml, node.Node());
    node.SaveFloat("CondRate", "%0.8f", CondRate);
}

} // namespace pelkaron
