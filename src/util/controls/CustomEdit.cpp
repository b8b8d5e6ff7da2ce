/*
 * Implements a numeric line edit whose text is checked against a TNumField. Typing, paste, drop,
 * middle-click paste and committed input-method text all pass through InsertText, which lets in
 * only text that can still become an entry. Enter and focus loss validate through ApplyText. kept_
 * holds the base-unit value behind a text set by the program: textChanged drops it once the user
 * edits, and ApplyUnits reuses it when the unit changes. BeginEdit on focus gain saves the text
 * and kept value for Escape. A bound TFmtEditLabel shows the unit and offers the unit list.
 */
#include "util/controls/CustomEdit.h"

#include "units/UnitCatalog.h"
#include "util/QtText.h"
#include "util/controls/FmtEditLabel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace pelkaron {

namespace {

bool IsCopyOrCut(const QKeyEvent* e) { return e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut); }

/// F4, or Alt+Down: open a list (here the unit list).
bool IsOpenListKey(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier) ||
        (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier));
}

} // namespace

TxCustomEdit::TxCustomEdit(QWidget* parent) : QLineEdit(parent)
{
    setText(QStringLiteral("0.0"));
    // Any text but the one shown for a kept value replaces that value.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!showingKept_)
            kept_.reset();
    });
}

TxCustomEdit::~TxCustomEdit()
{
    // Unbinding keeps the label from referring to this edit after it is gone; the QPointer is null
    // if the label went first.
    if (auto* label = qobject_cast<TFmtEditLabel*>(unitsLabel_.data()))
        label->Unbind(this);
}

QString TxCustomEdit::FormatStr() const { return ToQ(field_.Format); }

void TxCustomEdit::SetFormatStr(const QString& format)
{
    field_.Format = ToStd(format);
    // Only the untouched default text is cleared, so any other text already present stays.
    if (format == QLatin1String("%S") && text() == QLatin1String("0.0"))
        clear();
}

void TxCustomEdit::SetUnitsType(TUnitsType type)
{
    field_.UnitsType = type;
    // Both indexes are clamped into the new type's list, since an index that was valid for the old
    // type may not exist in it.
    field_.UnitsValue = ClampUnitIndex(type, field_.UnitsValue);
    field_.UnitsBase = ClampUnitIndex(type, field_.UnitsBase);
    // The text present now is taken as a value in base units.
    field_.Factor = 1.0;
    field_.Offset = 0.0;
    ApplyUnits();
}

void TxCustomEdit::SetUnitsValue(int index)
{
    field_.UnitsValue = ClampUnitIndex(field_.UnitsType, index);
    ApplyUnits();
}

void TxCustomEdit::SetUnitsBase(int index)
{
    field_.UnitsBase = ClampUnitIndex(field_.UnitsType, index);
    ApplyUnits();
}

void TxCustomEdit::ApplyUnits()
{
    // The cell carries the current text and kept value, so the core can convert from the
    // full-precision base value; when it returns no label, the text and label are left as they
    // were.
    TFieldCell cell(ToStd(text()), kept_);
    const std::optional<std::string> label = pelkaron::ApplyUnits(field_, {&cell, 1});
    if (!label)
        return;
    if (unitsLabel_)
        unitsLabel_->setText(ToQ(*label));
    ShowKept(ToQ(cell.Text()), cell.Kept());
}

void TxCustomEdit::ShowKept(const QString& newText, const std::optional<TNumValue>& kept)
{
    // showingKept_ stops the textChanged handler from clearing kept_ during this setText, and
    // kept_ is assigned afterwards, so the new value survives.
    showingKept_ = true;
    if (newText != text())
        setText(newText);
    showingKept_ = false;
    kept_ = kept;
}

