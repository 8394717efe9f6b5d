// Actions that move, scale and turn their node. Moves and jumps are relative to where the node is
// as they run, so they add up with other moves of the same node (two moves at once, or a move
// while physics carries the node). At progress exactly 1 each sets its end value exactly; eased
// progress beyond 1 (back-out overshoot) goes past it.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

#include <optional>

namespace kit {

// What moves and jumps share: travelling from where the node is when the action starts, by an
// offset or to a position, on top of whatever else moves the node meanwhile.
class TravelAction : public IntervalAction {
public:
    void start(Node* target) override;
    void update(float t) override;

protected:
    // By `delta`, or to `to` when it is given.
    TravelAction(float duration, Vec2 delta, std::optional<Vec2> to = std::nullopt)
        : IntervalAction(duration), delta_(delta), to_(to) {}
    // Where the path is at progress t (before the end), from the start.
    virtual Vec2 offsetAt(float t) const { return delta_ * t; }
    Vec2 delta_; // from the start to the end; known at start() for a travel to a position

private:
    std::optional<Vec2> to_;
    Vec2 start_;
    Vec2 end_; // set exactly at the end (plus whatever else moved the node meanwhile)
    Vec2 drift_;
    Vec2 lastSet_;
};

// Moves the node by an offset over a duration.
class MoveBy : public TravelAction {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);

protected:
    using TravelAction::TravelAction;
};

// Moves the node to a position over a duration.
class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);

private:
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}, position) {}
};

// Moves the node by an offset over a duration while it hops `jumps` times, each `height` high.
class JumpBy : public TravelAction {
public:
    static RefPtr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps, std::optional<Vec2> to = std::nullopt)
        : TravelAction(duration, delta, to), height_(height), jumps_(jumps > 0 ? jumps : 1) {}
    Vec2 offsetAt(float t) const override;

private:
    float height_;
    int jumps_;
};

// Hops to a position: JumpBy with the offset from where the node starts.
class JumpTo : public JumpBy {
public:
    static RefPtr<JumpTo> create(float duration, Vec2 position, float height, int jumps);

private:
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps, position) {}
};

// Scales the node to a scale (uniform or per axis) over a duration.
class ScaleTo : public IntervalAction {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the node's scale by a factor (uniform or per axis) over a duration.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    void start(Node* target) override;

private:
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, fx, fy), factorX_(fx), factorY_(fy) {}
    float factorX_, factorY_;
};

// Turns the node to an angle (degrees clockwise) over a duration, straight from where it starts.
class RotateTo : public IntervalAction {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    float end_;
    float start_ = 0;
};

// Turns the node by an angle (degrees clockwise) over a duration.
class RotateBy : public RotateTo {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void start(Node* target) override;

private:
    RotateBy(float duration, float degrees) : RotateTo(duration, degrees), by_(degrees) {}
    float by_;
};

} // namespace kit
