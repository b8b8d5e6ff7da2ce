/*
 * Lets the user edit one moist-air state point in a grid and keeps that point valid. EditRow reads
 * every property row into a copy of the state, tells combin_ which property was typed, and has the
 * point complete the state from combin_'s mode. On success the state becomes lastValid_, and
 * Notify refreshes the point and calls OnEditAirconItem. The status text is the validity flag:
 * anything but kReady blocks Save and Accept, and deactivating or closing the window brings
 * lastValid_ back. File, clipboard and XML commands work on the point's state or on the grid's
 * cells.
 */
#include "coildlg/AirStateBox.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "thermo/AirStateTable.h"
#include "thermo/AirStateText.h"
#include "thermo/PsxFile.h"
#include "thermo/PsyPoint.h"
#include "util/QtText.h"
#include "util/controls/EntryGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFont>
#include <QToolBar>

namespace pelkaron {

namespace {

constexpr int kNameRow = 1;
constexpr int kPressureRow = 2;
constexpr int kFirstPropertyRow = 3;
// Rows 3 to 10 are editable properties. Row 11 is in SetPointEditable's loop but fails the row
// limit, so it stays disabled; row 12 is disabled once in the constructor.
constexpr int kLastEditableRow = 10;
constexpr int kRowCount = 13; // with the header
constexpr double kDefaultRh = 0.5;

// The row of a TAirState field shown in the grid.
int RowOfField(int field) { return field + kPressureRow; }

} // namespace

TAirStateBox::TAirStateBox(QWidget* parent) : TAirConBox(parent)
{
    setObjectName(QStringLiteral("AirStateBox"));
    setWindowTitle(QStringLiteral("Moist Air State"));
    QStringList lines;
    for (const std::string& line : AirStateFieldLines())
        lines << ToQ(line);
    SetFieldLines(lines);
    // Each field's row takes its units type and unit choice from kAirStateRows. RowOfField shifts
    // the field index by kPressureRow, so field 0 lands on row 2 and field 3 on row 5.
    for (std::size_t i = 0; i < kAirStateRows.size(); ++i) {
        const TAirStateRow& row = kAirStateRows[i];
        Grid->SetRowUnits(RowOfField(row.field), row.unitsType, 0, 1, ft_Fixed, row.unitChoice, 0);
    }
    Grid->SetRowSigDigs(kPressureRow, 6);
    // SetPointEditable's loop ends at row 11, so this row is never enabled again.
    Grid->SetRowEnabled(12, false);
    Grid->SetColWidths(0, kDefaultColWidths[0]);
    Grid->SetColWidths(1, kDefaultColWidths[1]);
    Grid->SetColWidths(2, kDefaultColWidths[2]);
    resize(kDefaultWidth, kDefaultHeight);

    OpenAction->setToolTip(QStringLiteral("Load air state"));
    SaveAction->setToolTip(QStringLiteral("Save air state"));
    CopyAction->setToolTip(QStringLiteral("Copy db/wb to clipboard"));
    ViewAction->setToolTip(QStringLiteral("Copy table to clipboard"));
    SolveAction->setVisible(false);
    PrintAction->setVisible(false);
    AlignAction->setVisible(false);
    HelpAction->setVisible(false);   // until the program has its help pages
    CancelAction->setVisible(false); // only when shown modally
    UseSingleStatusPanel();
    // IsReady compares against this exact text, so the box starts out valid.
    SetStatusText(0, QString::fromLatin1(kReady));

    OnOpen = [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Load air state"), FileFolder,
                                                          QStringLiteral("Moist Air State (*.psx)"));
        if (!path.isEmpty())
            LoadFile(path);
    };
    OnSave = [this] {
        if (!IsReady()) {
            SetStatusText(0, QStringLiteral("Can\"t save invalid data..."));
            return;
        }
        QFileDialog dialog(this, QStringLiteral("Save air state"), FileFolder,
                           QStringLiteral("Moist Air State (*.psx)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("psx"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            SaveFile(dialog.selectedFiles().front());
    };
    OnCopy = [this] { CopyDbWb(); };
    OnPaste = [this] { PasteDbWb(); };
    OnView = [this] { QApplication::clipboard()->setText(TableText()); };

    // "Copy to XML" gives the state's own XML.
    disconnect(CopyXmlAction, nullptr, nullptr, nullptr);
    connect(CopyXmlAction, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(StateXml()); });
    // Every committed cell goes through EditRow; the column argument is ignored.
    connect(Grid, &TEntryGrid::doSetData, this, [this](int, int row) { EditRow(row); });
}

TPsyPoint* TAirStateBox::Point() const { return static_cast<TPsyPoint*>(Item()); }

// SetItem registers this box as the point's editor. The point's state is taken as lastValid_
// before any edit, so a failed edit can roll back to it. Calling SetPointEditable again refreshes
// the enabled rows and the highlight for the new point.
void TAirStateBox::SetPoint(TPsyPoint* point)
{
    SetItem(point);
    if (point)
        lastValid_ = point->State();
    ShowState();
    SetPointEditable(pointEditable_);
}

void TAirStateBox::SetEditPressure(bool on)
{
    editPressure_ = on;
    SetPointEditable(pointEditable_);
}

void TAirStateBox::SetPointEditable(bool on)
{
    pointEditable_ = on;
    // The pressure row needs both flags. Highlight runs last because it marks only enabled rows.
    Grid->SetRowEnabled(kPressureRow, on && editPressure_);
    for (int r = kFirstPropertyRow; r <= 11; ++r)
        Grid->SetRowEnabled(r, on && r <= kLastEditableRow);
    OpenAction->setEnabled(on);
    Highlight();
}

void TAirStateBox::SetEditName(bool on) { Grid->SetRowEnabled(kNameRow, on); }

void TAirStateBox::SetModalButtons(bool modal) { CancelAction->setVisible(modal); }

bool TAirStateBox::IsReady() const { return StatusText(0) == QString::fromLatin1(kReady); }

void TAirStateBox::ShowItem() { ShowState(); }

// Without a point the grid keeps its old contents.
void TAirStateBox::ShowState()
{
    TPsyPoint* point = Point();
    if (!point)
        return;
    SetFieldValue(kNameRow, point->Caption());
    for (const TAirStateRow& row : kAirStateRows)
        SetFieldValue(RowOfField(row.field), point->State().field(row.field));
    Highlight();
}

// Shows the properties of combin_'s current pair in bold with the palette's link colour. The other
// rows get an empty foreground and a plain font, so an old mark is cleared. A disabled row is
// never marked.
void TAirStateBox::Highlight()
{
    const QColor link = palette().color(QPalette::Link);
    for (const TAirStateRow& row : kAirStateRows) {
        const int r = RowOfField(row.field);
        const QModelIndex index = Grid->IndexOf(1, r);
        const bool inPair = Grid->RowEnabled(r) && combin_.InPair(row.letter);
        QFont font = Grid->font();
        font.setBold(inPair);
        Grid->model()->setData(index, inPair ? QVariant(link) : QVariant(), Qt::ForegroundRole);
        Grid->model()->setData(index, font, Qt::FontRole);
    }
}

void TAirStateBox::Notify()
{
    if (TPsyPoint* point = Point()) {
        point->Refresh();
        if (OnEditAirconItem)
            OnEditAirconItem(*point);
    }
}

void TAirStateBox::EditRow(int row)
{
    TPsyPoint* point = Point();
    if (!point || row < kNameRow || row >= kRowCount)
        return;
    if (row == kNameRow) {
        point->SetCaption(FieldValueAsText(GetFieldValue(kNameRow)));
        Notify();
        return;
    }
    // Only property rows change the pair. A pressure edit (row 2) leaves the pair as it was, so
    // the state is recomputed at the new pressure from the same two properties. Row 5, for
    // example, reports field 3.
    if (row >= kFirstPropertyRow)
        combin_.PropertyEdited(row - kPressureRow);

    // Starting from the point's state means a cell that gives no number keeps the field's current
    // value, which is the fallback passed to FieldValueAsFloat.
    TAirState typed = point->State();
    for (const TAirStateRow& r : kAirStateRows)
        typed.field(r.field) = FieldValueAsFloat(GetFieldValue(RowOfField(r.field)), typed.field(r.field));
    // The status is reset before the attempt, so success leaves kReady and a failure overwrites it
    // below.
    SetStatusText(0, QString::fromLatin1(kReady));

    // The typed values go into the point first because CompleteState works on the point's own
    // state.
    point->State() = typed;
    const std::string error = point->CompleteState(combin_.Mode());
    if (!error.empty()) {
        // The point keeps its last valid state; the grid keeps what was typed.
        point->State() = lastValid_;
        SetStatusText(0, ToQ(error));
        Highlight();
        return;
    }
    // lastValid_ moves only on success. ShowState then writes the completed fields over what was
    // typed.
    lastValid_ = point->State();
    Notify();
    ShowState();
}

// Acts only while the status shows an error. It puts lastValid_ back in the point, rewrites the
// grid over the typed values, resets the status and notifies listeners.
void TAirStateBox::RestoreLastValid()
{
    if (IsReady())
        return;
    if (TPsyPoint* point = Point())
        point->State() = lastValid_;
    ShowState();
    SetStatusText(0, QString::fromLatin1(kReady));
    Notify();
}

// A non-empty message from LoadPsxFile means the file was refused. On success the loaded state
// becomes lastValid_, and any earlier error status is cleared.
bool TAirStateBox::LoadFile(const QString& path)
{
    TPsyPoint* point = Point();
    if (!point)
        return false;
    const std::string message = LoadPsxFile(ToStd(path), point->State());
    if (!message.empty()) {
        ShowMessage(message);
        return false;
    }
    lastValid_ = point->State();
    SetStatusText(0, QString::fromLatin1(kReady));
    ShowState();
    Notify();
    return true;
}

bool TAirStateBox::SaveFile(const QString& path)
{
    TPsyPoint* point = Point();
    // Saving is refused while the status shows an error, so an invalid state never reaches a file.
    if (!point || !IsReady()) {
        SetStatusText(0, QStringLiteral("Can\"t save invalid data..."));
        return false;
    }
    try {
        SavePsxFile(ToStd(path), point->State());
        return true;
    } catch (const EFileWriteError& e) {
        ShowMessage(e.what());
        return false;
    }
}

void TAirStateBox::CopyDbWb()
{
    if (TPsyPoint* point = Point())
        QApplication::clipboard()->setText(ToQ(FormatAirState(point->State(), "%0.3f")));
}

void TAirStateBox::PasteDbWb()
{
    // The clipboard text is parsed into a copy at the state's own pressure. A parse error, or a
    // state that ValidateAirState rejects, sets only the status and leaves the point unchanged.
    TPsyPoint* point = Point();
    if (!point)
        return;
    TAirState state = point->State();
    TPsychrometrics psy;
    try {
        ParseAirState(ToStd(QApplication::clipboard()->text()), state, state.pa, kDefaultRh, psy);
    } catch (const EAirStateError&) {
        SetStatusText(0, QStringLiteral("No db/wb on the clipboard..."));
        return;
    }
    const std::string invalid = ValidateAirState(state, psy.PsyStatus());
    if (!invalid.empty()) {
        SetStatusText(0, ToQ(invalid));
        return;
    }
    // Dry and wet bulb become the two most recently typed properties, so later edits recompute
    // from this pair.
    combin_.PropertyEdited(TAirState::fDb);
    combin_.PropertyEdited(TAirState::fWb);
    point->State() = state;
    lastValid_ = state;
    SetStatusText(0, QString::fromLatin1(kReady));
    ShowState();
    Notify();
}

QString TAirStateBox::TableText() const
{
    // Includes the header row 0 and every column, as the grid currently displays them.
    QString text;
    for (int r = 0; r < Grid->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < Grid->ColCount(); ++c)
            cells << Grid->Cells(c, r);
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text;
}

QString TAirStateBox::StateXml() const
{
    std::vector<TTableRow> rows;
    // Takes rows 2 to 12 as displayed, so values come out in the grid's current units and digits.
    // The name comes from the name row's value cell.
    for (int r = kPressureRow; r < kRowCount; ++r)
        rows.push_back({ToStd(Grid->Cells(0, r)), ToStd(Grid->Cells(1, r)), ToStd(Grid->Cells(2, r))});
    return ToQ(AirStateXml(ToStd(Grid->Cells(1, kNameRow)), rows));
}

void TAirStateBox::AcceptActionExecute()
{
    // Committing first sends a pending edit through EditRow before validity is checked. A
    // non-modal box only commits.
    Grid->CommitEditor();
    if (!isModal())
        return;
    if (IsReady())
        accept();
    else
        reject();
}

void TAirStateBox::changeEvent(QEvent* event)
{
    TAirConBox::changeEvent(event);
    // When the window stops being active, an error status is cleared and the grid shows the last
    // valid state again.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        RestoreLastValid();
}

void TAirStateBox::closeEvent(QCloseEvent* event)
{
    // The pending edit is committed first, so it is validated, and rolled back if invalid, before
    // the window closes.
    Grid->CommitEditor();
    RestoreLastValid();
    TAirConBox::closeEvent(event);
}

} // namespace pelkaron