void TxCustomEdit::SetUnitsLabel(QLabel* label)
{
    if (unitsLabel_ == label)
        return;
    if (auto* old = qobject_cast<TFmtEditLabel*>(unitsLabel_.data()))
        old->Unbind(this);
    unitsLabel_ = label;
    if (!label)
        return;
    // A unit belongs to a number, not to free text.
    if (field_.FormatKind() == TFormatKind::Text)
        field_.Format = "%0.1f";
    if (auto* fmtLabel = qobject_cast<TFmtEditLabel*>(label)) {
        fmtLabel->Bind(this);
        // Re-applying the current unit fills the newly bound label and re-shows the value in that
        // unit.
        SetUnitsValue(field_.UnitsValue);
    }
}

TFieldValue TxCustomEdit::GetValue() const { return TFieldCell(ToStd(text()), kept_).Value(field_); }

void TxCustomEdit::SetValue(const TFieldValue& value)
{
    TFieldCell cell;
    cell.SetValue(field_, value);
    ShowKept(ToQ(cell.Text()), cell.Kept());
}

void TxCustomEdit::CommitEdit()
{
    ValidateEdit();
    emit exited();
    setModified(false);
}

void TxCustomEdit::Assign(const TxCustomEdit& source)
{
    // The range is saved and put back, so Assign leaves this edit's own limits in place.
    const double lo = field_.Lo, hi = field_.Hi;
    field_ = source.field_;
    field_.Lo = lo;
    field_.Hi = hi;
    ShowKept(source.text(), source.kept_);
}

void TxCustomEdit::Reset()
{
    if (!isModified())
        return;
    ShowKept(enterText_, enterKept_);
    setModified(false);
}

bool TxCustomEdit::ApplyText(const QString& typed)
{
    const TNumField::Applied result = field_.ApplyText(ToStd(typed));
    const QString newText = ToQ(result.text);
    // This setText passes through textChanged with showingKept_ false, so kept_ is dropped and the
    // reprinted text becomes the value.
    if (newText != text())
        setText(newText);
    setModified(true);
    return result.accepted;
}

void TxCustomEdit::InvalidValue() { Beep(); }

