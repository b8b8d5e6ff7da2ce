/*
 * Lets a label beside formatted edits change their unit with one click. Edits register through
 * Bind and Unbind and are held by QPointer, so a destroyed edit drops out of Edits without being
 * unbound. A left press opens the units chooser for the first live edit's unit type, applies the
 * choice to every live edit, then raises clicked.
 */
#include "util/controls/FmtEditLabel.h"

#include "units/UnitCatalog.h"
#include "util/controls/CustomEdit.h"
#include "util/controls/UnitsForm.h"

#include <QMouseEvent>

namespace pelkaron {

TFmtEditLabel::TFmtEditLabel(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

TFmtEditLabel::~TFmtEditLabel()
{
    // value(i) returns null for a destroyed edit, which is then skipped.
    for (qsizetype i = edits_.size() - 1; i >= 0; --i)
        if (TxCustomEdit* edit = edits_.value(i))
            edit->SetUnitsLabel(nullptr);
}

QList<TxCustomEdit*> TFmtEditLabel::Edits() const
{
    QList<TxCustomEdit*> out;
    for (const QPointer<TxCustomEdit>& e : edits_)
        if (e)
            out.append(e.data());
    return out;
}

void TFmtEditLabel::Bind(TxCustomEdit* edit)
{
    // Null pointers and duplicates are ignored.
    if (edit && !edits_.contains(edit))
        edits_.append(edit);
}

void TFmtEditLabel::Unbind(TxCustomEdit* edit) { edits_.removeAll(edit); }

void TFmtEditLabel::ChooseUnits(const QPoint& globalPos)
{
    const QList<TxCustomEdit*> edits = Edits();
    // The first live edit's unit type stands for all of them.
    if (edits.isEmpty() || UnitCount(edits.front()->UnitsType()) == 0)
        return;
    const int chosen = TUnitsForm::Choose(edits.front()->UnitsType(), edits.front()->UnitsValue(), globalPos, this);
    // Edits is read again, so any edit destroyed since the first read is skipped.
    for (TxCustomEdit* edit : Edits()) {
        edit->SetUnitsValue(chosen);
        emit edit->unitsEdited(edit);
    }
}

void TFmtEditLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The chooser opens near the cursor rather than at the press point.
    ChooseUnits(TUnitsForm::NearCursor());
    emit clicked();
}

} // namespace pelkaron
