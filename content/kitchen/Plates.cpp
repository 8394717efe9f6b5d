// Plates and bowls seen from the front. The game draws the food between the plate's back picture
// and its front picture, so each plate is one drawing shown twice: whole, and clipped to the lip
// that lies in front of the food.
#include "kitchen/Kitchen.h"

#include <algorithm>
#include <cmath>

namespace content::kitchen {

using namespace gfx;

namespace {

const Rgb kPorcelain = hex(0xFFFDF8);
const Rgb kPorcelainEdge = hex(0x9C8A7A);
const Rgb kWell = hex(0xF1EBE1);

// The plate's ellipses in layer points (y up): the rim, the well inside it, and the thickness.
struct PlateGeometry {
    double cx, cy, rx, ry; // rim
    double wcy, wrx, wry;  // well (flat plate) or opening (bowl)
    double side;           // thickness shown under the rim (plate) or depth of the body (bowl)
};

PlateGeometry geometryOf(const PlateShape& s) {
    if (s.bowl) return {s.cx, s.cy, s.rx, s.rx * 0.26, s.cy, s.rx * 0.9, s.rx * 0.21, s.rx * 0.52};
    return {s.cx, s.cy, s.rx, s.rx * 0.365, s.cy + s.rx * 0.09, s.rx * 0.75, s.rx * 0.2, s.rx * 0.07};
}

Box ellipseBox(const Frame& f, double cx, double cy, double rx, double ry) {
    Point tl = f.at(cx - rx, cy + ry);
    return {tl.x, tl.y, 2 * rx, 2 * ry};
}

void drawPlate(cairo_t* cr, const Frame& f, const PlateGeometry& g, bool bowl) {
    const double ow = 5;
    Box rim = ellipseBox(f, g.cx, g.cy, g.rx, g.ry);
    Box well = ellipseBox(f, g.cx, g.wcy, g.wrx, g.wry);
    if (bowl) {
        // The body: half an ellipse under the rim, on a small foot.
        Point foot = f.at(g.cx, g.cy - g.side);
        roundedRect(cr, {foot.x - g.rx * 0.35, foot.y - 8, g.rx * 0.7, 18}, 8,
                    {kPorcelain, kPorcelainEdge, ow, 0, 0.2});
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, rim.cx(), rim.cy());
        cairo_scale(cr, g.rx, g.side);
        cairo_arc(cr, 0, 0, 1, 0, M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
        Style body = {kPorcelain, kPorcelainEdge, ow, 0.3, 0.25};
        paintShape(cr, body);
        // A coloured band round the bowl.
        cairo_save(cr);
        cairo_translate(cr, rim.cx(), rim.cy());
        cairo_scale(cr, g.rx * 0.93, g.side * 0.55);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0.15, M_PI - 0.15);
        cairo_restore(cr);
        setColor(cr, pal::nav);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    } else {
        Box under = rim.moved(0, g.side);
        ellipse(cr, under, {darken(kPorcelain, 0.12), kPorcelainEdge, ow, 0, 0});
    }
    ellipse(cr, rim, {kPorcelain, kPorcelainEdge, ow, 0.5, 0.1});
    if (!bowl) {
        // A blue ring painted on the rim, as on a child's plate.
        cairo_new_path(cr);
        pathEllipse(cr, rim.inset(g.rx * 0.06, g.ry * 0.09));
        setColor(cr, withAlpha(pal::nav, 0.8));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // The well (or the bowl's inside), shaded darker at the back where the rim hides the light.
    cairo_new_path(cr);
    pathEllipse(cr, well);
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, well.y, 0, well.bottom());
    Rgb back = darken(kWell, bowl ? 0.18 : 0.08);
    cairo_pattern_add_color_stop_rgb(pat, 0, back.r, back.g, back.b);
    cairo_pattern_add_color_stop_rgb(pat, 1, kWell.r, kWell.g, kWell.b);
    cairo_set_source(cr, pat);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pat);
    setColor(cr, withAlpha(kPorcelainEdge, 0.8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

} // namespace

void drawPlateBack(cairo_t* cr, const Frame& f, const PlateShape& s) {
    PlateGeometry g = geometryOf(s);
    Point c = f.at(g.cx, s.bowl ? g.cy - g.side : g.cy - g.ry * 0.35 - g.side);
    shadowEllipse(cr, c.x, c.y, g.rx * (s.bowl ? 0.75 : 1.02), g.ry * 0.5, 0.16);
    drawPlate(cr, f, g, s.bowl);
}

void drawPlateFront(cairo_t* cr, const Frame& f, const PlateShape& s) {
    PlateGeometry g = geometryOf(s);
    // Everything in front of the food: below the well's front edge and, beside the well, below a
    // line that falls steeply from the well's ends to the rim's front edge. The lip never starts
    // on a straight line: food lying across the rim's sides shows over it.
    const Box well = ellipseBox(f, g.cx, g.wcy, g.wrx, g.wry);
    const Box rim = ellipseBox(f, g.cx, g.cy, g.rx, g.ry);
    auto frontEdge = [&](double x) {
        const double dx = std::abs(x - well.cx());
        if (dx <= g.wrx) return well.cy() + g.wry * std::sqrt(1 - (dx / g.wrx) * (dx / g.wrx));
        const double rimFront = rim.cy() + g.ry * std::sqrt(std::max(0.0, 1 - (dx / g.rx) * (dx / g.rx)));
        const double t = std::sqrt(std::min(1.0, (dx - g.wrx) / (g.rx - g.wrx)));
        return well.cy() + t * (rimFront - well.cy());
    };
    cairo_save(cr);
    cairo_new_path(cr);
    const double x0 = rim.x - 10, x1 = rim.right() + 10;
    cairo_move_to(cr, x0, frontEdge(x0));
    for (double x = x0; x < x1; x += 1)
        cairo_line_to(cr, x, frontEdge(x));
    cairo_line_to(cr, x1, frontEdge(x1));
    cairo_line_to(cr, x1, f.h + 10);
    cairo_line_to(cr, x0, f.h + 10);
    cairo_close_path(cr);
    cairo_clip(cr);
    drawPlate(cr, f, g, s.bowl);
    cairo_restore(cr);
}

} // namespace content::kitchen
