#include "util/controls/CustomEdit.h"

#include "util/controls/FmtEditLabel.h"
#include "units/UnitCatalog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace pelkaron {

namespace {

std::string Std(const QString& s) { return s.toStdString(); }
QString ToQ(const std::string& s) { return QString::fromStdString(s); }

bool IsClipboardKey(const QKeyEvent* e)
{
    return e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut);
}

} // namespace

TxCustomEdit::TxCustomEdit(QWidget* parent) : QLineEdit(parent)
{
    setText(QStringLiteral("0.0"));
}

TxCustomEdit::~TxCustomEdit()
{
    if (auto* label = qobject_cast<TFmtEditLabel*>(unitsLabel_.data()))
        label->Unbind(this);
}

QString TxCustomEdit::FormatStr() const { return ToQ(field_.Format); }

void TxCustomEdit::SetFormatStr(const QString& format)
{
    field_.Format = Std(format);
    if (format == QLatin1String("%S") && text() == QLatin1String("0.0"))
        clear();
}

void TxCustomEdit::SetUnitsType(TUnitsType type)
{
    field_.UnitsType = type;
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
    const std::optional<TNumField::UnitsApplied> shown = field_.ApplyUnits(Std(text()));
    if (!shown)
        return;
    if (unitsLabel_)
        unitsLabel_->setText(ToQ(shown->label));
    const QString newText = ToQ(shown->text);
    if (newText != text())
        setText(newText);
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
        SetUnitsValue(field_.UnitsValue);
    }
}

TFieldValue TxCustomEdit::GetValue() const { return field_.CellValue(Std(text())); }

void TxCustomEdit::SetValue(const TFieldValue& value) { setText(ToQ(field_.ValueText(value))); }

void TxCustomEdit::CommitEdit()
{
    ValidateEdit();
    emit exited();
    setModified(false);
}

void TxCustomEdit::Assign(const TxCustomEdit& source)
{
    const double lo = field_.Lo, hi = field_.Hi;
    field_ = source.field_;
    field_.Lo = lo;
    field_.Hi = hi;
    setText(source.text());
}

void TxCustomEdit::Reset()
{
    if (!isModified())
        return;
    setText(enterText_);
    setModified(false);
}

bool TxCustomEdit::ApplyText(const QString& typed)
{
    const TNumField::Applied result = field_.ApplyText(Std(typed));
    const QString newText = ToQ(result.text);
    if (newText != text())
        setText(newText);
    setModified(true);
    return result.accepted;
}

void TxCustomEdit::InvalidValue() { Beep(); }

bool TxCustomEdit::ValidateEdit()
{
    if (!isModified() || ApplyText(text()))
        return true;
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
    setModified(false);
}

void TxCustomEdit::Beep()
{
    emit beeped();
    QApplication::beep();
}

void TxCustomEdit::DeleteCharBeforeSelection()
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    if (start <= 0)
        return;
    QString t = text();
    t.remove(start - 1, 1);
    setText(t);
    setCursorPosition(start - 1);
}

void TxCustomEdit::TypeChar(char32_t c)
{
    if (selectedText().size() > 1)
        del(); // the caret goes to the start of the selection
    if (field_.AcceptsChar(c))
        insert(QString::fromUcs4(&c, 1));
    else
        Beep();
    setModified(true);
}

void TxCustomEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsClipboardKey(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool canModify = EditCanModify() && !isReadOnly();
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (canModify) {
            DeleteCharBeforeSelection();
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
        if (canModify)
            ValidateEdit();
        event->accept();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    const bool isCharacter = !typed.isEmpty() && typed.at(0).isPrint() &&
                             !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!isCharacter) {
        // Cursor keys, Delete, Ctrl shortcuts: the ordinary edit behaviour.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (canModify)
        for (char32_t c : typed.toUcs4())
            TypeChar(c);
    event->accept();
}

bool TxCustomEdit::event(QEvent* event)
{
    // While modified, Escape belongs to the edit, not to a window shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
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
    emit exited();
}

void TxCustomEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mouseX_ = static_cast<int>(event->position().x());
    QLineEdit::mousePressEvent(event);
}

} // namespace pelkaron
