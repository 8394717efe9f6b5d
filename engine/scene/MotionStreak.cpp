/*
 * Draws a fading ribbon along the path the node's position has taken. Each update ages the
 * recorded points, drops expired ones and adds the current position if it is far enough from the
 * last; visit rebuilds the ribbon's triangles from those points. The points are in the parent's
 * space, so the trail stays behind as the node moves. The override does not call the base visit,
 * so children are not drawn through it.
 */
#include "engine/scene/MotionStreak.h"

#include "engine/core/Engine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Quad.h"

#include <algorithm>

namespace kit {

RefPtr<MotionStreak> MotionStreak::create(float fadeTime, float minSegment, float strokeWidth, Color3B color,
                                          std::string_view texturePath) {
    auto m = makeRef<MotionStreak>();
    // The fade time is a divisor in visit, so zero and negative values are replaced by a tiny
    // positive one.
    m->fadeTime_ = fadeTime > 0 ? fadeTime : 0.001f;
    m->minSegment_ = minSegment;
    m->strokeWidth_ = strokeWidth;
    m->setColor(color);
    if (!texturePath.empty()) m->texture_ = Engine::get().textures().get(texturePath);
    return m;
}

MotionStreak::MotionStreak() = default;

void MotionStreak::reset() { points_.clear(); }

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::update(float dt) {
    for (auto& p : points_)
        p.age += dt;
    points_.erase(
        std::remove_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age >= fadeTime_; }),
        points_.end());
    const Vec2 head = position();
    // Points are added at the back, which keeps the list ordered from oldest to newest. A node at
    // rest adds none until the whole trail has expired, then starts again with one point.
    if (points_.empty() || points_.back().at.distance(head) >= minSegment_) points_.push_back({head, 0});
}

void MotionStreak::visit(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity) {
    // A ribbon needs two points, and this also keeps the division by n - 1 below from being by
    // zero.
    if (!isVisible() || points_.size() < 2) return;
    const auto shown = static_cast<std::uint8_t>(unsigned(opacity()) * parentOpacity / 255u);
    vertices_.clear();
    indices_.clear();
    const float half = strokeWidth_ * 0.5f;
    // Each point makes two vertices, so 32767 points give 65534, which 16-bit indices can still
    // address.
    const std::size_t n = std::min<std::size_t>(points_.size(), 0x7FFF);
    for (std::size_t i = 0; i < n; ++i) {
        // The strip's side at a point is perpendicular to the trail there.
        const Vec2 prev = points_[i > 0 ? i - 1 : i].at;
        // At either end the missing neighbour is the point itself, so the direction comes from the
        // one adjoining segment.
        const Vec2 next = points_[i + 1 < n ? i + 1 : i].at;
        const Vec2 dir = (next - prev).normalized();
        const Vec2 side{-dir.y * half, dir.x * half};
        // A point aged 0.25 with a fade time of 1 has 0.75 of its life left, which gives alpha 191
        // at full opacity.
        const float life = 1.0f - points_[i].age / fadeTime_;
        const auto alpha = static_cast<std::uint8_t>(std::clamp(life, 0.0f, 1.0f) * shown);
        const Color4B c = premultiply(color(), alpha);
        // The texture is stretched once over the whole trail, from 0 at the oldest point to 1 at
        // the newest.
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        // Only the parent's transform applies, as the node's own position is already in the
        // points.
        const Vec2 a = parentWorld.apply(points_[i].at + side);
        const Vec2 b = parentWorld.apply(points_[i].at - side);
        vertices_.push_back(Vertex{a.x, a.y, u, 0, c});
        vertices_.push_back(Vertex{b.x, b.y, u, 1, c});
        if (i > 0) {
            // Two triangles join this pair of vertices to the previous pair: at i = 1 they are 0,
            // 1, 2 and 1, 3, 2.
            const auto k = static_cast<std::uint16_t>(2 * i);
            const std::uint16_t quad[6] = {
                static_cast<std::uint16_t>(k - 2), static_cast<std::uint16_t>(k - 1), k,
                static_cast<std::uint16_t>(k - 1), static_cast<std::uint16_t>(k + 1), k};
            indices_.insert(indices_.end(), quad, quad + 6);
        }
    }
    renderer.drawTriangles(texture_.get(), Blend::Alpha, vertices_, indices_);
}

} // namespace kit
