#pragma once
// TFmtEditLabel: a label next to one or more formatted edits that shows their
// unit; clicking it opens the units chooser at the mouse and gives every bound
// edit the chosen unit (each then raises unitsEdited).

#include <QLabel>
#include <QList>
#include <QPointer>

namespace pelkaron {

class TxCustomEdit;

class TFmtEditLabel : public QLabel {
    Q_OBJECT
public:
    explicit TFmtEditLabel(QWidget* parent = nullptr);
    /// Unbinds every edit, from the last to the first.
    ~TFmtEditLabel() override;

    /// The bound edits (each at most once); edits bind themselves through
    /// TxCustomEdit::SetUnitsLabel.
    QList<TxCustomEdit*> Edits() const;
    void Bind(TxCustomEdit* edit);
    void Unbind(TxCustomEdit* edit);

    /// Opens the chooser at globalPos with the first edit's units and applies
    /// the chosen one to every bound edit; nothing without bound edits or
    /// when their unit type has no units.
    void ChooseUnits(const QPoint& globalPos);

signals:
    /// The label's own click, after any unit change.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QList<QPointer<TxCustomEdit>> edits_;
};

} // namespace pelkaron
