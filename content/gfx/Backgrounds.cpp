// Kitchen backdrops, sunbursts and ribbons for the full-screen backgrounds.
#include "gfx/MenuPictures.h"

#include <cmath>
#include <random>

namespace content::gfx {

namespace {

// Paints full-screen kitchen scenes and two menu ornaments with cairo, working from back to front
// so that later shapes cover the joints and rough edges of earlier ones. The backdrop is put
// together from wallpaper, a tile band, a window, shelves and a floor, as its settings ask; the
// station wall starts from that backdrop and adds its own shelves, worktop and cupboards, and the
// countertop reuses the tiles. Heights in the settings count upwards from the bottom, and bgY
// turns them into cairo's downward y. The order of the calls is therefore part of the picture.
void wallpaper(cairo_t* cr, Box area, Rgb wall, Backdrop::Pattern pattern) {
    setColor(cr, wall);
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_fill(cr);
    Rgb ink = darken(wall, 0.06);
    if (pattern == Backdrop::Pattern::Stripes) {
        // Stripes 26 wide every 64, gathered into one path and filled once.
        for (double x = area.x; x < area.right(); x += 64) {
            cairo_rectangle(cr, x, area.y, 26, area.h);
        }
        setColor(cr, ink);
        cairo_fill(cr);
    } else if (pattern == Backdrop::Pattern::Dots) {
        int row = 0;
        // Every other row shifts by half the 48-point spacing, so the dots sit in a staggered
        // pattern.
        for (double y = area.y + 20; y < area.bottom(); y += 48, ++row)
            for (double x = area.x + (row % 2 ? 24 : 48); x < area.right(); x += 48)
                pathCircle(cr, x, y, 6);
        setColor(cr, ink);
        cairo_fill(cr);
    }
}

void tiles(cairo_t* cr, Box area, Rgb tile, Rgb grout, double size) {
    setColor(cr, grout);
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_fill(cr);
    // Each tile is 6 smaller than its pitch, so the grout painted first shows as 6-wide lines.
    // Tiles are not clipped to the area: in a band 425 high with size 64 the last row starts at
    // 387 and ends at 445, 20 below the band. On the station wall the worktop, drawn later, covers
    // that.
    for (double y = area.y + 3; y < area.bottom(); y += size)
        for (double x = area.x + 3; x < area.right(); x += size) {
            cairo_new_path(cr);
            pathRoundedRect(cr, {x, y, size - 6, size - 6}, 6);
            setColor(cr, tile);
            cairo_fill(cr);
            // A small shine on each tile's top-left corner.
            cairo_new_path(cr);
            // One bent stroke: up the left side, round the corner, then along the top.
            cairo_move_to(cr, x + 8, y + size * 0.4);
            cairo_line_to(cr, x + 8, y + 8);
            cairo_line_to(cr, x + size * 0.4, y + 8);
            strokePath(cr, withAlpha(pal::white, 0.35), 4);
        }
}

void checkerFloor(cairo_t* cr, Box area, double size) {
    for (int r = 0; r * size < area.h; ++r)
        for (int c = 0; c * size < area.w; ++c) {
            // Squares start from the area's top-left corner, and each is filled on its own because
            // the colour changes with the parity of row plus column.
            cairo_rectangle(cr, area.x + c * size, area.y + r * size, size, size);
            setColor(cr, (r + c) % 2 ? pal::checkerBlue : pal::checkerWhite);
            cairo_fill(cr);
        }
    // The skirting board where the floor meets the wall.
    cairo_rectangle(cr, area.x, area.y - 14, area.w, 18);
    setColor(cr, pal::woodDark);
    cairo_fill(cr);
    cairo_rectangle(cr, area.x, area.y - 14, area.w, 5);
    setColor(cr, pal::wood);
    cairo_fill(cr);
}

void window(cairo_t* cr, Box b, bool night) {
    softShadowRect(cr, b.moved(6, 10), 20, 12, 0.15);
    roundedRect(cr, b, 20, neutralStyle(pal::woodLight, 6));
    // The 18-wide margin left around the glass is the visible frame.
    Box glass = b.inset(18);
    cairo_new_path(cr);
    pathRoundedRect(cr, glass, 10);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, glass.y, 0, glass.bottom());
    Rgb high = night ? hex(0x2B2F6B) : hex(0x8CD1FA), low = night ? hex(0x6B5BA8) : hex(0xD9F2FF);
    cairo_pattern_add_color_stop_rgb(sky, 0, high.r, high.g, high.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, low.r, low.g, low.b);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // Everything up to the matching restore is cut to the rounded pane; bars and curtains come
    // after it because they reach the frame or go beyond it.
    cairo_save(cr);
    pathRoundedRect(cr, glass, 10);
    cairo_clip(cr);
    circle(cr, glass.x + glass.w * 0.78, glass.y + glass.h * 0.28, glass.w * 0.1,
           styleOf(night ? hex(0xFFF1B0) : hex(0xFFE08A), 3));
    if (night)
        for (auto [fx, fy] : {std::pair{0.2, 0.2}, {0.42, 0.12}, {0.3, 0.5}, {0.6, 0.35}, {0.88, 0.6}})
            glowDisc(cr, glass.x + glass.w * fx, glass.y + glass.h * fy, 7, withAlpha(pal::white, 0.95));
    for (auto [fx, fy, s] : {std::tuple{0.28, 0.35, 1.0}, {0.62, 0.62, 0.8}}) {
        // Clouds belong to the day only, so at night the loop ends on its first pass.
        if (night) break;
        double x = glass.x + glass.w * fx, y = glass.y + glass.h * fy, r = glass.w * 0.07 * s;
        cairo_new_path(cr);
        pathCircle(cr, x - r, y, r);
        pathCircle(cr, x + r * 0.3, y - r * 0.6, r * 1.2);
        pathCircle(cr, x + r * 1.4, y, r * 0.9);
        pathRoundedRect(cr, {x - r * 2, y - r * 0.2, r * 4.3, r * 1.2}, r * 0.6);
        paintShape(cr, {pal::white, hex(0xB6DDF2), 3, 0, 0});
    }
    cairo_new_path(cr);
    // The hill starts in the pane's bottom-left corner and rises to a quarter of its height at the
    // right edge.
    cairo_move_to(cr, glass.x, glass.bottom());
    cairo_curve_to(cr, glass.x + glass.w * 0.3, glass.bottom() - glass.h * 0.35, glass.x + glass.w * 0.6,
                   glass.bottom() - glass.h * 0.1, glass.right(), glass.bottom() - glass.h * 0.25);
    cairo_line_to(cr, glass.right(), glass.bottom());
    cairo_close_path(cr);
    setColor(cr, night ? hex(0x3E6E5A) : hex(0x8FD16E));
    cairo_fill(cr);
    cairo_restore(cr);
    // Window bars.
    cairo_new_path(cr);
    cairo_move_to(cr, glass.cx(), glass.y);
    cairo_line_to(cr, glass.cx(), glass.bottom());
    cairo_move_to(cr, glass.x, glass.cy());
    cairo_line_to(cr, glass.right(), glass.cy());
    outlinedStroke(cr, pal::woodLight, pal::woodDark, 10, 3);
    // Curtains on both sides.
    for (int side : {-1, 1}) {
        // Each curtain hangs from 14 outside the frame, and subtracting side * width moves towards
        // the middle, so one outline serves both sides. For a window at x 170, 300 wide, the left
        // top edge runs from 156 to 240 and the right one from 484 to 400.
        double x = side < 0 ? b.x - 14 : b.right() + 14;
        cairo_new_path(cr);
        cairo_move_to(cr, x, b.y - 16);
        cairo_line_to(cr, x - side * b.w * 0.28, b.y - 16);
        cairo_curve_to(cr, x - side * b.w * 0.18, b.y + b.h * 0.4, x - side * b.w * 0.05, b.y + b.h * 0.7,
                       x - side * b.w * 0.12, b.bottom() + 10);
        cairo_line_to(cr, x + side * 16, b.bottom() + 10);
        cairo_close_path(cr);
        paintShape(cr, styleOf(hex(0xFF8F7A), 5));
    }
    // Drawn last so that it covers the curtains' top edges, which start at 16 above the window,
    // inside this bar's 28 to 8.
    roundedRect(cr, {b.x - 40, b.y - 28, b.w + 80, 20}, 10, styleOf(pal::wood, 4));
}

// Here y is the top of the board: jars stand up from it and brackets hang below. The same seed
// gives the same jars on every run, as the generator's jobs must produce identical bytes; adding
// or reordering rng calls changes every jar that follows.
void shelf(cairo_t* cr, double x, double y, double w, std::uint32_t seed) {
    std::mt19937 rng(seed);
    const Rgb jars[] = {hex(0xFF9A3C), hex(0x5FD068), hex(0x4DB8FF),
                        hex(0xFF7FB2), hex(0xFFD93C), hex(0x9B6BFF)};
    double cx = x + 18;
    while (cx < x + w - 40) {
        // Jars are 34 to 55 wide and 40 to 75 high. With the lid a jar reaches at most 85 above
        // the board, so on a shelf at layer y 800 it ends at 885.
        double jw = 34 + rng() % 22, jh = 40 + rng() % 36;
        Rgb c = jars[rng() % 6];
        softShadowRect(cr, {cx + 4, y - jh + 6, jw, jh}, 10, 6, 0.12);
        roundedRect(cr, {cx, y - jh, jw, jh}, 10, styleOf(c, 4));
        roundedRect(cr, {cx - 3, y - jh - 10, jw + 6, 14}, 6, styleOf(darken(c, 0.15), 4));
        roundedRect(cr, {cx + jw * 0.2, y - jh * 0.65, jw * 0.6, jh * 0.35}, 5,
                    {pal::white, darken(c, 0.4), 2.5, 0, 0});
        cx += jw + 14 + rng() % 10;
    }
    softShadowRect(cr, {x, y + 10, w, 16}, 6, 8, 0.15);
    // The board comes after the jars and so covers the lower edge of their outlines.
    roundedRect(cr, {x, y, w, 20}, 8, styleOf(pal::wood, 4));
    for (double bx : {x + 26, x + w - 40})
        roundedRect(cr, {bx, y + 18, 14, 26}, 4, styleOf(pal::woodDark, 3));
}

} // namespace

