#pragma once
// TTechForm: the tool window of the coil and moist-air dialogs: a toolbar of
// actions, a property grid (TEntryGrid: caption, value, units) and a status
// bar of three panels. The owner gives the grid its definition lines and
// values and assigns the action events it wants: an action is enabled while
// its event is assigned (Accept and Cancel while the window is modal), so no
// button is silently inert. Its pop-up menu copies the grid as XML; Align
// fits the columns and the window to the content, never narrower than the
// tool bar. Deactivating the window commits the cell being edited.
//
//   TTechForm form;
//   form.setObjectName("ACCForm");            // its placement's section
//   form.KeepPlacement(context.UserStore());
//   form.SetFieldLines({"Property; Value; Units", "Barometer; %0.3f; kPa; PE; 70; 120"});
//   form.SetFieldValues({101.325});
//   form.OnSolve = [&] { ... };               // enables "Solve"

#include "coildlg/RootForm.h"
#include "units/Field.h"

#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;

namespace pelkaron {

class MessageSink;
class TEntryGrid;

/// An action event of the tool window: a callback the owner assigns.
/// Assigning one enables its action; assigning nothing disables it again.
class TActionEvent {
public:
    TActionEvent& operator=(std::function<void()> handler);
    explicit operator bool() const { return static_cast<bool>(handler_); }
    /// Runs the callback, if one is assigned.
    void operator()() const;
    /// The action the event belongs to (enabled with the event).
    void Bind(QAction* action);

private:
    std::function<void()> handler_;
    QAction* action_ = nullptr;
};

class TTechForm : public TRootForm {
    Q_OBJECT
public:
    explicit TTechForm(QWidget* parent = nullptr);
    ~TTechForm() override;

    QToolBar* ToolBar1;
    TEntryGrid* Grid;
    QStatusBar* StatusBar1;
    QMenu* PopupMenu;

    /// The actions, in toolbar order.
    QAction* OpenAction;
    QAction* SaveAction;
    QAction* CopyAction;
    QAction* PasteAction;
    QAction* SolveAction;
    QAction* ViewAction;
    QAction* PrintAction;
    QAction* AlignAction;
    QAction* ResetAction;
    QAction* AboutAction;
    QAction* HelpAction;
    QAction* CancelAction;
    QAction* AcceptAction;
    /// "Copy to XML" of the pop-up menu.
    QAction* CopyXmlAction;

    /// Action events; each runs when its action is executed, and its action
    /// is enabled only while one is assigned.
    TActionEvent OnOpen, OnSave, OnCopy, OnPaste, OnSolve, OnView, OnPrint, OnReset, OnAbout, OnHelp;

    /// Where the window's and its grid's messages go (null: message boxes).
    void SetMessageSink(MessageSink* sink);
    /// Shows a message through the sink (a message box without one).
    void ShowMessage(const std::string& text);

    /// Gives the grid its definition lines (the first is the header).
    void SetFieldLines(const QStringList& lines);
    /// The number of data rows: the definition lines less the header.
    int DataRowCount() const;
    /// One value per data row, in base units; a count that differs from the
    /// data rows shows "DataCount<>LineCount" and writes as many as both have.
    void SetFieldValues(const std::vector<TFieldValue>& values);
    TFieldValue GetFieldValue(int row) const;
    void SetFieldValue(int row, const TFieldValue& value);
    bool RowEnabled(int row) const;
    void SetRowEnabled(int row, bool enabled);

    /// Shows only the first status panel, as wide as the bar.
    void UseSingleStatusPanel();
    /// Text of a status panel (0, 1, 2).
    QString StatusText(int panel) const;
    void SetStatusText(int panel, const QString& text);
    /// Shows a row in the status bar: its caption in panel 1, its value and
    /// unit in panel 2 (a check box as "yes" or "no"); a later
    /// RefreshRowStatus shows the same row again (after a change of unit).
    void ShowRowStatus(int row);
    void RefreshRowStatus();

    /// Commits the cell being edited, then closes a modal window with OK.
    virtual void AcceptActionExecute();
    /// Closes a modal window with Cancel.
    virtual void CancelActionExecute();
    /// Fits the columns to their widest text and the window to the grid, at
    /// most 400 pixels high (wider by a scroll bar when capped) and at least
    /// as wide as the tool bar with all its buttons.
    void AlignActionExecute();
    /// The grid as XML text (first value row names the outer element).
    QString XmlText() const;
    /// Puts XmlText on the clipboard.
    void CopyToXml();

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* AddAction(const QString& caption, const QString& hint, TActionEvent TTechForm::*event);
    /// Width of the tool bar with every visible button shown, pixels.
    int ToolBarWidth() const;

    MessageSink* sink_ = nullptr;
    QLabel* panels_[3];
    int statusRow_ = -1;
};

} // namespace pelkaron
