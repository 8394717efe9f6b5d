// The pot, the frying pan and the grill, drawn around the wall loops their pieces slide against,
// and the flames under them.
#include "kitchen/Kitchen.h"

#include <cmath>
#include <vector>

namespace content::kitchen {

using namespace gfx;

namespace {

constexpr Point kPotLoop[] = {{317.338, 132.151}, {176.237, 173.417}, {113.674, 221.338}, {64.421, 274.584},
                              {25.818, 375.751},  {19.162, 502.208},  {67.083, 594.058},  {137.634, 671.263},
                              {222.827, 717.853}, {306.689, 736.489}, {406.525, 716.523}, {481.069, 673.925},
                              {535.645, 635.323}, {592.884, 559.448}, {610.190, 476.917}, {620.839, 386.399},
                              {602.202, 325.166}, {576.910, 277.246}, {536.976, 231.987}, {482.400, 192.053},
                              {410.518, 156.111}};

constexpr Point kPanLoop[] = {{350.617, 164.099}, {437.141, 184.065}, {443.796, 200.039}, {483.731, 226.662},
                              {526.328, 269.258}, {570.255, 326.498}, {599.540, 405.035}, {603.534, 494.221},
                              {579.573, 572.758}, {550.288, 627.336}, {507.692, 675.257}, {447.790, 715.191},
                              {378.571, 740.483}, {304.026, 752.463}, {212.178, 728.503}, {141.627, 692.561},
                              {87.051, 633.991},  {36.466, 535.488},  {24.486, 458.281},  {49.779, 338.478},
                              {101.693, 249.292}, {172.243, 193.383}, {264.092, 164.099}};

constexpr Point kGrillLoop[] = {{517.010, 744.475}, {3.188, 460.943},   {1.858, 459.611},  {4.520, 247.960},
                                {96.369, 116.177},  {632.819, 425.003}, {626.163, 580.746}};

const Rgb kPotInside = hex(0x8E9AA6);
const Rgb kPanInside = hex(0x4E5760);
const Rgb kCharcoal = hex(0x3A3230);

// A metal rim of `width` model points around the outside of a loop, with its outlines and a
// light edge on the top-left, where the light comes from.
void drawRim(cairo_t* cr, const Placement& p, std::span<const Point> loop, double width, Rgb metal) {
    Rgb dark = darken(metal, 0.45);
    double ow = p.line(5);
    cairo_new_path(cr);
    pathLoop(cr, p, loop, width / 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, dark);
    cairo_set_line_width(cr, p.len(width) + 2 * ow);
    cairo_stroke_preserve(cr);
    setColor(cr, metal);
    cairo_set_line_width(cr, p.len(width));
    cairo_stroke(cr);

    // Highlight along the upper-left half of the rim, shade along the lower-right.
    Point c = p.px(loopCentre(loop));
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        cairo_new_path(cr);
        // The half-plane above (or below) the anti-diagonal through the centre.
        double big = 4000;
        if (side == 0) {
            cairo_move_to(cr, c.x - big, c.y + big);
            cairo_line_to(cr, c.x + big, c.y - big);
            cairo_line_to(cr, c.x - big, c.y - big);
        } else {
            cairo_move_to(cr, c.x - big, c.y + big);
            cairo_line_to(cr, c.x + big, c.y - big);
            cairo_line_to(cr, c.x + big, c.y + big);
        }
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        pathLoop(cr, p, loop, width * (side == 0 ? 0.62 : 0.4));
        setColor(cr, side == 0 ? withAlpha(pal::white, 0.7) : withAlpha(dark, 0.35));
        cairo_set_line_width(cr, p.len(width) * (side == 0 ? 0.22 : 0.3));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// Fills the loop with a radial shading from `centre` colour to `edge` colour, then outlines it.
void fillLoop(cairo_t* cr, const Placement& p, std::span<const Point> loop, Rgb centre, Rgb edge,
              Rgb outline) {
    Point c = p.px(loopCentre(loop));
    double r = 0;
    for (Point q : loop) {
        Point d = p.px(q);
        r = std::max(r, std::hypot(d.x - c.x, d.y - c.y));
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(c.x - r * 0.2, c.y - r * 0.25, r * 0.1, c.x, c.y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, centre.r, centre.g, centre.b, centre.a);
    cairo_pattern_add_color_stop_rgba(g, 1, edge.r, edge.g, edge.b, edge.a);
    cairo_new_path(cr);
    pathLoop(cr, p, loop);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, outline);
    cairo_set_line_width(cr, p.line(5));
    cairo_stroke(cr);
}

// A handle bar with a dark slot, centred on model point (x, y), w x h model points.
void drawSideHandle(cairo_t* cr, const Placement& p, double x, double y, double w, double h) {
    Box b = p.boxAt(x, y, w, h);
    roundedRect(cr, b, b.h * 0.5, styleOf(pal::metal, p.line(5)));
    Box slot = b.inset(b.w * 0.2, b.h * 0.32);
    pathRoundedRect(cr, slot, slot.h / 2);
    setColor(cr, darken(pal::metalDark, 0.3));
    cairo_fill(cr);
}

void polygonPath(cairo_t* cr, const Placement& p, std::span<const Point> pts) {
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        Point q = p.px(pts[i]);
        if (i == 0)
            cairo_move_to(cr, q.x, q.y);
        else
            cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
}

// The grill top pushed outwards (d > 0) or inwards from its centre by d model points.
std::array<Point, 4> grillTop(double d) {
    Point c = loopCentre(kGrillTop);
    std::array<Point, 4> out{};
    for (size_t i = 0; i < 4; ++i) {
        Point q = kGrillTop[i];
        double dx = q.x - c.x, dy = q.y - c.y, len = std::hypot(dx, dy);
        out[i] = {q.x + dx / len * d, q.y + dy / len * d};
    }
    return out;
}

} // namespace

const std::span<const Point> kPotWall{kPotLoop};
const std::span<const Point> kPanWall{kPanLoop};
const std::span<const Point> kGrillWall{kGrillLoop};
const std::array<Point, 4> kGrillTop{{{-103, 403}, {517, 744}, {703, 465}, {96, 116}}};

void drawPotTop(cairo_t* cr, const Placement& p) {
    // Two ear handles, above and below, so the round pot fills the width of the screen.
    drawSideHandle(cr, p, 320, 778, 170, 62);
    drawSideHandle(cr, p, 320, 90, 170, 62);
    drawRim(cr, p, kPotWall, 26, pal::metal);
    fillLoop(cr, p, kPotWall, lighten(kPotInside, 0.2), darken(kPotInside, 0.2), darken(pal::metalDark, 0.2));
    // Brushed rings on the pot's floor.
    Point c = p.px(loopCentre(kPotWall));
    for (double k : {0.3, 0.55, 0.78}) {
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, p.len(300 * k), 0, 2 * M_PI);
        setColor(cr, withAlpha(pal::metalLight, 0.25));
        cairo_set_line_width(cr, p.line(4, 2));
        cairo_stroke(cr);
    }
}

void drawPotWater(cairo_t* cr, const Placement& p) {
    cairo_new_path(cr);
    pathLoop(cr, p, kPotWall, -2);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Translucent enough that the food under it stays clear, blue enough to read as water.
    setColor(cr, withAlpha(pal::water, 0.42));
    cairo_fill(cr);
    Point c = p.px(loopCentre(kPotWall));
    for (double k : {0.22, 0.48, 0.74}) {
        cairo_new_path(cr);
        pathEllipse(cr, {c.x - p.len(300 * k), c.y - p.len(280 * k), p.len(600 * k), p.len(560 * k)});
        setColor(cr, withAlpha(pal::steam, 0.35));
        cairo_set_line_width(cr, p.line(7, 3));
        cairo_stroke(cr);
    }
    // The sky's reflection, top-left.
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, p.len(240), M_PI * 1.05, M_PI * 1.45);
    setColor(cr, withAlpha(pal::white, 0.55));
    cairo_set_line_width(cr, p.line(16, 5));
    cairo_stroke(cr);
    Scatter rnd(7);
    for (int i = 0; i < 9; ++i) {
        double a = rnd.next(0, 2 * M_PI), d = rnd.next(60, 250), r = rnd.next(8, 18);
        cairo_new_path(cr);
        cairo_arc(cr, c.x + p.len(d * std::cos(a)), c.y + p.len(d * std::sin(a)), p.len(r), 0, 2 * M_PI);
        setColor(cr, withAlpha(pal::white, 0.5));
        cairo_set_line_width(cr, p.line(3, 2));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    pathLoop(cr, p, kPotWall, -2);
    setColor(cr, withAlpha(darken(pal::water, 0.35), 0.5));
    cairo_set_line_width(cr, p.line(5));
    cairo_stroke(cr);
}

void drawPanTop(cairo_t* cr, const Placement& p, double rimWidth) {
    // The handle leaves the body down-right, where the wall loop has its small joint.
    const double ux = 0.6, uy = -0.8;
    Point c = loopCentre(kPanWall);
    Point neck0{c.x + ux * 300, c.y + uy * 300}, neck1{c.x + ux * 390, c.y + uy * 390};
    Point grip1{c.x + ux * 510, c.y + uy * 510};
    cairo_new_path(cr);
    Point a = p.px(neck0), b = p.px(neck1);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    outlinedStroke(cr, pal::metal, pal::metalDark, p.len(34), p.line(5));
    cairo_new_path(cr);
    Point g = p.px(grip1);
    cairo_move_to(cr, b.x, b.y);
    cairo_line_to(cr, g.x, g.y);
    outlinedStroke(cr, pal::wood, pal::woodDark, p.len(50), p.line(5));
    cairo_new_path(cr);
    Point h0 = p.px(neck1.x + ux * 20 - uy * 8, neck1.y + uy * 20 + ux * 8);
    Point h1 = p.px(grip1.x - ux * 20 - uy * 8, grip1.y - uy * 20 + ux * 8);
    cairo_move_to(cr, h0.x, h0.y);
    cairo_line_to(cr, h1.x, h1.y);
    setColor(cr, withAlpha(pal::woodLight, 0.9));
    cairo_set_line_width(cr, p.len(10));
    cairo_stroke(cr);
    // A hanging hole at the grip's end.
    Point hole = p.px(c.x + ux * 482, c.y + uy * 482);
    cairo_new_path(cr);
    cairo_arc(cr, hole.x, hole.y, p.len(9), 0, 2 * M_PI);
    setColor(cr, pal::woodDark);
    cairo_fill(cr);

    drawRim(cr, p, kPanWall, rimWidth, pal::metal);
    fillLoop(cr, p, kPanWall, lighten(kPanInside, 0.15), darken(kPanInside, 0.25), darken(kPanInside, 0.5));
    // A sheen of oil across the non-stick surface.
    Point pc = p.px(c);
    cairo_save(cr);
    cairo_new_path(cr);
    pathLoop(cr, p, kPanWall, -4);
    cairo_clip(cr);
    cairo_new_path(cr);
    pathEllipse(cr, {pc.x - p.len(200), pc.y - p.len(190), p.len(250), p.len(120)});
    setColor(cr, withAlpha(pal::glow, 0.12));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, pc.x, pc.y, p.len(235), M_PI * 1.08, M_PI * 1.42);
    setColor(cr, withAlpha(pal::white, 0.3));
    cairo_set_line_width(cr, p.line(12, 4));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawFlameRing(cairo_t* cr, const Frame& f, Point c, double r, int tongues, std::uint32_t seed) {
    Point cc = f.at(c);
    glowDisc(cr, cc.x, cc.y, r + 170, withAlpha(pal::fireOrange, 0.45));
    Scatter rnd(seed);
    struct Layer {
        Rgb fill;
        double length, width;
    };
    const Layer layers[] = {{pal::fire, 1.0, 1.0}, {pal::fireOrange, 0.72, 0.7}, {pal::glow, 0.45, 0.42}};
    std::vector<std::pair<double, double>> flames; // angle, length
    for (int i = 0; i < tongues; ++i)
        flames.push_back({2 * M_PI * i / tongues + rnd.next(-0.06, 0.06), rnd.next(80, 135)});
    for (const Layer& l : layers) {
        for (auto [a, len] : flames) {
            double L = len * l.length, w = 0.13 * l.width;
            auto at = [&](double ang, double rad) {
                return Point{cc.x + rad * std::cos(ang), cc.y + rad * std::sin(ang)};
            };
            std::vector<Point> pts{at(a - w, r - 30), at(a - w * 0.8, r + L * 0.4), at(a + w * 0.25, r + L),
                                   at(a + w * 0.8, r + L * 0.45), at(a + w, r - 30)};
            Style s = styleOf(l.fill, &l == &layers[0] ? 5 : 0);
            s.outline = darken(pal::fire, 0.4);
            s.highlight = 0;
            s.shade = 0;
            blob(cr, pts, s);
        }
    }
}

namespace {

// The grill top grown by d model points, cut to stay between x = lo and x = hi: the brazier ends
// on the screen with rounded ends instead of running off both edges.
std::vector<Point> grillShape(double d, double lo, double hi) {
    auto top = grillTop(d);
    std::vector<Point> pts(top.begin(), top.end());
    auto clip = [](const std::vector<Point>& in, double x, bool keepAbove) {
        std::vector<Point> out;
        for (size_t i = 0; i < in.size(); ++i) {
            Point a = in[i], b = in[(i + 1) % in.size()];
            bool ina = keepAbove ? a.x >= x : a.x <= x, inb = keepAbove ? b.x >= x : b.x <= x;
            if (ina) out.push_back(a);
            if (ina != inb) {
                double t = (x - a.x) / (b.x - a.x);
                out.push_back({x, a.y + (b.y - a.y) * t});
            }
        }
        return out;
    };
    return clip(clip(pts, lo, true), hi, false);
}

// A closed path through the polygon's points with every corner rounded (radius in model points).
void roundedPolygonPath(cairo_t* cr, const Placement& p, const std::vector<Point>& pts, double radius) {
    const size_t n = pts.size();
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        Point prev = pts[(i + n - 1) % n], q = pts[i], next = pts[(i + 1) % n];
        auto towards = [&](Point to) {
            double dx = to.x - q.x, dy = to.y - q.y, len = std::hypot(dx, dy);
            double k = std::min(radius, len * 0.45) / len;
            return Point{q.x + dx * k, q.y + dy * k};
        };
        Point a = p.px(towards(prev)), c = p.px(q), b = p.px(towards(next));
        if (i == 0)
            cairo_move_to(cr, a.x, a.y);
        else
            cairo_line_to(cr, a.x, a.y);
        cairo_curve_to(cr, (a.x + 2 * c.x) / 3, (a.y + 2 * c.y) / 3, (b.x + 2 * c.x) / 3, (b.y + 2 * c.y) / 3,
                       b.x, b.y);
    }
    cairo_close_path(cr);
}

// One coal: an irregular lump of 6 corners about (x, y), r model points across.
std::vector<Point> coalShape(Scatter& rnd, double x, double y, double r) {
    std::vector<Point> pts;
    const double turn = rnd.next(0, 2 * M_PI);
    for (int k = 0; k < 6; ++k) {
        double a = turn + k * M_PI / 3 + rnd.next(-0.25, 0.25), rr = r * rnd.next(0.7, 1.05);
        pts.push_back({x + rr * std::cos(a), y + rr * 0.8 * std::sin(a)});
    }
    return pts;
}

// The coals' places, shared by the cold bed and the glowing embers so each glow sits on its coal.
template <typename Draw> void forEachCoal(const Draw& draw) {
    Scatter rnd(11);
    Point c = loopCentre(kGrillTop);
    for (int i = 0; i < 150; ++i) {
        double u = rnd.next(-1, 1), v = rnd.next(-1, 1);
        Point q{c.x + u * 380 + v * 95, c.y + u * 210 - v * 170};
        double r = rnd.next(14, 24);
        Scatter shape(1000 + unsigned(i));
        draw(i, coalShape(shape, q.x, q.y, r), q, r);
    }
}

void blobAt(cairo_t* cr, const Placement& p, const std::vector<Point>& pts) {
    std::vector<Point> px;
    for (Point q : pts)
        px.push_back(p.px(q));
    pathBlob(cr, px, 0.6);
}

} // namespace

