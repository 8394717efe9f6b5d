// The surroundings the backgrounds are made of: walls, counters, worktops, a garden, a cutting
// board and a stove burner.
#include "kitchen/Kitchen.h"

#include <cmath>

namespace content::kitchen {

using namespace gfx;

namespace {
// An even blend that sets the whole worktop's colour: the slab joints, veins and back edge are
// darkened from it, so changing it shifts them together.
const Rgb kStone = mix(pal::metalLight, pal::checkerBlue, 0.5);
} // namespace

// The box is in pixels (y down) while bottomLayerY is a layer height, converted through
// kBackground. Grout is painted first as one sheet, and the tiles laid on it leave their gaps as
// the grout lines.
void drawTiledWall(cairo_t* cr, Box b, double bottomLayerY, Rgb tile, Rgb grout, double size) {
    double bottom = kBackground.at(0, bottomLayerY).y;
    setColor(cr, grout);
    cairo_rectangle(cr, b.x, b.y, b.w, bottom - b.y);
    cairo_fill(cr);
    // Rows are laid from the counter up, so a whole row always meets the counter.
    int row = 0;
    // The top row may start above the box so that no bare grout is left there. With bottom 500,
    // b.y 0 and size 80 the rows start at 420, 340 and so on down to 20 and -60.
    for (double y = bottom - size; y > b.y - size; y -= size, ++row) {
        // Odd rows shift left by half a tile for a brick bond. Columns count from x 0, not from
        // b.x, so the box is expected to start at 0.
        for (double x = (row % 2) * -size / 2; x < b.right(); x += size) {
            Box t{x + 3, y + 3, size - 6, size - 6};
            pathRoundedRect(cr, t, size * 0.12);
            setColor(cr, tile);
            cairo_fill(cr);
            pathRoundedRect(cr, {t.x + 5, t.y + 4, t.w * 0.45, t.h * 0.18}, t.h * 0.09);
            setColor(cr, withAlpha(pal::white, 0.35));
            cairo_fill(cr);
        }
    }
}

void drawCounter(cairo_t* cr, Box b, double topLayerY) {
    double top = kBackground.at(0, topLayerY).y;
    // The worktop: a light edge, then the front with planks.
    setColor(cr, pal::woodLight);
    cairo_rectangle(cr, b.x, top, b.w, 34);
    cairo_fill(cr);
    setColor(cr, pal::wood);
    cairo_rectangle(cr, b.x, top + 34, b.w, b.bottom() - top - 34);
    cairo_fill(cr);
    setColor(cr, pal::woodDark);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, b.x, top + 34);
    cairo_line_to(cr, b.right(), top + 34);
    cairo_stroke(cr);
    cairo_move_to(cr, b.x, top);
    cairo_line_to(cr, b.right(), top);
    cairo_stroke(cr);
    // The first plank joint lies a full 70 below the light edge, at top + 104, because the dark
    // line at top + 34 already closes the plank above it.
    for (double y = top + 34 + 70; y < b.bottom(); y += 70) {
        setColor(cr, withAlpha(pal::woodDark, 0.45));
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, b.x, y);
        cairo_line_to(cr, b.right(), y);
        cairo_stroke(cr);
    }
    // Soft light along the worktop edge.
    setColor(cr, withAlpha(pal::white, 0.35));
    cairo_rectangle(cr, b.x, top + 6, b.w, 8);
    cairo_fill(cr);
}

void drawWorktop(cairo_t* cr, Box b, double topLayerY) {
    double top = kBackground.at(0, topLayerY).y;
    // Pale stone, so wooden boards and white plates stand out on it.
    setColor(cr, kStone);
    cairo_rectangle(cr, b.x, top, b.w, b.bottom() - top);
    cairo_fill(cr);
    // Slabs run across; they get wider towards the viewer.
    double y = top, step = 70;
    Scatter rnd(5);
    // Each slab is 6% deeper than the one before: joints fall at top, top + 70, top + 144.2 and so
    // on.
    while (y < b.bottom()) {
        setColor(cr, withAlpha(darken(kStone, 0.25), 0.55));
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, b.x, y);
        cairo_line_to(cr, b.right(), y);
        cairo_stroke(cr);
        for (int k = 0; k < 3; ++k) {
            // Keeping to 0.3 to 0.7 of the slab's depth holds a vein clear of both joints; in the
            // first slab it lies 21 to 49 below the upper one.
            double gx = rnd.next(b.x, b.right()), gy = y + step * rnd.next(0.3, 0.7);
            cairo_move_to(cr, gx - 60, gy);
            cairo_curve_to(cr, gx - 20, gy - 6, gx + 20, gy + 6, gx + 60, gy);
            setColor(cr, withAlpha(darken(kStone, 0.2), 0.35));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        y += step;
        step *= 1.06;
    }
    // Shadow where the worktop meets the wall.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + 40);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, b.x, top, b.w, 40);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Drawn last, so the edge stays crisp over the shadow and hides the first joint, which falls
    // on the same line.
    setColor(cr, darken(kStone, 0.45));
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, b.x, top);
    cairo_line_to(cr, b.right(), top);
    cairo_stroke(cr);
}

