/*
 * Implements the project properties dialog: three tab pages of controls backed by an editor object
 * held in editor_. Prepare builds that editor on the caller's properties, fills the controls, and
 * shows the General page only for an existing file. Each user edit is passed to the editor as it
 * happens, while filling_ stops the signals raised when controls are set from the editor's values.
 * accept hands the result to the editor with the user's settings store and reports a write failure
 * as a message; reject calls the editor's Cancel and refills the controls; both save the window
 * placement.
 */
#include "util/PropertiesForm.h"

#include "base/FileUtil.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelkaron {

namespace {

// The dialog's object name and the key its placement is stored under.
const char* const kFormName = "PropertiesForm";

// Field-by-field conversion between the project's date type and QDate; an impossible date gives an
// invalid QDate.
QDate ToQDate(const CalendarDate& d) { return QDate(d.year, d.month, d.day); }

CalendarDate FromQDate(const QDate& d) { return CalendarDate{d.year(), d.month(), d.day()}; }

/// Dates and times in one form whatever the language of the desktop.
QString TimeText(const QDateTime& t)
{
    // A fixed pattern independent of the locale; an invalid time, such as a creation time the file
    // system does not give, shows "unknown".
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("unknown");
}

} // namespace

TPropertiesForm::TPropertiesForm(TAppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Properties"));
    setProperty("helpPage", QStringLiteral("files.html#properties"));

    Pages = new QTabWidget(this);

    // Project
    auto* project = new QWidget(this);
    edProjectName = new QLineEdit(project);
    edProjectNumber = new QLineEdit(project);
    edDescription = new QPlainTextEdit(project);
    edDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on instead of typing a tab character into the comments.
    edDescription->setTabChangesFocus(true);
    edDate = new QDateEdit(project);
    edDate->setCalendarPopup(true);
    // The C locale keeps the day and month names of the display format in English whatever the
    // desktop language.
    edDate->setLocale(QLocale::c());
    edDate->setDisplayFormat(QStringLiteral("dddd, d MMMM yyyy"));
    auto* projectLayout = new QFormLayout(project);
    projectLayout->addRow(QStringLiteral("Project &Name:"), edProjectName);
    projectLayout->addRow(QStringLiteral("Project N&umber:"), edProjectNumber);
    projectLayout->addRow(QStringLiteral("&Comments:"), edDescription);
    projectLayout->addRow(QStringLiteral("Project &Date:"), edDate);
    Pages->addTab(project, QStringLiteral("Project"));

    // User
    auto* user = new QWidget(this);
    edCompany = new QLineEdit(user);
    edAuthor = new QLineEdit(user);
    auto* userLayout = new QFormLayout(user);
    userLayout->addRow(QStringLiteral("Registered &Organization:"), edCompany);
    userLayout->addRow(QStringLiteral("Registered &User:"), edAuthor);
    Pages->addTab(user, QStringLiteral("User"));

    // General
    GeneralPage = new QWidget(this);
    IconLabel = new QLabel(GeneralPage);
    FileNameLabel = new QLabel(GeneralPage);
    AppTypeLabel = new QLabel(GeneralPage);
    LocationLabel = new QLabel(GeneralPage);
    FileCreationLabel = new QLabel(GeneralPage);
    LastWriteLabel = new QLabel(GeneralPage);
    FileSizeLabel = new QLabel(GeneralPage);
    // The file name and its folder can be selected with the mouse for copying.
    for (QLabel* l : {FileNameLabel, LocationLabel})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LocationLabel->setWordWrap(true);
    ReadOnlyBox = new QCheckBox(QStringLiteral("Read Only"), GeneralPage);
    HiddenBox = new QCheckBox(QStringLiteral("Hidden"), GeneralPage);
    ArchiveBox = new QCheckBox(QStringLiteral("Archive"), GeneralPage);
    SystemBox = new QCheckBox(QStringLiteral("System"), GeneralPage);
    auto* attributes = new QHBoxLayout;
    // The attribute boxes are display only; FillGeneral sets Read Only and Hidden from the file
    // and always clears Archive and System.
    for (QCheckBox* box : {ReadOnlyBox, HiddenBox, ArchiveBox, SystemBox}) {
        box->setEnabled(false);
        attributes->addWidget(box);
    }
    attributes->addStretch();
    auto* head = new QHBoxLayout;
    head->addWidget(IconLabel);
    auto* names = new QVBoxLayout;
    names->addWidget(FileNameLabel);
    names->addWidget(AppTypeLabel);
    head->addLayout(names, 1);
    auto* facts = new QFormLayout;
    facts->addRow(QStringLiteral("Location:"), LocationLabel);
    facts->addRow(QStringLiteral("Created:"), FileCreationLabel);
    facts->addRow(QStringLiteral("Modified:"), LastWriteLabel);
    facts->addRow(QStringLiteral("Size:"), FileSizeLabel);
    facts->addRow(QStringLiteral("Attributes:"), attributes);
    auto* generalLayout = new QVBoxLayout(GeneralPage);
    generalLayout->addLayout(head);
    generalLayout->addLayout(facts);
    generalLayout->addStretch();
    Pages->addTab(GeneralPage, QStringLiteral("General"));

    KeepCheckBox = new QCheckBox(QStringLiteral("&Keep as default"), this);
    KeepCheckBox->setToolTip(QStringLiteral("Name, number, author and company become the values of new files"));
    auto* acceptButton = new QPushButton(QStringLiteral("&Accept"), this);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    acceptButton->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(KeepCheckBox);
    bottom->addStretch();
    bottom->addWidget(acceptButton);
    bottom->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addLayout(bottom);

    connect(acceptButton, &QPushButton::clicked, this, &TPropertiesForm::accept);
    connect(cancelButton, &QPushButton::clicked, this, &TPropertiesForm::reject);
    // textEdited fires only on user typing, not on setText, so these four handlers need no
    // filling_ guard, unlike the comments and date, whose signals also fire when FillControls sets
    // them.
    connect(edProjectName, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (editor_)
            editor_->SetProjectName(ToStd(t));
    });
    connect(edProjectNumber, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (editor_)
            editor_->SetProjectNumber(ToStd(t));
    });
    connect(edCompany, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (editor_)
            editor_->SetCompany(ToStd(t));
    });
    connect(edAuthor, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (editor_)
            editor_->SetAuthor(ToStd(t));
    });
    connect(edDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (editor_ && !filling_) {
            TProjectProperties p;
            // A scratch TProjectProperties turns the plain text into the Comments form the
            // editor's SetComments takes.
            p.SetCommentText(ToStd(edDescription->toPlainText()));
            editor_->SetComments(p.Comments);
        }
    });
    connect(edDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (editor_ && !filling_)
            editor_->SetProjectDate(FromQDate(d));
    });
    // toggled also fires on setChecked, so Prepare clearing a box left checked resets the editor's
    // keep flag as well.
    connect(KeepCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        if (editor_)
            editor_->SetKeepAsDefault(on);
    });

    // A default size, then any placement saved under kFormName is restored.
    resize(420, 360);
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, false);
}

