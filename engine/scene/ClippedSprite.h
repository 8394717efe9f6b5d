// A sprite that shows only the part of its picture inside a convex polygon, drawn as one textured
// polygon (no stencil pass). The polygon is in the sprite's content space, so the visible part
// moves and turns with the sprite. The knife's pieces are drawn this way.
#pragma once

#include "engine/scene/Sprite.h"

#include <vector>

namespace kit {

class ClippedSprite : public Sprite {
public:
    // A sprite of a frame showing only the inside of `polygon` (content space, points in order).
    static RefPtr<ClippedSprite> create(const SpriteFrame& frame, std::vector<Vec2> polygon);

    ClippedSprite();
    std::string_view kind() const override { return "ClippedSprite"; }

    // Replaces the polygon (fewer than three points: nothing is drawn).
    void setPolygon(std::vector<Vec2> polygon);
    const std::vector<Vec2>& polygon() const { return polygon_; }
    // True when the point (content space) lies inside the polygon or on its border.
    bool containsPoint(Vec2 local) const;
    // The box of what is shown (the polygon), not of the whole picture, in the parent's space: a
    // touch or an overlap meets a piece where it can be seen.
    Rect boundingBox() const override;

    void draw(const DrawContext& context) override;

private:
    std::vector<Vec2> polygon_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
};

} // namespace kit
