#pragma once
// TAirConBox: the tool window that edits one item of the air-conditioning
// model (a moist-air state point). It registers itself as the item's editor
// while it shows it, so that a change made elsewhere is shown at once.

#include "coildlg/TechForm.h"
#include "thermo/AirconItem.h"

namespace pelkaron {

class TAirConBox : public TTechForm, public TAirconEditor {
    Q_OBJECT
public:
    explicit TAirConBox(QWidget* parent = nullptr);
    ~TAirConBox() override;

    /// The item shown (not owned; it must outlive the window or be replaced).
    TAirconItem* Item() const { return item_; }
    void SetItem(TAirconItem* item);

    /// The item changed elsewhere: show it again.
    void ItemChanged(const TAirconItem& item) override;

protected:
    /// Writes the item into the grid.
    virtual void ShowItem() = 0;

private:
    TAirconItem* item_ = nullptr;
};

} // namespace pelkaron
