// A sprite that shows only the part of its picture inside a convex polygon, drawn as one textured
// polygon (no stencil pass). The polygon is in the sprite's content space, so the visible part
// moves and turns with the sprite. The knife's pieces are drawn this way.
//
// An edge profile paints bands of colour along the polygon's edges, but only where the picture
// itself is drawn (its texels above half alpha, through one stencil pass): where a cut runs through
// the food it shows a cut face (an outline, the inside colour), and where the polygon runs through
// the picture's clear margin nothing shows. Each stop is a distance from the edge (positive
// inwards, negative a little outside the polygon, for a soft outer edge) and a colour; colours
// blend from stop to stop.
#pragma once

#include "engine/scene/Sprite.h"

#include <span>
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

    struct EdgeStop {
        float inset;   // points from the edge, in content space; inwards is positive
        Color4B color; // straight (not premultiplied) colour and alpha
    };
    // Stops in order of inset; fewer than two: no bands.
    void setEdgeProfile(std::vector<EdgeStop> stops);
    const std::vector<EdgeStop>& edgeProfile() const { return edgeProfile_; }

    void draw(const DrawContext& context) override;

private:
    void drawEdgeProfile(const DrawContext& context);
    // How far each corner moves for an inset of one point (inwards; a ring at `inset` is each
    // corner plus its miter times `inset`, outwards when negative).
    std::vector<Vec2> cornerMiters() const;
    // Makes the texture coordinates (which follow from the picture and the outlines) again, and first
    // the outlines and the triangles when the polygon or the stops changed: for a draw that finds
    // them not current.
    void prepareOutlines();
    // True when the outlines and their texture coordinates were made from what is shown now.
    bool outlinesCurrent(const Texture& texture) const;
    // The rings' colours at an opacity, premultiplied (made again when it or the stops change).
    std::span<const Color4B> ringColors(std::uint8_t opacity);

    std::vector<Vec2> polygon_;
    std::vector<EdgeStop> edgeProfile_;

    // Kept between frames: a piece is drawn every frame, its outlines change only when it is cut.
    bool outlinesDirty_ = true;
    std::vector<Vec2> rings_;              // one offset outline a stop, each polygon_.size() points
    std::span<const Vec2> mask_;           // the mask's outline: polygon_ or the outermost ring
    std::vector<std::uint16_t> fan_;       // triangles of one outline
    std::vector<std::uint16_t> bands_;     // triangles between neighbouring rings
    std::vector<Vec2> polygonUv_, maskUv_; // texture coordinates of polygon_ and of mask_
    std::vector<Color4B> ringColors_;      // one a ring, at ringOpacity_
    int ringOpacity_ = -1;                 // none made yet
    struct UvSource {
        const Texture* texture = nullptr;
        Size textureSize;
        Rect rect;
        Size content;
        bool flipped = false;
        bool operator==(const UvSource&) const = default;
    } uvSource_;
    bool uvValid_ = false;
};

} // namespace kit
