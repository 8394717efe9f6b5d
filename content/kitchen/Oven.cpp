// The oven: its cavity (dark, or lit while baking), its front with the window the food is seen
// through, the control column's display and digits, and the heat glow.
#include "kitchen/Kitchen.h"

#include <cmath>
#include <string>

namespace content::kitchen {

using namespace gfx;

namespace {

// Station layout (SceneMasakOven points). The food stands on the rack at y 170 around x 281 and
// is seen through the window; the display is centred on (577, 320) and the switch on (568, 170).
constexpr double kBodyL = 14, kBodyR = 622, kBodyB = 32, kBodyT = 572;
// The door covers the cavity and the cavity reaches past the window on all four sides: in x the
// door spans 34 to 506, the cavity 52 to 490 and the window 70 to 470. Keep that nesting when
// moving an edge, or the cavity's rim shows through the glass.
constexpr double kDoorL = 34, kDoorR = 506, kDoorB = 52, kDoorT = 548;
constexpr double kWinL = 70, kWinR = 470, kWinB = 118, kWinT = 472;
constexpr double kCavL = 52, kCavR = 490, kCavB = 96, kCavT = 494;
// The middle of the rack's crossbar. The bar is 8 wide, so its upper edge comes to 170, the height
// the food stands at.
constexpr double kRackY = 166;
const Rgb kBodyColor = pal::metal;

// Draws the rack as eleven bars coming towards the viewer, then the crossbar over their far ends.
// A bar's near end is 40 lower and pushed away from x 270 by 12% of its distance, so the leftmost
// runs from x 72 to about 48 and the bars fan out in perspective.
void rack(cairo_t* cr, const Placement& p, Rgb c) {
    for (int i = 0; i <= 10; ++i) {
        double x = kCavL + 20 + i * (kCavR - kCavL - 40) / 10;
        Point a = p.px(x, kRackY), b = p.px(x + (x - 270) * 0.12, kRackY - 40);
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        setColor(cr, c);
        // The smaller minimum lets thin bars stay thinner than the usual 3 pixels: at a scale of
        // 0.25 this gives 1.5, not 1.
        cairo_set_line_width(cr, p.line(4, 1.5));
        cairo_stroke(cr);
    }
    Point a = p.px(kCavL + 14, kRackY), b = p.px(kCavR - 14, kRackY);
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    outlinedStroke(cr, lighten(c, 0.4), c, p.len(8), p.line(2, 1));
}

// The heating coil under the cavity's ceiling.
void coil(cairo_t* cr, const Placement& p, bool lit) {
    // The coil is one zigzag path: 19 points from x 92 to 450, at y 466 for even steps and 442 for
    // odd ones, so both ends are up.
    cairo_new_path(cr);
    const int turns = 9;
    for (int i = 0; i <= turns * 2; ++i) {
        double x = kCavL + 40 + i * (kCavR - kCavL - 80) / (turns * 2.0);
        double y = kCavT - 40 + (i % 2 ? -12 : 12);
        Point q = p.px(x, y);
        if (i == 0)
            cairo_move_to(cr, q.x, q.y);
        else
            cairo_line_to(cr, q.x, q.y);
    }
    if (lit) {
        cairo_save(cr);
        setColor(cr, withAlpha(pal::glow, 0.6));
        cairo_set_line_width(cr, p.len(26));
        // The stroke must preserve the path, because outlinedStroke below draws the same zigzag
        // over this wide halo. The restore brings back colour and line width but leaves the path
        // alone, as cairo does not save the path with its state.
        cairo_stroke_preserve(cr);
        cairo_restore(cr);
    }
    outlinedStroke(cr, lit ? pal::fire : hex(0x8A4B3C), lit ? darken(pal::fire, 0.4) : hex(0x4A2B24),
                   p.len(9), p.line(3, 1.5));
}

// Clearing the window erases whatever the canvas already holds there, the oven body included. The
// front therefore needs a picture with transparency, and a cavity painted earlier on the same
// canvas would be lost.
void drawDoor(cairo_t* cr, const Placement& p) {
    double ow = p.line(5);
    // The door, with the window punched through so the cavity and the food show.
    roundedRect(cr, p.box(kDoorL, kDoorB, kDoorR, kDoorT), p.len(30), styleOf(pal::metalLight, ow));
    Box win = p.box(kWinL, kWinB, kWinR, kWinT);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    pathRoundedRect(cr, win, p.len(28));
    cairo_fill(cr);
    // Ends the clear operator, without which the following strokes would erase too. The fill has
    // used up the path, so the next line builds it again for the glass and its frame.
    cairo_restore(cr);
    pathRoundedRect(cr, win, p.len(28));
    setColor(cr, withAlpha(pal::steam, 0.1));
    cairo_fill_preserve(cr);
    setColor(cr, darken(pal::metalDark, 0.25));
    cairo_set_line_width(cr, p.line(7));
    cairo_stroke(cr);
    // Light glancing off the glass.
    cairo_save(cr);
    pathRoundedRect(cr, win, p.len(28));
    // The streaks lean out of the window: the first starts at x 142 on top and ends at x 42, left
    // of the glass edge at 70. The clip cuts them there and lasts until the restore, so the handle
    // is not cut.
    cairo_clip(cr);
    // Position along the top edge and line width, both as fractions of the window's width of 400:
    // the first streak is 36 wide, the second 16.
    const std::pair<double, double> streaks[] = {{0.18, 0.09}, {0.32, 0.04}};
    for (auto [x, w] : streaks) {
        Point a = p.px(kWinL + (kWinR - kWinL) * x, kWinT),
              b = p.px(kWinL + (kWinR - kWinL) * (x - 0.25), kWinB);
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        setColor(cr, withAlpha(pal::white, 0.2));
        cairo_set_line_width(cr, p.len((kWinR - kWinL) * w));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The door handle across the top of the door.
    Point h0 = p.px(kWinL + 40, kDoorT - 28), h1 = p.px(kWinR - 40, kDoorT - 28);
    cairo_new_path(cr);
    cairo_move_to(cr, h0.x, h0.y);
    cairo_line_to(cr, h1.x, h1.y);
    outlinedStroke(cr, pal::metal, darken(pal::metalDark, 0.2), p.len(16), p.line(4));
}

} // namespace

void drawOvenInside(cairo_t* cr, const Placement& p, bool lit) {
    Box cav = p.box(kCavL, kCavB, kCavR, kCavT);
    Rgb back = lit ? hex(0xE89A4A) : hex(0x3F4852);
    Rgb side = lit ? hex(0xF3B567) : hex(0x56606B);
    pathRoundedRect(cr, cav, p.len(20));
    setColor(cr, side);
    cairo_fill(cr);
    // The back wall, smaller: the cavity's depth.
    Box bw = cav.inset(cav.w * 0.09, cav.h * 0.1);
    pathRoundedRect(cr, bw, p.len(12));
    setColor(cr, back);
    cairo_fill(cr);
    // These corners are already pixels, so they must not go through the placement again.
    const std::pair<Point, Point> edges[] = {{{cav.x, cav.y}, {bw.x, bw.y}},
                                             {{cav.right(), cav.y}, {bw.right(), bw.y}},
                                             {{cav.x, cav.bottom()}, {bw.x, bw.bottom()}},
                                             {{cav.right(), cav.bottom()}, {bw.right(), bw.bottom()}}};
    for (auto [c0, c1] : edges) {
        cairo_new_path(cr);
        cairo_move_to(cr, c0.x, c0.y);
        cairo_line_to(cr, c1.x, c1.y);
        setColor(cr, withAlpha(darken(side, 0.4), 0.6));
        cairo_set_line_width(cr, p.line(3, 1.5));
        cairo_stroke(cr);
    }
    if (lit) {
        // The cavity's lamp fills it with warm light.
        glowDisc(cr, cav.cx(), cav.cy(), cav.w * 0.55, withAlpha(pal::glow, 0.85));
    }
    // The rack and the coil come after the lamp's glow, which would otherwise wash over them.
    rack(cr, p, lit ? hex(0x9A6A3A) : hex(0x2B3138));
    coil(cr, p, lit);
}

void drawOvenFront(cairo_t* cr, const Placement& p, bool door) {
    double ow = p.line(5);
    // Feet.
    for (double x : {kBodyL + 60, kBodyR - 60})
        roundedRect(cr, p.box(x - 40, kBodyB - 14, x + 40, kBodyB + 6), p.len(6),
                    neutralStyle(hex(0x4A4F57), ow));
    // Painted after the feet to hide the 6 points by which they reach into the body.
    roundedRect(cr, p.box(kBodyL, kBodyB, kBodyR, kBodyT), p.len(40), styleOf(kBodyColor, ow));
    // A red stripe along the top makes the oven warm and friendly.
    roundedRect(cr, p.box(kBodyL + 24, kBodyT - 22, kBodyR - 24, kBodyT - 12), p.len(5),
                styleOf(pal::fire, p.line(3, 1.5)));
    // Without the door, a dark recess 12 points larger than the cavity on each side takes its
    // place and stays visible as a rim once the cavity is drawn over it.
    if (door)
        drawDoor(cr, p);
    else
        roundedRect(cr, p.box(kCavL - 12, kCavB - 12, kCavR + 12, kCavT + 12), p.len(28),
                    styleOf(pal::metalDark, ow));
    // The control column: knobs on top, the display and the switch sit on it.
    roundedRect(cr, p.box(520, kDoorB, 614, kDoorT), p.len(24), styleOf(pal::metalDark, ow));
    for (double y : {500.0, 440.0}) {
        Point k = p.px(567, y);
        circle(cr, k.x, k.y, p.len(22), styleOf(pal::fireOrange, p.line(4)));
        cairo_new_path(cr);
        cairo_move_to(cr, k.x, k.y);
        // Pixels run downwards, so subtracting makes the knob's mark point up.
        cairo_line_to(cr, k.x, k.y - p.len(16));
        setColor(cr, darken(pal::fireOrange, 0.5));
        cairo_set_line_width(cr, p.line(5));
        cairo_stroke(cr);
    }
}

void picturesOven(Pictures& out) {
    const std::string d = "gfx/SceneMasakOven/";
    // Both cavity pictures and the front share this frame, so they line up when shown at the same
    // point. Layer point (x, y) lands on pixel (x - 8, 580 - y). The drawings capture it by value
    // because they run after this function has returned.
    const Frame oven{318, 300, 620, 560};
    out.push_back({d + "OvenBelakang1.png", 620, 560,
                   [oven](cairo_t* cr, Box) { drawOvenInside(cr, Placement::identity(oven), false); }});
    out.push_back({d + "OvenBelakang2.png", 620, 560,
                   [oven](cairo_t* cr, Box) { drawOvenInside(cr, Placement::identity(oven), true); }});
    out.push_back({d + "OvenDepan.png", 620, 560,
                   [oven](cairo_t* cr, Box) { drawOvenFront(cr, Placement::identity(oven)); }});
    out.push_back({d + "EfekPanasMatang.png", 440, 340, [](cairo_t* cr, Box b) {
                       cairo_save(cr);
                       cairo_translate(cr, b.cx(), b.cy());
                       // Squashes a circle of radius 220 to 170 high, an ellipse that just touches
                       // the picture's four edges.
                       cairo_scale(cr, 1.0, b.h / b.w);
                       cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, b.w / 2);
                       cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.93, 0.6, 0.95);
                       cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.7, 0.24, 0.6);
                       // The last stop has to be fully transparent: cairo carries it on beyond the
                       // radius, and any alpha here would fill the corners and show the picture's
                       // rectangle.
                       cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.42, 0.24, 0);
                       cairo_set_source(cr, g);
                       cairo_paint(cr);
                       // The context holds its own reference to the pattern, so this one must be
                       // released here.
                       cairo_pattern_destroy(g);
                       cairo_restore(cr);
                       // Heat ripples rising from the food.
                       for (int i = 0; i < 3; ++i) {
                           double x = b.x + b.w * (0.3 + 0.2 * i);
                           cairo_new_path(cr);
                           cairo_move_to(cr, x, b.bottom() - b.h * 0.25);
                           // Four curves, each rising 12% of the height and bulging 18 pixels
                           // right, then left in turn, take a ripple from 25% to 73% above the
                           // bottom edge.
                           for (int k = 1; k <= 4; ++k)
                               cairo_curve_to(
                                   cr, x + (k % 2 ? 18 : -18), b.bottom() - b.h * (0.25 + 0.12 * k - 0.06),
                                   x + (k % 2 ? 18 : -18), b.bottom() - b.h * (0.25 + 0.12 * k - 0.03), x,
                                   b.bottom() - b.h * (0.25 + 0.12 * k));
                           setColor(cr, withAlpha(pal::white, 0.55));
                           cairo_set_line_width(cr, 7);
                           cairo_stroke(cr);
                       }
                   }});
    // The display behind the countdown: the word on top, the digit shown over its middle.
    for (int on = 0; on < 2; ++on) {
        // The file number is one more than the state: 1 is dark, 2 is lit, as with the cavity and
        // button pictures.
        out.push_back({d + "CookText" + std::to_string(on + 1) + ".png", 96, 164, [on](cairo_t* cr, Box b) {
                           Box screen = b.inset(4);
                           Style s = neutralStyle(on ? pal::fireOrange : hex(0x2F3B36), 5);
                           s.highlight = on ? 0.4 : 0.12;
                           roundedRect(cr, screen, 16, s);
                           if (on)
                               glowDisc(cr, screen.cx(), screen.cy(), screen.w * 0.7,
                                        withAlpha(pal::glow, 0.7));
                           TextStyle t;
                           t.size = 24;
                           t.fill = on ? pal::white : hex(0x5E7A6A);
                           t.outline = on ? darken(pal::fire, 0.4) : hex(0x1F2824);
                           t.outlineWidth = on ? 3 : 2;
                           // The word's box spans y 10 to 38. A digit picture, 88 high and centred
                           // on this one of 164, starts at 38, so a taller word box would run
                           // under the digits.
                           drawText(cr, "COOK", {screen.x + 6, screen.y + 6, screen.w - 12, 28}, t);
                       }});
    }
    // The count includes 10, whose two characters share the 84-pixel width with the single digits;
    // check it when changing the text size.
    for (int s = 0; s <= 10; ++s) {
        out.push_back({d + "Detik" + std::to_string(s) + ".png", 84, 88, [s](cairo_t* cr, Box b) {
                           TextStyle t;
                           t.size = 70;
                           t.fill = pal::white;
                           t.outline = pal::outline;
                           t.outlineWidth = 5;
                           drawText(cr, std::to_string(s), b.inset(2), t);
                       }});
    }
    out.push_back(
        {d + "ButtonPower1.png", 100, 104, [](cairo_t* cr, Box b) { drawPowerButton(cr, b, false); }});
    out.push_back(
        {d + "ButtonPower2.png", 100, 104, [](cairo_t* cr, Box b) { drawPowerButton(cr, b, true); }});
}

} // namespace content::kitchen
