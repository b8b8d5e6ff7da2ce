/*
 * Keeps the link between a box and its item two-way: the item names this box as its editor only
 * while this box shows it, so ItemChanged redraws only the item shown.
 */
#include "coildlg/AirConBox.h"

namespace pelkaron {

TAirConBox::TAirConBox(QWidget* parent) : TTechForm(parent) {}

TAirConBox::~TAirConBox()
{
    if (item_ && item_->Editor() == this)
        item_->SetEditor(nullptr);
}

void TAirConBox::SetItem(TAirconItem* item)
{
    if (item_ && item_->Editor() == this)
        item_->SetEditor(nullptr);
    item_ = item;
    if (item_)
        item_->SetEditor(this);
}

void TAirConBox::ItemChanged(const TAirconItem& item)
{
    if (&item == item_)
        ShowItem();
}

} // namespace pelkaron
