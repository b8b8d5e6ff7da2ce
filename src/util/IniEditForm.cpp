/*
 * Edits a text file in a dialog. The TEditorDocument doc_ holds the path and modified state, and
 * the TIniTextEdit holds the text. Each New, Open, drop and close goes through MayDiscard first;
 * each load, save or New then refreshes the caption and the status panel. Edits reach doc_ only
 * through the QTextDocument's modificationChanged signal, which is muted while loading_ is set and
 * rearmed by clearing the document's modified flag. Find and replace requests arrive as signals
 * from the shared TFindReplaceDlg and run on the editor's document. Placement is restored in the
 * constructor and saved on deactivation and on close.
 */
#include "util/IniEditForm.h"

#include "base/FileUtil.h"
#include "util/AppContext.h"
#include "util/FindReplaceDlg.h"
#include "util/FormPlacement.h"
#include "util/HelpForm.h"
#include "util/IniTextEdit.h"
#include "util/QtText.h"

#include <QAction>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace pelkaron {

namespace {

const char* const kFormName = "IniEditForm";
const char* const kFilter = "Text Files (*.ini *.txt *.qrd *.xml);;All Files (*)";

} // namespace

TIniEditForm::TIniEditForm(TAppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QString::fromLatin1(kFormName));
    // THelpForm::PageOf reads this property, so the help key opens the editor's section for this
    // form and for widgets inside it.
    setProperty("helpPage", QStringLiteral("files.html#editor"));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    Editor = new TIniTextEdit(this);
    MainMenu = new QMenuBar(this);
    StatusBar = new QStatusBar(this);
    StatusPanel = new QLabel(QStringLiteral("Ready.."), StatusBar);
    StatusPanel->setMinimumWidth(90);
    StatusBar->addWidget(StatusPanel);
    FindDlg = new TFindReplaceDlg(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu);
    layout->addWidget(Editor, 1);
    layout->addWidget(StatusBar);

    MakeActions();

    // The default answer maps Yes and No to the matching answers. Any other result, Cancel
    // included, gives Cancel, which stops the action that asked.
    AskSave = [this](const QString& prompt) {
        const auto button = QMessageBox::question(this, windowTitle(), prompt,
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return button == QMessageBox::Yes ? TEditorDocument::Answer::Yes
            : button == QMessageBox::No   ? TEditorDocument::Answer::No
                                          : TEditorDocument::Answer::Cancel;
    };
    ChooseOpenFile = [this](const QString& start) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Open"), start, QString::fromLatin1(kFilter));
    };
    ChooseSaveFile = [this](const QString& start) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), start, QString::fromLatin1(kFilter));
    };

    // The document's own flag (colouring does not set it); it is cleared
    // after every load and save, so each first edit after them is seen.
    connect(Editor->document(), &QTextDocument::modificationChanged, this, [this](bool changed) {
        // Changes made while loading_ is set, and the true-to-false change caused by
        // setModified(false), are ignored. Only the first edit after each clear reaches
        // doc_.Changed.
        if (loading_ || !changed)
            return;
        doc_.Changed();
        UpdateStatus();
    });
    connect(Editor, &TIniTextEdit::filesDropped, this, &TIniEditForm::OpenDropped);
    connect(FindDlg, &TFindReplaceDlg::findNext, this, [this] {
        if (!FindNext(FindDlg->FindText(), FindDlg->Flags()))
            StatusBar->showMessage(QStringLiteral("Search text \"%1\" not found").arg(FindDlg->FindText()), 4000);
    });
    connect(FindDlg, &TFindReplaceDlg::replaceOne, this, [this] {
        if (!ReplaceOne(FindDlg->FindText(), FindDlg->ReplaceText(), FindDlg->Flags()))
            StatusBar->showMessage(QStringLiteral("Search text \"%1\" not found").arg(FindDlg->FindText()), 4000);
    });
    connect(FindDlg, &TFindReplaceDlg::replaceAll, this, [this] {
        const int n = ReplaceAll(FindDlg->FindText(), FindDlg->ReplaceText(), FindDlg->Flags());
        StatusBar->showMessage(QStringLiteral("%1 replaced").arg(n), 4000);
    });

    // The Open and Save As dialogs start in the user data folder until a file has been loaded or
    // saved.
    lastFolder_ = ToQ(context_.Folders().UserData());
    resize(640, 480);
    // 640 by 480 stays when the store has no size. withVisible is false, so restoring does not
    // show the dialog.
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, true);
    UpdateCaption();
}

