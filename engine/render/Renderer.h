// The renderer interface: what nodes submit when drawn. Backends: Gles2Renderer (desktop and
// offscreen), NullRenderer (headless: accepts everything, draws nothing, counts submissions).
// Coordinates are design points in world (scene) space; the backend maps the visible area onto
// its surface. Vertex colours are premultiplied by alpha; Blend::Alpha is premultiplied "over".
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kit {

class Texture;

struct Vertex {
    float x = 0, y = 0; // world position in design points
    float u = 0, v = 0; // texture coordinates, (0,0) top-left of the picture
    Color4B color;      // premultiplied tint and opacity
};

enum class Blend { Alpha, Additive };

// The corners of the rectangle (0, 0)-(size) under a transform, as a quad's vertices (lower-left,
// lower-right, upper-right, upper-left): the same values as applying the transform to each corner,
// without the products by zero. False (nothing written) for an empty size or a clear colour.
inline bool rectCorners(const Affine& m, Size size, Color4B color, const Vec2 (&uv)[4], Vertex (&out)[4]) {
    if (size.width <= 0 || size.height <= 0 || color.a == 0) return false;
    const float aw = m.a * size.width, bw = m.b * size.width, ch = m.c * size.height, dh = m.d * size.height;
    out[0] = Vertex{m.tx, m.ty, uv[0].x, uv[0].y, color};
    out[1] = Vertex{aw + m.tx, bw + m.ty, uv[1].x, uv[1].y, color};
    out[2] = Vertex{aw + ch + m.tx, bw + dh + m.ty, uv[2].x, uv[2].y, color};
    out[3] = Vertex{ch + m.tx, dh + m.ty, uv[3].x, uv[3].y, color};
    return true;
}

// What a backend worked out once for a rectangle's texture coordinates on its picture (where they
// fall in the part of it the backend kept, for one), kept by the node that draws the rectangle and
// handed back every frame: a frame that only moves or turns the rectangle skips that work. The
// backend fills it and knows when it no longer fits the picture; the node empties it (= {}) when
// its texture coordinates change.
struct RectCache {
    // In the order a frame reads them (the last only for rectangles trimmed to the kept part).
    std::uintptr_t handle = 0; // the picture's backend handle it was worked out for; 0 = nothing
    std::uint32_t upload = 0;  // and which upload of the picture
    std::uint8_t flags = 0;
    Vec2 uv[4];                 // the corners' coordinates in the uploaded part
    float spanU = 0, spanV = 0; // the texels the coordinates span, across and up
    float st[4] = {};           // where the kept part starts and ends along the bottom and left edges
};

// Triangles of a node's geometry kept in its own space between frames. `points` go through the
// node's world transform as they are submitted; `uv` gives each point's texture coordinates (empty:
// all (0, 0), for plain colour); colours come in runs, colors[k] for the points from k * run on
// (premultiplied; points past the last run keep the last colour). Indices as for drawTriangles.
struct LocalMesh {
    std::span<const Vec2> points;
    std::span<const Vec2> uv;
    std::span<const Color4B> colors;
    std::size_t run = 0;
    std::span<const std::uint16_t> indices;

    // Nothing to draw: no points, no triangles, no colour, or too few texture coordinates.
    bool empty() const {
        return points.empty() || indices.empty() || colors.empty() || run == 0 ||
               (!uv.empty() && uv.size() < points.size());
    }
};

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Center, Bottom };

// What a label asks the backend to rasterise.
struct TextRequest {
    std::string fontPath; // relative to the resource root
    float fontSize = 24;
    std::string text; // UTF-8
    Size box;         // 0 x 0 = as large as the text; a width wraps at spaces and newlines
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
};

struct FrameInfo {
    Size visibleSize;   // design points shown (640 wide)
    Vec2 visibleOrigin; // world point at the lower-left of the surface
    Color4B clear{0, 0, 0, 255};
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const FrameInfo& frame) = 0;
    // Indexed triangles with one texture (nullptr = plain colour) and one blend. Consecutive calls
    // with the same texture and blend are batched into one draw call by the backend.
    virtual void drawTriangles(const Texture* texture, Blend blend, std::span<const Vertex> vertices,
                               std::span<const std::uint16_t> indices) = 0;
    // One quad, corners lower-left, lower-right, upper-right, upper-left: the triangles 0-1-2 and
    // 0-2-3. What every sprite submits; a backend may take it by a shorter path.
    virtual void drawQuad(const Texture* texture, Blend blend, const Vertex (&corners)[4]) {
        static constexpr std::uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
        drawTriangles(texture, blend, corners, kQuad);
    }
    // The rectangle (0, 0)-(size) of a node's space under its world transform, in one colour, `uv`
    // giving its corners' texture coordinates (lower-left, lower-right, upper-right, upper-left):
    // what every rectangular node draws. Nothing for an empty size or a clear colour. A backend may
    // write the corners straight into its frame's storage, and keep what it works out from `uv` in
    // `cache` (nullptr: nothing kept).
    virtual void drawRect(const Texture* texture, Blend blend, const Affine& world, Size size, Color4B color,
                          const Vec2 (&uv)[4], RectCache* cache) {
        (void)cache;
        Vertex corners[4];
        if (rectCorners(world, size, color, uv, corners)) drawQuad(texture, blend, corners);
    }
    // A mesh in a node's space under its world transform (LocalMesh). By default its vertices are
    // made and drawn as drawTriangles; a backend that draws nothing need not make them.
    virtual void drawMesh(const Texture* texture, Blend blend, const Affine& world, const LocalMesh& mesh);
    // Stencil clipping. Between beginClipMask and beginClipContent the submitted geometry writes the
    // mask (texels with alpha above the threshold; threshold 1 or more = the geometry's shape); then
    // the content is drawn only where the mask is set (or not set, when inverted). Clips nest.
    virtual void beginClipMask(float alphaThreshold, bool inverted) = 0;
    virtual void beginClipContent() = 0;
    virtual void endClip() = 0;
    virtual void endFrame() = 0;

    // Rasterises a text into a texture whose size is the text's (or the box's) size in points.
    // A missing font is logged once and gives an empty texture of the box's size.
    virtual RefPtr<Texture> renderText(const TextRequest& request) = 0;
    // Called when a texture is destroyed so the backend can free what it uploaded for it.
    virtual void forgetTexture(Texture& texture) { (void)texture; }
    // Bytes of texture storage the backend holds now for the textures it was given.
    virtual std::size_t residentTextureBytes() const { return 0; }
    // The last presented frame as RGBA rows, top row first; empty when the backend draws nothing.
    virtual std::vector<std::uint8_t> readPixels(int& width, int& height) {
        width = height = 0;
        return {};
    }
};

} // namespace kit
