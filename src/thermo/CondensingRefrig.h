#pragma once
// The condensing refrigerant: the tube-side fluid of a condenser coil.

#include "thermo/RefrigFluid.h"

namespace pelkaron {

/// A refrigerant condensing in the tubes. In XML it keeps all its values
/// inside its own element "condrefrig" under the parent.
class TCondensingRefrig : public TRefrigFluid {
public:
    using TRefrigFluid::TRefrigFluid;

    double CondRate = 0; // condensate loading per unit tube length, kg/(s·m)

    /// "Condensing " + the refrigerant name.
    std::string Name() const override;

    /// Appends CondRate after the refrigerant fluid's values.
    void WriteStream(TStreamWriter& writer) const override;
    /// Reads everything from "condrefrig" under parent; nothing changes when
    /// that element is missing.
    void LoadFromXML(TXMLFile& xml, pugi::xml_node parent) override;
    void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const override;

protected:
    void ReadValues(TStreamReader& reader, bool apply) override;
};

} // namespace pelkaron
