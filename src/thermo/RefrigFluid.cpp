/*
 * Presents the library's current refrigerant as a tube fluid. Selecting a refrigerant and setting
 * the temperature or pressure all go through the library. UpdateProperties then refreshes the
 * liquid and vapour properties at a range-limited temperature. Because the library selection is
 * shared, a change made elsewhere alters the next update. Stream and XML persistence add the
 * refrigerant number or name after the base data.
 */
#include "thermo/RefrigFluid.h"

#include "persist/ComponentStream.h"
#include "persist/XmlObjectNode.h"
#include "thermo/RefrigLib.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

TRefrigFluid::TRefrigFluid(TRefrigLib& lib, std::string caption, double temperature, const std::string& refName)
    : lib_(&lib)
{
    Caption = std::move(caption);
    m = 0;
    t = tfi = tfo = temperature;
    // The refrigerant is selected first because UpdateProperties reads whatever the library
    // currently holds.
    lib_->SetRefrigerant(refName);
    UpdateProperties();
    Flux = 10;
}

std::string TRefrigFluid::RefName() const { return lib_->Refrigerant(); }

void TRefrigFluid::SetRefName(const std::string& name)
{
    lib_->SetRefrigerant(name);
    Caption = lib_->Refrigerant();
}

int TRefrigFluid::RefIndex() const { return lib_->RefIndex(); }

void TRefrigFluid::SetRefIndex(int index)
{
    lib_->SetRefIndex(index);
    Caption = lib_->Refrigerant();
}

void TRefrigFluid::SetT(double x)
{
    t = tfi = tfo = x;
    UpdateProperties();
}

void TRefrigFluid::SetP(double pressure) { SetT(lib_->DewTemperature(pressure)); }

double TRefrigFluid::GetP() const
{
    // Outside the open span from the minimum to the critical temperature, the pressure is taken at
    // 20 °C instead of at t.
    if (lib_->MinTemperature() < t && t < lib_->CriticalTemperature())
        return lib_->SatPressure(t);
    return lib_->SatPressure(20);
}

void TRefrigFluid::UpdateProperties()
{
    TRefrigLib& lib = *lib_;
    // Limits t to the library's range: with t = 150 and a maximum of 100, T is 100 and TempClamped
    // becomes 1; nothing here resets it to 0.
    const double T = std::max(std::min(t, lib.MaxTemperature()), lib.MinTemperature());
    if (std::fabs(T - t) > 0.1)
        TempClamped = 1;
    Cp = lib.LiquidCp(T) * 0.001;
    ro = 1.0 / lib.LiquidVolume(T);
    Ko = lib.LiquidConductivity(T) * 0.001;
    mu = lib.LiquidViscosity(T);
    mug = lib.VaporViscosity(T);
    vv = lib.VaporVolume(T);
    hfg = (lib.VaporEnthalpy(T) - lib.LiquidEnthalpy(T)) * 0.001;
    Pr = Cp * mu / Ko;
    if (!(Flux > 0)) // also a NaN read from a file
        Flux = 10;
    else if (Flux > 1e6)
        Flux = 100;
}

void TRefrigFluid::ReadValues(TStreamReader& r, bool apply)
{
    TPhaseChangeFluid::ReadValues(r, apply);
    // The number is read even when apply is false, so the reader stays aligned with the fields
    // that follow.
    const int32_t number = r.ReadInteger();
    if (apply)
        lib_->SetRefNumber(number);
}

void TRefrigFluid::WriteStream(TStreamWriter& w) const
{
    TPhaseChangeFluid::WriteStream(w);
    w.WriteInteger(lib_->RefNumber());
}

void TRefrigFluid::LoadFromXML(TXMLFile& xml, pugi::xml_node parent)
{
    TPhaseChangeFluid::LoadFromXML(xml, parent);
    const TXmlObjectNode node = TXmlObjectNode::Under(xml, parent);
    if (!node)
        return;
    // Starting from the current name means a missing RNum reselects the refrigerant already in
    // use.
    std::string name = lib_->Refrigerant();
    node.LoadText("RNum", name);
    lib_->SetRefrigerant(name);
}

void TRefrigFluid::SaveToXML(TXMLFile& xml, pugi::xml_node parent) const
{
    TPhaseChangeFluid::SaveToXML(xml, parent);
    const TXmlObjectNode node = TXmlObjectNode::Under(xml, parent);
    if (!node)
        return;
    node.SaveText("RNum", lib_->Refrigerant());
}

} // namespace pelkaron
