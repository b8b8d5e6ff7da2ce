/*
 * Tracks edits to a caller-owned TProjectProperties for the properties window. Activate snapshots
 * the values and clears both flags, and the setters compare before assigning to raise the modified
 * flag. Cancel restores the snapshot, and Accept saves the defaults only when asked. Activate has
 * to run before Cancel, or Cancel restores a default-built copy.
 */
#include "persist/ProjectPropertiesEditor.h"

#include "base/Format.h"

namespace pelkaron {

void ProjectPropertiesEditor::Activate()
{
    modified_ = false;
    keepAsDefault_ = false;
    atActivation_ = props_;
}

void ProjectPropertiesEditor::SetProjectName(const std::string& value)
{
    // The flag is sticky: setting the old value back does not clear it, and only Activate or
    // Cancel does.
    modified_ = modified_ || value != props_.ProjectName;
    props_.ProjectName = value;
}

void ProjectPropertiesEditor::SetProjectNumber(const std::string& value)
{
    modified_ = modified_ || value != props_.ProjectNumber;
    props_.ProjectNumber = value;
}

void ProjectPropertiesEditor::SetComments(const std::vector<std::string>& lines)
{
    modified_ = modified_ || lines != props_.Comments;
    props_.Comments = lines;
}

void ProjectPropertiesEditor::SetProjectDate(const CalendarDate& value)
{
    modified_ = modified_ || !(value == props_.ProjectDate);
    props_.ProjectDate = value;
}

void ProjectPropertiesEditor::SetAuthor(const std::string& value) { props_.Author = value; }

void ProjectPropertiesEditor::SetCompany(const std::string& value) { props_.Company = value; }

void ProjectPropertiesEditor::Accept(TSettingsStore& store)
{
    if (keepAsDefault_)
        props_.SaveDefaults(store);
}

void ProjectPropertiesEditor::Cancel()
{
    props_ = atActivation_;
    modified_ = false;
}

std::string ProjectPropertiesEditor::FileSizeText(std::uintmax_t bytes)
{
    // 1536 bytes gives "1.50 KB (1536 bytes)".
    return Format("%0.2f KB (%d bytes)", {static_cast<double>(bytes) / 1024.0, static_cast<unsigned long long>(bytes)});
}

} // namespace pelkaron