// Painted from back to front: sky, clouds, fence, lawn, tufts. Each layer covers the lower ends of
// what stands behind it, so the order matters.
void drawGarden(cairo_t* cr, Box b, double grassLayerY) {
    double grass = kBackground.at(0, grassLayerY).y;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, b.y, 0, grass);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.82, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.85, 0.95, 1.0);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, b.x, b.y, b.w, grass - b.y);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    Style cloud{pal::white, hex(0xA9CBE0), 4, 0, 0.08};
    // Centre x, centre y and scale, in pixels of the canvas rather than relative to the box. The
    // last cloud's points run from x 282 to 381 (330 - 80 * 0.6 to 330 + 85 * 0.6).
    const std::array<double, 3> clouds[] = {{130, 160, 1.0}, {470, 260, 0.8}, {330, 90, 0.6}};
    for (auto [cx, cy, s] : clouds) {
        blob(cr,
             {{cx - 80 * s, cy + 20 * s},
              {cx - 60 * s, cy - 20 * s},
              {cx - 10 * s, cy - 40 * s},
              {cx + 45 * s, cy - 25 * s},
              {cx + 85 * s, cy + 15 * s},
              {cx + 20 * s, cy + 30 * s}},
             cloud);
    }
    // The fence: pointed planks on two rails.
    double fenceTop = grass - 170;
    // A plank is 52 wide on a pitch of 64, which leaves gaps of 12 where the sky shows through.
    for (double x = b.x - 10; x < b.right() + 10; x += 64) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + 4, grass);
        cairo_line_to(cr, x + 4, fenceTop + 22);
        cairo_line_to(cr, x + 30, fenceTop);
        cairo_line_to(cr, x + 56, fenceTop + 22);
        cairo_line_to(cr, x + 56, grass);
        cairo_close_path(cr);
        paintShape(cr, neutralStyle(pal::woodLight, 5));
    }
    for (double y : {fenceTop + 50, grass - 50})
        roundedRect(cr, {b.x - 10, y, b.w + 20, 22}, 6, neutralStyle(pal::wood, 5));
    setColor(cr, hex(0x8FD16B));
    cairo_rectangle(cr, b.x, grass, b.w, b.bottom() - grass);
    cairo_fill(cr);
    Scatter rnd(3);
    for (int i = 0; i < 60; ++i) {
        // A tuft's path rises 16 above y, so starting 20 below the horizon keeps it on the lawn.
        // The box must reach more than 20 below the grass line, or the range turns round.
        double x = rnd.next(b.x, b.right()), y = rnd.next(grass + 20, b.bottom());
        cairo_new_path(cr);
        cairo_move_to(cr, x - 8, y);
        cairo_line_to(cr, x - 2, y - 16);
        cairo_line_to(cr, x + 2, y);
        cairo_line_to(cr, x + 8, y - 14);
        setColor(cr, hex(0x5FB04A));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

// The board is given in pixels, so callers convert its corner from layer points first.
void drawBoard(cairo_t* cr, Box board) {
    shadowEllipse(cr, board.cx() + 10, board.bottom() - 6, board.w * 0.55, 36, 0.2);
    Style s = styleOf(pal::woodLight, 6);
    s.outline = pal::woodDark;
    s.shade = 0.1;
    roundedRect(cr, board, 46, s);
    // End grain and a hanging hole make it read as a board, not a table.
    Scatter rnd(9);
    // Grain lines are 240 long and may start at 0.6 of the width: on a board 440 wide one could
    // end at 504. The clip cuts them off inside the outline, and the restore lifts it again for
    // whatever is drawn next.
    cairo_save(cr);
    pathRoundedRect(cr, board.inset(10), 40);
    cairo_clip(cr);
    for (int i = 0; i < 9; ++i) {
        double y = board.y + board.h * rnd.next(0.1, 0.9), x = board.x + board.w * rnd.next(0.1, 0.6);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 80, y - 10, x + 160, y + 10, x + 240, y);
        setColor(cr, withAlpha(pal::wood, 0.45));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    circle(cr, board.right() - 54, board.y + 50, 18, {darken(pal::woodLight, 0.3), pal::woodDark, 5, 0, 0});
}

// The centre is in layer points and goes through the frame, but r is in pixels and is not scaled
// by it.
void drawBurner(cairo_t* cr, const Frame& f, Point c, double r) {
    Point p = f.at(c);
    circle(cr, p.x, p.y, r + 26, neutralStyle(hex(0x4A4F57), 5));
    circle(cr, p.x, p.y, r, {hex(0x2E3238), hex(0x1E2226), 4, 0, 0});
    for (int i = 0; i < 16; ++i) {
        double a = 2 * M_PI * i / 16;
        // Flames sit every 22.5 degrees on a circle 8 outside the inner disc. Their tips reach r +
        // 30, just past the outer disc at r + 26; for r 118 that is 148 against 144.
        Point q{p.x + std::cos(a) * (r + 8), p.y + std::sin(a) * (r + 8)};
        // The angle plus 1.57, about a quarter turn, runs along the circle and gives a base 16
        // wide; the middle point lies 22 straight outwards.
        blob(cr,
             {{q.x + std::cos(a + 1.57) * 8, q.y + std::sin(a + 1.57) * 8},
              {q.x + std::cos(a) * 22, q.y + std::sin(a) * 22},
              {q.x - std::cos(a + 1.57) * 8, q.y - std::sin(a + 1.57) * 8}},
             {hex(0x6FB8FF), hex(0x2463B8), 2.5, 0.3, 0});
    }
}

} // namespace content::kitchen
