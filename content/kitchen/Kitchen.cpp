// The kitchen-side pictures as generator jobs, and the small helpers every kitchen drawing uses.
#include "kitchen/Kitchen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

void addPicturesKitchen(Jobs& jobs) {
    kitchen::Pictures all;
    kitchen::picturesCharacterSelection(all);
    kitchen::picturesToolSelection(all);
    kitchen::picturesIngredientSelection(all);
    kitchen::picturesStations(all);
    kitchen::picturesBlender(all);
    kitchen::picturesOven(all);
    kitchen::picturesServing(all);
    kitchen::picturesEating(all);
    // One job per picture: the backgrounds cost the most and spread over the cores this way.
    for (auto& pic : all) {
        jobs.push_back({pic.path, [pic](Sink& sink) {
                            bool jpeg =
                                pic.path.size() > 4 && pic.path.compare(pic.path.size() - 4, 4, ".jpg") == 0;
                            sink.write(pic.path, jpeg ? gfx::renderJpeg(pic.w, pic.h, pic.draw)
                                                      : gfx::renderPng(pic.w, pic.h, pic.draw));
                        }});
    }
}

} // namespace content

namespace content::kitchen {

Box Placement::box(double x0, double y0, double x1, double y1) const {
    Point a = px(x0, y0), b = px(x1, y1);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Point loopCentre(std::span<const Point> loop) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (Point q : loop) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

void pathLoop(cairo_t* cr, const Placement& p, std::span<const Point> loop, double grow) {
    // The loop seen from its centre: its distance at every degree. Its first few harmonics give a
    // smooth round outline with none of the loop's corners or its small jogs; raised by the most
    // the loop reaches past it, the outline holds every wall segment.
    constexpr int kSteps = 360, kHarmonics = 4;
    const Point c = loopCentre(loop);
    std::vector<double> reach(kSteps, 0.0);
    for (int i = 0; i < kSteps; ++i) {
        const double a = i * 2 * M_PI / kSteps, dx = std::cos(a), dy = std::sin(a);
        for (size_t k = 0; k < loop.size(); ++k) {
            const Point u = loop[k], v = loop[(k + 1) % loop.size()];
            const double ex = v.x - u.x, ey = v.y - u.y, det = dx * -ey - dy * -ex;
            if (std::abs(det) < 1e-9) continue;
            const double wx = u.x - c.x, wy = u.y - c.y;
            const double t = (wx * -ey - wy * -ex) / det, s = (dx * wy - dy * wx) / det;
            if (t > 0 && s >= 0 && s <= 1) reach[size_t(i)] = std::max(reach[size_t(i)], t);
        }
    }
    double ca[kHarmonics + 1] = {}, sa[kHarmonics + 1] = {};
    for (int i = 0; i < kSteps; ++i)
        for (int h = 0; h <= kHarmonics; ++h) {
            const double a = i * 2 * M_PI / kSteps * h;
            ca[h] += reach[size_t(i)] * std::cos(a) / kSteps;
            sa[h] += reach[size_t(i)] * std::sin(a) / kSteps;
        }
    std::vector<double> smooth(kSteps);
    double lift = 0;
    for (int i = 0; i < kSteps; ++i) {
        double r = ca[0];
        for (int h = 1; h <= kHarmonics; ++h) {
            const double a = i * 2 * M_PI / kSteps * h;
            r += 2 * (ca[h] * std::cos(a) + sa[h] * std::sin(a));
        }
        smooth[size_t(i)] = r;
        lift = std::max(lift, reach[size_t(i)] - r);
    }
    cairo_new_sub_path(cr);
    for (int i = 0; i < kSteps; ++i) {
        const double a = i * 2 * M_PI / kSteps, r = smooth[size_t(i)] + lift + grow;
        const Point q = p.px(c.x + r * std::cos(a), c.y + r * std::sin(a));
        if (i == 0)
            cairo_move_to(cr, q.x, q.y);
        else
            cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
}

double Scatter::next(double lo, double hi) {
    // xorshift32: tiny, seedable and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return lo + (hi - lo) * (state_ / 4294967296.0);
}

} // namespace content::kitchen
