#pragma once
// An item of the air-conditioning model that a window can edit (a state point),
// with the placement of its editor window.

#include <string>
#include <utility>

namespace pelkaron {

class TAirconItem;

/// The editor window of an item, as the item sees it (the windows implement it).
class TAirconEditor {
public:
    virtual ~TAirconEditor() = default;
    /// The item changed; the window shows it again.
    virtual void ItemChanged(const TAirconItem& item) = 0;
};

/// A named item with a caption, a number and the window that edits it.
class TAirconItem {
public:
    /// Position of an editor window not yet placed, pixels.
    static constexpr int kNotPlaced = -99;

    /// `name` is the component name; the caption defaults to it when empty.
    TAirconItem(std::string name, std::string caption, int itemNumber);
    virtual ~TAirconItem() = default;

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    int ItemNumber() const { return itemNumber_; }
    void SetItemNumber(int number) { itemNumber_ = number; }

    /// The window currently editing the item, or none (not owned).
    TAirconEditor* Editor() const { return editor_; }
    void SetEditor(TAirconEditor* editor) { editor_ = editor; }

    /// The editor window's screen position, pixels; kNotPlaced until placed.
    int Left() const { return left_; }
    int Top() const { return top_; }

    /// An editor window is shown for the item at (left, top): a coordinate of at
    /// least -98 is kept; one still below -98 afterwards takes the mouse cursor's
    /// (cursorX, cursorY).
    void PlaceEditor(int left, int top, int cursorX, int cursorY);

    /// Tells the open editor window, if any, that the item changed.
    void Refresh() const;

private:
    std::string name_;
    std::string caption_;
    int itemNumber_ = 0;
    TAirconEditor* editor_ = nullptr;
    int left_ = kNotPlaced;
    int top_ = kNotPlaced;
};

} // namespace pelkaron
