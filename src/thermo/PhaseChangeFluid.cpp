/*
 * Adds the phase-change values to the fluid's persistence. In the stream, Flux, hfg and vv follow
 * the base values. In XML all four, mug included, sit beside the base's elements under the same
 * parent.
 */
#include "thermo/PhaseChangeFluid.h"

#include "persist/ComponentStream.h"
#include "persist/XmlObjectNode.h"

namespace pelkaron {

void TPhaseChangeFluid::ReadValues(TStreamReader& r, bool apply)
{
    TFluid::ReadValues(r, apply);
    const double vFlux = r.ReadFloat();
    const double vhfg = r.ReadFloat();
    const double vvv = r.ReadFloat();
    // The three values are read before this check, so the probe pass consumes them too and any
    // derived class reads from the right place.
    if (!apply)
        return;
    Flux = vFlux;
    hfg = vhfg;
    vv = vvv;
}

void TPhaseChangeFluid::WriteStream(TStreamWriter& w) const
{
    TFluid::WriteStream(w);
    w.WriteFloat(Flux);
    w.WriteFloat(hfg);
    w.WriteFloat(vv);
}

void TPhaseChangeFluid::LoadFromXML(TXMLFile& xml, pugi::xml_node parent)
{
    TFluid::LoadFromXML(xml, parent);
    const TXmlObjectNode node = TXmlObjectNode::Under(xml, parent);
    if (!node)
        return;
    node.LoadFloat("Flux", Flux);
    node.LoadFloat("hfg", hfg);
    node.LoadFloat("vv", vv);
    node.LoadFloat("mug", mug);
}

void TPhaseChangeFluid::SaveToXML(TXMLFile& xml, pugi::xml_node parent) const
{
    TFluid::SaveToXML(xml, parent);
    const TXmlObjectNode node = TXmlObjectNode::Under(xml, parent);
    if (!node)
        return;
    node.SaveFloat("Flux", "%0.3f", Flux);
    node.SaveFloat("hfg", "%0.3f", hfg);
    node.SaveFloat("vv", "%0.3f", vv);
    node.SaveFloat("mug", "%0.8f", mug);
}

} // namespace pelkaron