void drawGrillBase(cairo_t* cr, const Placement& p) {
    const auto rim = grillShape(20, 2, 638);
    const double depth = 56;
    Rgb body = hex(0x5A626B);
    // A soft shadow on the patio, then two short legs under the front corners.
    {
        Point c = p.px(loopCentre(kGrillTop));
        cairo_save(cr);
        cairo_translate(cr, c.x + p.len(10), c.y + p.len(70));
        cairo_rotate(cr, -std::atan2(kGrillTop[2].y - kGrillTop[3].y, kGrillTop[2].x - kGrillTop[3].x));
        shadowEllipse(cr, 0, 0, p.len(380), p.len(200), 0.2);
        cairo_restore(cr);
    }
    for (Point leg : {Point{150, 150}, Point{560, 420}}) {
        Box b = p.box(leg.x - 14, leg.y - depth - 60, leg.x + 14, leg.y);
        roundedRect(cr, b, p.len(10), neutralStyle(darken(body, 0.2), p.line(4)));
    }
    // The side facing the viewer: every edge whose outside faces down, dropped by `depth`.
    const Point c = loopCentre(kGrillTop);
    for (size_t i = 0; i < rim.size(); ++i) {
        Point a = rim[i], b = rim[(i + 1) % rim.size()];
        Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        if (mid.y > c.y - 40 && !(mid.x < c.x && a.x > 4 && b.x > 4 && mid.y < c.y)) continue;
        std::vector<Point> quad{a, b, Point{b.x, b.y - depth}, Point{a.x, a.y - depth}};
        cairo_new_path(cr);
        polygonPath(cr, p, quad);
        Style st = neutralStyle(mid.x < c.x - 150 ? lighten(body, 0.12) : body, p.line(5));
        st.highlight = 0.15;
        paintShape(cr, st);
    }
    cairo_new_path(cr);
    roundedPolygonPath(cr, p, rim, 26);
    paintShape(cr, neutralStyle(lighten(body, 0.25), p.line(5)));
    cairo_new_path(cr);
    roundedPolygonPath(cr, p, grillShape(0, 12, 628), 16);
    setColor(cr, kCharcoal);
    cairo_fill_preserve(cr);
    setColor(cr, darken(body, 0.55));
    cairo_set_line_width(cr, p.line(5));
    cairo_stroke(cr);
    // Cold coals, seen whenever the embers' glow fades: dark grey lumps with a lighter crust.
    cairo_save(cr);
    cairo_new_path(cr);
    roundedPolygonPath(cr, p, grillShape(0, 12, 628), 16);
    cairo_clip(cr);
    forEachCoal([&](int i, const std::vector<Point>& lump, Point, double) {
        cairo_new_path(cr);
        blobAt(cr, p, lump);
        paintShape(cr, {i % 2 ? hex(0x4A403C) : hex(0x3E3532), hex(0x211A18), p.line(3, 2), 0.25, 0.2});
    });
    cairo_restore(cr);
}

