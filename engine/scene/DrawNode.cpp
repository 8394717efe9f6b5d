/*
 * Collects shapes as one indexed triangle list in node space that grows until clear is called.
 * Polygons, dots and segments all reduce to triangle fans, and later shapes come later in the
 * list. Drawing moves a copy of the vertices into world space and submits everything in a single
 * call, leaving the stored shapes untouched.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

Color4B toPremultiplied(Color4F c) {
    auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    // Alpha is clamped before it scales the colour, and adding 0.5 rounds to nearest: red 1 at
    // alpha 0.5 gives 128 in both red and alpha.
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {channel(c.r * a), channel(c.g * a), channel(c.b * a), channel(a)};
}

} // namespace

RefPtr<DrawNode> DrawNode::create() { return makeRef<DrawNode>(); }

DrawNode::DrawNode() = default;

void DrawNode::addFan(std::span<const Vec2> points, Color4B color) {
    // Indices are 16-bit, so a shape that would take the total past 65535 vertices is left out
    // whole.
    if (points.size() < 3 || vertices_.size() + points.size() > 0xFFFF) return;
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    for (Vec2 p : points)
        vertices_.push_back(Vertex{p.x, p.y, 0, 0, color});
    // Each triangle shares the first point, which fills the shape correctly only when it is
    // convex. Four points at base 10 give 10, 11, 12 and 10, 12, 13.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(static_cast<std::uint16_t>(base + i));
        indices_.push_back(static_cast<std::uint16_t>(base + i + 1));
    }
}

void DrawNode::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color) {
    const Vec2 q[4] = {a, b, c, d};
    addFan(q, color);
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border) {
    if (points.size() < 3) return;
    polygons_.emplace_back(points.begin(), points.end());
    addFan(points, toPremultiplied(fill));
    if (borderWidth <= 0) return;
    // The border: one quad per edge, half the width on each side of the outline.
    const float half = borderWidth * 0.5f;
    const Color4B bc = toPremultiplied(border);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        // The modulo closes the outline with an edge from the last point back to the first.
        const Vec2 b = points[(i + 1) % points.size()];
        const Vec2 dir = (b - a).normalized();
        // The edge direction turned by a quarter and scaled to half the width: an edge from (0, 0)
        // to (10, 0) with width 4 gives (0, 2), so its quad spans y from -2 to 2.
        const Vec2 n{-dir.y * half, dir.x * half};
        addQuad(a - n, b - n, b + n, a + n, bc);
    }
}

void DrawNode::drawDot(Vec2 centre, float radius, Color4F color) {
    constexpr int kSegments = 24;
    Vec2 ring[kSegments];
    for (int i = 0; i < kSegments; ++i) {
        const double t = 2.0 * std::numbers::pi * i / kSegments;
        ring[i] =
            centre + Vec2{static_cast<float>(std::cos(t)) * radius, static_cast<float>(std::sin(t)) * radius};
    }
    addFan(ring, toPremultiplied(color));
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
    const Vec2 dir = (to - from).normalized();
    const Vec2 n{-dir.y * radius, dir.x * radius};
    addQuad(from - n, to - n, to + n, from + n, toPremultiplied(color));
}

void DrawNode::clear() {
    polygons_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(const DrawContext& context) {
    if (vertices_.empty()) return;
    // The scratch buffer is a member so that its storage can be reused from one draw to the next.
    scratch_.resize(vertices_.size());
    const unsigned o = context.opacity;
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const Vertex& v = vertices_[i];
        const Vec2 w = context.world.apply({v.x, v.y});
        // The colours are premultiplied, so opacity must scale all four channels: 128 at opacity
        // 128 becomes 64.
        const Color4B c{
            static_cast<std::uint8_t>(v.color.r * o / 255u), static_cast<std::uint8_t>(v.color.g * o / 255u),
            static_cast<std::uint8_t>(v.color.b * o / 255u), static_cast<std::uint8_t>(v.color.a * o / 255u)};
        scratch_[i] = Vertex{w.x, w.y, 0, 0, c};
    }
    context.renderer.drawTriangles(nullptr, Blend::Alpha, scratch_, indices_);
}

} // namespace kit
