// The geometry of one knife cut: the part of a convex polygon on one side of a straight line.
//
// A cut along the line {p : p·n = c} makes two sides, `side(polygon, n, c)` (where p·n <= c) and
// `side(polygon, -n, -c)`. A corner lying exactly on the line belongs to both sides: a cut from
// corner to corner must give two triangles, not two stray points and a vanished piece. A swipe
// that only grazes a piece leaves a side with fewer than three points or without area: `isPiece`
// tells such a side apart so that no collapsed outline ever reaches the physics library
// (Debian's Chipmunk aborts on its own assertions).
#pragma once

#include "engine/base/Geometry.h"

#include <span>
#include <vector>

class PieceSlicer {
public:
    PieceSlicer() = delete;

    // Sides smaller than this (square points) are not pieces: nothing of them would show.
    static constexpr float MIN_AREA = 0.5f;

    // The corners of the convex `polygon` (in order) with p·n <= c, and the points where its edges
    // cross the line, in order around the outline.
    static std::vector<kit::Vec2> side(std::span<const kit::Vec2> polygon, kit::Vec2 n, float c);
    // Area enclosed by the points taken in order (either winding gives a positive area).
    static float area(std::span<const kit::Vec2> polygon);
    // Three points or more around an area of at least MIN_AREA.
    static bool isPiece(std::span<const kit::Vec2> side);
    // The unit normal and the distance of the line through a swipe from `start` to `end`: the
    // swipe turned a quarter turn anticlockwise, and start·n. A swipe of no length gives n = 0.
    struct Line {
        kit::Vec2 n;
        float c = 0;
    };
    static Line lineOf(kit::Vec2 start, kit::Vec2 end);
};
