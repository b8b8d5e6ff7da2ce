#pragma once
// A property table (caption, value, units per row) as a small XML text, the
// form the tool windows put on the clipboard with "Copy to XML":
//
//   <?xml version="1.0"?>
//   <!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "...">
//   <_686_1720_3r_8f_9c>
//     <Barometer Units="kPa">101.325</Barometer>
//   </_686_1720_3r_8f_9c>
//
// The first row's value names the outer element, every further row is one
// element named after its caption. Names get "_" for spaces and for every
// character a name may not hold, and a leading "_" when they would start with
// a character a name may not start with (a digit, for example); texts and
// attribute values are escaped, so the result is always well-formed.

#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// One row of a property table.
struct TTableRow {
    std::string caption;
    std::string value;
    std::string units;
};

/// s made into an XML element name ("Air Volume" -> "Air_Volume", "686 x" ->
/// "_686_x", "" -> "_").
std::string XmlElementName(std::string_view s);

/// s escaped for XML text and attribute values: &, <, >, " and ' as entities;
/// control characters other than tab, line feed and carriage return dropped.
std::string XmlEscapeText(std::string_view s);

/// The XML text of rows (the table's data rows, without its header), one line
/// per element, each ended with CR LF.
std::string PropertyTableXml(const std::vector<TTableRow>& rows);

} // namespace pelkaron