// Each optional part is painted over the ones before it, so shelves cover the window and the floor
// covers the wall wherever they meet.
void drawBackdrop(cairo_t* cr, const Backdrop& b) {
    Box all{0, 0, double(kBgWidth), double(kBgHeight)};
    wallpaper(cr, all, b.wall, b.pattern);
    // A negative start turns the band off, and so does an end that is not above the start.
    if (b.tilesFrom >= 0 && b.tilesTo > b.tilesFrom) {
        Box band{0, bgY(b.tilesTo), double(kBgWidth), b.tilesTo - b.tilesFrom};
        tiles(cr, band, pal::tile, pal::grout, 64);
        // A wooden rail with a dark line under it hides the edge between wallpaper and tiles.
        cairo_rectangle(cr, 0, band.y - 10, kBgWidth, 14);
        setColor(cr, pal::woodLight);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, band.y + 1, kBgWidth, 3);
        setColor(cr, pal::woodDark);
        cairo_fill(cr);
    }
    if (b.window) window(cr, {170, bgY(950), 300, 240}, b.night);
    if (b.shelves) {
        shelf(cr, -20, bgY(780), 170, hashOf("shelf-left"));
        shelf(cr, 490, bgY(840), 170, hashOf("shelf-right"));
    }
    // Zero is a real height here, so a negative value is what means no floor.
    if (b.floorTop >= 0) {
        double top = bgY(b.floorTop);
        checkerFloor(cr, {0, top, double(kBgWidth), kBgHeight - top}, 80);
    }
}

