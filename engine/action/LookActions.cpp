/*
 * Changes a node's opacity or visibility, gradually or at once. The fades and Blink read the
 * node's state in start(), so a run depends on how the node looks then, not when the action was
 * created. Blink relies on its stop() call to put visibility back.
 */
#include "engine/action/LookActions.h"

#include "engine/base/Calm.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace kit {

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    if (t == 1.0f) {
        target()->setOpacity(end_);
        return;
    }
    const float o = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // Back eases can push t past 1: fading 0 to 255 at t = 1.088 gives 277, which would wrap to 21
    // without the clamp.
    target()->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(o), 0L, 255L)));
}

RefPtr<FadeIn> FadeIn::create(float duration) { return RefPtr<FadeIn>(new FadeIn(duration)); }

RefPtr<FadeOut> FadeOut::create(float duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }

RefPtr<Blink> Blink::create(float duration, int times) { return RefPtr<Blink>(new Blink(duration, times)); }

void Blink::start(Node* target) {
    IntervalAction::start(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float t) {
    // Ten blinks in 2 seconds under a limit of 3 per second become 6.
    int times = times_;
    // A calm screen blinks no faster than its limit: fewer, longer blinks over the same time.
    if (const float limit = calm().maxBlinksPerSecond; limit > 0 && duration() > 0)
        times = std::clamp(static_cast<int>(std::floor(duration() * limit)), 1, times_);
    const float slice = 1.0f / static_cast<float>(times);
    // With 2 blinks a slice is 0.5: t = 0.6 leaves 0.1, hidden, and t = 0.8 leaves 0.3, shown.
    const float within = std::fmod(t, slice);
    target()->setVisible(within > slice * 0.5f);
}

void Blink::stop() {
    if (target()) target()->setVisible(wasVisible_);
    IntervalAction::stop();
}

RefPtr<Show> Show::create() { return RefPtr<Show>(new Show()); }

void Show::execute() { target()->setVisible(true); }

RefPtr<Hide> Hide::create() { return RefPtr<Hide>(new Hide()); }

void Hide::execute() { target()->setVisible(false); }

} // namespace kit
