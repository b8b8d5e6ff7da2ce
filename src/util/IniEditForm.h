#pragma once
// TIniEditForm: the text editor window for sectioned text files. The main
// window opens it on the current range file ("&Range source"), the coil maker
// picker on the coil makers database ("Edit Coil Database"); both show it
// modally (exec) and read their file again when it closes (the result is
// always Accepted). Saved() tells whether the file was written meanwhile.
//
// What happens to the text and the file follows persist/EditorDocument.h:
// unsaved text is never replaced without asking, a failed open keeps both the
// text and its path, a failed save is reported ("Unable to write to <path>")
// and keeps the text modified.

#include "persist/EditorDocument.h"

#include <QDialog>
#include <QTextDocument>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenuBar;
class QPrinter;
class QStatusBar;

namespace pelkaron {

class TAppContext;
class TFindReplaceDlg;
class TIniTextEdit;

class TIniEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TIniEditForm(TAppContext& context, QWidget* parent = nullptr);
    ~TIniEditForm() override;

    /// Loads a file (the opener's call). Unsaved text is asked about first;
    /// a file that cannot be read is reported and changes nothing. True when
    /// the file was loaded.
    bool Load(const std::string& path);
    /// Loads a file of the shared data folder: read from the user copy when
    /// there is one, else from the shipped file; saved into the user copy.
    bool Load(const TSharedFile& file);

    const TEditorDocument& Document() const { return doc_; }
    /// The file was saved since the window was last shown.
    bool Saved() const { return doc_.Saved(); }
    QString Text() const;

    /// The window's commands, also used by the tests.
    bool Save();
    bool SaveAs();
    void Open();
    void New();
    void OpenDropped(const QStringList& files);
    void ShowLineCount();
    /// Finds text from the cursor (backward with QTextDocument::FindBackward)
    /// and selects it; false when it is not found.
    bool FindNext(const QString& text, QTextDocument::FindFlags flags);
    /// Replaces the selection when it is text, then finds the next one.
    bool ReplaceOne(const QString& text, const QString& with, QTextDocument::FindFlags flags);
    /// Replaces every occurrence in one undo step; returns how many.
    int ReplaceAll(const QString& text, const QString& with, QTextDocument::FindFlags flags);

    /// How the window asks (replaced by tests): the save question, and the
    /// file dialogs (an empty answer is a cancelled dialog).
    std::function<TEditorDocument::Answer(const QString& prompt)> AskSave;
    std::function<QString(const QString& startPath)> ChooseOpenFile;
    std::function<QString(const QString& startPath)> ChooseSaveFile;

    TIniTextEdit* Editor;
    QMenuBar* MainMenu;
    QStatusBar* StatusBar;
    QLabel* StatusPanel;
    TFindReplaceDlg* FindDlg;
    QAction *OpenAction, *SaveAction, *SaveAsAction, *PrintSetupAction, *PrintAction, *NewAction, *ExitAction;
    QAction *CutAction, *CopyAction, *PasteAction, *SelectAllAction, *UndoAction, *FindAction, *ReplaceAction;
    QAction *BackgroundAction, *LineCountAction, *LineNumbersAction, *HelpAction;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void MakeActions();
    bool LoadChecked(const TSharedFile& file);
    /// Asks before unsaved text goes; true when it may.
    bool MayDiscard();
    void SetText(const std::string& text);
    void UpdateCaption();
    void UpdateStatus();
    void Print();
    void PrintSetup();
    void ChooseBackground();
    void ShowFind(bool replace);

    TAppContext& context_;
    TEditorDocument doc_;
    bool loading_ = false;
    QString lastFolder_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace pelkaron
