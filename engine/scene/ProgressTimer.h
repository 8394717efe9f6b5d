// Shows part of a sprite's picture as a bar: `percentage` (0-100) of the picture, growing from the
// midpoint along the axes whose bar change rate is 1 (rate (1, 0) with midpoint (0, 0) fills from
// the left edge). Anchor (0.5, 0.5); the content size is the sprite's.
#pragma once

#include "engine/scene/Sprite.h"

namespace kit {

enum class ProgressType { Bar };

class ProgressTimer : public Node {
public:
    static RefPtr<ProgressTimer> create(RefPtr<Sprite> sprite);

    ProgressTimer();
    std::string_view kind() const override { return "ProgressTimer"; }

    ProgressType type() const { return type_; }
    void setType(ProgressType type) { type_ = type; }
    // Where the bar grows from, 0-1 on each axis of the picture.
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    // 1 on an axis = the bar grows along it; 0 = the bar always spans it.
    Vec2 barChangeRate() const { return rate_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    // 0-100, clamped.
    float percentage() const { return percentage_; }
    void setPercentage(float p);
    Sprite* sprite() const { return sprite_.get(); }

    // The part of the picture shown, 0-1 on each axis of the content (y up).
    Rect shownFraction() const;

    void draw(const DrawContext& context) override;

private:
    RefPtr<Sprite> sprite_; // not a child: drawn through this node's transform
    ProgressType type_ = ProgressType::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

} // namespace kit
