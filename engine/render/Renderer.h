// The renderer interface: what nodes submit when drawn. Backends: Gles2Renderer (desktop and
// offscreen), NullRenderer (headless: accepts everything, draws nothing, counts submissions).
// Coordinates are design points in world (scene) space; the backend maps the visible area onto
// its surface. Vertex colours are premultiplied by alpha; Blend::Alpha is premultiplied "over".
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {

class Texture;

struct Vertex {
    float x = 0, y = 0; // world position in design points
    float u = 0, v = 0; // texture coordinates, (0,0) top-left of the picture
    Color4B color;      // premultiplied tint and opacity
};
static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, u) == 8 && offsetof(Vertex, color) == 16);

enum class Blend { Alpha, Additive };

// A colour's four bytes as one word (to compare or write them at once).
inline std::uint32_t colorBits(Color4B c) {
    static_assert(sizeof(Color4B) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &c, sizeof bits);
    return bits;
}

// The corners of the rectangle (0, 0)-(size) under a transform (lower-left, lower-right, upper-right,
// upper-left), each value apart: the same values as applying the transform to each corner, without
// the products by zero.
inline void rectCornerPlaces(const Affine& m, Size size, float (&x)[4], float (&y)[4]) {
    const float aw = m.a * size.width, bw = m.b * size.width, ch = m.c * size.height, dh = m.d * size.height;
    x[0] = m.tx, x[1] = aw + m.tx, x[2] = aw + ch + m.tx, x[3] = ch + m.tx;
    y[0] = m.ty, y[1] = bw + m.ty, y[2] = bw + dh + m.ty, y[3] = dh + m.ty;
}

// Writes a quad's four vertices from its corners' places, their texture coordinates and one colour.
// Written out corner by corner: as a loop it was neither unrolled nor vectorised.
inline void writeQuad(Vertex* out, const float (&x)[4], const float (&y)[4], const Vec2 (&uv)[4],
                      std::uint32_t color) {
    const auto put = [&](int k) {
        out[k].x = x[k], out[k].y = y[k];
        out[k].u = uv[k].x, out[k].v = uv[k].y;
        std::memcpy(static_cast<void*>(&out[k].color), &color, sizeof color);
    };
    put(0), put(1), put(2), put(3);
}

// The same corners as a quad's vertices. False (nothing written) for an empty size or a clear colour.
inline bool rectCorners(const Affine& m, Size size, Color4B color, const Vec2 (&uv)[4], Vertex (&out)[4]) {
    if (size.width <= 0 || size.height <= 0 || color.a == 0) return false;
    float x[4], y[4];
    rectCornerPlaces(m, size, x, y);
    writeQuad(out, x, y, uv, colorBits(color));
    return true;
}

// Moves a quad's corners (as rectCornerPlaces gives them) to the parameters st along its bottom and
// left edges: s from st[0] to st[2], t from st[1] to st[3].
inline void moveCornerPlaces(float (&x)[4], float (&y)[4], const float (&st)[4]) {
    const float ox = x[0], oy = y[0];
    const float ex = x[1] - ox, ey = y[1] - oy; // along s
    const float fx = x[3] - ox, fy = y[3] - oy; // along t
    const float at[4][2] = {{st[0], st[1]}, {st[2], st[1]}, {st[2], st[3]}, {st[0], st[3]}};
    for (int i = 0; i < 4; ++i) {
        const float s = at[i][0], t = at[i][1];
        x[i] = ox + s * ex + t * fx;
        y[i] = oy + s * ey + t * fy;
    }
}

// Where the frame's pixels lie: the visible area's lower-left corner in design points and pixels per
// point (0: no pixels, nothing is drawn texel for pixel).
struct PixelGrid {
    float originX = 0, originY = 0;
    float perPointX = 0, perPointY = 0;
};

inline bool nearInteger(float x) { return std::abs(x - std::round(x)) < 1e-3f; }

