#include "engine/scene/MenuItem.h"

namespace kit {

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_ && selected_) unselected();
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (or its whole screen); keep it alive until it returns.
    RefPtr<MenuItem> keep(this);
    auto callback = callback_;
    callback(this);
}

} // namespace kit
