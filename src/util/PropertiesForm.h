#pragma once
// TPropertiesForm: the "Properties" window of a data file's project
// properties. Pages "Project" (name, number, comments, date), "User"
// (organization, author) and "General" (facts about the file; hidden when
// there is no file), the check box "Keep as default" and the buttons "Accept"
// and "Cancel". What the buttons do to the values is the core's
// (persist/ProjectPropertiesEditor.h).

#include "persist/ProjectPropertiesEditor.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace pelkaron {

class TAppContext;

class TPropertiesForm : public QDialog {
    Q_OBJECT
public:
    explicit TPropertiesForm(TAppContext& context, QWidget* parent = nullptr);
    ~TPropertiesForm() override;

    /// The values of a new file: the stored defaults and today's date.
    TProjectProperties Defaults() const;
    /// Edits props, which belong to the file at path ("" or a missing file:
    /// no "General" page), modally. Accept keeps the edits (QDialog::Accepted),
    /// Cancel brings back the values props had.
    int Edit(TProjectProperties& props, const std::string& path);
    /// Fills the window for props and path without showing it (Edit does this first).
    void Prepare(TProjectProperties& props, const std::string& path);
    /// True when the last Edit changed name, number, comments or date.
    bool Modified() const { return editor_ && editor_->Modified(); }

    QTabWidget* Pages;
    QLineEdit* edProjectName;
    QLineEdit* edProjectNumber;
    QPlainTextEdit* edDescription;
    QDateEdit* edDate;
    QLineEdit* edCompany;
    QLineEdit* edAuthor;
    QLabel *IconLabel, *FileNameLabel, *AppTypeLabel, *LocationLabel, *FileCreationLabel, *LastWriteLabel,
        *FileSizeLabel;
    QCheckBox *ReadOnlyBox, *HiddenBox, *ArchiveBox, *SystemBox;
    QCheckBox* KeepCheckBox;
    QWidget* GeneralPage;

public slots:
    void accept() override;
    void reject() override;

private:
    void FillControls();
    bool FillGeneral(const std::string& path);
    void SavePlacement();

    TAppContext& context_;
    std::optional<ProjectPropertiesEditor> editor_;
    bool filling_ = false;
};

} // namespace pelkaron
