/*
 * Reads and writes a refrigerant state's cycle conditions as the XML element "refstate" under a
 * parent, with its fluid nested first. Temperatures pass through the derived class's getters and
 * setters.
 */
#include "thermo/RefrigState.h"

#include "persist/XmlObjectNode.h"
#include "thermo/RefrigFluid.h"

#include <stdexcept>

namespace pelkaron {

namespace {
constexpr const char* kElement = "refstate";
}

TRefrigFluid& TRefrigState::RequireFluid() const
{
    // Load and save both need the fluid, so a state used before Fluid is set fails here rather
    // than dereferencing null.
    if (!Fluid)
        throw std::logic_error("refrigerant state used without its fluid");
    return *Fluid;
}

void TRefrigState::LoadFromXML(TXMLFile& xml, pugi::xml_node parent)
{
    const TXmlObjectNode node = TXmlObjectNode::ForLoad(xml, parent, kElement);
    if (!node)
        return;
    // The fluid is loaded before SetTc, so the update SetTc makes to the fluid is applied to the
    // loaded fluid instead of being overwritten by it.
    RequireFluid().LoadFromXML(xml, node.Node());
    // te and tc default to the current values and go through the setters, because the derived
    // state decides where they are kept.
    double te = GetTe();
    node.LoadFloat("te", te);
    SetTe(te);
    double tc = GetTc();
    node.LoadFloat("tc", tc);
    SetTc(tc);
    node.LoadFloat("Vr", Vr);
    node.LoadFloat("FPhase", FPhase);
    node.LoadFloat("RefRatio", RefRatio);
    node.LoadFloat("sh", sh);
    node.LoadFloat("sc", sc);
    node.LoadFloat("Ie", Ie);
}

void TRefrigState::SaveToXML(TXMLFile& xml, pugi::xml_node parent) const
{
    const TXmlObjectNode node = TXmlObjectNode::ForSave(xml, parent, kElement);
    if (!node)
        return;
    RequireFluid().SaveToXML(xml, node.Node());
    node.SaveFloat("te", "%0.3f", GetTe());
    node.SaveFloat("tc", "%0.3f", GetTc());
    node.SaveFloat("Vr", "%0.3f", Vr);
    node.SaveFloat("FPhase", "%0.3f", FPhase);
    node.SaveFloat("RefRatio", "%0.3f", RefRatio);
    node.SaveFloat("sh", "%0.3f", sh);
    node.SaveFloat("sc", "%0.3f", sc);
    node.SaveFloat("Ie", "%0.3f", Ie);
}

} // namespace pelkaron
