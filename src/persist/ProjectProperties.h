#pragma once
// The project properties a coil data file carries: project name and number,
// free comment lines, author, company and project date. Stored as the
// "fileprops" element of the XML data file, as stream values in older binary
// data files, and written as text lines into the chart export.

#include "persist/CalendarDate.h"
#include "persist/ComponentStream.h"
#include "persist/XmlFile.h"

#include <string>
#include <vector>

namespace pelkaron {

class TSettingsStore;
class TStandardFolders;

/// The six values of a file's project properties.
class TProjectProperties {
public:
    /// Section of the per-user settings store that holds the defaults.
    static constexpr const char* kDefaultsSection = "File Properties";

    std::string ProjectName;
    std::string ProjectNumber;
    std::vector<std::string> Comments; ///< one entry per line
    std::string Author;
    std::string Company;
    CalendarDate ProjectDate = CalendarDate::Today();

    /// The values of a new file: name, number, author and company from the
    /// settings section "File Properties" (author and company default to the
    /// system's registered owner and organization), no comments, today's date.
    void LoadDefaults(const TSettingsStore& store, const std::string& registeredOwner,
                      const std::string& registeredOrganization, const CalendarDate& today);
    /// LoadDefaults from the per-user store of folders, with its registered
    /// owner and organization.
    void LoadDefaults(const TStandardFolders& folders, const CalendarDate& today);
    /// Makes name, number, author and company the defaults for new files.
    void SaveDefaults(TSettingsStore& store) const;

    /// The comments as one text, each line followed by a line break (CR LF).
    std::string CommentText() const;
    /// Sets the comments from a text with CR LF, LF or CR line breaks; a break
    /// at the very end does not start another line.
    void SetCommentText(std::string_view text);

    /// Writes the "fileprops" element under parent (found or created); the
    /// comment line breaks are stored as "%13%10". Nothing when parent is none.
    void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const;
    /// Reads the "fileprops" element under parent; missing values keep their
    /// current value, a date that is not "dd mm yyyy" gives today.
    void LoadFromXML(TXMLFile& xml, pugi::xml_node parent, const CalendarDate& today);

    /// Stream form: name, number, comment text, author, company (strings),
    /// then the date as a float of days since 1899-12-30.
    void SaveToStream(TStreamWriter& out) const;
    /// Reads the stream form (the date from any float tag; a day count outside
    /// the calendar gives today). Throws EStreamError and changes nothing when
    /// the stream is malformed.
    void LoadFromStream(TStreamReader& in, const CalendarDate& today);

    /// Replaces every control character (below " ", or DEL) of name, number,
    /// author, company and of each comment line by a space: an XML data file
    /// can neither hold them (XML 1.0) nor give a carriage return back. The
    /// captions of the texts that held any ("project name", "comments"...).
    std::vector<std::string> ReplaceControlChars();

    /// Text form of the chart export, one entry per line: name and number in
    /// single quotes, the number of comment lines, each line in single quotes,
    /// then author, company and the date "dd mm yyyy" in single quotes.
    std::vector<std::string> TextLines() const;

    bool operator==(const TProjectProperties&) const = default;
};

} // namespace pelkaron