TPropertiesForm::~TPropertiesForm() = default;

TProjectProperties TPropertiesForm::Defaults() const
{
    TProjectProperties props;
    // Defaults loaded from the program's folders, dated today.
    props.LoadDefaults(context_.Folders(), CalendarDate::Today());
    return props;
}

void TPropertiesForm::Prepare(TProjectProperties& props, const std::string& path)
{
    // Order matters: the editor must exist and be activated before FillControls reads its values.
    // Any editor from an earlier call is replaced.
    editor_.emplace(props);
    editor_->Activate();
    FillControls();
    KeepCheckBox->setChecked(false);
    Pages->setCurrentIndex(0);
    // The General tab is hidden when path is empty or not a regular file.
    const bool general = FillGeneral(path);
    Pages->setTabVisible(Pages->indexOf(GeneralPage), general);
}

int TPropertiesForm::Edit(TProjectProperties& props, const std::string& path)
{
    Prepare(props, path);
    // Returns exec's result, Accepted or Rejected.
    const int result = exec();
    return result;
}

void TPropertiesForm::FillControls()
{
    // filling_ is raised around the setters so the textChanged and dateChanged handlers do not
    // write these values back into the editor.
    filling_ = true;
    const TProjectProperties& v = editor_->Values();
    edProjectName->setText(ToQ(v.ProjectName));
    edProjectNumber->setText(ToQ(v.ProjectNumber));
    QString comments = ToQ(v.CommentText());
    // Line ends become "\n" and one trailing line end is dropped, so "a\r\nb\r\n" shows as two
    // lines with no empty third one.
    comments.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (comments.endsWith(QLatin1Char('\n')))
        comments.chop(1);
    edDescription->setPlainText(comments);
    edDate->setDate(ToQDate(v.ProjectDate));
    edCompany->setText(ToQ(v.Company));
    edAuthor->setText(ToQ(v.Author));
    filling_ = false;
}

bool TPropertiesForm::FillGeneral(const std::string& path)
{
    const QFileInfo info(ToQ(path));
    // No General page for an unsaved project (empty path) or for a folder or missing file.
    if (path.empty() || !info.isFile())
        return false;
    FileNameLabel->setText(info.fileName());
    // The MIME type's description names the type; an empty one shows "file".
    const QString type = QMimeDatabase().mimeTypeForFile(info).comment();
    AppTypeLabel->setText(QStringLiteral("Type: ") + (type.isEmpty() ? QStringLiteral("file") : type));
    LocationLabel->setText(info.absolutePath());
    IconLabel->setPixmap(QFileIconProvider().icon(info).pixmap(32, 32));
    FileCreationLabel->setText(TimeText(info.birthTime()));
    LastWriteLabel->setText(TimeText(info.lastModified()));
    FileSizeLabel->setText(ToQ(ProjectPropertiesEditor::FileSizeText(static_cast<std::uintmax_t>(info.size()))));
    // Read Only shows whether this process may write the file, judged by QFileInfo.
    ReadOnlyBox->setChecked(!info.isWritable());
    HiddenBox->setChecked(info.isHidden());
    ArchiveBox->setChecked(false);
    SystemBox->setChecked(false);
    return true;
}

void TPropertiesForm::accept()
{
    if (editor_) {
        TSettingsStore store = context_.UserStore();
        try {
            editor_->Accept(store);
        } catch (const EFileWriteError& e) {
            context_.Messages().ShowMessage(e.what());
        }
    }
    SavePlacement();
    QDialog::accept();
}

void TPropertiesForm::reject()
{
    if (editor_) {
        editor_->Cancel();
        // Refilled so the controls show the editor's values after the cancel; with no editor only
        // the placement is saved.
        FillControls();
    }
    SavePlacement();
    QDialog::reject();
}

void TPropertiesForm::SavePlacement()
{
    TSettingsStore store = context_.UserStore();
    // Stored under kFormName, the key the constructor restores from.
    SaveFormPlacement(*this, store, kFormName);
}

} // namespace pelkaron
