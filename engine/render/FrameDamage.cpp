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

using Box = Damage::Box;

float area(const Box& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }
Box unite(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Drawing a box under a scissor of its own costs a pass over the frame's commands, and the tiles its
// edges cut are shaded in part by two passes (where an opaque picture drops what lies beneath only
// in the tiles it covers whole): two boxes are joined when the one around both covers at most this
// many design points squared more than they, and all are when they cover most of the box around
// them anyway.
constexpr float kPassArea = 192 * 192;
constexpr float kMostOfTheBounds = 0.7f;

// The boxes of what changed, a few apart from each other.
struct Bounds {
    float vx0 = 0, vy0 = 0, vx1 = 0, vy1 = 0; // the visible area
    int count = 0;
    Box parts[Damage::kMaxParts];

    bool coversAll() const {
        for (int i = 0; i < count; ++i)
            if (parts[i].x0 <= vx0 && parts[i].y0 <= vy0 && parts[i].x1 >= vx1 && parts[i].y1 >= vy1)
                return true;
        return false;
    }
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
        add({std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
             std::max({a.y, b.y, c.y})});
    }
    void add(const Box& t) {
        for (int i = 0; i < count; ++i)
            if (worthJoining(parts[i], t)) {
                parts[i] = unite(parts[i], t);
                settle(i);
                return;
            }
        if (count < Damage::kMaxParts) {
            parts[count++] = t;
            return;
        }
        int least = 0;
        float growth = 0;
        for (int i = 0; i < count; ++i) {
            const float g = area(unite(parts[i], t)) - area(parts[i]);
            if (i == 0 || g < growth) least = i, growth = g;
        }
        parts[least] = unite(parts[least], t);
        settle(least);
    }
    static bool worthJoining(const Box& a, const Box& b) {
        return area(unite(a, b)) <= area(a) + area(b) + kPassArea;
    }
    // Joins into part i every other part that it now lies close enough to.
    void settle(int i) {
        for (bool joined = true; joined;) {
            joined = false;
            for (int j = 0; j < count; ++j) {
                if (j == i || !worthJoining(parts[i], parts[j])) continue;
                parts[i] = unite(parts[i], parts[j]);
                parts[j] = parts[--count];
                if (i == count) i = j; // part i was the last and moved into j's place
                joined = true;
                break;
            }
        }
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
    Bounds b;
    b.vx0 = n.visibleOrigin.x, b.vy0 = n.visibleOrigin.y;
    b.vx1 = n.visibleOrigin.x + n.visibleSize.width, b.vy1 = n.visibleOrigin.y + n.visibleSize.height;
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
    // Only what lies inside the visible area is drawn.
    for (int i = 0; i < b.count; ++i) {
        const Box& p = b.parts[i];
        const Box in{std::max(p.x0, b.vx0), std::max(p.y0, b.vy0), std::min(p.x1, b.vx1),
                     std::min(p.y1, b.vy1)};
        if (in.x1 <= in.x0 || in.y1 <= in.y0) continue;
        const Box around = d.partCount == 0 ? in : unite({d.x0, d.y0, d.x1, d.y1}, in);
        d.x0 = around.x0, d.y0 = around.y0, d.x1 = around.x1, d.y1 = around.y1;
        d.parts[d.partCount++] = in;
    }
    float partsArea = 0;
    for (int i = 0; i < d.partCount; ++i)
        partsArea += area(d.parts[i]);
    if (d.partCount > 1 && partsArea >= kMostOfTheBounds * area({d.x0, d.y0, d.x1, d.y1})) {
        d.parts[0] = {d.x0, d.y0, d.x1, d.y1};
        d.partCount = 1;
    }
    return d;
}

} // namespace kit
