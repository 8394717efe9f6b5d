// The tool selection: a kitchen wall where the pan, the knife and the grill hang from a rail, the
// oven stands on a shelf, and the pot and the blender on the counter; price tags for the tools
// that must be bought, and the crystal of the choosing sparkle.
#include "kitchen/Kitchen.h"

#include <cmath>
#include <string>

namespace content::kitchen {

using namespace gfx;

namespace {

// Prices of the grill, the oven and the pot, as the tool selection charges them.
constexpr int kGrillPrice = 300, kOvenPrice = 350, kPotPrice = 270;

// The rail the tools hang from, and the tops of the shelf and the counter (layer y).
constexpr double kRailY = 752, kShelfY = 308, kCounterY = 70;

void line(cairo_t* cr, Point a, Point b) {
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
}

void drawHook(cairo_t* cr, Box b) {
    // From the rail straight down, then a curl that the tool's hole hangs on.
    double x = b.cx() + b.w * 0.12, r = b.w * 0.28;
    cairo_new_path(cr);
    cairo_move_to(cr, x, b.y + 4);
    cairo_line_to(cr, x, b.bottom() - r - 6);
    cairo_arc(cr, x - r, b.bottom() - r - 6, r, 0, M_PI);
    cairo_line_to(cr, x - 2 * r, b.bottom() - 2 * r - 10);
    outlinedStroke(cr, pal::metalLight, pal::metalDark, 6, 3);
    roundedRect(cr, {x - 9, b.y + 2, 18, 10}, 4, styleOf(pal::metalDark, 3));
}

void drawPriceTag(cairo_t* cr, Box b, int price) {
    // A tag with a punched hole and a string, gold like every price.
    Box tag = b.inset(4, 6);
    Style s = styleOf(pal::gold, 4);
    s.outline = pal::goldDark;
    cairo_new_path(cr);
    cairo_move_to(cr, tag.x, tag.cy());
    cairo_line_to(cr, tag.x + 18, tag.y);
    cairo_line_to(cr, tag.right() - 10, tag.y);
    cairo_arc(cr, tag.right() - 10, tag.y + 10, 10, -M_PI / 2, 0);
    cairo_arc(cr, tag.right() - 10, tag.bottom() - 10, 10, 0, M_PI / 2);
    cairo_line_to(cr, tag.x + 18, tag.bottom());
    cairo_close_path(cr);
    paintShape(cr, s);
    circle(cr, tag.x + 14, tag.cy(), 4, {pal::white, pal::goldDark, 2, 0, 0});
    double r = tag.h * 0.32;
    drawCoin(cr, tag.x + 26 + r, tag.cy(), r);
    TextStyle t;
    t.size = 32;
    t.outline = pal::text;
    t.outlineWidth = 4;
    drawText(cr, std::to_string(price), {tag.x + 30 + 2 * r, tag.y, tag.right() - tag.x - 34 - 2 * r, tag.h},
             t);
}

// A star point path: four long points and four short ones between them, with sides curving in.
void pathSparkle(cairo_t* cr, double cx, double cy, double r, double shortR) {
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 - M_PI / 2, rr = i % 2 ? shortR : r;
        const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        const double next = (i + 1) * M_PI / 4 - M_PI / 2, nr = (i + 1) % 2 ? shortR : r;
        // Control points near the centre pull the sides in.
        const double mid = (a + next) / 2, k = r * 0.3;
        cairo_curve_to(cr, cx + k * std::cos(mid), cy + k * std::sin(mid), cx + k * std::cos(mid),
                       cy + k * std::sin(mid), cx + nr * std::cos(next), cy + nr * std::sin(next));
    }
    cairo_close_path(cr);
}

void drawCrystal(cairo_t* cr, Box b) {
    // A white sparkle (the particle colours tint it) with soft edges: a faint glow, then the star
    // stacked a few times, each larger one fainter, so its edge fades rather than cuts.
    const double cx = b.cx(), cy = b.cy(), r = b.w * 0.47;
    glowDisc(cr, cx, cy, r * 0.75, withAlpha(pal::white, 0.45));
    for (int k = 3; k >= 0; --k) {
        pathSparkle(cr, cx, cy, r * (0.84 + 0.055 * k), r * (0.5 + 0.05 * k));
        setColor(cr, withAlpha(pal::white, k == 0 ? 1.0 : 0.28));
        cairo_fill(cr);
    }
    pathCircle(cr, cx, cy, r * 0.2);
    setColor(cr, pal::white);
    cairo_fill(cr);
}

// The hanging grill: a grate basket with a loop handle over the hook at (486, 724).
void drawHangingGrill(cairo_t* cr, const Placement& p) {
    Point a = p.px(458, 676), top = p.px(486, 730), b = p.px(514, 676);
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, a.x, top.y, b.x, top.y, b.x, b.y);
    outlinedStroke(cr, pal::metal, pal::metalDark, 7, 3);
    Box frame = p.box(398, 548, 570, 682);
    for (int i = 1; i < 8; ++i) {
        double x = frame.x + frame.w * i / 8;
        line(cr, {x, frame.y + 4}, {x, frame.bottom() - 4});
        outlinedStroke(cr, pal::metalLight, pal::metalDark, 6, 2.5);
    }
    pathRoundedRect(cr, frame, 16);
    outlinedStroke(cr, pal::metal, darken(pal::metalDark, 0.2), 12, 3);
}

