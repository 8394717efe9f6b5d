// Eases: run an interval action with its progress bent by a curve. Back eases overshoot by the
// standard 1.70158.
#pragma once

#include "engine/action/Action.h"

namespace kit {

// The curves themselves, t in [0, 1].
float easeBackOut(float t);
float easeBackIn(float t);
float easeSineOut(float t);

// Wraps an interval action; subclasses choose the curve.
class EaseAction : public IntervalAction {
public:
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    using Curve = float (*)(float);
    EaseAction(RefPtr<IntervalAction> inner, Curve curve);

private:
    RefPtr<IntervalAction> inner_;
    Curve curve_;
};

// Overshoots the end a little, then settles (buttons popping in).
class EaseBackOut : public EaseAction {
public:
    static RefPtr<EaseBackOut> create(RefPtr<IntervalAction> inner);

private:
    explicit EaseBackOut(RefPtr<IntervalAction> inner) : EaseAction(std::move(inner), easeBackOut) {}
};

// Pulls back a little before going (panels leaving).
class EaseBackIn : public EaseAction {
public:
    static RefPtr<EaseBackIn> create(RefPtr<IntervalAction> inner);

private:
    explicit EaseBackIn(RefPtr<IntervalAction> inner) : EaseAction(std::move(inner), easeBackIn) {}
};

// Starts fast and slows down along a quarter sine.
class EaseSineOut : public EaseAction {
public:
    static RefPtr<EaseSineOut> create(RefPtr<IntervalAction> inner);

private:
    explicit EaseSineOut(RefPtr<IntervalAction> inner) : EaseAction(std::move(inner), easeSineOut) {}
};

} // namespace kit
