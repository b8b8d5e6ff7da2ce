#pragma once
// What the properties window does with the project properties, apart from
// showing them: the modified flag, Cancel back to the values the window
// opened with, "Keep as default", and the size text of the "General" page.

#include "persist/ProjectProperties.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelkaron {

class TSettingsStore;

/// Edits one TProjectProperties (owned by the caller) the way the properties
/// window does.
class ProjectPropertiesEditor {
public:
    explicit ProjectPropertiesEditor(TProjectProperties& properties) : props_(properties) {}

    /// The window opens: the modified flag and "Keep as default" are cleared
    /// and the six values are copied for Cancel.
    void Activate();

    const TProjectProperties& Values() const { return props_; }

    /// Changes of name, number, comments and date set the modified flag;
    /// author and company do not. Setting the value a field already has is no change.
    void SetProjectName(const std::string& value);
    void SetProjectNumber(const std::string& value);
    void SetComments(const std::vector<std::string>& lines);
    void SetProjectDate(const CalendarDate& value);
    void SetAuthor(const std::string& value);
    void SetCompany(const std::string& value);

    bool Modified() const { return modified_; }
    bool KeepAsDefault() const { return keepAsDefault_; }
    void SetKeepAsDefault(bool keep) { keepAsDefault_ = keep; }

    /// "Accept": the edited values stay; with "Keep as default" checked, name,
    /// number, author and company become the defaults in store.
    void Accept(TSettingsStore& store);
    /// "Cancel": the values copied at activation come back, and with them the
    /// modified flag is cleared.
    void Cancel();

    /// A file size as "%0.2f KB (%d bytes)": 2048 gives "2.00 KB (2048 bytes)".
    static std::string FileSizeText(std::uintmax_t bytes);

private:
    TProjectProperties& props_;
    TProjectProperties atActivation_;
    bool modified_ = false;
    bool keepAsDefault_ = false;
};

} // namespace pelkaron