// Whether a quad (corners as rectCornerPlaces) is an unturned rectangle on whole pixels spanning as
// many of them as its coordinates span texels (spanU across, spanV up): drawn texel for pixel, where
// nearest sampling gives the same pixels as filtering, for less.
inline bool spansTexelForPixel(const float (&x)[4], const float (&y)[4], const PixelGrid& grid, float spanU,
                               float spanV) {
    if (grid.perPointX <= 0 || grid.perPointY <= 0) return false;
    if (y[0] != y[1] || y[2] != y[3] || x[0] != x[3] || x[1] != x[2]) return false;
    const float px = grid.perPointX, py = grid.perPointY;
    const float x0 = (x[0] - grid.originX) * px, x1 = (x[1] - grid.originX) * px;
    const float y0 = (y[0] - grid.originY) * py, y1 = (y[3] - grid.originY) * py;
    if (!nearInteger(x0) || !nearInteger(x1) || !nearInteger(y0) || !nearInteger(y1)) return false;
    return std::abs(std::abs(x1 - x0) - spanU) < 1e-3f && std::abs(std::abs(y1 - y0) - spanV) < 1e-3f;
}

// What a backend worked out once for a rectangle's texture coordinates on its picture (where they
// fall in the part of it the backend kept, for one), kept by the node that draws the rectangle and
// handed back every frame: a frame that only moves or turns the rectangle skips that work. The
// backend fills it and knows when it no longer fits the picture; the node empties it (= {}) when
// its texture coordinates change.
struct RectCache {
    // What `flags` may say: the corners move to the kept part (by `st`); nothing of the picture
    // shows; the coordinates are an axis-aligned rectangle.
    static constexpr std::uint8_t kTrimmed = 1, kShowsNothing = 2, kAxisAligned = 4;
    // In the order a frame reads them (the last only for rectangles trimmed to the kept part).
    std::uintptr_t handle = 0; // the picture's backend handle it was worked out for; 0 = nothing
    std::uint32_t upload = 0;  // and which upload of the picture
    std::uint8_t flags = 0;
    // The run of quads (Renderer::streamRect) the rectangle joins as it is when drawn of
    // `streamTexture` in `streamLook` (its colour's bits and its blend, streamLookOf), and the one
    // when it is drawn texel for pixel; 0 = none.
    std::uint64_t streamKey = 0;
    std::uint64_t streamKeyNearest = 0;
    std::uint64_t streamLook = 0;
    const Texture* streamTexture = nullptr;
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

