#pragma once
// The coil's XML form, the way its data file holds it: two coils with the same
// form are the same coil to every reader of the file. Header only, so that the
// widget tests use it too.

#include "equipment/CondCoil.h"
#include "persist/XmlFile.h"

#include <sstream>
#include <string>

namespace pelkaron::test {

inline std::string XmlForm(const TCondCoil& coil)
{
    TXMLFile xml;
    const pugi::xml_node root = xml.NewDocument("form", "", "");
    coil.SaveToXML(xml, root);
    std::ostringstream out;
    xml.Document().save(out);
    return out.str();
}

} // namespace pelkaron::test
