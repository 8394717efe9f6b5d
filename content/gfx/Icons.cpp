// The button icons and the standard pressable button.
#include "gfx/Draw.h"

#include <algorithm>
#include <cmath>

namespace content::gfx {

namespace {

// Icons are drawn in a 100 x 100 space; this is their outline width there.
constexpr double kOw = 7;

// Fills the current path white over a dark outline, and clears it.
void whiteShape(cairo_t* cr, Rgb outline) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, outline);
    // A stroke is centred on its path, so a width of 2 * kOw puts 7 points outside and 7 inside.
    // The fill that follows covers the inner half and leaves a 7-point outline. Filling first
    // would let the stroke eat into the white.
    cairo_set_line_width(cr, 2 * kOw);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::white);
    cairo_fill(cr);
}

// A thick white line along the current path, outlined.
void whiteLine(cairo_t* cr, Rgb outline, double width) {
    outlinedStroke(cr, pal::white, outline, width, kOw);
}

// The same outline-then-fill order as whiteShape, with a free fill colour. The visible shape grows
// by kOw on every side, also when fill and outline are the same colour.
void colouredShape(cairo_t* cr, Rgb fill, Rgb outline) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, outline);
    cairo_set_line_width(cr, 2 * kOw);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
}

void house(cairo_t* cr, Rgb o) {
    pathPolygon(cr, {{50, 10}, {92, 48}, {80, 48}, {80, 88}, {20, 88}, {20, 48}, {8, 48}});
    whiteShape(cr, o);
    // The door ends at y = 88, flush with the bottom of the walls, and is filled without an
    // outline of its own.
    pathRoundedRect(cr, {41, 60, 18, 28}, 5);
    setColor(cr, o);
    cairo_fill(cr);
}

void arrow(cairo_t* cr, Rgb o, bool right) {
    cairo_save(cr);
    // Mirrors x to 100 - x, so the tip at (10, 50) lands on (90, 50) and one set of points serves
    // both directions.
    if (right) {
        cairo_translate(cr, 100, 0);
        cairo_scale(cr, -1, 1);
    }
    pathPolygon(cr, {{10, 50}, {48, 14}, {48, 34}, {88, 34}, {88, 66}, {48, 66}, {48, 86}});
    // cairo_restore brings back the transformation but keeps the path, which already holds its
    // transformed points. Painting therefore happens in the normal icon space.
    cairo_restore(cr);
    whiteShape(cr, o);
}

// Both bars are sub-paths of one stroke. Drawn one after the other, the second bar's outline would
// cut across the first.
void cross(cairo_t* cr, Rgb o) {
    cairo_move_to(cr, 22, 22);
    cairo_line_to(cr, 78, 78);
    cairo_move_to(cr, 78, 22);
    cairo_line_to(cr, 22, 78);
    whiteLine(cr, o, 20);
}

void check(cairo_t* cr, Rgb o) {
    cairo_move_to(cr, 16, 52);
    cairo_line_to(cr, 40, 76);
    cairo_line_to(cr, 84, 26);
    whiteLine(cr, o, 20);
}

// Painted from back to front: handle, pan, hollow, spatula. The handle starts inside the pan's
// circle, so the pan hides that end.
void tool(cairo_t* cr, Rgb o) {
    // Pan seen from above with its handle, and a spatula across it.
    cairo_move_to(cr, 62, 60);
    cairo_line_to(cr, 92, 90);
    whiteLine(cr, o, 12);
    pathCircle(cr, 42, 58, 32);
    whiteShape(cr, o);
    pathCircle(cr, 42, 58, 20);
    setColor(cr, withAlpha(o, 0.35));
    cairo_fill(cr);
    cairo_move_to(cr, 30, 70);
    cairo_line_to(cr, 70, 22);
    whiteLine(cr, o, 8);
    cairo_save(cr);
    cairo_translate(cr, 76, 15);
    // 0.7 radians matches the lean of the shaft, which rises 48 while moving 40 to the right. The
    // blade is painted after the shaft and covers its upper end.
    cairo_rotate(cr, 0.7);
    pathRoundedRect(cr, {-11, -14, 22, 26}, 5);
    cairo_restore(cr);
    whiteShape(cr, o);
}

