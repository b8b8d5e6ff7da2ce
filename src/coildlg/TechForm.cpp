/*
 * Builds a generic property window: a tool bar of actions, a three-column TEntryGrid, a status bar
 * of three panels, and a popup menu that copies the grid as XML. AddAction ties most actions to a
 * TActionEvent member, so assigning a handler enables the action and assigning an empty one
 * disables it. SetFieldLines loads the grid's lines, and SetFieldValues then fills column 1 of
 * each data row after the first line. A value still being edited is committed before Accept,
 * before Align, and whenever the window is deactivated.
 */
#include "coildlg/TechForm.h"

#include "persist/TableXml.h"
#include "util/QtText.h"
#include "util/controls/EntryGrid.h"
#include "util/controls/MessageBoxSink.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace pelkaron {

namespace {

constexpr int kMaxAlignedHeight = 400; // pixels
constexpr int kDefaultHeight = 260;    // pixels

} // namespace

// Before Bind the handler is only stored; Bind then sets the action's enabled state from it.
TActionEvent& TActionEvent::operator=(std::function<void()> handler)
{
    handler_ = std::move(handler);
    if (action_)
        action_->setEnabled(static_cast<bool>(handler_));
    return *this;
}

void TActionEvent::operator()() const
{
    if (handler_)
        handler_();
}

// The action passed must be non-null. It starts enabled only if a handler was already assigned.
void TActionEvent::Bind(QAction* action)
{
    action_ = action;
    action_->setEnabled(static_cast<bool>(handler_));
}

TTechForm::TTechForm(QWidget* parent) : TRootForm(parent)
{
    setObjectName(QStringLiteral("TechForm"));
    setProperty("helpPage", QStringLiteral("keys.html")); // a window with a page of its own names it instead

    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->setIconSize(QSize(16, 16));

    OpenAction = AddAction(QStringLiteral("&Open"), QStringLiteral("Open"), &TTechForm::OnOpen);
    SaveAction = AddAction(QStringLiteral("&Save"), QStringLiteral("Save"), &TTechForm::OnSave);
    SaveAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    CopyAction = AddAction(QStringLiteral("&Copy"), QStringLiteral("Copy"), &TTechForm::OnCopy);
    PasteAction = AddAction(QStringLiteral("&Paste"), QStringLiteral("Paste"), &TTechForm::OnPaste);
    SolveAction = AddAction(QStringLiteral("S&olve"), QStringLiteral("Solve"), &TTechForm::OnSolve);
    SolveAction->setShortcut(QKeySequence(Qt::Key_F9));
    ViewAction = AddAction(QStringLiteral("&View"), QStringLiteral("View"), &TTechForm::OnView);
    PrintAction = AddAction(QStringLiteral("&Print"), QStringLiteral("Print"), &TTechForm::OnPrint);
    // Align, Cancel and Accept have no TActionEvent: they connect to fixed member functions and
    // stay enabled unless showEvent disables them.
    AlignAction = AddAction(QStringLiteral("&Align"), QStringLiteral("Align"), nullptr);
    connect(AlignAction, &QAction::triggered, this, &TTechForm::AlignActionExecute);
    ResetAction = AddAction(QStringLiteral("&Reset"), QStringLiteral("Reset"), &TTechForm::OnReset);
    ResetAction->setVisible(false);
    AboutAction = AddAction(QStringLiteral("&About"), QStringLiteral("About"), &TTechForm::OnAbout);
    AboutAction->setVisible(false);
    HelpAction = AddAction(QStringLiteral("&Help"), QStringLiteral("Help"), &TTechForm::OnHelp);
    CancelAction = AddAction(QStringLiteral("&Cancel"), QStringLiteral("Cancel"), nullptr);
    connect(CancelAction, &QAction::triggered, this, [this] { CancelActionExecute(); });
    AcceptAction = AddAction(QStringLiteral("&Accept"), QStringLiteral("Accept"), nullptr);
    connect(AcceptAction, &QAction::triggered, this, [this] { AcceptActionExecute(); });

    Grid = new TEntryGrid(this);
    Grid->setFrameShape(QFrame::NoFrame);
    Grid->SetColCount(3);

    StatusBar1 = new QStatusBar(this);
    const int widths[3] = {80, 130, 130};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setMinimumWidth(widths[i]);
        // Only the third panel stretches to fill the rest of the bar.
        StatusBar1->addWidget(panels_[i], i == 2 ? 1 : 0);
    }

    PopupMenu = new QMenu(this);
    CopyXmlAction = PopupMenu->addAction(QStringLiteral("Copy to XML"));
    connect(CopyXmlAction, &QAction::triggered, this, &TTechForm::CopyToXml);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(Grid, 1);
    layout->addWidget(StatusBar1);

    // At its first size every button of the tool bar shows (no overflow menu).
    ensurePolished();
    // Polishing first lets the tool bar's size hint reflect the style; the width is at least 300
    // pixels.
    resize(std::max(ToolBarWidth(), 300), kDefaultHeight);
}