// Fills the area with the first colour and lays wedges of the second over it. The wedges run far
// past the area, so a caller that wants them kept inside sets a clip first, as the app icon does.
void drawSunburst(cairo_t* cr, Box area, double cx, double cy, Rgb a, Rgb b, int rays) {
    setColor(cr, a);
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_fill(cr);
    // Twice the diagonal, so the rays still reach the corners when the centre is off the middle.
    double r = std::hypot(area.w, area.h) * 2;
    for (int i = 0; i < rays; ++i) {
        // Each ray takes half of its share of the circle: with 12 rays they start 30 degrees apart
        // and are 15 degrees wide.
        double a0 = i * 2 * M_PI / rays, a1 = a0 + M_PI / rays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
        cairo_close_path(cr);
    }
    setColor(cr, b);
    cairo_fill(cr);
    // Light in the middle fading out.
    glowDisc(cr, cx, cy, std::min(area.w, area.h) * 0.7, withAlpha(pal::white, 0.55));
}

void drawRibbon(cairo_t* cr, Box box, Rgb colour, std::string_view title) {
    Rgb dark = darken(colour, 0.3);
    // The tails come first so that the band covers their inner ends, which reach a fifth of a
    // tail's length under it. For a box 100 high a tail is 60 long, spans 30 to 130 down from the
    // top, and has its notch 33 out at 80, halfway.
    double tail = box.h * 0.6;
    for (int side : {-1, 1}) {
        double x = side < 0 ? box.x : box.right();
        cairo_new_path(cr);
        cairo_move_to(cr, x - side * tail * 0.2, box.y + box.h * 0.3);
        cairo_line_to(cr, x + side * tail, box.y + box.h * 0.3);
        cairo_line_to(cr, x + side * tail * 0.55, box.y + box.h * 0.8);
        cairo_line_to(cr, x + side * tail, box.bottom() + box.h * 0.3);
        cairo_line_to(cr, x - side * tail * 0.2, box.bottom() + box.h * 0.3);
        cairo_close_path(cr);
        paintShape(cr, {dark, darken(colour, 0.55), 5, 0, 0});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, box.x, box.y);
    // Top and bottom edges use the same upward bend, so the band keeps its height along the arc. A
    // curve rises to three quarters of its control points' lift: 13.5 for a box 100 high.
    cairo_curve_to(cr, box.x + box.w * 0.3, box.y - box.h * 0.18, box.x + box.w * 0.7, box.y - box.h * 0.18,
                   box.right(), box.y);
    cairo_line_to(cr, box.right(), box.bottom());
    cairo_curve_to(cr, box.x + box.w * 0.7, box.bottom() - box.h * 0.18, box.x + box.w * 0.3,
                   box.bottom() - box.h * 0.18, box.x, box.bottom());
    cairo_close_path(cr);
    paintShape(cr, {colour, darken(colour, 0.55), 5, 0.35, 0.12});
    drawText(cr, title, box.inset(box.h * 0.4, box.h * 0.12),
             {Font::Title, box.h * 0.62, pal::white, darken(colour, 0.55), 5});
}

} // namespace content::gfx