// Painted from back to front: leaves, carrot, handle, basket. The basket comes last because its
// body hides the carrot's tip, at about (44, 56), and both ends of the handle at y = 48.
void basket(cairo_t* cr, Rgb o) {
    // A carrot leaning out of a woven basket.
    cairo_save(cr);
    cairo_translate(cr, 58, 30);
    cairo_rotate(cr, 0.5);
    cairo_move_to(cr, 0, -22);
    cairo_line_to(cr, -8, -36);
    cairo_move_to(cr, 0, -22);
    cairo_line_to(cr, 8, -36);
    cairo_move_to(cr, 0, -22);
    cairo_line_to(cr, 0, -38);
    cairo_restore(cr);
    outlinedStroke(cr, hex(0x5FD068), o, 6, kOw * 0.7);
    cairo_save(cr);
    // The same shift and turn as for the leaves, so both parts share one frame. The root's top
    // edge lies just over the point where the leaves meet.
    cairo_translate(cr, 58, 30);
    cairo_rotate(cr, 0.5);
    pathPolygon(cr, {{-11, -20}, {11, -20}, {2, 30}, {-2, 30}});
    cairo_restore(cr);
    colouredShape(cr, hex(0xFF9A3C), o);
    cairo_move_to(cr, 20, 48);
    cairo_curve_to(cr, 22, 14, 78, 14, 80, 48);
    setColor(cr, o);
    // 22 wide in the outline colour, then 8 wide in white on the same path, which leaves 7 points
    // of outline on both sides.
    cairo_set_line_width(cr, 8 + 2 * kOw);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    pathPolygon(cr, {{8, 46}, {92, 46}, {80, 90}, {20, 90}});
    whiteShape(cr, o);
    for (double x : {36.0, 50.0, 64.0}) {
        cairo_move_to(cr, x, 54);
        // The outer slats lean inwards like the basket's sides: 36 ends at 38.1 and 64 at 61.9,
        // while the middle one stays upright.
        cairo_line_to(cr, x - (x - 50) * 0.15, 82);
    }
    cairo_move_to(cr, 16, 64);
    cairo_line_to(cr, 84, 64);
    // Slats and cross strip are one stroke, so the translucent colour doesn't darken where they
    // cross.
    strokePath(cr, withAlpha(o, 0.6), 4);
}

void note(cairo_t* cr, Rgb o) {
    // A pair of beamed eighth notes.
    cairo_move_to(cr, 36, 74);
    cairo_line_to(cr, 36, 22);
    cairo_line_to(cr, 80, 12);
    cairo_line_to(cr, 80, 64);
    whiteLine(cr, o, 8);
    pathPolygon(cr, {{36, 18}, {80, 8}, {80, 26}, {36, 36}});
    whiteShape(cr, o);
    for (double x : {26.0, 70.0}) {
        cairo_save(cr);
        // The right head sits 10 points higher than the left one, as the right stem also ends 10
        // higher (64 against 74).
        cairo_translate(cr, x, x == 26 ? 76 : 66);
        cairo_rotate(cr, -0.4);
        // A unit circle scaled to 15 x 11 and tilted makes the head. The scale is undone before
        // whiteShape strokes it; otherwise the outline would be stretched along with the head.
        cairo_scale(cr, 15, 11);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        whiteShape(cr, o);
    }
}

void noteCrossed(cairo_t* cr, Rgb o) {
    // The slash goes over the finished note, so it has to come second.
    note(cr, o);
    cairo_move_to(cr, 12, 88);
    cairo_line_to(cr, 88, 12);
    outlinedStroke(cr, pal::stop, o, 10, kOw * 0.8);
}