// Barbecue tools crossed over the grill's centre (483, 635), so they open and close like
// scissors when they turn about it.
void drawGrillFork(cairo_t* cr, const Placement& p) {
    Point h0 = p.px(408, 560), h1 = p.px(458, 610), tip = p.px(548, 700);
    line(cr, h0, h1);
    outlinedStroke(cr, pal::wood, pal::woodDark, 16, 4);
    line(cr, h1, tip);
    outlinedStroke(cr, pal::metalLight, pal::metalDark, 7, 3);
    // Two prongs.
    for (double s : {-1.0, 1.0}) {
        Point a = p.px(532 + s * 8, 684 - s * 8), b = p.px(566 + s * 10, 718 - s * 10);
        line(cr, a, b);
        outlinedStroke(cr, pal::metalLight, pal::metalDark, 6, 3);
    }
    Point a = p.px(524, 692), b = p.px(540, 676);
    line(cr, {a.x - 6, a.y - 6}, {b.x + 6, b.y + 6});
    outlinedStroke(cr, pal::metalLight, pal::metalDark, 8, 3);
}

void drawGrillKnife(cairo_t* cr, const Placement& p) {
    Point h0 = p.px(558, 560), h1 = p.px(508, 610);
    line(cr, h0, h1);
    outlinedStroke(cr, pal::wood, pal::woodDark, 16, 4);
    std::vector<Point> blade{p.px(512, 606), p.px(500, 622), p.px(418, 704),
                             p.px(404, 700), p.px(420, 676), p.px(498, 600)};
    cairo_new_path(cr);
    pathBlob(cr, blade, 0.2);
    paintShape(cr, styleOf(pal::metalLight, 4));
}

