// The eating scene: the monster's room, the table it sits behind and the plate the food is on.
#include "kitchen/Kitchen.h"

#include <cmath>

namespace content::kitchen {

using namespace gfx;

namespace {

// The table's top runs from its front edge at y 96 back to y 318: the monsters' lower bodies are
// hidden behind it, so they seem to sit at the table, while every mouth (the lowest is Yumble's, at
// about y 375) stays above its far edge and the food is seen going in.
constexpr double kTableFront = 96, kTableBack = 318, kHemBottom = -20;
constexpr Frame kTable{320, 49, 640, 780};

void drawRoom(cairo_t* cr, Box b) {
    // Striped wallpaper.
    setColor(cr, pal::peach);
    cairo_paint(cr);
    for (double x = 20; x < b.right(); x += 80) {
        setColor(cr, withAlpha(pal::cream, 0.8));
        cairo_rectangle(cr, x, b.y, 36, b.h);
        cairo_fill(cr);
    }
    // A window with the sky, top right, and a framed star, top left.
    Placement p = Placement::identity(kBackground);
    Box win = p.box(440, 610, 610, 820);
    roundedRect(cr, win.inset(-16), 18, neutralStyle(pal::woodLight, 6));
    pathRoundedRect(cr, win, 10);
    setColor(cr, hex(0xA8DCFF));
    cairo_fill(cr);
    blob(cr,
         {{win.x + 20, win.y + 80},
          {win.x + 50, win.y + 52},
          {win.x + 96, win.y + 58},
          {win.x + 116, win.y + 90},
          {win.x + 60, win.y + 100}},
         {pal::white, hex(0xA9CBE0), 3, 0, 0});
    cairo_new_path(cr);
    cairo_move_to(cr, win.cx(), win.y);
    cairo_line_to(cr, win.cx(), win.bottom());
    cairo_move_to(cr, win.x, win.cy());
    cairo_line_to(cr, win.right(), win.cy());
    setColor(cr, pal::woodLight);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    Box frame = p.box(34, 640, 164, 780);
    roundedRect(cr, frame, 12, neutralStyle(pal::gold, 6));
    roundedRect(cr, frame.inset(16), 6, neutralStyle(pal::mint, 4));
    drawIcon(cr, Icon::Star, frame.inset(34), pal::goldDark);
    // The floor, seen under the table on the tallest screens.
    Box floor = p.box(0, 300, 640, -300);
    setColor(cr, pal::woodDark);
    cairo_rectangle(cr, floor.x, floor.y, floor.w, floor.h);
    cairo_fill(cr);
}

void drawTable(cairo_t* cr, Box) {
    Placement p = Placement::identity(kTable);
    // Legs below the cloth.
    for (double x : {70.0, 570.0})
        roundedRect(cr, p.box(x - 26, -340, x + 26, kHemBottom + 10), 10, neutralStyle(pal::wood, 5));
    // The top: a checked cloth in perspective (narrower at the back).
    auto at = [&](double u, double v) {
        // u 0..1 left to right, v 0 front .. 1 back.
        double y = kTableFront + (kTableBack - kTableFront) * (1 - std::pow(1 - v, 1.25));
        double half = 340 - 40 * v;
        return p.px(320 + (u * 2 - 1) * half, y);
    };
    const int cols = 10, rows = 6;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            Point q[4] = {at(double(c) / cols, double(r) / rows), at(double(c + 1) / cols, double(r) / rows),
                          at(double(c + 1) / cols, double(r + 1) / rows),
                          at(double(c) / cols, double(r + 1) / rows)};
            cairo_new_path(cr);
            cairo_move_to(cr, q[0].x, q[0].y);
            for (int k = 1; k < 4; ++k)
                cairo_line_to(cr, q[k].x, q[k].y);
            cairo_close_path(cr);
            setColor(cr, (r + c) % 2 ? pal::checkerBlue : pal::checkerWhite);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    // The back edge of the cloth.
    Point b0 = at(0, 1), b1 = at(1, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, b0.x, b0.y);
    cairo_line_to(cr, b1.x, b1.y);
    setColor(cr, hex(0x7FA9C9));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The cloth hangs over the front edge with a scalloped hem.
    Box hang = p.box(-20, kHemBottom, 660, kTableFront);
    cairo_new_path(cr);
    cairo_move_to(cr, hang.x, hang.y);
    cairo_line_to(cr, hang.right(), hang.y);
    const int scallops = 12;
    double sw = hang.w / scallops;
    cairo_line_to(cr, hang.right(), hang.bottom() - 14);
    for (int i = scallops; i > 0; --i) {
        double x1 = hang.x + (i - 1) * sw, xm = hang.x + (i - 0.5) * sw;
        cairo_curve_to(cr, xm + sw * 0.3, hang.bottom() + 14, xm - sw * 0.3, hang.bottom() + 14, x1,
                       hang.bottom() - 14);
    }
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 3; ++r) {
            setColor(cr, (r + c) % 2 ? pal::checkerBlue : pal::checkerWhite);
            cairo_rectangle(cr, hang.x + c * hang.w / 12, hang.y + r * hang.h / 3, hang.w / 12 + 1,
                            hang.h / 3 + 1);
            cairo_fill(cr);
        }
    // The fold along the front edge is a little darker.
    setColor(cr, withAlpha(hex(0x2463B8), 0.12));
    cairo_rectangle(cr, hang.x, hang.y, hang.w, hang.h);
    cairo_fill(cr);
    cairo_restore(cr);
    setColor(cr, hex(0x5E8DB5));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    Point f0 = p.px(-20, kTableFront), f1 = p.px(660, kTableFront);
    cairo_move_to(cr, f0.x, f0.y);
    cairo_line_to(cr, f1.x, f1.y);
    setColor(cr, withAlpha(pal::white, 0.8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

} // namespace

void picturesEating(Pictures& out) {
    out.push_back({"gfx/SceneMakan/BG.jpg", 640, 1440, [](cairo_t* cr, Box b) { drawRoom(cr, b); }});
    out.push_back({"gfx/SceneMakan/Meja.png", int(kTable.w), int(kTable.h), drawTable});
    // The plate at (320, 210); its front lip at (310, 186) hides the bottom of the food standing
    // at (334, 200).
    const PlateShape plate{320, 234, 170};
    out.push_back({"gfx/SceneMakan/Piring.png", 356, 190, [plate](cairo_t* cr, Box) {
                       drawPlateBack(cr, {320, 210, 356, 190}, plate);
                   }});
    out.push_back({"gfx/SceneMakan/PiringDepan.png", 364, 128, [plate](cairo_t* cr, Box) {
                       drawPlateFront(cr, {310, 186, 364, 128}, plate);
                   }});
}

} // namespace content::kitchen
