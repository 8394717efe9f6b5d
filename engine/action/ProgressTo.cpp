/*
 * Interpolates linearly from the percentage the timer has at start() to the requested one; other
 * nodes get a log line and are left alone.
 */
#include "engine/action/ProgressTo.h"

#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"

namespace kit {

RefPtr<ProgressTo> ProgressTo::create(float duration, float percentage) {
    return RefPtr<ProgressTo>(new ProgressTo(duration, percentage));
}

void ProgressTo::start(Node* target) {
    IntervalAction::start(target);
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) {
        start_ = p->percentage();
    } else {
        logOnce("action", "a progress action runs on a node that is not a progress timer");
    }
}

void ProgressTo::update(float t) {
    // At t = 1 end_ is set as given, free of rounding in the sum.
    if (auto* p = dynamic_cast<ProgressTimer*>(target()))
        p->setPercentage(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

} // namespace kit