void gear(cairo_t* cr, Rgb o) {
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        double a = (i / double(teeth * 4)) * 2 * M_PI;
        // Every tooth takes four of the 32 points: two on the outer radius 44, then two on 32.
        // Points 0 and 1 form the tip of the first tooth, 2 and 3 the valley after it.
        double r = (i % 4 == 0 || i % 4 == 1) ? 44 : 32;
        // Shifts all points by half a step, about 5.6 degrees, which turns the whole wheel without
        // changing its shape.
        double ax = a + M_PI / (teeth * 4);
        if (i == 0)
            cairo_move_to(cr, 50 + r * std::cos(ax), 50 + r * std::sin(ax));
        else
            cairo_line_to(cr, 50 + r * std::cos(ax), 50 + r * std::sin(ax));
    }
    cairo_close_path(cr);
    whiteShape(cr, o);
    // The hub is painted in the outline colour, not cut out. Its own outline makes the visible
    // disc 20 in radius instead of 13.
    pathCircle(cr, 50, 50, 13);
    colouredShape(cr, o, o);
}

// Takes no outline colour, unlike the other icons: gold is always edged in dark gold, whatever
// button it lies on.
void coins(cairo_t* cr) {
    // A stack of gold coins with one standing in front.
    for (int i = 0; i < 3; ++i) {
        // The stack grows upwards: y is 74, 58, then 42. Coins are 22 high but only 16 apart, so
        // each covers the top 6 points of the one below.
        double y = 74 - i * 16;
        cairo_new_path(cr);
        pathRoundedRect(cr, {12, y - 8, 56, 22}, 11);
        colouredShape(cr, pal::gold, pal::goldDark);
    }
    pathCircle(cr, 66, 60, 26);
    colouredShape(cr, pal::gold, pal::goldDark);
    pathCircle(cr, 66, 60, 15);
    strokePath(cr, pal::goldDark, 4);
    cairo_move_to(cr, 66, 51);
    cairo_line_to(cr, 66, 69);
    strokePath(cr, pal::goldDark, 5);
}

void gift(cairo_t* cr, Rgb o) {
    pathRoundedRect(cr, {16, 44, 68, 46}, 6);
    whiteShape(cr, o);
    pathRoundedRect(cr, {10, 30, 80, 18}, 6);
    whiteShape(cr, o);
    pathRoundedRect(cr, {43, 30, 14, 60}, 2);
    colouredShape(cr, pal::stop, o);
    // One loop of the bow per side; the sign mirrors it about x = 50. Both come after the ribbon
    // and rest on the lid's top edge at y = 30.
    for (int side : {-1, 1}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 50, 30);
        cairo_curve_to(cr, 50 + side * 10, 4, 50 + side * 34, 10, 50 + side * 14, 30);
        cairo_close_path(cr);
        colouredShape(cr, pal::stop, o);
    }
}

