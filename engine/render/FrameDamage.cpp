#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cstring>

namespace kit {
namespace {

bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

// Whether two runs draw alike, given the same triangles.
bool sameLook(const RecordedCommand& a, const RecordedCommand& b) {
    return a.blend == b.blend && a.tinted == b.tinted && a.nearest == b.nearest && a.inverted == b.inverted &&
           a.texture == b.texture && a.textureVersion == b.textureVersion && a.threshold == b.threshold;
}

struct Bounds {
    float vx0, vy0, vx1, vy1; // the visible area
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool coversAll() const { return any && x0 <= vx0 && y0 <= vy0 && x1 >= vx1 && y1 >= vy1; }
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
        const float lx = std::min({a.x, b.x, c.x}), hx = std::max({a.x, b.x, c.x});
        const float ly = std::min({a.y, b.y, c.y}), hy = std::max({a.y, b.y, c.y});
        if (!any) {
            any = true;
            x0 = lx, x1 = hx, y0 = ly, y1 = hy;
            return;
        }
        x0 = std::min(x0, lx), x1 = std::max(x1, hx);
        y0 = std::min(y0, ly), y1 = std::max(y1, hy);
    }
};

// The vertex a run's index refers to, or nullptr when the frame's arrays do not hold it.
const Vertex* vertexOf(const RecordedFrame& f, const RecordedCommand& c, std::size_t i) {
    if (!c.quads && i >= f.indices.size()) return nullptr;
    const std::size_t v =
        static_cast<std::size_t>(c.vertexBase) + (c.quads ? quadPatternVertex(i) : f.indices[i]);
    return v < f.vertices.size() ? &f.vertices[v] : nullptr;
}

// Adds every triangle of the commands from `first` on; false when one cannot be read.
bool addAllFrom(const RecordedFrame& f, std::size_t first, Bounds& b) {
    for (std::size_t k = first; k < f.commands.size(); ++k) {
        const RecordedCommand& c = f.commands[k];
        if (c.kind != RecordedCommand::Draw) continue;
        for (std::size_t i = c.firstIndex; i + 2 < c.firstIndex + std::size_t{c.indexCount}; i += 3) {
            const Vertex *p = vertexOf(f, c, i), *q = vertexOf(f, c, i + 1), *r = vertexOf(f, c, i + 2);
            if (!p || !q || !r) return false;
            b.addTriangle(*p, *q, *r);
            if (b.coversAll()) return true;
        }
    }
    return true;
}

} // namespace

Damage frameDamage(const RecordedFrame& before, const RecordedFrame& after) {
    Damage d;
    Damage whole;
    whole.whole = true;
    const FrameInfo& a = before.info;
    const FrameInfo& n = after.info;
    if (a.visibleSize != n.visibleSize || a.visibleOrigin != n.visibleOrigin ||
        std::memcmp(&a.clear, &n.clear, sizeof a.clear) != 0) {
        return whole;
    }
    Bounds b{n.visibleOrigin.x, n.visibleOrigin.y, n.visibleOrigin.x + n.visibleSize.width,
             n.visibleOrigin.y + n.visibleSize.height};
    const std::size_t common = std::min(before.commands.size(), after.commands.size());
    std::size_t k = 0;
    for (; k < common; ++k) {
        const RecordedCommand& was = before.commands[k];
        const RecordedCommand& is = after.commands[k];
        // Runs of one size line up triangle for triangle; a clip marker has no triangles of its
        // own, so one that changed changes what all the triangles after it do.
        if (was.kind != is.kind || was.indexCount != is.indexCount) break;
        if (is.kind != RecordedCommand::Draw && !sameLook(was, is)) break;
        if (is.kind != RecordedCommand::Draw) continue;
        const bool looksAlike = sameLook(was, is);
        for (std::uint32_t i = 0; i + 2 < is.indexCount; i += 3) {
            const Vertex* w[3];
            const Vertex* v[3];
            bool same = true;
            for (int j = 0; j < 3; ++j) {
                w[j] = vertexOf(before, was, was.firstIndex + i + j);
                v[j] = vertexOf(after, is, is.firstIndex + i + j);
                if (!w[j] || !v[j]) return whole;
                same = same && looksAlike && sameVertex(*w[j], *v[j]);
            }
            if (same) continue;
            b.addTriangle(*w[0], *w[1], *w[2]);
            b.addTriangle(*v[0], *v[1], *v[2]);
            if (b.coversAll()) return whole; // no need to look further
        }
    }
    if (!addAllFrom(before, k, b) || !addAllFrom(after, k, b) || b.coversAll()) return whole;
    if (!b.any) return d;
    // Only what lies inside the visible area is drawn.
    d.x0 = std::max(b.x0, b.vx0), d.y0 = std::max(b.y0, b.vy0);
    d.x1 = std::min(b.x1, b.vx1), d.y1 = std::min(b.y1, b.vy1);
    if (d.x1 <= d.x0 || d.y1 <= d.y0) d = Damage{};
    return d;
}

} // namespace kit
