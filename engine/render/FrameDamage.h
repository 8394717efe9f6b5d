// A renderer's recorded frame (runs of indexed triangles, clip markers) and what changed between
// two of them. Drawing only the changed part of a frame gives the same pixels as drawing all of it:
// a pixel outside every triangle that differs is covered by the same triangles, in the same order,
// with the same textures and states, in both frames. On a fill-bound GPU or a software rasteriser,
// where nearly all of a frame's cost is shading pixels, a screen where only a flame flickers then
// costs the flame's area instead of the whole screen.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace kit {

// How a run of triangles meets what is beneath: replacing it (an opaque picture at full opacity,
// where "over" gives the same pixels), premultiplied "over", premultiplied additive.
enum class RunBlend : std::uint8_t { Replace, Over, Additive };

struct RecordedCommand {
    enum Kind : std::uint8_t { Draw, MaskBegin, MaskContent, ClipEnd };
    Kind kind = Draw;
    RunBlend blend = RunBlend::Over;
    bool tinted = true;   // the vertex colours multiply the texels
    bool nearest = false; // drawn texel for pixel: nearest sampling gives the same pixels, cheaper
    bool inverted = false;
    unsigned texture = 0;
    // Which upload of `texture` it shows: a name freed and given out again is another picture.
    std::uint32_t textureVersion = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t vertexBase = 0; // the vertex the run's indices count from
    float threshold = 1;
    // The run is quads of consecutive vertices, with no indices of its own: its indices are those of
    // quadPatternVertex from firstIndex on (drawn from one index buffer made once for all frames).
    bool quads = false;
};

// The vertex the i-th index of the endless run of quads names: 0, 1, 2, 0, 2, 3, then 4, 5, 6, 4, 6, 7
// and so on (each quad's corners lower-left, lower-right, upper-right, upper-left).
inline std::size_t quadPatternVertex(std::size_t i) {
    static constexpr std::uint8_t kCorner[6] = {0, 1, 2, 0, 2, 3};
    return i / 6 * 4 + kCorner[i % 6];
}

struct RecordedFrame {
    FrameInfo info;
    std::span<const RecordedCommand> commands;
    std::span<const Vertex> vertices;
    std::span<const std::uint16_t> indices;
};

// A part of the visible area, in design points; `whole` when all of it. What changed may lie in a
// few places far apart (a flame at the bottom, a coin counter at the top): `parts` are up to
// kMaxParts boxes that together cover it (drawn again each under its own scissor, the screen
// between them is left alone), and x0..y1 bound them all.
struct Damage {
    static constexpr int kMaxParts = 4;
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    bool whole = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // empty when x1 <= x0 or y1 <= y0
    int partCount = 0;
    Box parts[kMaxParts];
    bool empty() const { return !whole && (x1 <= x0 || y1 <= y0); }
};

// What must be drawn again to turn `before` (as drawn) into `after`: the bounds of every triangle of
// either frame that the other does not draw alike at the same place of the sequence, in a few boxes
// (two closer than is worth a pass of their own are joined, all when they cover most of the box
// around them; one more than kMaxParts joins the box it grows least). Commands are compared in
// order, runs of one size triangle by triangle (a run with another texture or state changes its own
// triangles); from the first command of another kind or size, or a clip marker that differs,
// everything either frame still draws counts as changed. A run of quads and one of indexed
// triangles compare by the vertices their indices name. Another visible area or clear colour, or
// arrays that do not hold what the commands name, change all.
Damage frameDamage(const RecordedFrame& before, const RecordedFrame& after);

} // namespace kit
