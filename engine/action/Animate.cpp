/*
 * Maps progress to a frame index and sets the sprite's frame when that index changes. start()
 * saves the frame the sprite had, and stop() puts it back if the animation asks for it. On other
 * nodes nothing is shown or restored.
 */
#include "engine/action/Animate.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace kit {

RefPtr<FrameAnimation> FrameAnimation::create(std::vector<SpriteFrame> frames, float delayPerUnit,
                                              bool restoreOriginalFrame) {
    return RefPtr<FrameAnimation>(new FrameAnimation(std::move(frames), delayPerUnit, restoreOriginalFrame));
}

RefPtr<Animate> Animate::create(RefPtr<FrameAnimation> animation) {
    return RefPtr<Animate>(new Animate(std::move(animation)));
}

// The base is initialised first, so the duration is read before the pointer is moved; frames added
// later do not lengthen this action.
Animate::Animate(RefPtr<FrameAnimation> animation)
    : IntervalAction(animation ? animation->duration() : 0), animation_(std::move(animation)) {}

void Animate::start(Node* target) {
    IntervalAction::start(target);
    shown_ = -1;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        original_ = sprite->spriteFrame();
    } else {
        logOnce("action", "a frame animation runs on a node that is not a sprite");
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target());
    if (!sprite || !animation_ || animation_->frames().empty()) return;
    const int n = static_cast<int>(animation_->frames().size());
    // With 4 frames, t = 0.5 gives 2 and t = 1 gives 4, clamped to the last index, 3.
    const int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(n))), 0, n - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite->setSpriteFrame(animation_->frames()[static_cast<std::size_t>(index)]);
}

void Animate::stop() {
    if (animation_ && animation_->restoreOriginalFrame()) {
        if (auto* sprite = dynamic_cast<Sprite*>(target())) sprite->setSpriteFrame(original_);
    }
    IntervalAction::stop();
}

} // namespace kit
