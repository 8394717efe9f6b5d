/*
 * Cuts convex outlines by signed distance to a line: lineOf() gives the line, side() one half, and
 * isPiece() rejects halves too small to keep.
 */
#include "scenes/stations/PieceSlicer.h"

#include <cmath>

std::vector<kit::Vec2> PieceSlicer::side(std::span<const kit::Vec2> polygon, kit::Vec2 n, float c) {
    std::vector<kit::Vec2> out;
    const std::size_t k = polygon.size();
    out.reserve(k + 2);
    for (std::size_t i = 0; i < k; ++i) {
        const kit::Vec2 a = polygon[i == 0 ? k - 1 : i - 1];
        const kit::Vec2 b = polygon[i];
        const float da = a.dot(n) - c;
        const float db = b.dot(n) - c;
        if (da <= 0) out.push_back(a);
        // Strictly below 0, so a corner on the line is added once as a corner and not again as a
        // crossing. With da = -1 and db = 3, t is 0.25: a quarter of the way from a to b.
        if (da * db < 0) {
            const float t = std::abs(da) / (std::abs(da) + std::abs(db));
            out.push_back(a * (1 - t) + b * t);
        }
    }
    return out;
}

float PieceSlicer::area(std::span<const kit::Vec2> polygon) {
    const std::size_t k = polygon.size();
    double twice = 0;
    for (std::size_t i = 0; i < k; ++i)
        twice += polygon[i].cross(polygon[(i + 1) % k]);
    return static_cast<float>(std::abs(twice) / 2);
}

bool PieceSlicer::isPiece(std::span<const kit::Vec2> side) {
    if (side.size() < 3) return false;
    // An infinite coordinate could otherwise pass the area test.
    for (kit::Vec2 p : side) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
    return area(side) >= MIN_AREA;
}

PieceSlicer::Line PieceSlicer::lineOf(kit::Vec2 start, kit::Vec2 end) {
    const kit::Vec2 d = end - start;
    const kit::Vec2 n = kit::Vec2{-d.y, d.x}.normalized();
    return {n, start.dot(n)};
}
