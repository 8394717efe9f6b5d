/*
 * Turns ticks into progress for interval actions and into a single effect for instant ones.
 * Composites drive nested actions through the child helpers, which start a child late and stop it
 * once it finishes. Children share the outermost root, so interrupted() sees a cancel made there.
 */
#include "engine/action/Action.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace kit {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() {}

void Action::startAsChild(Action& child, Node* target) {
    child.root_ = root_;
    child.start(target);
}

double Action::stepChild(Action& child, bool& started, double dt) {
    if (!started) {
        startAsChild(child, target_);
        started = true;
    }
    const double left = child.step(dt);
    if (left >= 0) stopChild(child, started);
    return left;
}

void Action::stopChild(Action& child, bool& started) {
    if (started) child.stop();
    started = false;
}

bool Action::interrupted() const { return root_->cancelled_ || !target_ || !target_->isRunning(); }

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

double IntervalAction::step(double dt) {
    if (duration_ <= 0) {
        update(1.0f);
        markDone();
        return dt;
    }
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        update(1.0f);
        markDone();
        // Clamped because the epsilon can end the action slightly early: 0.9999995 of 1 would give
        // a negative leftover, which callers read as still running.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return kRunning;
}

double InstantAction::step(double dt) {
    execute();
    markDone();
    return dt;
}

} // namespace kit
