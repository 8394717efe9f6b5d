/*
 * Builds waits, calls and composites on the step protocol. Sequence and the repeats pass the time
 * one run leaves over to the next, so chained actions lose none between ticks. Composites check
 * interrupted() between children, because a call may cancel the whole action or remove its node.
 * Their progress is reset in start(), which lets one composite be run again inside another.
 */
#include "engine/action/TimingActions.h"

#include <algorithm>
#include <limits>

namespace kit {

RefPtr<DelayTime> DelayTime::create(float duration) { return RefPtr<DelayTime>(new DelayTime(duration)); }

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return RefPtr<CallFunc>(new CallFunc(std::move(fn)));
}

void CallFunc::execute() {
    // Calling an empty std::function would throw.
    if (fn_) fn_();
}

// --- Sequence ---

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<Action>> actions) {
    return RefPtr<Sequence>(new Sequence(std::move(actions)));
}

Sequence::Sequence(std::vector<RefPtr<Action>> actions) : actions_(std::move(actions)) {
    // Nulls go first, since the sum below and the later steps dereference the entries.
    std::erase(actions_, nullptr);
    for (auto& a : actions_)
        duration_ += a->duration();
}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    currentStarted_ = false;
}

double Sequence::step(double dt) {
    while (current_ < actions_.size()) {
        // With steps of 0.3 and 0.5 and a dt of 0.4, the first leaves 0.1 and the second starts
        // within the same tick with that 0.1.
        const double left = stepChild(*actions_[current_], currentStarted_, dt);
        if (left < 0) return kRunning;
        ++current_;
        dt = left;
        // A step that cancelled this action, or took its node off the stage (a call that changes
        // the screen), ends the tick's work here; the rest waits or never runs.
        if (current_ < actions_.size() && interrupted()) return kRunning;
    }
    markDone();
    return dt;
}

void Sequence::stop() {
    // Earlier steps were stopped as they finished, so at most the current one is under way.
    if (current_ < actions_.size()) stopChild(*actions_[current_], currentStarted_);
    Action::stop();
}

// --- Spawn ---

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<Action>> actions) {
    return RefPtr<Spawn>(new Spawn(std::move(actions)));
}

Spawn::Spawn(std::vector<RefPtr<Action>> actions) : actions_(std::move(actions)) {
    std::erase(actions_, nullptr);
    for (auto& a : actions_)
        duration_ = std::max(duration_, a->duration());
}

void Spawn::start(Node* target) {
    Action::start(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_)
        startAsChild(*a, target);
}

double Spawn::step(double dt) {
    double leftover = std::numeric_limits<double>::infinity();
    bool all = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        const double left = actions_[i]->step(dt);
        if (left >= 0) {
            finished_[i] = true;
            actions_[i]->stop();
            // The smallest leftover belongs to the child that ended last: lengths 0.2 and 0.4 in a
            // dt of 0.5 leave 0.3 and 0.1, so 0.1 is answered.
            leftover = std::min(leftover, left);
        } else {
            all = false;
        }
        if (interrupted()) return kRunning;
    }
    if (!all) return kRunning;
    markDone();
    // Infinity means no child finished in this call, as in an empty spawn, so the whole dt is
    // left.
    return leftover == std::numeric_limits<double>::infinity() ? dt : leftover;
}

void Spawn::stop() {
    // finished_ is empty before the first start(), so the size test keeps children that never
    // began from being stopped.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    Action::stop();
}

// --- Repeat ---

RefPtr<Repeat> Repeat::create(RefPtr<Action> action, int times) {
    return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

double Repeat::duration() const { return inner_ ? inner_->duration() * std::max(times_, 0) : 0; }

void Repeat::start(Node* target) {
    Action::start(target);
    count_ = 0;
    innerStarted_ = false;
}

double Repeat::step(double dt) {
    // A null action or a count of 0 or less skips the loop and finishes at once with all of dt.
    while (inner_ && count_ < times_) {
        const double left = stepChild(*inner_, innerStarted_, dt);
        if (left < 0) return kRunning;
        ++count_;
        dt = left;
        if (count_ < times_ && interrupted()) return kRunning;
    }
    markDone();
    return dt;
}

void Repeat::stop() {
    if (inner_) stopChild(*inner_, innerStarted_);
    Action::stop();
}

// --- RepeatForever ---

RefPtr<RepeatForever> RepeatForever::create(RefPtr<Action> action) {
    return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

double RepeatForever::duration() const { return std::numeric_limits<double>::infinity(); }

void RepeatForever::start(Node* target) {
    Action::start(target);
    innerStarted_ = false;
}

double RepeatForever::step(double dt) {
    // Nothing in this method marks the action done, so even with no inner action it keeps running
    // until it is stopped from outside.
    if (!inner_) return kRunning;
    // An inner action of no length would loop for ever within one tick: it runs once a tick.
    const bool once = inner_->duration() <= 0;
    for (;;) {
        const double left = stepChild(*inner_, innerStarted_, dt);
        if (left < 0) return kRunning;
        if (once || interrupted()) return kRunning;
        // Carried over so cycles keep time: an inner action of 0.2 in a dt of 0.5 runs twice and
        // is 0.1 into its third run.
        dt = left;
    }
}

void RepeatForever::stop() {
    if (inner_) stopChild(*inner_, innerStarted_);
    Action::stop();
}

} // namespace kit
