// Actions that arrange time: waiting, calling back, and running other actions one after another,
// together, a number of times or for ever.
#pragma once

#include "engine/action/Action.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace kit {

// Waits for a duration.
class DelayTime : public IntervalAction {
public:
    static RefPtr<DelayTime> create(float duration);
    void update(float) override {}

private:
    explicit DelayTime(float duration) : IntervalAction(duration) {}
};

// Calls a function at once. Cancelling the action (or removing its node) before it is reached
// means the function is never called.
class CallFunc : public InstantAction {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void execute() override;

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

// Runs actions one after another. Zero-length steps run in the same tick as the step before them;
// time left over by one step goes to the next.
class Sequence : public Action {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<Action>> actions);
    template <class... A> static RefPtr<Sequence> create(const RefPtr<A>&... actions) {
        return create(std::vector<RefPtr<Action>>{RefPtr<Action>(actions)...});
    }

    double duration() const override { return duration_; }
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;

private:
    explicit Sequence(std::vector<RefPtr<Action>> actions);
    std::vector<RefPtr<Action>> actions_;
    double duration_ = 0;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions at the same time; it ends when the longest ends.
class Spawn : public Action {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<Action>> actions);
    template <class... A> static RefPtr<Spawn> create(const RefPtr<A>&... actions) {
        return create(std::vector<RefPtr<Action>>{RefPtr<Action>(actions)...});
    }

    double duration() const override { return duration_; }
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;

private:
    explicit Spawn(std::vector<RefPtr<Action>> actions);
    std::vector<RefPtr<Action>> actions_;
    std::vector<bool> finished_;
    double duration_ = 0;
};

// Runs an action `times` times in a row, each run starting where the last one left off in time.
class Repeat : public Action {
public:
    static RefPtr<Repeat> create(RefPtr<Action> action, int times);

    double duration() const override;
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;

private:
    Repeat(RefPtr<Action> action, int times) : inner_(std::move(action)), times_(times) {}
    RefPtr<Action> inner_;
    int times_;
    int count_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again until cancelled. An inner action of no duration runs once a tick.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<Action> action);

    double duration() const override;
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;

private:
    explicit RepeatForever(RefPtr<Action> action) : inner_(std::move(action)) {}
    RefPtr<Action> inner_;
    bool innerStarted_ = false;
};

} // namespace kit