void play(cairo_t* cr, Rgb o) {
    // Stroked as well as filled so the triangle's corners come out round.
    pathPolygon(cr, {{30, 14}, {84, 50}, {30, 86}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, o);
    // The white stroke below is 10 wide and adds 5 points around the triangle. This one is 24 wide
    // and reaches 12, so the usual 7 points of outline remain visible.
    cairo_set_line_width(cr, 2 * kOw + 10);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void power(cairo_t* cr, Rgb o) {
    cairo_new_sub_path(cr);
    // The arc leaves out 0.75 radians, about 43 degrees, on both sides of twelve o'clock. The
    // upright bar stands in that gap.
    cairo_arc(cr, 50, 54, 32, -M_PI / 2 + 0.75, 3 * M_PI / 2 - 0.75);
    cairo_move_to(cr, 50, 12);
    cairo_line_to(cr, 50, 50);
    whiteLine(cr, o, 12);
}

void star(cairo_t* cr, Rgb o) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = i % 2 == 0 ? 44 : 19;
        // The centre is at y = 54 because a five-pointed star reaches less far down than up: its
        // tip is at 10 and its feet near 90, which balances it in the space.
        double x = 50 + r * std::cos(a), y = 54 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    whiteShape(cr, o);
}

void grid(cairo_t* cr, Rgb o) {
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            pathRoundedRect(cr, {14 + c * 40.0, 14 + r * 40.0, 32, 32}, 8);
    // The tiles span 14 to 46 and 54 to 86. Their 7-point outlines meet in the 8-point gap and
    // show as a dark cross.
    whiteShape(cr, o);
}

void mail(cairo_t* cr, Rgb o) {
    pathRoundedRect(cr, {10, 24, 80, 54}, 8);
    whiteShape(cr, o);
    cairo_move_to(cr, 14, 30);
    cairo_line_to(cr, 50, 56);
    cairo_line_to(cr, 86, 30);
    strokePath(cr, o, 6);
}

void facebook(cairo_t* cr, Rgb o) {
    // A lower-case "f" built from strokes so it never depends on a font.
    cairo_move_to(cr, 44, 90);
    cairo_line_to(cr, 44, 34);
    cairo_curve_to(cr, 44, 16, 56, 10, 72, 12);
    cairo_move_to(cr, 28, 46);
    cairo_line_to(cr, 68, 46);
    whiteLine(cr, o, 15);
}

void bird(cairo_t* cr, Rgb o) {
    // The body is a smooth curve through these points. Beak, wing line and eye are laid over it
    // afterwards.
    pathBlob(cr, {{14, 56}, {30, 34}, {56, 30}, {70, 20}, {88, 24}, {78, 40}, {76, 62}, {52, 82}, {26, 78}});
    whiteShape(cr, o);
    pathPolygon(cr, {{86, 24}, {98, 26}, {86, 32}});
    colouredShape(cr, pal::fireOrange, o);
    cairo_move_to(cr, 30, 56);
    cairo_curve_to(cr, 40, 68, 56, 66, 62, 52);
    strokePath(cr, o, 5);
    pathCircle(cr, 74, 30, 4);
    setColor(cr, o);
    cairo_fill(cr);
}

// There is no default case, so a value without a case draws nothing. A new Icon needs a case here
// as well as its entry in the enum and a higher kIconCount.
void drawIconShape(cairo_t* cr, Icon icon, Rgb outline) {
    switch (icon) {
    case Icon::House:
        house(cr, outline);
        break;
    case Icon::ArrowLeft:
        arrow(cr, outline, false);
        break;
    case Icon::ArrowRight:
        arrow(cr, outline, true);
        break;
    case Icon::Cross:
        cross(cr, outline);
        break;
    case Icon::Tool:
        tool(cr, outline);
        break;
    case Icon::Basket:
        basket(cr, outline);
        break;
    case Icon::Note:
        note(cr, outline);
        break;
    case Icon::NoteCrossed:
        noteCrossed(cr, outline);
        break;
    case Icon::Gear:
        gear(cr, outline);
        break;
    case Icon::Coins:
        coins(cr);
        break;
    case Icon::Gift:
        gift(cr, outline);
        break;
    case Icon::Play:
        play(cr, outline);
        break;
    case Icon::Power:
        power(cr, outline);
        break;
    case Icon::Star:
        star(cr, outline);
        break;
    case Icon::Grid:
        grid(cr, outline);
        break;
    case Icon::Mail:
        mail(cr, outline);
        break;
    case Icon::Facebook:
        facebook(cr, outline);
        break;
    case Icon::Bird:
        bird(cr, outline);
        break;
    case Icon::Check:
        check(cr, outline);
        break;
    }
}

} // namespace

void drawInIconSpace(cairo_t* cr, Box box, const std::function<void()>& draw) {
    Box sq = box.square();
    cairo_save(cr);
    // cairo_save doesn't cover the path, so it is emptied here and again after `draw`. Without
    // that, an outer path would join the icon, or leftovers of the icon would leak into the
    // caller's next shape.
    cairo_new_path(cr);
    cairo_translate(cr, sq.x, sq.y);
    // Both axes use the same factor, so circles stay round. Line widths scale too: in a 50-point
    // square an outline of 7 comes out 3.5 wide. The box needs a positive size, since a scale of 0
    // puts the cairo context into an error state.
    cairo_scale(cr, sq.w / 100, sq.w / 100);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw();
    cairo_new_path(cr);
    cairo_restore(cr);
}

void drawIcon(cairo_t* cr, Icon icon, Box box, Rgb outline) {
    drawInIconSpace(cr, box, [&] { drawIconShape(cr, icon, outline); });
}

