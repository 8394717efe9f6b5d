// A group of buttons with one touch listener (swallowing): a touch that begins on an enabled,
// visible item is the menu's; the item shows its pressed look while the touch is over it, and its
// callback runs when the touch ends on it. Items are the menu's children; anchor (0, 0).
#pragma once

#include "engine/scene/MenuItem.h"

#include <initializer_list>

namespace kit {

class TouchListener;
struct Touch;

class Menu : public Node {
public:
    // An empty menu at (0, 0).
    static RefPtr<Menu> create();
    // A menu holding items, in order.
    static RefPtr<Menu> create(std::initializer_list<RefPtr<MenuItem>> items);

    Menu();
    ~Menu() override;
    std::string_view kind() const override { return "Menu"; }

    // Adds an item (same as addChild).
    void addItem(MenuItem* item, int localZOrder = 0) { addChild(item, localZOrder); }
    // A disabled menu refuses every touch.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // The item being pressed now, or nullptr.
    MenuItem* pressedItem() const { return claimed_.get(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    MenuItem* itemAt(Vec2 world) const;

    RefPtr<TouchListener> listener_;
    RefPtr<MenuItem> claimed_;
    bool enabled_ = true;
};

} // namespace kit
