// The base of every action. An action runs on one node (its target) and advances with the tick
// while the node is on the stage. Timing is exact to the tick: an action of duration d finishes in
// the tick where its elapsed time reaches d, with its final value set exactly, and the time left
// over in that tick carries into the next step of a sequence.
//
// The protocol composites use: start(target) begins at elapsed 0; step(dt) advances and answers the
// time left over once finished (>= 0) or a negative value while still running; stop() ends it
// (finished or cancelled) and restores what needs restoring (a blink's visibility).
#pragma once

#include "engine/base/Ref.h"

namespace kit {

class Node;

class Action : public Ref {
public:
    // A step answer meaning "still running".
    static constexpr double kRunning = -1.0;
    // Elapsed times within this much of the duration count as reached (float ticks add up short).
    static constexpr double kTimeEpsilon = 1e-6;

    ~Action() override = default;

    // Seconds from start to finish; 0 for instant actions, infinity for actions that never end.
    virtual double duration() const = 0;

    // Begins on a target at elapsed 0.
    virtual void start(Node* target);
    // Advances by dt seconds; answers the leftover time once finished, kRunning otherwise.
    virtual double step(double dt) = 0;
    // Ends the action (after it finished or when cancelled).
    virtual void stop();

    Node* target() const { return target_; }
    // True once the action has finished (not merely been cancelled).
    bool isDone() const { return done_; }
    // True once the action was cancelled (stopped before the end) or finished.
    bool isOver() const { return done_ || cancelled_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // A composite gives its children its own root, so that cancelling the action that runs on the
    // node stops every step nested in it.
    void startAsChild(Action& child, Node* target);
    // Advances a composite's child by dt, starting it first unless `started`; once it finishes,
    // stops it and clears `started`. Answers what the child's step answers.
    double stepChild(Action& child, bool& started, double dt);
    // Stops a composite's child if it is under way, and clears `started`.
    void stopChild(Action& child, bool& started);
    // True when the action run on the node was cancelled or the node left the stage: composites
    // stop running zero-length steps as soon as this turns true.
    bool interrupted() const;
    void markDone() { done_ = true; }

private:
    friend class ActionManager;

    Node* target_ = nullptr;
    Action* root_ = this;
    int tag_ = -1;
    bool done_ = false;
    bool cancelled_ = false;
    bool started_ = false; // the manager starts an action when it first advances it
    bool fresh_ = false;   // run during the action phase: first advanced in the next tick
};

// An action that takes time: maps its elapsed time to a progress t in [0, 1] and calls update(t)
// each tick (update(1) exactly once, at the end).
class IntervalAction : public Action {
public:
    double duration() const override { return duration_; }
    void start(Node* target) override;
    double step(double dt) override;
    // Applies progress t (0 at the start, 1 at the end; eases may pass values beyond [0, 1]).
    virtual void update(float t) = 0;
    double elapsed() const { return elapsed_; }

protected:
    explicit IntervalAction(double duration) : duration_(duration > 0 ? duration : 0) {}

private:
    double duration_;
    double elapsed_ = 0;
};

// An action that happens at once (show, hide, call): it uses no time.
class InstantAction : public Action {
public:
    double duration() const override { return 0; }
    double step(double dt) override;
    // The action's effect.
    virtual void execute() = 0;
};

} // namespace kit
