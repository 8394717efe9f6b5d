/*
 * Drives a node's position, scale or rotation from progress t. Each start() reads the node's
 * present state and update() computes from that snapshot instead of adding step to step, so
 * start() has to come first. Travel also folds in movement made by others between updates and
 * takes its path from the virtual offsetAt().
 */
#include "engine/action/TransformActions.h"

#include "engine/base/Calm.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace kit {

void TravelAction::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->position();
    // Worked out anew at each start, so a rerun from another place still ends at the same
    // position.
    if (to_) delta_ = *to_ - start_;
    end_ = to_ ? *to_ : start_ + delta_;
    drift_ = {};
    lastSet_ = start_;
}

void TravelAction::update(float t) {
    // Whatever else moved the node since our last step (another move, physics) is kept.
    drift_ += target()->position() - lastSet_;
    // Along one axis: last set to 3 but now found at 5, the node has drifted by 2, and later
    // positions, the end included, shift by 2.
    const Vec2 p = t == 1.0f ? end_ + drift_ : start_ + drift_ + offsetAt(t);
    target()->setPosition(p);
    lastSet_ = p;
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return RefPtr<MoveTo>(new MoveTo(duration, position));
}

RefPtr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return RefPtr<JumpBy>(new JumpBy(duration, delta, height, jumps));
}

Vec2 JumpBy::offsetAt(float t) const {
    // Each hop is a parabola over its share of the time, `height` high at its middle.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // The parabola peaks at 1 when frac is 0.5: with 2 jumps, t = 0.25 is the top of the first hop
    // and t = 0.5 the landing between them.
    const float hop = height_ * calm().hopHeight * 4.0f * frac * (1.0f - frac);
    return Vec2{delta_.x * t, delta_.y * t + hop};
}

RefPtr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return RefPtr<JumpTo>(new JumpTo(duration, position, height, jumps));
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (t == 1.0f) {
        target()->setScale(endX_, endY_);
    } else {
        target()->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::start(Node* target) {
    ScaleTo::start(target);
    // Overwrites the factors the constructor put in the end fields, using the scale ScaleTo::start
    // just read: scale 2 with factor 1.5 ends at 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->rotation();
}

// Does not look for the shorter way round: from 350 to 10 it turns back through 340 degrees.
void RotateTo::update(float t) { target()->setRotation(t == 1.0f ? end_ : start_ + (end_ - start_) * t); }

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}

void RotateBy::start(Node* target) {
    RotateTo::start(target);
    end_ = start_ + by_;
}

} // namespace kit
