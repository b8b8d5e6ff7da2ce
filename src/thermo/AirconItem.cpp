/*
 * Holds an editable item's name, caption, number and editor window, places that window and tells
 * it of changes.
 */
#include "thermo/AirconItem.h"

#include <utility>

namespace pelkaron {

TAirconItem::TAirconItem(std::string name, std::string caption, int itemNumber)
    : name_(std::move(name)), caption_(std::move(caption)), itemNumber_(itemNumber)
{
    if (caption_.empty())
        caption_ = name_;
}

void TAirconItem::PlaceEditor(int left, int top, int cursorX, int cursorY)
{
    if (left >= -98)
        left_ = left;
    if (top >= -98)
        top_ = top;
    // A position kept from an earlier call survives a later kNotPlaced argument; only a coordinate
    // never placed takes the cursor's.
    if (left_ < -98)
        left_ = cursorX;
    if (top_ < -98)
        top_ = cursorY;
}

void TAirconItem::Refresh() const
{
    if (editor_)
        editor_->ItemChanged(*this);
}

} // namespace pelkaron