void drawGrillEmbers(cairo_t* cr, const Placement& p) {
    cairo_save(cr);
    cairo_new_path(cr);
    roundedPolygonPath(cr, p, grillShape(-6, 16, 624), 14);
    cairo_clip(cr);
    Point c = loopCentre(kGrillTop);
    Point pc = p.px(c);
    // The heat between the coals, then each coal: a dark crust with its hot edge and glowing cracks.
    glowDisc(cr, pc.x, pc.y, p.len(420), withAlpha(pal::fire, 0.85));
    forEachCoal([&](int i, const std::vector<Point>& lump, Point q, double r) {
        Point d = p.px(q);
        cairo_new_path(cr);
        blobAt(cr, p, lump);
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_pattern_t* g =
            cairo_pattern_create_radial(d.x - p.len(r * 0.2), d.y - p.len(r * 0.2), 0, d.x, d.y, p.len(r));
        const Rgb hot = i % 3 == 0 ? pal::glow : pal::fireOrange, warm = hex(0xEE5A2C), rim = hex(0x6E2416);
        cairo_pattern_add_color_stop_rgb(g, 0, hot.r, hot.g, hot.b);
        cairo_pattern_add_color_stop_rgb(g, 0.6, warm.r, warm.g, warm.b);
        cairo_pattern_add_color_stop_rgb(g, 1, rim.r, rim.g, rim.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // A patch of grey ash on some of them.
        if (i % 2 == 0) {
            cairo_save(cr);
            cairo_append_path(cr, path);
            cairo_clip(cr);
            cairo_new_path(cr);
            Point ash = p.px(q.x + r * 0.35, q.y - r * 0.3);
            cairo_arc(cr, ash.x, ash.y, p.len(r * 0.5), 0, 2 * M_PI);
            setColor(cr, withAlpha(hex(0x5A4A46), 0.85));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        // Glowing cracks across the crust.
        cairo_save(cr);
        cairo_append_path(cr, path);
        cairo_clip(cr);
        cairo_new_path(cr);
        Point a = p.px(q.x - r * 0.6, q.y + r * 0.2), m = p.px(q.x, q.y - r * 0.1),
              b = p.px(q.x + r * 0.5, q.y + r * 0.4);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, m.x, m.y);
        cairo_line_to(cr, b.x, b.y);
        strokePath(cr, withAlpha(hex(0xFFF4C0), 0.8), p.line(2.5, 1.5));
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        setColor(cr, withAlpha(hex(0x3A1A12), 0.8));
        cairo_set_line_width(cr, p.line(2, 1.2));
        cairo_stroke(cr);
        cairo_path_destroy(path);
    });
    cairo_restore(cr);
}

void drawGrillGrate(cairo_t* cr, const Placement& p) {
    auto top = grillTop(-4);
    const auto edge = grillShape(-4, 14, 626);
    Rgb bar = hex(0x5C636D), dark = hex(0x262A2F), shine = hex(0xA9B2BC);
    // A few thin cast-iron bars across the grill, parallel to its short sides: the food lies on
    // them and the embers glow between them. Dark bars with a thin shine, so that while the food
    // cross-fades (and lets a little of the grate through) they read as marks, not as a cage.
    cairo_save(cr);
    cairo_new_path(cr);
    roundedPolygonPath(cr, p, edge, 14);
    cairo_clip(cr);
    const int bars = 11;
    for (int i = 1; i < bars; ++i) {
        double t = double(i) / bars;
        Point a{top[3].x + (top[2].x - top[3].x) * t, top[3].y + (top[2].y - top[3].y) * t};
        Point b{top[0].x + (top[1].x - top[0].x) * t, top[0].y + (top[1].y - top[0].y) * t};
        Point pa = p.px(a), pb = p.px(b);
        cairo_new_path(cr);
        cairo_move_to(cr, pa.x, pa.y);
        cairo_line_to(cr, pb.x, pb.y);
        outlinedStroke(cr, bar, dark, p.len(7), p.line(2.5, 1.5));
        cairo_new_path(cr);
        cairo_move_to(cr, pa.x - p.len(1.5), pa.y - p.len(1.5));
        cairo_line_to(cr, pb.x - p.len(1.5), pb.y - p.len(1.5));
        strokePath(cr, withAlpha(shine, 0.8), p.len(2));
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedPolygonPath(cr, p, edge, 14);
    outlinedStroke(cr, pal::metal, dark, p.len(14), p.line(4));
}

} // namespace content::kitchen
