#pragma once
// TxInplaceEdit: the grid's in-place editor, a formatted edit without border
// that takes its number format from the cell's column (or field). Validation,
// clamping and the key filter are TxCustomEdit's; finishing and cancelling
// the edit belong to the grid (Enter and Tab commit, Escape restores the cell).

#include "util/controls/CustomEdit.h"

namespace pelkaron {

class TxInplaceEdit : public TxCustomEdit {
    Q_OBJECT
public:
    explicit TxInplaceEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// The grid closes the editor after validating, so it keeps no focus.
    bool RefocusOnInvalid() const override { return false; }
};

} // namespace pelkaron
