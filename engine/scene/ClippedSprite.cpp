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
    outlinesDirty_ = true;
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

void ClippedSprite::setEdgeProfile(std::vector<EdgeStop> stops) {
    edgeProfile_ = std::move(stops);
    outlinesDirty_ = true;
}

void ClippedSprite::prepareOutlines() {
    const std::size_t n = polygon_.size();
    const bool banded = edgeProfile_.size() >= 2;
    if (outlinesDirty_) {
        fan_.clear();
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const std::uint16_t corner[3] = {0, static_cast<std::uint16_t>(i),
                                             static_cast<std::uint16_t>(i + 1)};
            fan_.insert(fan_.end(), corner, corner + 3);
        }
        rings_.clear();
        bands_.clear();
        if (banded) {
            rings_.reserve(edgeProfile_.size() * n);
            for (const EdgeStop& stop : edgeProfile_) {
                const std::vector<Vec2> ring = offsetPolygon(stop.inset);
                rings_.insert(rings_.end(), ring.begin(), ring.end());
            }
            for (std::size_t r = 0; r + 1 < edgeProfile_.size(); ++r) {
                for (std::size_t i = 0; i < n; ++i) {
                    const auto a = static_cast<std::uint16_t>(r * n + i);
                    const auto b = static_cast<std::uint16_t>(r * n + (i + 1) % n);
                    const auto c = static_cast<std::uint16_t>(b + n);
                    const auto d = static_cast<std::uint16_t>(a + n);
                    const std::uint16_t quad[6] = {a, b, c, a, c, d};
                    bands_.insert(bands_.end(), quad, quad + 6);
                }
            }
        }
        // The mask covers the polygon grown to the outermost stop (the first ring, when it lies
        // outside).
        mask_ = banded && edgeProfile_.front().inset < 0 ? std::span<const Vec2>(rings_.data(), n)
                                                         : std::span<const Vec2>(polygon_);
        outlinesDirty_ = false;
        uvValid_ = false;
    }
    const Texture* tex = texture();
    const UvSource source{tex, tex ? tex->size() : Size{}, spriteFrame().rect, contentSize(), isFlippedX()};
    if (uvValid_ && source == uvSource_) return;
    auto uvOf = [this](std::span<const Vec2> outline, std::vector<Vec2>& uv) {
        uv.clear();
        for (Vec2 p : outline)
            uv.push_back(texCoordAt(p));
    };
    uvOf(polygon_, polygonUv_);
    uvOf(mask_, maskUv_);
    uvSource_ = source;
    uvValid_ = true;
}

Vertex* ClippedSprite::vertexSpace(std::size_t count) {
    if (vertices_.size() < count) vertices_.resize(count);
    return vertices_.data();
}

void ClippedSprite::addPolygon(const DrawContext& context, std::span<const Vec2> polygon,
                               std::span<const Vec2> uv, Color4B tint) {
    const std::size_t n = polygon.size();
    Vertex* out = vertexSpace(n);
    const Affine world = context.world; // a local copy: the stores below cannot change it
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 w = world.apply(polygon[i]);
        out[i] = Vertex{w.x, w.y, uv[i].x, uv[i].y, tint};
    }
    context.renderer.drawTriangles(texture(), blend(), {out, n}, fan_);
}

void ClippedSprite::draw(const DrawContext& context) {
    if (!texture() || polygon_.size() < 3 || polygon_.size() > 0xFFFF || context.opacity == 0) return;
    prepareOutlines();
    addPolygon(context, polygon_, polygonUv_, premultiply(color(), context.opacity));
    if (edgeProfile_.size() >= 2) drawEdgeProfile(context);
}

std::vector<Vec2> ClippedSprite::offsetPolygon(float inset) const {
    const std::size_t n = polygon_.size();
    float twiceArea = 0;
    for (std::size_t i = 0; i < n; ++i)
        twiceArea += polygon_[i].cross(polygon_[(i + 1) % n]);
    const float inwards = twiceArea >= 0 ? 1.0f : -1.0f; // the left of each edge when anticlockwise
    // A sharp corner's offset point runs far along its bisector; it is held to this many insets.
    constexpr float kMaxMiter = 3;
    std::vector<Vec2> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = polygon_[i];
        const Vec2 a = (p - polygon_[(i + n - 1) % n]).normalized();
        const Vec2 b = (polygon_[(i + 1) % n] - p).normalized();
        const Vec2 na{-a.y * inwards, a.x * inwards};
        const Vec2 nb{-b.y * inwards, b.x * inwards};
        Vec2 miter = na + nb;
        const float denom = 1 + na.dot(nb);
        miter = denom > 1e-3f ? miter / denom : na;
        if (miter.length() > kMaxMiter) miter = miter.normalized() * kMaxMiter;
        out.push_back(p + miter * inset);
    }
    return out;
}

void ClippedSprite::drawEdgeProfile(const DrawContext& context) {
    // The mask: the picture's own drawn texels, over the polygon grown to the outermost stop.
    context.renderer.beginClipMask(0.5f, false);
    addPolygon(context, mask_, maskUv_, {255, 255, 255, 255});
    context.renderer.beginClipContent();

    const std::size_t n = polygon_.size();
    const std::size_t count = rings_.size();
    Vertex* out = vertexSpace(count);
    const Affine world = context.world;
    // One pass over every ring's points; the tint changes from one ring to the next.
    const EdgeStop* stop = edgeProfile_.data();
    Color4B tint;
    std::size_t left = 0;
    for (std::size_t k = 0; k < count; ++k, --left) {
        if (left == 0) {
            const Color4B c = (stop++)->color;
            const auto alpha = static_cast<std::uint8_t>(unsigned(c.a) * context.opacity / 255u);
            tint = premultiply({c.r, c.g, c.b}, alpha);
            left = n;
        }
        const Vec2 w = world.apply(rings_[k]);
        out[k] = Vertex{w.x, w.y, 0, 0, tint};
    }
    if (count <= 0xFFFF)
        context.renderer.drawTriangles(nullptr, Blend::Alpha, {vertices_.data(), count}, bands_);
    context.renderer.endClip();
}

} // namespace kit
