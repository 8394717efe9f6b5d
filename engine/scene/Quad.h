// The drawing every rectangular node shares: a premultiplied tint and one textured quad over the
// content rectangle.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace kit {

// A tint and an opacity as a premultiplied vertex colour.
inline Color4B premultiply(Color3B c, std::uint8_t opacity) {
    if (opacity == 255) return {c.r, c.g, c.b, 255}; // what the products below give, without them
    const unsigned o = opacity;
    return {static_cast<std::uint8_t>(c.r * o / 255u), static_cast<std::uint8_t>(c.g * o / 255u),
            static_cast<std::uint8_t>(c.b * o / 255u), opacity};
}

// Submits the rectangle (0, 0)-(size) of node space as two triangles. `uv` gives the texture
// coordinates of its corners: lower-left, lower-right, upper-right, upper-left. `cache`: where the
// renderer keeps what it works out from them, emptied whenever they change (nullptr: nowhere); with
// one, a rectangle that joins the renderer's open run of quads as it is goes straight into it.
// The call to drawRect apart from drawQuad, so that a node's drawing that goes straight into the
// stream keeps few registers and no copy of another backend's drawRect inlined on a guess.
[[gnu::noinline]] inline void submitRect(const DrawContext& context, const Texture* texture, Blend blend,
                                         Size size, Color4B color, const Vec2 (&uv)[4], RectCache* cache) {
    context.renderer.drawRect(texture, blend, context.world, size, color, uv, cache);
}

inline void drawQuad(const DrawContext& context, const Texture* texture, Blend blend, Size size,
                     Color4B color, const Vec2 (&uv)[4], RectCache* cache = nullptr) {
    if (cache && context.renderer.streamRect(texture, context.world, size, color, blend, *cache)) return;
    submitRect(context, texture, blend, size, color, uv, cache);
}

} // namespace kit
