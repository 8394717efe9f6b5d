// A button of a menu: enabled or not, selected (pressed) while a touch that began on it is over it,
// and activated (its callback runs) when that touch ends on it. Anchor (0.5, 0.5).
#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace kit {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* item)>;

    MenuItem();
    std::string_view kind() const override { return "MenuItem"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // A disabled item ignores touches and shows its disabled look.
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }

    // The touch that claimed the item is over it: show the pressed look.
    virtual void selected();
    // The touch left the item or ended: back to the normal look.
    virtual void unselected();
    // The touch ended on the item: runs the callback.
    virtual void activate();

    // The item's box in its parent's (the menu's) space, used for hit tests.
    Rect rect() const { return boundingBox(); }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace kit