namespace content::gfx {

void drawStationWall(cairo_t* cr) {
    drawBackdrop(cr, {pal::cream, Backdrop::Pattern::Dots, 175, 600, -1, false, false});
    // Two shelves of jars high between the corner buttons: on a 960-point screen the buttons come
    // down to layer y 810 over x 7-97 and 543-633, so only the middle stays clear of them there; the
    // brackets end over the blender's lid (its top at y 742) and the jars' lids under the screen top
    // (y 906).
    shelf(cr, 112, bgY(800), 190, hashOf("shelf-left"));
    // Both shelves reuse the seeds of the plain backdrop's shelves, so each begins with the same
    // jars; the extra width may only add to the end of the row.
    shelf(cr, 338, bgY(800), 190, hashOf("shelf-right"));
    // The worktop the appliances stand on, and the cupboards under it.
    double top = bgY(175), front = bgY(140);
    softShadowRect(cr, {0, front, double(kBgWidth), 30}, 4, 10, 0.2);
    cairo_rectangle(cr, 0, front, kBgWidth, kBgHeight - front);
    setColor(cr, pal::woodLight);
    cairo_fill(cr);
    // Doors are 190 wide on a pitch of 210, leaving gaps of 20. Each is as tall as the whole
    // cupboard area but starts 30 lower, so its rounded bottom falls below the picture and does
    // not show.
    for (double x = 10; x < kBgWidth; x += 210) {
        roundedRect(cr, {x, front + 30, 190, kBgHeight - front}, 18,
                    neutralStyle(lighten(pal::woodLight, 0.15), 5));
        roundedRect(cr, {x + 80, front + 70, 30, 14}, 7, styleOf(pal::metal, 3));
    }
    // Painted last to cover the lower ends of the tiles and the top of the cupboards, which it
    // overlaps by 6. It sticks out 10 on both sides to keep its rounded ends out of sight.
    roundedRect(cr, {-10, top, double(kBgWidth) + 20, front - top + 6}, 8, styleOf(pal::wood, 5));
}

void drawCountertop(cairo_t* cr) {
    // Seen from above: big tiles with a wooden edge at the top and the bottom.
    tiles(cr, {0, 0, double(kBgWidth), double(kBgHeight)}, pal::checkerWhite, pal::checkerBlue, 80);
    for (double y : {0.0, double(kBgHeight) - 150}) {
        cairo_rectangle(cr, 0, y, kBgWidth, 150);
        setColor(cr, pal::wood);
        cairo_fill(cr);
        // Four grain lines per edge, at 20, 54, 88 and 122. They are stroked as one path, so the
        // translucent colour does not build up where lines touch.
        for (double gy = y + 20; gy < y + 150; gy += 34) {
            cairo_move_to(cr, 0, gy);
            cairo_curve_to(cr, 200, gy + 6, 440, gy - 6, 640, gy + 2);
        }
        strokePath(cr, withAlpha(pal::woodDark, 0.35), 3);
    }
    // Each dark strip lies 4 on the wood and 4 on the tiles, covering the tiles' cut edge.
    cairo_rectangle(cr, 0, 146, kBgWidth, 8);
    cairo_rectangle(cr, 0, kBgHeight - 154, kBgWidth, 8);
    setColor(cr, pal::woodDark);
    cairo_fill(cr);
}

} // namespace content::gfx
