// A listener for touches one at a time, bound to a node (it hears touches only while the node is on
// the stage). Asked at "began" in drawing order, topmost first: answering true claims the touch,
// which then delivers its moves and its end (or cancel) to this listener. With swallowing, a claimed
// touch is not offered to the listeners beneath. A refused touch delivers nothing further.
#pragma once

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

#include <functional>

namespace kit {

class TouchListener : public Ref {
public:
    static RefPtr<TouchListener> create() { return RefPtr<TouchListener>(new TouchListener()); }

    // Answer true to claim the touch. Without a function the touch is refused.
    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    // The touch was taken away (its node left the stage, the platform cancelled it).
    std::function<void(const Touch&)> onTouchCancelled;

    bool swallowTouches() const { return swallow_; }
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    // A disabled listener is skipped.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    TouchListener() = default;
    bool swallow_ = false;
    bool enabled_ = true;
};

} // namespace kit
