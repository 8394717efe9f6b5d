#include "engine/scene/ClippedSprite.h"

#include "engine/scene/Quad.h"

#include <algorithm>

namespace kit {

RefPtr<ClippedSprite> ClippedSprite::create(const SpriteFrame& frame, std::vector<Vec2> polygon) {
    auto s = makeRef<ClippedSprite>();
    s->setSpriteFrame(frame);
    s->setPolygon(std::move(polygon));
    return s;
}

ClippedSprite::ClippedSprite() = default;

void ClippedSprite::setPolygon(std::vector<Vec2> polygon) {
    polygon_ = std::move(polygon);
}

bool ClippedSprite::containsPoint(Vec2 local) const {
    const std::size_t n = polygon_.size();
    if (n < 3) return false;
    // Inside a convex polygon = on the same side of every edge (either winding).
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = polygon_[i];
        const Vec2 b = polygon_[(i + 1) % n];
        const float c = (b - a).cross(local - a);
        if (c == 0) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

Rect ClippedSprite::boundingBox() const {
    const Affine& toParent = nodeToParentTransform();
    if (polygon_.size() < 3) return Rect(toParent.apply({0, 0}), Size(0, 0));
    Vec2 lo = toParent.apply(polygon_[0]);
    Vec2 hi = lo;
    for (const Vec2& p : polygon_) {
        const Vec2 q = toParent.apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

void ClippedSprite::draw(const DrawContext& context) {
    if (!texture() || polygon_.size() < 3 || polygon_.size() > 0xFFFF || context.opacity == 0) return;
    const Color4B tint = premultiply(color(), context.opacity);
    vertices_.clear();
    indices_.clear();
    for (Vec2 p : polygon_) {
        const Vec2 w = context.world.apply(p);
        const Vec2 uv = texCoordAt(p);
        vertices_.push_back(Vertex{w.x, w.y, uv.x, uv.y, tint});
    }
    for (std::size_t i = 1; i + 1 < polygon_.size(); ++i) {
        indices_.push_back(0);
        indices_.push_back(static_cast<std::uint16_t>(i));
        indices_.push_back(static_cast<std::uint16_t>(i + 1));
    }
    context.renderer.drawTriangles(texture(), blend(), vertices_, indices_);
}

} // namespace kit