TTechForm::~TTechForm() = default;

// event points to a TActionEvent member. When it is null the action gets no handler here, and the
// caller connects triggered itself.
QAction* TTechForm::AddAction(const QString& caption, const QString& hint, TActionEvent TTechForm::*event)
{
    QAction* action = ToolBar1->addAction(caption);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    addAction(action); // shortcuts work while the button is hidden too
    if (event) {
        (this->*event).Bind(action);
        // The member is called through the pointer when the action fires, so a handler assigned
        // later is the one that runs.
        connect(action, &QAction::triggered, this, [this, event] { (this->*event)(); });
    }
    return action;
}

int TTechForm::ToolBarWidth() const
{
    // Without a layout the margins count as zero.
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    return ToolBar1->sizeHint().width() + margins.left() + margins.right();
}

void TTechForm::showEvent(QShowEvent* event)
{
    // Accept and Cancel close a modal window; a window shown alone has its title bar's close.
    AcceptAction->setEnabled(isModal());
    CancelAction->setEnabled(isModal());
    TRootForm::showEvent(event);
}

void TTechForm::SetMessageSink(MessageSink* sink)
{
    sink_ = sink;
    Grid->SetMessageSink(sink);
}

void TTechForm::ShowMessage(const std::string& text)
{
    if (sink_)
        sink_->ShowMessage(text);
    else
        TMessageBoxSink().ShowMessage(text);
}

void TTechForm::SetFieldLines(const QStringList& lines) { Grid->SetLines(lines); }

// The first line is not a data row. For example, 5 lines give 4 data rows, and no lines give 0.
int TTechForm::DataRowCount() const { return std::max(0, static_cast<int>(Grid->Lines().size()) - 1); }

void TTechForm::SetFieldValues(const std::vector<TFieldValue>& values)
{
    const int rows = DataRowCount();
    // On a mismatch the message is shown, but the overlapping values are still set. For example, 4
    // rows and 6 values set rows 1 to 4.
    if (static_cast<int>(values.size()) != rows)
        ShowMessage("DataCount<>LineCount");
    const int n = std::min(rows, static_cast<int>(values.size()));
    for (int i = 0; i < n; ++i)
        Grid->SetCellValue(1, i + 1, values[static_cast<size_t>(i)]);
}

TFieldValue TTechForm::GetFieldValue(int row) const { return Grid->GetCellValue(1, row); }

void TTechForm::SetFieldValue(int row, const TFieldValue& value) { Grid->SetCellValue(1, row, value); }

bool TTechForm::RowEnabled(int row) const { return Grid->RowEnabled(row); }

void TTechForm::SetRowEnabled(int row, bool enabled) { Grid->SetRowEnabled(row, enabled); }

void TTechForm::UseSingleStatusPanel()
{
    panels_[1]->hide();
    panels_[2]->hide();
    StatusBar1->removeWidget(panels_[0]);
    StatusBar1->addWidget(panels_[0], 1);
    panels_[0]->show();
}

QString TTechForm::StatusText(int panel) const { return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString(); }

void TTechForm::SetStatusText(int panel, const QString& text)
{
    if (panel >= 0 && panel < 3)
        panels_[panel]->setText(text);
}

