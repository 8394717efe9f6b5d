// The kitchen-side pictures as generator jobs, and the small helpers every kitchen drawing uses.
#include "kitchen/Kitchen.h"

#include <cmath>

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
    Point c = loopCentre(loop);
    std::vector<Point> pts;
    pts.reserve(loop.size());
    for (Point q : loop) {
        double dx = q.x - c.x, dy = q.y - c.y, d = std::hypot(dx, dy);
        double k = d > 1e-6 ? (d + grow) / d : 1.0;
        pts.push_back(p.px(c.x + dx * k, c.y + dy * k));
    }
    // A low tension keeps the curve close to the straight walls the pieces really meet.
    gfx::pathBlob(cr, pts, 0.6);
}

double Scatter::next(double lo, double hi) {
    // xorshift32: tiny, seedable and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return lo + (hi - lo) * (state_ / 4294967296.0);
}

} // namespace content::kitchen
