/*
 * Implements the shared exchanger behaviour: the counter-flow effectiveness formula, the stream
 * form (Qt then Qs as two floats), the XML form (five named values) and do-nothing defaults that
 * the coil classes override. ReadStream reads both duties through ReadDuties before assigning
 * either one, so a throw on the second value leaves Qt as it was.
 */
#include "equipment/CustomHeatExchanger.h"

#include <cmath>
#include <string>

#include "base/Format.h"
#include "persist/ComponentStream.h"
#include "persist/XmlObjectNode.h"

namespace pelkaron {

// Worked case for the general branch: with Cr 0.5 and NTU 2, d = exp(−1) = 0.3679, so ε = 0.6321 /
// 0.8161 = 0.775.
double CounterFlowEffectiveness(double Cr, double Ntu)
{
    double eps;
    if (Cr == 0.0) {
        eps = 1.0 - std::exp(-Ntu);
    } else if (Cr == 1.0) {
        eps = Ntu / (Ntu + 1.0);
    } else {
        const double d = std::exp(-(1.0 - Cr) * Ntu);
        // When Cr·d comes within 1e-9 of 1 (Cr near 1), the denominator would vanish, so the Cr =
        // 1 form is used instead.
        eps = std::fabs(Cr * d - 1.0) < 1e-9 ? Ntu / (Ntu + 1.0) : (1.0 - d) / (1.0 - Cr * d);
    }
    // An overflow on the way (a large NTU with Cr above 1) gives the limit form.
    if (!std::isfinite(eps))
        eps = Ntu / (Ntu + 0.5);
    return eps;
}

TCustomHeatExchanger::TCustomHeatExchanger(std::string model) : Model(std::move(model)) {}

TCustomHeatExchanger::~TCustomHeatExchanger() = default;

// For example, Qt 12.345 and Qs 8 give "Qt=12.3kW  Qs=8.0kW".
std::string TCustomHeatExchanger::Summary() const { return Format("Qt=%0.1fkW  Qs=%0.1fkW", {Qt, Qs}); }

std::string TCustomHeatExchanger::GetModel() const { return Model; }

void TCustomHeatExchanger::SetModel(std::string_view text) { Model = std::string(text); }

double TCustomHeatExchanger::FluidPressureDrop() { return 0.0; }

int TCustomHeatExchanger::PipeConnection() { return -1; }

void TCustomHeatExchanger::RefreshWall() {}

void TCustomHeatExchanger::ResetSerpentine() {}

void TCustomHeatExchanger::SetCalibration(double Q, double hoF, double hiF)
{
    QFactor = Q;
    hoFactor = hoF;
    hiFactor = hiF;
}

double TCustomHeatExchanger::ReadNumber(TStreamReader& in, const char* what)
{
    // The position is taken before the read, so the error reports the offset where the bad value
    // starts.
    const std::size_t at = in.Position();
    const double x = in.ReadFloat();
    // Rejects NaN and both infinities.
    if (!std::isfinite(x))
        throw EStreamError(std::string(what) + " is not a number", at, -1);
    return x;
}

void TCustomHeatExchanger::ReadDuties(TStreamReader& in, double& qt, double& qs)
{
    qt = ReadNumber(in, "the total duty");
    qs = ReadNumber(in, "the sensible duty");
}

void TCustomHeatExchanger::WriteStream(TStreamWriter& out) const
{
    out.WriteFloat(Qt);
    out.WriteFloat(Qs);
}

void TCustomHeatExchanger::ReadStream(TStreamReader& in)
{
    double qt, qs;
    ReadDuties(in, qt, qs);
    Qt = qt;
    Qs = qs;
}

void TCustomHeatExchanger::SaveToXML(TXMLFile& xml, pugi::xml_node parent) const
{
    const TXmlObjectNode node = TXmlObjectNode::Under(xml, parent);
    if (!node)
        return;
    // Unlike the stream form, the XML also keeps e, Ntu and Cr, each to three decimals; without a
    // node, nothing is written.
    node.SaveFloat("Qt", "%0.3f", Qt);
    node.SaveFloat("Qs", "%0.3f", Qs);
    node.SaveFloat("e", "%0.3f", e);
    node.SaveFloat("Ntu", "%0.3f", Ntu);
    node.SaveFloat("Cr", "%0.3f", Cr);
}

void TCustomHeatExchanger::LoadFromXML(TXMLFile& xml, pugi::xml_node parent)
{
    const TXmlObjectNode node = TXmlObjectNode::Under(xml, parent);
    if (!node)
        return;
    // Each field is zeroed before its read, so a name the node lacks loads as 0 rather than
    // keeping the previous value.
    for (auto [name, value] : {std::pair{"Qt", &Qt}, {"Qs", &Qs}, {"e", &e}, {"Ntu", &Ntu}, {"Cr", &Cr}}) {
        *value = 0.0;
        node.LoadFloat(name, *value);
    }
}

} // namespace pelkaron