TIniEditForm::~TIniEditForm() = default;

void TIniEditForm::MakeActions()
{
    // Each action gets a window shortcut context and is added to the form, so its key works
    // anywhere in the dialog and not only through the menu.
    auto make = [this](QMenu* menu, const QString& caption, const QKeySequence& key, auto slot) {
        auto* action = new QAction(caption, this);
        if (!key.isEmpty())
            action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        menu->addAction(action);
        addAction(action);
        return action;
    };
    QMenu* file = MainMenu->addMenu(QStringLiteral("&File"));
    NewAction = make(file, QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { New(); });
    NewAction->setStatusTip(QStringLiteral("Start new file"));
    OpenAction = make(file, QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { Open(); });
    SaveAction = make(file, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    SaveAsAction = make(file, QStringLiteral("Save &As.."), QKeySequence(), [this] { SaveAs(); });
    file->addSeparator();
    PrintSetupAction = make(file, QStringLiteral("Print Set&up..."), QKeySequence(), [this] { PrintSetup(); });
    PrintAction = make(file, QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); });
    file->addSeparator();
    // Exit goes through done, so it asks about unsaved text and saves the placement just as
    // closing the window does.
    ExitAction = make(file, QStringLiteral("E&xit"), QKeySequence(), [this] { done(QDialog::Accepted); });

    QMenu* edit = MainMenu->addMenu(QStringLiteral("&Edit"));
    UndoAction = make(edit, QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Editor->undo(); });
    edit->addSeparator();
    CutAction = make(edit, QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Editor->cut(); });
    CopyAction = make(edit, QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Editor->copy(); });
    PasteAction = make(edit, QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Editor->paste(); });
    SelectAllAction = make(edit, QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A),
                           [this] { Editor->selectAll(); });
    edit->addSeparator();
    FindAction = make(edit, QStringLiteral("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { ShowFind(false); });
    ReplaceAction = make(edit, QStringLiteral("&Replace"), QKeySequence(Qt::CTRL | Qt::Key_H),
                         [this] { ShowFind(true); });
    // The text control handles these keys itself; the menu entries must not
    // take them away from it.
    for (QAction* a : {UndoAction, CutAction, CopyAction, PasteAction, SelectAllAction})
        a->setShortcutContext(Qt::WidgetShortcut);

    QMenu* view = MainMenu->addMenu(QStringLiteral("&View"));
    // The slot receives the toggled state. The initial check mirrors the editor's current setting.
    LineNumbersAction = make(view, QStringLiteral("Line &Numbers"), QKeySequence(),
                             [this](bool on) { Editor->SetLineNumbers(on); });
    LineNumbersAction->setCheckable(true);
    LineNumbersAction->setChecked(Editor->LineNumbers());
    LineCountAction = make(view, QStringLiteral("&Line Count"), QKeySequence(), [this] { ShowLineCount(); });
    BackgroundAction = make(view, QStringLiteral("Select &Background Color..."), QKeySequence(),
                            [this] { ChooseBackground(); });

    QMenu* help = MainMenu->addMenu(QStringLiteral("&Help"));
    // F1 stays with the text; the editor's help is on Ctrl+F1.
    HelpAction = make(help, QStringLiteral("&Help"), QKeySequence(Qt::CTRL | Qt::Key_F1),
                      [this] { context_.Help().ShowPageOf(this); });
}

QString TIniEditForm::Text() const { return Editor->toPlainText(); }

void TIniEditForm::SetText(const std::string& text)
{
    // loading_ mutes the change handler while the whole text is replaced. setModified(false)
    // afterwards clears the flag, so the next keystroke raises modificationChanged again.
    loading_ = true;
    Editor->setPlainText(ToQ(text));
    loading_ = false;
    Editor->document()->setModified(false);
}

bool TIniEditForm::Load(const std::string& path) { return LoadChecked(TSharedFile(path)); }

bool TIniEditForm::Load(const TSharedFile& file) { return LoadChecked(file); }

bool TIniEditForm::LoadChecked(const TSharedFile& file)
{
    // The discard question comes first. Cancel, or a save that fails, leaves the current text and
    // file untouched and returns false.
    if (!MayDiscard())
        return false;
    std::string text;
    const auto result = doc_.Load(file, text);
    if (result != TEditorDocument::LoadResult::Loaded) {
        // Any result other than Loaded returns false. An empty LoadMessage means there is nothing
        // to tell the user.
        const std::string message = TEditorDocument::LoadMessage(result, file.ReadPath());
        if (!message.empty())
            context_.Messages().ShowMessage(message);
        return false;
    }
    SetText(text);
    // Syntax colouring is chosen from the file's user path. Its folder becomes the start folder of
    // the next Open or Save As.
    Editor->SetSyntaxFor(ToQ(file.UserPath()));
    lastFolder_ = QFileInfo(ToQ(doc_.Path())).absolutePath();
    UpdateCaption();
    UpdateStatus();
    return true;
}

bool TIniEditForm::MayDiscard()
{
    return doc_.ConfirmDiscard([this](const std::string& prompt) { return AskSave(ToQ(prompt)); },
                               [this] { return Save(); });
}

bool TIniEditForm::Save()
{
    // A document without a path is saved through Save As, so Save returns false when the user
    // cancels the file dialog.
    if (doc_.Path().empty())
        return SaveAs();
    try {
        doc_.Save(ToStd(Text()));
    } catch (const EFileWriteError& e) {
        context_.Messages().ShowMessage(e.what());
        return false;
    }
    UpdateCaption();
    UpdateStatus();
    return true;
}

bool TIniEditForm::SaveAs()
{
    const QString start = doc_.Path().empty() ? lastFolder_ : ToQ(doc_.Path());
    const QString chosen = ChooseSaveFile(start);
    // An empty name means the dialog was cancelled: nothing is written and false is returned.
    if (chosen.isEmpty())
        return false;
    try {
        doc_.Save(ToStd(Text()), ToStd(chosen));
    } catch (const EFileWriteError& e) {
        context_.Messages().ShowMessage(e.what());
        return false;
    }
    lastFolder_ = QFileInfo(chosen).absolutePath();
    Editor->SetSyntaxFor(chosen);
    UpdateCaption();
    UpdateStatus();
    return true;
}

void TIniEditForm::Open()
{
    const QString start = doc_.Path().empty() ? lastFolder_ : ToQ(doc_.Path());
    const QString chosen = ChooseOpenFile(start);
    if (!chosen.isEmpty())
        Load(ToStd(chosen));
}

void TIniEditForm::OpenDropped(const QStringList& files)
{
    // Only the first dropped file is loaded; the other files of the drop are ignored.
    if (!files.isEmpty())
        Load(ToStd(files.first()));
}

void TIniEditForm::New()
{
    if (!MayDiscard())
        return;
    // SetText({}) empties the text and clears the modified flag before doc_.Cleared. The caption
    // then falls back to "Pelkaron text editor" when doc_ has no path.
    SetText({});
    doc_.Cleared();
    UpdateCaption();
    UpdateStatus();
}

void TIniEditForm::ShowLineCount()
{
    context_.Messages().ShowMessage("Line Count: " + std::to_string(TEditorDocument::LineCount(ToStd(Text()))));
}

bool TIniEditForm::FindNext(const QString& text, QTextDocument::FindFlags flags)
{
    if (text.isEmpty())
        return false;
    // The search starts at the editor's cursor. Qt begins after an existing selection, so repeated
    // Find Next moves on. There is no wrap-around: past the last match it returns false and the
    // caller shows "not found".
    const QTextCursor found = Editor->document()->find(text, Editor->textCursor(), flags);
    if (found.isNull())
        return false;
    Editor->setTextCursor(found);
    return true;
}

bool TIniEditForm::ReplaceOne(const QString& text, const QString& with, QTextDocument::FindFlags flags)
{
    if (text.isEmpty())
        return false;
    QTextCursor cursor = Editor->textCursor();
    const Qt::CaseSensitivity cs = flags.testFlag(QTextDocument::FindCaseSensitively) ? Qt::CaseSensitive
                                                                                      : Qt::CaseInsensitive;
    // Replaces only if the selection equals the search text under the same case rule. With Match
    // case off, a selected "Name" matches "name". Otherwise the first press only finds. The return
    // value is that of the following FindNext, not of the replacement.
    if (cursor.hasSelection() && cursor.selectedText().compare(text, cs) == 0) {
        cursor.insertText(with);
        Editor->setTextCursor(cursor);
    }
    return FindNext(text, flags);
}

int TIniEditForm::ReplaceAll(const QString& text, const QString& with, QTextDocument::FindFlags flags)
{
    if (text.isEmpty())
        return 0;
    // Replace All always runs forward from the document start, even when Up is chosen.
    flags &= ~QTextDocument::FindBackward;
    QTextCursor edit(Editor->document());
    // One edit block around all the insertions, so a single Undo reverts every replacement.
    edit.beginEditBlock();
    int count = 0;
    QTextCursor at(Editor->document());
    for (;;) {
        QTextCursor found = Editor->document()->find(text, at, flags);
        if (found.isNull())
            break;
        found.insertText(with);
        // After insertText, found sits at the end of the inserted text. Replacing "a" with "aa"
        // therefore does not match its own output, and the loop ends at the document's end.
        at = found; // continues after the inserted text
        ++count;
    }
    edit.endEditBlock();
    return count;
}

void TIniEditForm::UpdateCaption()
{
    setWindowTitle(doc_.Path().empty() ? QStringLiteral("Pelkaron text editor") : ToQ(doc_.Path()));
}

void TIniEditForm::UpdateStatus()
{
    // Keeps the QTextDocument flag in step with doc_. When doc_ reports no changes after a load or
    // save, the editor's flag is cleared, so the next edit signals again.
    if (!doc_.Modified())
        Editor->document()->setModified(false);
    StatusPanel->setText(doc_.Modified() ? QStringLiteral("Modified...") : QStringLiteral("Ready..."));
}

void TIniEditForm::ShowFind(bool replace) { FindDlg->ShowFor(replace, Editor->textCursor().selectedText()); }

void TIniEditForm::PrintSetup()
{
    // The printer is made on first use and kept, so Print Setup choices carry over to Print.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.exec();
}

void TIniEditForm::Print()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    // The print job's name is the window title: the file path, or the editor's title for a new
    // text.
    printer_->setDocName(windowTitle());
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() == QDialog::Accepted)
        Editor->print(printer_.get());
}

