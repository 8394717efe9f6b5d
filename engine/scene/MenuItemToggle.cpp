/*
 * Cycles through sub-items, showing the one at the current index and hiding the others. The toggle
 * itself takes the press and passes the pressed look on to the shown sub-item; the sub-items' own
 * callbacks are not run from here.
 */
#include "engine/scene/MenuItemToggle.h"

namespace kit {

RefPtr<MenuItemToggle> MenuItemToggle::create(Callback callback,
                                              std::initializer_list<RefPtr<MenuItem>> items) {
    auto t = makeRef<MenuItemToggle>();
    for (auto& i : items)
        t->addSubItem(i);
    t->setCallback(std::move(callback));
    return t;
}

MenuItemToggle::MenuItemToggle() = default;

void MenuItemToggle::addSubItem(RefPtr<MenuItem> item) {
    if (!item) return;
    // Sub-items sit in the toggle's box, centred.
    item->setAnchorPoint({0.5f, 0.5f});
    addChild(item);
    items_.push_back(item.get());
    // Applying the current index again hides the new item unless it is the shown one, and gives
    // the toggle its size when the first item arrives.
    setSelectedIndex(index_);
}

void MenuItemToggle::setSelectedIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return;
    index_ = index;
    // The toggle takes the shown item's size and centres every sub-item in it: 40 x 20 puts them
    // at (20, 10).
    const Size size = items_[static_cast<std::size_t>(index_)]->contentSize();
    setContentSize(size);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->setVisible(static_cast<int>(i) == index_);
        items_[i]->setPosition({size.width / 2, size.height / 2});
    }
}

MenuItem* MenuItemToggle::selectedItem() const {
    // The index starts at 0 and changes only to existing positions, so it is valid once there is
    // an item.
    return items_.empty() ? nullptr : items_[static_cast<std::size_t>(index_)];
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* i : items_)
        i->setEnabled(enabled);
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* i = selectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* i = selectedItem()) i->unselected();
}

void MenuItemToggle::activate() {
    // The base class checks this too, but only after the state would have advanced.
    if (!isEnabled()) return;
    // The pressed look is cleared before the index moves, while the old item can still be reached
    // as the selected one.
    if (MenuItem* i = selectedItem()) i->unselected();
    if (!items_.empty())
        setSelectedIndex(static_cast<int>((static_cast<std::size_t>(index_) + 1) % items_.size()));
    MenuItem::activate();
}

} // namespace kit
