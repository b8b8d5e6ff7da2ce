/*
 * Holds and persists the state every fluid shares. SetT moves the mean temperature while keeping
 * the inlet. The stream form is read in two passes so that a bad stream changes nothing, and XML
 * loading uses the current values as defaults.
 */
#include "thermo/Fluid.h"

#include "persist/ComponentStream.h"
#include "persist/XmlObjectNode.h"

namespace pelkaron {

double TFluid::GetT() const { return t; }

void TFluid::SetT(double x)
{
    t = x;
    // Keeps t the mean of tfi and tfo: with tfi = 20 and x = 25, tfo becomes 30.
    tfo = 2 * x - tfi;
    UpdateProperties();
}

std::string TFluid::Description() const { return Name(); }

std::string TFluid::Notes() const { return {}; }

void TFluid::SetP(double pressure) { P = pressure; }

double TFluid::GetP() const { return P; }

void TFluid::ReadStream(TStreamReader& reader)
{
    // The first pass, through a copy of the reader, reads every part without assigning, derived
    // classes' parts included since ReadValues is virtual; only when it completes does the second
    // pass assign from the original reader.
    TStreamReader probe = reader;
    ReadValues(probe, false);
    ReadValues(reader, true);
}

void TFluid::ReadValues(TStreamReader& r, bool apply)
{
    // Every value is read before the apply check, so both passes advance the reader equally, and
    // derived classes' reads that follow start at the right place.
    const double vt = r.ReadFloat();
    const double vtfi = r.ReadFloat();
    const double vtfo = r.ReadFloat();
    std::string caption = r.ReadString();
    double v[10];
    for (double& x : v)
        x = r.ReadFloat();
    if (!apply)
        return;
    t = vt;
    tfi = vtfi;
    tfo = vtfo;
    Caption = std::move(caption);
    m = v[0];
    Cp = v[1];
    ro = v[2];
    Ko = v[3];
    mu = v[4];
    Pr = v[5];
    UserCp = v[6];
    UserRo = v[7];
    UserKo = v[8];
    UserMu = v[9];
}

void TFluid::WriteStream(TStreamWriter& w) const
{
    w.WriteFloat(t);
    w.WriteFloat(tfi);
    w.WriteFloat(tfo);
    w.WriteString(Caption);
    // This order must match v[0..9] in ReadValues: m, Cp, ro, Ko, mu, Pr, then UserCp, UserRo,
    // UserKo, UserMu.
    for (double x : {m, Cp, ro, Ko, mu, Pr, UserCp, UserRo, UserKo, UserMu})
        w.WriteFloat(x);
}

void TFluid::LoadFromXML(TXMLFile& xml, pugi::xml_node parent)
{
    const TXmlObjectNode node = TXmlObjectNode::Under(xml, parent);
    if (!node)
        return;
    node.LoadText("Caption", Caption);
    node.LoadFloat("t", t);
    node.LoadFloat("tfi", tfi);
    node.LoadFloat("tfo", tfo);
    node.LoadFloat("m", m);
    node.LoadFloat("Cp", Cp);
    node.LoadFloat("ro", ro);
    node.LoadFloat("Ko", Ko);
    node.LoadFloat("mu", mu);
    node.LoadFloat("Pr", Pr);
    // Reset first so that a file without this element loads as false rather than keeping the
    // current value.
    UserProps = false;
    node.LoadBool("UserProps", UserProps);
    node.LoadFloat("UserRo", UserRo);
    node.LoadFloat("UserCp", UserCp);
    node.LoadFloat("UserMu", UserMu);
    node.LoadFloat("UserKo", UserKo);
}

void TFluid::SaveToXML(TXMLFile& xml, pugi::xml_node parent) const
{
    const TXmlObjectNode node = TXmlObjectNode::Under(xml, parent);
    if (!node)
        return;
    node.SaveText("Caption", Caption);
    node.SaveFloat("t", "%0.3f", t);
    node.SaveFloat("tfi", "%0.3f", tfi);
    node.SaveFloat("tfo", "%0.3f", tfo);
    node.SaveFloat("m", "%0.3f", m);
    node.SaveFloat("Cp", "%0.4f", Cp);
    node.SaveFloat("ro", "%0.4f", ro);
    node.SaveFloat("Ko", "%0.6g", Ko);
    node.SaveFloat("mu", "%0.6g", mu);
    node.SaveFloat("Pr", "%0.5f", Pr);
    node.SaveBool("UserProps", UserProps);
    node.SaveFloat("UserRo", "%0.6g", UserRo);
    node.SaveFloat("UserCp", "%0.6g", UserCp);
    node.SaveFloat("UserMu", "%0.6g", UserMu);
    node.SaveFloat("UserKo", "%0.6g", UserKo);
}

} // namespace pelkaron
