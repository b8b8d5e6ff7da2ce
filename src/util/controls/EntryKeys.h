#pragma once
// The keys that move between a window's entries.

#include <Qt>

namespace pelkaron {

/// Where a key moves the focus among a window's entries: Enter, Return and
/// Down to the next entry (+1), Up to the previous one (-1), any other key
/// nowhere (0).
inline int EntryKeyStep(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)
        return 1;
    return key == Qt::Key_Up ? -1 : 0;
}

} // namespace pelkaron