void drawHangingKnife(cairo_t* cr, const Placement& p) {
    // Handle on top with the hole the hook goes through at (290, 716); blade pointing down.
    Box handle = p.box(272, 652, 308, 732);
    roundedRect(cr, handle, 14, styleOf(pal::wood, 4));
    circle(cr, p.px(290, 716).x, p.px(290, 716).y, 7, {darken(pal::woodDark, 0.3), pal::woodDark, 2, 0, 0});
    for (double y : {690.0, 668.0}) {
        Point r = p.px(290, y);
        circle(cr, r.x, r.y, 4, styleOf(pal::metalLight, 2));
    }
    roundedRect(cr, p.box(266, 640, 314, 656), 5, styleOf(pal::metal, 4));
    // A chef's knife: straight spine on the right, the edge curving into the point.
    std::vector<Point> blade{p.px(310, 640), p.px(310, 560), p.px(307, 500), p.px(300, 478),
                             p.px(282, 506), p.px(266, 560), p.px(262, 640)};
    cairo_new_path(cr);
    pathBlob(cr, blade, 0.25);
    Style s = styleOf(pal::metalLight, 5);
    s.outline = pal::metalDark;
    paintShape(cr, s);
    line(cr, p.px(275, 628), p.px(286, 540));
    setColor(cr, withAlpha(pal::white, 0.8));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// The pot on the counter, seen from the front: back (inside and far rim), ladle, front.
constexpr double kPotCx = 200, kRimY = 280, kPotRx = 150, kPotRy = 40, kPotBottom = 84;

void drawPotBack(cairo_t* cr, const Placement& p) {
    Box rim = p.boxAt(kPotCx, kRimY, 2 * kPotRx, 2 * kPotRy);
    ellipse(cr, rim, styleOf(pal::metal, 5));
    ellipse(cr, rim.inset(12, 8), {darken(pal::metalDark, 0.2), darken(pal::metalDark, 0.5), 3, 0, 0});
    // Soup, a little below the rim.
    Box soup = rim.inset(22, 14).moved(0, 6);
    ellipse(cr, soup, {pal::water, darken(pal::water, 0.35), 3, 0.5, 0});
    for (double x : {-50.0, 10.0, 60.0}) {
        Point c = p.px(kPotCx + x, kRimY + 4);
        circle(cr, c.x, c.y, 7, {withAlpha(pal::white, 0.8), pal::white, 0, 0, 0});
    }
}

void drawPotFront(cairo_t* cr, const Placement& p) {
    // Side handles.
    for (double s : {-1.0, 1.0}) {
        Box h = p.boxAt(kPotCx + s * (kPotRx + 2), 244, 34, 26);
        roundedRect(cr, h, 10, styleOf(pal::metalDark, 4));
    }
    Box rim = p.boxAt(kPotCx, kRimY, 2 * kPotRx, 2 * kPotRy);
    Box bottom = p.boxAt(kPotCx, kPotBottom + 26, 2 * kPotRx, 52);
    cairo_new_path(cr);
    // Body: down the sides, round the bottom, and back up along the rim's near edge.
    cairo_move_to(cr, rim.x, rim.cy());
    cairo_line_to(cr, bottom.x, bottom.cy());
    cairo_save(cr);
    cairo_translate(cr, bottom.cx(), bottom.cy());
    cairo_scale(cr, kPotRx, 26);
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, rim.right(), rim.cy());
    cairo_save(cr);
    cairo_translate(cr, rim.cx(), rim.cy());
    cairo_scale(cr, kPotRx, kPotRy);
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
    paintShape(cr, styleOf(pal::metal, 5));
    // The near half of the rim, a rolled edge.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, rim.cx(), rim.cy());
    cairo_scale(cr, kPotRx - 3, kPotRy - 3);
    cairo_arc(cr, 0, 0, 1, 0.02, M_PI - 0.02);
    cairo_restore(cr);
    outlinedStroke(cr, pal::metalLight, pal::metalDark, 8, 3);
    // A red band round the pot.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, rim.cx(), p.px(0, 170).y);
    cairo_scale(cr, kPotRx - 3, 26);
    cairo_arc(cr, 0, 0, 1, 0.05, M_PI - 0.05);
    cairo_restore(cr);
    setColor(cr, pal::fire);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
}

void drawLadle(cairo_t* cr, const Placement& p) {
    Point bowl = p.px(160, 222), neck = p.px(154, 252), end = p.px(104, 368);
    circle(cr, bowl.x, bowl.y, 26, styleOf(pal::metal, 4));
    line(cr, neck, end);
    outlinedStroke(cr, pal::metalLight, pal::metalDark, 10, 3);
    Point g0 = p.px(118, 336);
    line(cr, g0, end);
    outlinedStroke(cr, pal::fire, darken(pal::fire, 0.45), 14, 3);
}

} // namespace

