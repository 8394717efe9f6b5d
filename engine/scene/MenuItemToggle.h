// A button with states, each shown by a sub-item (two image buttons for an on/off switch). Activating
// it advances to the next state, then runs its callback, which reads selectedIndex().
#pragma once

#include "engine/scene/MenuItem.h"

#include <initializer_list>
#include <vector>

namespace kit {

class MenuItemToggle : public MenuItem {
public:
    // A toggle over its sub-items (state 0 first); the toggle holds them.
    static RefPtr<MenuItemToggle> create(Callback callback, std::initializer_list<RefPtr<MenuItem>> items);

    MenuItemToggle();
    std::string_view kind() const override { return "MenuItemToggle"; }

    void addSubItem(RefPtr<MenuItem> item);
    // The state shown now.
    int selectedIndex() const { return index_; }
    // Shows another state without running the callback (an out-of-range index is ignored).
    void setSelectedIndex(int index);
    MenuItem* selectedItem() const;
    std::size_t subItemCount() const { return items_.size(); }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    void activate() override;

private:
    std::vector<MenuItem*> items_; // children of this node
    int index_ = 0;
};

} // namespace kit
