/*
 * Defines the eleven property rows of the moist-air state window in one table and derives the
 * grid's definition lines and the state's XML copy from it. Rows follow the TAirState field order,
 * so a row's position equals its letter's index in TAirCombin::kCodes.
 */
#include "thermo/AirStateTable.h"

#include "base/Format.h"

namespace pelkaron {

// The specific-heat row has equal bounds, 0 and 0; the humidity ratio and relative humidity rows
// open in unit choice 1, the others in 0.
const std::array<TAirStateRow, 11> kAirStateRows = {{
    {"Pressure", "%0.3f", "kPa", 60.0, 130.0, utPressureBar, 0, 'p', "pa", TAirState::fPa},
    {"Dry Bulb", "%0.1f", "°C", -60.0, 150.0, utTemperature, 0, 't', "db", TAirState::fDb},
    {"Wet Bulb", "%0.1f", "°C", -60.0, 150.0, utTemperature, 0, 'b', "wb", TAirState::fWb},
    {"Enthalpy", "%0.1f", "kJ/kg", -60.35, 3867.599, utEnthalpy, 0, 'h', "ha", TAirState::fHa},
    {"Abs Humidity", "%0.1f", "g/kg", 1e-7, 1.42031, utHumidity, 1, 'w', "wa", TAirState::fWa},
    {"Rel Humidity", "%0.1f", "%", 0.0, 1.0, utProportion, 1, 'f', "rh", TAirState::fRh},
    {"Dew Point", "%0.1f", "°C", -60.0, 150.0, utTemperature, 0, 'd', "td", TAirState::fTd},
    {"Vap Pressure", "%0.1f", "kPa", 0.00108, 70.182, utPressure, 0, 'v', "pv", TAirState::fPv},
    {"Sat Pressure", "%0.1f", "kPa", 0.00108, 70.182, utPressure, 0, 's', "ps", TAirState::fPs},
    {"Density", "%0.1f", "kg/m³", 0.5, 2.0, utDensity, 0, 'r', "ro", TAirState::fRo},
    {"Specific Heat", "%0.1f", "kJ/kg·K", 0.0, 0.0, utSpecificHeat, 0, 'c', "cp", TAirState::fCp},
}};

std::vector<std::string> AirStateFieldLines()
{
    // These two lines define the header and the name row, so table row k becomes grid row k + 2.
    std::vector<std::string> lines{"Property; Value; Units", "Name; %S"};
    for (const TAirStateRow& row : kAirStateRows)
        lines.push_back(Format("%s; %s; %s;; %s; %s",
                               {row.caption, row.format, row.units, FloatToStr(row.lo), FloatToStr(row.hi)}));
    return lines;
}

std::string AirStateXml(std::string_view name, const std::vector<TTableRow>& rows)
{
    const std::string_view eol = "\r\n";
    std::string xml;
    xml.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>").append(eol);
    xml.append("<?xml-stylesheet type=\"text/xsl\" href=\"airstate.xsl\"?>").append(eol);
    xml.append("<airstate>").append(eol);
    xml.append("  <properties name=\"").append(XmlEscapeText(name)).append("\">").append(eol);
    // Extra rows are dropped and fewer rows give fewer items; each item's code comes from the
    // table row at the same position, so rows must arrive in table order.
    for (size_t i = 0; i < rows.size() && i < kAirStateRows.size(); ++i) {
        const TTableRow& row = rows[i];
        xml.append("    <item code=\"")
            .append(kAirStateRows[i].xmlCode)
            .append("\" caption=\"")
            .append(XmlEscapeText(row.caption))
            .append("\" units=\"")
            .append(XmlEscapeText(row.units))
            .append("\">")
            .append(XmlEscapeText(row.value))
            .append("</item>")
            .append(eol);
    }
    xml.append("  </properties>").append(eol);
    xml.append("</airstate>").append(eol);
    return xml;
}

} // namespace pelkaron