void picturesToolSelection(Pictures& out) {
    const std::string d = "gfx/ScenePilihAlat/";
    out.push_back({d + "BG.jpg", 640, 1440, [](cairo_t* cr, Box b) {
                       drawTiledWall(cr, b, kCounterY, pal::peach, pal::grout, 80);
                       drawCounter(cr, b, kCounterY);
                       Placement bg = Placement::identity(kBackground);
                       // The rail, on two brackets.
                       for (double x : {70.0, 570.0})
                           roundedRect(cr, bg.box(x - 10, kRailY - 26, x + 10, kRailY + 14), 5,
                                       styleOf(pal::metalDark, 4));
                       roundedRect(cr, bg.box(24, kRailY - 8, 616, kRailY + 8), 8, styleOf(pal::metal, 4));
                       // The oven's shelf, on brackets.
                       for (double x : {400.0, 590.0}) {
                           cairo_new_path(cr);
                           Point a = bg.px(x, kShelfY - 22), c = bg.px(x + 40, kShelfY - 22),
                                 e = bg.px(x, kShelfY - 62);
                           cairo_move_to(cr, a.x, a.y);
                           cairo_line_to(cr, c.x, c.y);
                           cairo_line_to(cr, e.x, e.y);
                           cairo_close_path(cr);
                           paintShape(cr, neutralStyle(pal::woodDark, 4));
                       }
                       roundedRect(cr, bg.box(350, kShelfY - 24, 650, kShelfY), 6,
                                   neutralStyle(pal::wood, 5));
                   }});
    const Frame grill{483, 635, 220, 200};
    out.push_back({d + "Bakaran.png", 220, 200,
                   [grill](cairo_t* cr, Box) { drawHangingGrill(cr, Placement::identity(grill)); }});
    out.push_back({d + "BakaranGarpu.png", 220, 200,
                   [grill](cairo_t* cr, Box) { drawGrillFork(cr, Placement::identity(grill)); }});
    out.push_back({d + "BakaranPisau.png", 220, 200,
                   [grill](cairo_t* cr, Box) { drawGrillKnife(cr, Placement::identity(grill)); }});
    out.push_back({d + "BakaranCantolan.png", 44, 70, [](cairo_t* cr, Box b) { drawHook(cr, b); }});
    out.push_back({d + "TeflonCantolan.png", 40, 64, [](cairo_t* cr, Box b) { drawHook(cr, b); }});
    out.push_back({d + "PisauCantolan.png", 40, 64, [](cairo_t* cr, Box b) { drawHook(cr, b); }});
    // The knife and the pan hang from their top edge (anchor at the top middle).
    out.push_back({d + "Pisau.png", 120, 260, [](cairo_t* cr, Box) {
                       drawHangingKnife(cr, Placement::identity({270, 734 - 130, 120, 260}));
                   }});
    out.push_back({d + "Teflon.png", 240, 300, [](cairo_t* cr, Box) {
                       // The station's pan, turned so its handle points up at the hook (133, 716).
                       const Frame f{119, 744 - 150, 240, 300};
                       Point body = f.at(113, 575), hole = f.at(133, 722);
                       Point c = loopCentre(kPanWall);
                       double handleAngle = std::atan2(0.8, 0.6); // down-right in pixels
                       double want = std::atan2(hole.y - body.y, hole.x - body.x);
                       double scale = std::hypot(hole.x - body.x, hole.y - body.y) / 482;
                       cairo_save(cr);
                       cairo_translate(cr, body.x, body.y);
                       cairo_rotate(cr, want - handleAngle);
                       drawPanTop(cr, {Frame{c.x, c.y, 0, 0}, c, c, scale});
                       cairo_restore(cr);
                   }});
    // The oven and the blender are the stations' own, smaller.
    out.push_back({d + "Oven.png", 224, 204, [](cairo_t* cr, Box) {
                       // The front's window is see-through, so the front is drawn aside and laid
                       // over the cavity.
                       Placement p{{489, 411, 224, 204}, {318, 300}, {489, 411}, 0.355};
                       cairo_push_group(cr);
                       drawOvenFront(cr, p);
                       cairo_pattern_t* front = cairo_pop_group(cr);
                       drawOvenInside(cr, p, false);
                       cairo_set_source(cr, front);
                       cairo_paint(cr);
                       cairo_pattern_destroy(front);
                   }});
    const double bs = 0.308; // lid 241 - jar 141 = 0.308 x (697 - 372) in the station
    out.push_back({d + "Blender.png", 194, 192, [bs](cairo_t* cr, Box) {
                       drawBlenderJar(cr, {{489, 141, 194, 192}, {319, 372}, {489, 141}, bs});
                   }});
    out.push_back({d + "BlenderSendok.png", 40, 94, [bs](cairo_t* cr, Box) {
                       drawBlenderBlade(cr, {{488, 213, 40, 94}, {319, 603}, {488, 213}, bs});
                   }});
    out.push_back({d + "BlenderTutup.png", 152, 30, [bs](cairo_t* cr, Box) {
                       drawBlenderLid(cr, {{487, 241, 152, 30}, {318, 697}, {487, 241}, bs});
                   }});
    out.push_back({d + "PanciBelakang.png", 310, 110, [](cairo_t* cr, Box) {
                       drawPotBack(cr, Placement::identity({201, 294, 310, 110}));
                   }});
    out.push_back({d + "PanciSendok.png", 110, 208, [](cairo_t* cr, Box) {
                       drawLadle(cr, Placement::identity({138, 277, 110, 208}));
                   }});
    out.push_back({d + "PanciDepan.png", 330, 220, [](cairo_t* cr, Box) {
                       drawPotFront(cr, Placement::identity({200, 178, 330, 220}));
                   }});
    out.push_back({d + "Harga1.png", 130, 60, [](cairo_t* cr, Box b) { drawPriceTag(cr, b, kGrillPrice); }});
    out.push_back({d + "Harga2.png", 130, 60, [](cairo_t* cr, Box b) { drawPriceTag(cr, b, kOvenPrice); }});
    out.push_back({d + "Harga3.png", 130, 60, [](cairo_t* cr, Box b) { drawPriceTag(cr, b, kPotPrice); }});
    out.push_back({d + "Kristal1.png", 32, 32, [](cairo_t* cr, Box b) { drawCrystal(cr, b); }});
}

} // namespace content::kitchen