void TIniEditForm::ChooseBackground()
{
    const QColor colour = QColorDialog::getColor(Editor->palette().color(QPalette::Base), this,
                                                 QStringLiteral("Background Color"));
    // A cancelled colour dialog returns an invalid colour, and the background stays as it was.
    if (!colour.isValid())
        return;
    QPalette palette = Editor->palette();
    palette.setColor(QPalette::Base, colour);
    Editor->setPalette(palette);
}

void TIniEditForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // doc_.Activate runs on every show, after Qt's own handling of the event.
    doc_.Activate();
}

void TIniEditForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Placement is saved whenever the visible form loses activation, so it is stored even if the
    // form is never closed normally.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        TSettingsStore store = context_.UserStore();
        SaveFormPlacement(*this, store, kFormName);
    }
}

void TIniEditForm::done(int)
{
    // QDialog's reject and close both end here, so every way of closing asks about unsaved text
    // first, and Cancel keeps the dialog open. The result is always Accepted, whatever value is
    // passed in.
    if (!MayDiscard())
        return;
    TSettingsStore store = context_.UserStore();
    SaveFormPlacement(*this, store, kFormName);
    // The find box is hidden together with the form.
    FindDlg->hide();
    QDialog::done(QDialog::Accepted);
}

} // namespace pelkaron
