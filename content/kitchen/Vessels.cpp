// The pot, the frying pan and the grill, drawn around the wall loops their pieces slide against,
// and the flames under them.
#include "kitchen/Kitchen.h"

#include <cmath>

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

void drawPanTop(cairo_t* cr, const Placement& p) {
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

    drawRim(cr, p, kPanWall, 22, pal::metal);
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

void drawGrillBase(cairo_t* cr, const Placement& p) {
    auto rim = grillTop(20);
    const double depth = 86;
    Rgb body = hex(0x5A626B);
    // Front faces: the bottom long side and the left short side, seen from in front.
    for (int face = 0; face < 2; ++face) {
        Point a = face == 0 ? rim[3] : rim[0], b = face == 0 ? rim[2] : rim[3];
        std::array<Point, 4> quad{a, b, Point{b.x, b.y - depth}, Point{a.x, a.y - depth}};
        cairo_new_path(cr);
        polygonPath(cr, p, quad);
        Style s = neutralStyle(face == 0 ? body : lighten(body, 0.15), p.line(5));
        s.highlight = 0.2;
        paintShape(cr, s);
    }
    // Air vents along the front.
    for (int i = 1; i < 9; ++i) {
        double t = i / 9.0;
        Point q{rim[3].x + (rim[2].x - rim[3].x) * t, rim[3].y + (rim[2].y - rim[3].y) * t - depth * 0.5};
        Point a = p.px(q.x - 16, q.y - 9), b = p.px(q.x + 16, q.y + 9);
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        setColor(cr, darken(body, 0.5));
        cairo_set_line_width(cr, p.line(9));
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    polygonPath(cr, p, rim);
    paintShape(cr, neutralStyle(lighten(body, 0.25), p.line(5)));
    cairo_new_path(cr);
    polygonPath(cr, p, kGrillTop);
    setColor(cr, kCharcoal);
    cairo_fill_preserve(cr);
    setColor(cr, darken(body, 0.55));
    cairo_set_line_width(cr, p.line(5));
    cairo_stroke(cr);
    // Cold coals, seen whenever the embers' glow fades.
    cairo_save(cr);
    cairo_new_path(cr);
    polygonPath(cr, p, kGrillTop);
    cairo_clip(cr);
    Scatter rnd(11);
    Point c = loopCentre(kGrillTop);
    for (int i = 0; i < 90; ++i) {
        double u = rnd.next(-1, 1), v = rnd.next(-1, 1);
        Point q{c.x + u * 380 + v * 95, c.y + u * 210 - v * 170};
        Point d = p.px(q);
        double r = p.len(rnd.next(18, 32));
        circle(cr, d.x, d.y, r, {hex(0x4C4340), hex(0x2A2321), p.line(3, 2), 0.2, 0.2});
    }
    cairo_restore(cr);
}

void drawGrillEmbers(cairo_t* cr, const Placement& p) {
    cairo_save(cr);
    cairo_new_path(cr);
    polygonPath(cr, p, grillTop(-6));
    cairo_clip(cr);
    Point c = loopCentre(kGrillTop);
    Point pc = p.px(c);
    glowDisc(cr, pc.x, pc.y, p.len(420), withAlpha(pal::fire, 0.75));
    Scatter rnd(11); // the same seed as the cold coals: each glowing coal sits on a cold one
    for (int i = 0; i < 90; ++i) {
        double u = rnd.next(-1, 1), v = rnd.next(-1, 1);
        Point q{c.x + u * 380 + v * 95, c.y + u * 210 - v * 170};
        Point d = p.px(q);
        double r = p.len(rnd.next(18, 32));
        Style s = styleOf(i % 3 == 0 ? pal::fireOrange : pal::fire, p.line(3, 2));
        s.highlight = 0.35;
        circle(cr, d.x, d.y, r, s);
        glowDisc(cr, d.x - r * 0.2, d.y - r * 0.2, r * 0.7, withAlpha(pal::glow, 0.9));
    }
    cairo_restore(cr);
}

void drawGrillGrate(cairo_t* cr, const Placement& p) {
    auto top = grillTop(-4);
    Rgb bar = pal::metalLight, dark = darken(pal::metalDark, 0.25);
    // Bars run across the grill, parallel to its short sides.
    const int bars = 17;
    for (int i = 1; i < bars; ++i) {
        double t = double(i) / bars;
        Point a{top[3].x + (top[2].x - top[3].x) * t, top[3].y + (top[2].y - top[3].y) * t};
        Point b{top[0].x + (top[1].x - top[0].x) * t, top[0].y + (top[1].y - top[0].y) * t};
        Point pa = p.px(a), pb = p.px(b);
        cairo_new_path(cr);
        cairo_move_to(cr, pa.x, pa.y);
        cairo_line_to(cr, pb.x, pb.y);
        outlinedStroke(cr, bar, dark, p.len(11), p.line(3, 2));
    }
    cairo_new_path(cr);
    polygonPath(cr, p, top);
    outlinedStroke(cr, pal::metal, dark, p.len(16), p.line(4));
}

} // namespace content::kitchen