    // What streamRect compares a rectangle's colour and blend with, as one value.
    static std::uint64_t streamLookOf(Color4B color, Blend blend) {
        return std::uint64_t{colorBits(color)} | std::uint64_t{blend == Blend::Additive} << 32;
    }
    // drawRect's rectangle written straight into the frame's vertices when its cache says that it
    // joins the run of quads the backend has open as it is (same upload of the picture, colour and
    // blend, and drawn texel for pixel or not alike): no call, no decision. False when it must go
    // through drawRect.
    bool streamRect(const Texture* texture, const Affine& m, Size size, Color4B color, Blend blend,
                    const RectCache& cache) {
        // A closed stream has no room, so a cache that names no run (0) never joins it.
        if ((stream_.key != cache.streamKey && stream_.key != cache.streamKeyNearest) ||
            stream_.next == stream_.limit || texture != cache.streamTexture ||
            streamLookOf(color, blend) != cache.streamLook || !(size.width > 0 && size.height > 0))
            return false;
#if defined(__SSE2__)
        if (!(cache.flags & RectCache::kTrimmed)) return streamWholeRect(m, size, color, cache);
#endif
        return streamAnyRect(m, size, color, cache);
    }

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

protected:
    // streamRect's rectangle, any: the corners moved to the kept part of the picture when the cache
    // says so; an unturned one drawn texel for pixel is sampled nearest, in a run of its own (as the
    // backend decides it, on the grid it keeps in grid_). Apart, so that the turned rectangles that
    // fill their box keep a short path.
    __attribute__((noinline)) bool streamAnyRect(const Affine& m, Size size, Color4B color,
                                                 const RectCache& cache) {
        float x[4], y[4];
        rectCornerPlaces(m, size, x, y);
        if (cache.flags & RectCache::kTrimmed) moveCornerPlaces(x, y, cache.st);
        const bool nearest = y[0] == y[1] && x[0] == x[3] && (cache.flags & RectCache::kAxisAligned) &&
                             spansTexelForPixel(x, y, grid_, cache.spanU, cache.spanV);
        if ((nearest ? cache.streamKeyNearest : cache.streamKey) != stream_.key) return false;
        writeQuad(stream_.next, x, y, cache.uv, colorBits(color));
        stream_.next += 4;
        return true;
    }
#if defined(__SSE2__)
    // streamRect's rectangle that fills its box, in four-float vectors: the same sums and products as
    // rectCornerPlaces, each corner's place and coordinates one vector, written as a vertex with its
    // colour after it. The transform is read in pairs, as the node walk has just stored it: a load
    // wider than the stores it reads waits for them to reach the cache.
    bool streamWholeRect(const Affine& m, Size size, Color4B color, const RectCache& cache) {
        const auto pair = [](const float& first) {
            return _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&first));
        };
        const __m128 abcd = _mm_movelh_ps(pair(m.a), pair(m.c));
        const __m128 t = _mm_movelh_ps(pair(m.tx), pair(m.tx));
        const __m128 edges = _mm_mul_ps(abcd, _mm_setr_ps(size.width, size.width, size.height, size.height));
        const __m128 sides = _mm_add_ps(edges, t); // x1 y1 x3 y3
        // (aw + ch) + tx, as rectCornerPlaces adds them.
        const __m128 far = _mm_add_ps(_mm_add_ps(edges, _mm_movehl_ps(edges, edges)), t); // x2 y2
        // Unturned (y0 == y1 and x0 == x3): it may be drawn texel for pixel.
        if ((_mm_movemask_ps(_mm_cmpeq_ps(sides, t)) & 0b0110) == 0b0110)
            return streamAnyRect(m, size, color, cache);
        if (cache.streamKey != stream_.key) return false;
        const __m128 uv01 = _mm_loadu_ps(&cache.uv[0].x), uv23 = _mm_loadu_ps(&cache.uv[2].x);
        Vertex* out = stream_.next;
        auto* at = reinterpret_cast<char*>(out);
        const std::uint32_t bits = colorBits(color);
        _mm_storeu_ps(reinterpret_cast<float*>(at), _mm_movelh_ps(t, uv01));
        _mm_storeu_ps(reinterpret_cast<float*>(at + sizeof(Vertex)), _mm_shuffle_ps(sides, uv01, 0xE4));
        _mm_storeu_ps(reinterpret_cast<float*>(at + 2 * sizeof(Vertex)), _mm_movelh_ps(far, uv23));
        _mm_storeu_ps(reinterpret_cast<float*>(at + 3 * sizeof(Vertex)), _mm_shuffle_ps(sides, uv23, 0xEE));
        for (int k = 0; k < 4; ++k)
            std::memcpy(at + k * sizeof(Vertex) + offsetof(Vertex, color), &bits, sizeof bits);
        stream_.next = out + 4;
        return true;
    }
#endif

    // The run of quads a backend keeps open to streamRect: after a rectangle it recorded that later
    // ones can join unchanged, the key it gave their caches and the room the run may take in its
    // frame's vertices. The backend takes in what was written before anything else it records, and
    // closes it (all zero: no room) whenever the run may end.
    struct QuadStream {
        std::uint64_t key = 0;
        Vertex* next = nullptr;
        Vertex* limit = nullptr;
    };
    QuadStream stream_;
    // The backend's pixels, for streamAnyRect's texel-for-pixel test.
    PixelGrid grid_;
};

} // namespace kit
