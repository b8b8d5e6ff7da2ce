#pragma once
// TFmtEdit: the formatted numeric edit placed on windows. All of its
// behaviour is TxCustomEdit's; windows use this class so that the grid's
// in-place editor and the window edits stay two kinds of one family.

#include "util/controls/CustomEdit.h"

namespace pelkaron {

class TFmtEdit : public TxCustomEdit {
    Q_OBJECT
public:
    using TxCustomEdit::TxCustomEdit;
};

} // namespace pelkaron