Box drawButtonBase(cairo_t* cr, Box box, ButtonShape shape, ButtonColors colors, bool pressed) {
    // Rim depth in the normal picture; the pressed one sinks by 4 and keeps a 4-point rim, so
    // its bottom edge stays where the normal one's is.
    const double rim = std::max(6.0, std::round(box.h * 0.09)) + 2;
    // Only the face moves; the base below doesn't use this. In an 80 x 80 box the rim is 9 (7.2
    // rounded to 7, plus 2), so 9 points of it show normally and 5 when pressed.
    const double sink = pressed ? 4 : 0;
    const double ow = std::max(3.0, box.w * 0.045);
    // paintShape's outline grows outwards by ow, so the shapes keep ow inside the box.
    Box outer = box.inset(ow);
    // Face and base have the same size, the base being lower by `rim`. One radius therefore suits
    // both, and the base ends exactly at the bottom of `outer`.
    Box face{outer.x, outer.y + sink, outer.w, outer.h - rim};
    Box base{outer.x, outer.y + rim, outer.w, outer.h - rim};
    double radius =
        shape == ButtonShape::Round ? std::min(face.w, face.h) / 2 : std::min(face.w, face.h) * 0.26;
    auto path = [&](Box b) {
        if (shape == ButtonShape::Round)
            pathEllipse(cr, b);
        else
            pathRoundedRect(cr, b, radius);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    // The rim: the face shape lowered, in the dark colour, joined to the face by a band.
    path(base);
    // The band fills the notches that two shifted ellipses would leave at their sides, between
    // their widest points.
    pathRoundedRect(cr, {face.x, face.cy(), face.w, base.cy() - face.cy()}, 0);
    setColor(cr, colors.dark);
    // The band overlaps the base, and the even-odd rule would leave a hole there. The
    // cairo_restore at the end puts the caller's rule back.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, ow);
    setColor(cr, darken(colors.dark, 0.3));
    cairo_stroke(cr);
    // The stroke also ran along the band's edges and half inside the shape. Filling the base once
    // more hides those lines where they cross it.
    path(base);
    setColor(cr, colors.dark);
    cairo_fill(cr);
    Rgb faceColor = pressed ? darken(colors.face, 0.1) : colors.face;
    path(face);
    Style s{faceColor, darken(colors.dark, 0.3), ow, 0.4, 0.12};
    paintShape(cr, s);
    cairo_restore(cr);
    // The sink is included, so content placed relative to this box moves down with a pressed face.
    return face;
}

void drawButton(cairo_t* cr, Box box, ButtonShape shape, ButtonColors colors, Icon icon, bool pressed) {
    Box face = drawButtonBase(cr, box, shape, colors, pressed);
    double side = std::min(face.w, face.h);
    // A round face gets the larger margin, because the corners of the icon's square come closer to
    // a curved edge than to a straight one.
    double inset = shape == ButtonShape::Round ? side * 0.19 : side * 0.15;
    drawIcon(cr, icon, face.inset(inset), darken(colors.dark, 0.25));
}

Bytes buttonPng(int w, int h, ButtonShape shape, ButtonColors colors, Icon icon, bool pressed) {
    return renderPng(w, h, [&](cairo_t* cr, Box b) { drawButton(cr, b, shape, colors, icon, pressed); });
}

Bytes textButtonPng(int w, int h, ButtonShape shape, ButtonColors colors, std::string_view label,
                    bool pressed) {
    return renderPng(w, h, [&](cairo_t* cr, Box b) {
        Box face = drawButtonBase(cr, b, shape, colors, pressed);
        // Text size and outline follow the height of the face, with at least 2 points of outline.
        // The size is only an upper limit: drawText shrinks a long label until it fits the inset
        // box.
        TextStyle ts{Font::Bold, face.h * 0.5, pal::white, darken(colors.dark, 0.25),
                     std::max(2.0, face.h * 0.06)};
        drawText(cr, label, face.inset(face.h * 0.18, face.h * 0.12), ts);
    });
}

} // namespace content::gfx