bool TxCustomEdit::ValidateEdit()
{
    // An unmodified edit passes without reformatting; a modified one passes only when ApplyText
    // accepts it.
    if (!isModified() || ApplyText(text()))
        return true;
    // The refocus is queued so that it runs after the focus change now under way. refocusing_
    // tells focusInEvent not to restart the edit, so the entry stays modified and the next leave
    // accepts the already clamped text.
    if (RefocusOnInvalid() && !hasFocus()) {
        refocusing_ = true;
        QMetaObject::invokeMethod(
            this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    }
    InvalidValue();
    return false;
}

void TxCustomEdit::BeginEdit()
{
    enterText_ = text();
    enterKept_ = kept_;
    setModified(false);
}

void TxCustomEdit::Beep()
{
    emit beeped();
    QApplication::beep();
}

bool TxCustomEdit::InsertText(const QString& typed)
{
    QString piece = typed;
    if (field_.FormatKind() != TFormatKind::Text)
        piece = piece.trimmed();
    piece.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The span to replace is the selection, or an empty span at the caret.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    QString rest = text();
    rest.remove(start, length);
    QString result = rest;
    result.insert(start, piece);
    // Text that is no number already (set by the program) is held to the
    // characters only, so that the user can still mend it.
    const bool ok = field_.IsPartialEntry(ToStd(result)) ||
        (!field_.IsPartialEntry(ToStd(rest)) && field_.IsPartialEntry(ToStd(piece)));
    // The flag is set before the check, so a refused character still marks the edit as modified.
    setModified(true);
    if (!ok) {
        Beep();
        return false;
    }
    insert(piece); // replaces the selection; the caret goes after the piece
    setModified(true);
    return true;
}

void TxCustomEdit::PasteText()
{
    if (CanModify())
        InsertText(QApplication::clipboard()->text());
}

void TxCustomEdit::keyPressEvent(QKeyEvent* event)
{
    // In an edit that cannot be changed, Cut only copies, so the key still puts the selection on
    // the clipboard.
    if (event->matches(QKeySequence::Cut) && !CanModify()) {
        copy();
        event->accept();
        return;
    }
    // Copy, and Cut in an editable edit, use QLineEdit's own handling.
    if (IsCopyOrCut(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteText();
        event->accept();
        return;
    }
    // This applies only with a bound TFmtEditLabel; otherwise the key falls through to the
    // ordinary handling.
    if (IsOpenListKey(event)) {
        if (auto* label = qobject_cast<TFmtEditLabel*>(unitsLabel_.data())) {
            label->ChooseUnits(mapToGlobal(rect().bottomLeft()));
            event->accept();
            return;
        }
    }
    const bool canModify = CanModify();
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
            break; // Ctrl+Backspace and the like: the ordinary edit
        // The selection when there is one, else the character before (after) the caret.
        if (canModify) {
            if (event->key() == Qt::Key_Backspace)
                backspace();
            else
                del();
            // Removal bypasses InsertText, so a deletion is never refused, even when the remaining
            // text is not a number.
            setModified(true);
        }
        event->accept();
        return;
    case Qt::Key_Escape:
        // An unmodified edit leaves Escape to its window (a dialog cancels).
        if (!isModified()) {
            event->ignore();
            return;
        }
        Reset();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is consumed even when validation fails, so it never reaches a dialog's default
        // button.
        if (canModify)
            ValidateEdit();
        event->accept();
        return;
    default: break;
    }
    const QString typed = event->text();
    // Alt is not excluded, so characters typed with Alt still count as typing.
    const bool isCharacter = !typed.isEmpty() && typed.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!isCharacter) {
        // Cursor keys, Ctrl shortcuts: the ordinary edit behaviour.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (canModify)
        for (char32_t c : typed.toUcs4())
            InsertText(QString::fromUcs4(&c, 1));
    event->accept();
}

void TxCustomEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection of the X clipboard: the same rules.
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        if (CanModify()) {
            // The caret moves to the click point before the selection text is inserted there.
            deselect();
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            InsertText(QApplication::clipboard()->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TxCustomEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The standard menu is kept, but its Paste action is rewired to PasteText so that menu pastes
    // follow the typing rules. If no action has that object name, the standard paste stays.
    // WA_DeleteOnClose frees the menu once it closes.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &TxCustomEdit::PasteText);
    }
    menu->popup(event->globalPos());
    event->accept();
}

void TxCustomEdit::dropEvent(QDropEvent* event)
{
    // A drop without text, or onto an edit that cannot change, is refused.
    if (!event->mimeData()->hasText() || !CanModify()) {
        event->ignore();
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    if (InsertText(event->mimeData()->text())) {
        // CopyAction tells the drag source that the text was copied, not moved.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    setFocus(Qt::MouseFocusReason);
}

void TxCustomEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Text composed by an input method is typed text too.
    if (field_.FormatKind() != TFormatKind::Text && !event->commitString().isEmpty() &&
        event->preeditString().isEmpty() && event->replacementLength() == 0) {
        if (CanModify())
            InsertText(event->commitString());
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

bool TxCustomEdit::event(QEvent* event)
{
    // While modified, Escape belongs to the edit, not to a window shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver Escape as a key press to this edit, so
        // keyPressEvent can call Reset before a window shortcut reacts.
        if (key->key() == Qt::Key_Escape && isModified()) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TxCustomEdit::focusInEvent(QFocusEvent* event)
{
    if (refocusing_)
        refocusing_ = false; // taking the focus back after an invalid entry keeps it modified
    else
        BeginEdit();
    QLineEdit::focusInEvent(event);
}

void TxCustomEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Switching to another window or opening a menu is no leaving of the edit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    ValidateEdit();
    // exited is emitted even when validation failed and a refocus is queued.
    emit exited();
}

void TxCustomEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mouseX_ = static_cast<int>(event->position().x());
    QLineEdit::mousePressEvent(event);
}

} // namespace pelkaron
