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
    ringOpacity_ = -1;
}

void ClippedSprite::prepareOutlines() {
    const std::size_t n = polygon_.size();
    const bool banded = edgeProfile_.size() >= 2;
    if (outlinesDirty_) {
        // Sized once and written in place: a poured pot dresses a thousand pieces in one frame.
        fan_.resize(3 * (n - 2));
        for (std::size_t i = 1; i + 1 < n; ++i) {
            std::uint16_t* corner = &fan_[3 * (i - 1)];
            corner[0] = 0;
            corner[1] = static_cast<std::uint16_t>(i);
            corner[2] = static_cast<std::uint16_t>(i + 1);
        }
        const std::size_t stops = banded ? edgeProfile_.size() : 0;
        rings_.resize(stops * n);
        bands_.resize(stops > 1 ? 6 * n * (stops - 1) : 0);
        if (banded) {
            const std::vector<Vec2> miters = cornerMiters();
            for (std::size_t r = 0; r < stops; ++r)
                for (std::size_t i = 0; i < n; ++i)
                    rings_[r * n + i] = polygon_[i] + miters[i] * edgeProfile_[r].inset;
            std::uint16_t* quad = bands_.data();
            for (std::size_t r = 0; r + 1 < stops; ++r) {
                for (std::size_t i = 0; i < n; ++i, quad += 6) {
                    const auto a = static_cast<std::uint16_t>(r * n + i);
                    const auto b = static_cast<std::uint16_t>(r * n + (i + 1) % n);
                    const auto c = static_cast<std::uint16_t>(b + n);
                    const auto d = static_cast<std::uint16_t>(a + n);
                    quad[0] = a, quad[1] = b, quad[2] = c, quad[3] = a, quad[4] = c, quad[5] = d;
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

// Asked every frame of every piece: read in place, without a call.
inline bool ClippedSprite::outlinesCurrent(const Texture& texture) const {
    return !outlinesDirty_ && uvValid_ && uvSource_.texture == &texture &&
           uvSource_.flipped == isFlippedX() && uvSource_.content == contentSize() &&
           uvSource_.rect == spriteFrame().rect && uvSource_.textureSize == texture.size();
}

void ClippedSprite::draw(const DrawContext& context) {
    const Texture* tex = texture();
    if (!tex || polygon_.size() < 3 || polygon_.size() > 0xFFFF || context.opacity == 0) return;
    if (!outlinesCurrent(*tex)) prepareOutlines();
    // The outlines stay in content space; the renderer takes them through the world transform.
    const Color4B tint = premultiply(color(), context.opacity);
    context.renderer.drawMesh(tex, blend(), context.world,
                              {polygon_, polygonUv_, {&tint, 1}, polygon_.size(), fan_});
    if (edgeProfile_.size() >= 2) drawEdgeProfile(context);
}

std::vector<Vec2> ClippedSprite::cornerMiters() const {
    const std::size_t n = polygon_.size();
    float twiceArea = 0;
    for (std::size_t i = 0; i < n; ++i)
        twiceArea += polygon_[i].cross(polygon_[(i + 1) % n]);
    const float inwards = twiceArea >= 0 ? 1.0f : -1.0f; // the left of each edge when anticlockwise
    // A sharp corner's offset point runs far along its bisector; it is held to this many insets.
    constexpr float kMaxMiter = 3;
    std::vector<Vec2> out(n);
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
        out[i] = miter;
    }
    return out;
}

std::span<const Color4B> ClippedSprite::ringColors(std::uint8_t opacity) {
    if (ringOpacity_ != opacity || ringColors_.size() != edgeProfile_.size()) {
        ringColors_.resize(edgeProfile_.size());
        // Through locals: the colours' bytes may alias anything, the vectors' fields included.
        const EdgeStop* stop = edgeProfile_.data();
        Color4B* out = ringColors_.data();
        for (Color4B* const end = out + ringColors_.size(); out != end; ++stop, ++out) {
            const Color4B c = stop->color;
            *out = premultiply({c.r, c.g, c.b}, static_cast<std::uint8_t>(unsigned(c.a) * opacity / 255u));
        }
        ringOpacity_ = opacity;
    }
    return ringColors_;
}

void ClippedSprite::drawEdgeProfile(const DrawContext& context) {
    // The mask: the picture's own drawn texels, over the polygon grown to the outermost stop.
    context.renderer.beginClipMask(0.5f, false);
    const Color4B white{255, 255, 255, 255};
    context.renderer.drawMesh(texture(), blend(), context.world,
                              {mask_, maskUv_, {&white, 1}, mask_.size(), fan_});
    context.renderer.beginClipContent();
    // Every ring in one mesh, each in its stop's colour.
    if (rings_.size() <= 0xFFFF)
        context.renderer.drawMesh(nullptr, Blend::Alpha, context.world,
                                  {rings_, {}, ringColors(context.opacity), polygon_.size(), bands_});
    context.renderer.endClip();
}

} // namespace kit
