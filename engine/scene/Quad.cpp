/*
 * Maps a rectangle's corners to world space and hands the renderer four finished vertices; a
 * rectangle without area or with a fully transparent tint is never submitted.
 */
#include "engine/scene/Quad.h"

namespace kit {

void drawQuad(const DrawContext& context, const Texture* texture, Blend blend, Size size, Color4B color,
              const Vec2 (&uv)[4]) {
    if (size.width <= 0 || size.height <= 0 || color.a == 0) return;
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 w = context.world.apply(corners[i]);
        v[i] = Vertex{w.x, w.y, uv[i].x, uv[i].y, color};
    }
    context.renderer.drawQuad(texture, blend, v);
}

} // namespace kit