void TTechForm::ShowRowStatus(int row)
{
    // The row is remembered even when it is out of range, and RefreshRowStatus tries it again
    // later.
    statusRow_ = row;
    if (row < Grid->FixedRows() || row >= Grid->RowCount())
        return;
    QString value = Grid->Cells(1, row);
    // A check box shows as yes or no; a number field shows its value through DisplayText.
    if (const TField* field = Grid->Field(row); field && field->Kind == TFieldKind::CheckBox)
        value = FieldValueAsInt(Grid->GetCellValue(1, row), 0) ? QStringLiteral("yes") : QStringLiteral("no");
    else if (const TField* number = Grid->NumField(row))
        value = ToQ(number->DisplayText(ToStd(value)));
    const QString unit = Grid->Cells(2, row);
    SetStatusText(1, Grid->Cells(0, row));
    // For example, value "12.5" with unit "kW" gives "12.5 kW"; an empty unit leaves the value
    // alone.
    SetStatusText(2, unit.isEmpty() ? value : value + QLatin1Char(' ') + unit);
}

void TTechForm::RefreshRowStatus()
{
    if (statusRow_ >= 0)
        ShowRowStatus(statusRow_);
}

void TTechForm::AcceptActionExecute()
{
    // Committing first makes the value being typed count before the window closes.
    Grid->CommitEditor();
    if (isModal())
        accept();
}

void TTechForm::CancelActionExecute()
{
    if (isModal())
        reject();
}

void TTechForm::AlignActionExecute()
{
    Grid->CommitEditor();
    const QFontMetrics metrics = Grid->fontMetrics();
    int gridWidth = 2 * Grid->frameWidth() +
        (Grid->verticalHeader()->isVisible() ? Grid->verticalHeader()->width() : 0);
    for (int c = 0; c < Grid->ColCount(); ++c) {
        // Each column is at least 50 pixels of text wide before its padding. For example, a value
        // column whose widest text is 40 gets max(50+25, 60) = 75, and a caption column of 120
        // gets 130.
        int widest = 50;
        for (int r = 0; r < Grid->RowCount(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(Grid->Cells(c, r)));
        const int width = c == 0 ? std::max(widest + 10, 90) : c == 1 ? std::max(widest + 25, 60) : widest + 15;
        Grid->SetColWidths(c, width);
        gridWidth += width;
    }
    int gridHeight = 2 * Grid->frameWidth();
    for (int r = 0; r < Grid->RowCount(); ++r)
        gridHeight += Grid->RowHeights(r);

    const QMargins margins = layout()->contentsMargins();
    int width = gridWidth + margins.left() + margins.right();
    const int wanted = gridHeight + ToolBar1->sizeHint().height() + StatusBar1->sizeHint().height() + margins.top() +
        margins.bottom();
    int height = wanted;
    // Above 400 pixels the height is capped, and the width grows by a scroll bar, since the grid
    // will then scroll vertically.
    if (wanted > kMaxAlignedHeight) {
        height = kMaxAlignedHeight;
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid);
    }
    // Never narrower than the tool bar: every action stays in view (the value column takes the rest).
    width = std::max(width, ToolBarWidth());
    // The window's own minimum size still wins over the computed one.
    resize(std::max(width, minimumWidth()), std::max(height, minimumHeight()));
}

QString TTechForm::XmlText() const
{
    std::vector<TTableRow> rows;
    // Row 0 is skipped; each later row gives its caption, value and unit cells in that order.
    for (int r = 1; r < Grid->RowCount(); ++r)
        rows.push_back({ToStd(Grid->Cells(0, r)), ToStd(Grid->Cells(1, r)), ToStd(Grid->Cells(2, r))});
    return ToQ(PropertyTableXml(rows));
}

void TTechForm::CopyToXml() { QApplication::clipboard()->setText(XmlText()); }

void TTechForm::changeEvent(QEvent* event)
{
    TRootForm::changeEvent(event);
    // Committing on deactivation means a value is never left uncommitted in the editor while the
    // user works in another window.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Grid->CommitEditor();
}

void TTechForm::contextMenuEvent(QContextMenuEvent* event)
{
    // The popup opens at the cursor, and accepting the event keeps the parent from handling it as
    // well.
    PopupMenu->exec(event->globalPos());
    event->accept();
}

} // namespace pelkaron
