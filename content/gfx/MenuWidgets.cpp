// Pieces several menu screens share: the mascot, the video symbol, wide labelled buttons and the
// ingredients' names and prices.
#include "gfx/MenuPictures.h"

#include <cmath>

namespace content::gfx {

// Everything is drawn in a space of 100 by 100 units laid over the square of the box, so one unit
// is a hundredth of the square's side: 2 pixels when the side is 200. Later shapes cover earlier
// ones, which is why the order is ears, head, face. The outer save and restore keep this scale
// from leaking to the caller.
void drawMascot(cairo_t* cr, Box box, Mood mood) {
    Box sq = box.square();
    const Rgb body = hex(0x4DB8FF), edge = darken(body, 0.5);
    cairo_save(cr);
    cairo_translate(cr, sq.x, sq.y);
    cairo_scale(cr, sq.w / 100, sq.w / 100);
    // Bunny ears behind the head.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 50 + side * 18, 34);
        // 0.25 radians is about 14 degrees. With y pointing down a positive angle turns clockwise,
        // so the ears lean outward, the left one to the left and the right one to the right.
        cairo_rotate(cr, side * 0.25);
        cairo_new_path(cr);
        pathEllipse(cr, {-10, -32, 20, 44});
        // Cairo keeps the current path across a restore, so the ellipse stays tilted while the
        // painting itself happens in the unrotated space.
        cairo_restore(cr);
        paintShape(cr, {body, edge, 3.5, 0.3, 0.1});
        cairo_save(cr);
        cairo_translate(cr, 50 + side * 18, 34);
        cairo_rotate(cr, side * 0.25);
        cairo_new_path(cr);
        pathEllipse(cr, {-5, -25, 10, 30});
        cairo_restore(cr);
        setColor(cr, hex(0xFFB3D1));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    pathBlob(cr, {{50, 26}, {82, 36}, {92, 66}, {78, 92}, {50, 98}, {22, 92}, {8, 66}, {18, 36}});
    paintShape(cr, {body, edge, 3.5, 0.45, 0.15});
    // Eyes.
    for (int side : {-1, 1}) {
        double x = 50 + side * 16;
        // Only the eye on the picture's right closes for a wink; the other takes the open branch
        // below.
        bool closed = mood == Mood::Wink && side > 0;
        if (closed) {
            cairo_new_path(cr);
            // The arc runs through 1.5 pi, the top of the circle when y points down, so the closed
            // eye is an upward bow.
            cairo_arc(cr, x, 56, 6, M_PI * 1.1, M_PI * 1.9);
            strokePath(cr, edge, 3);
            continue;
        }
        circle(cr, x, 54, 9, {pal::white, edge, 2.5, 0, 0});
        double py = mood == Mood::Sad ? 57 : 55;
        cairo_new_path(cr);
        // Each pupil sits 1.5 units outward from its eye's centre, while the highlight below is
        // shifted left in both eyes, so the light seems to come from one side.
        pathCircle(cr, x + side * 1.5, py, 4.5);
        setColor(cr, hex(0x1E2A3A));
        cairo_fill(cr);
        cairo_new_path(cr);
        pathCircle(cr, x + side * 1.5 - 1.5, py - 1.8, 1.5);
        setColor(cr, pal::white);
        cairo_fill(cr);
        if (mood == Mood::Sad) {
            cairo_new_path(cr);
            // The brows rise toward the middle: the left one goes from (26, 44) to (42, 38), the
            // right one from (58, 38) to (74, 44).
            cairo_move_to(cr, x - 8, 41 + side * -3);
            cairo_line_to(cr, x + 8, 41 + side * 3);
            strokePath(cr, edge, 3);
        }
    }
    // Wide mouth: a big smile, or a wobbly frown.
    cairo_new_path(cr);
    if (mood == Mood::Sad) {
        cairo_move_to(cr, 34, 84);
        cairo_curve_to(cr, 42, 74, 58, 74, 66, 84);
        strokePath(cr, edge, 4);
        cairo_new_path(cr);
        // A single tear just under the right eye, whose white ends at y 63.
        pathBlob(cr, {{70, 62}, {74, 70}, {70, 74}, {66, 70}});
        setColor(cr, hex(0x9FE3FF));
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, 28, 72);
        // The curve's lowest point is y 87 (a quarter of 72 plus three quarters of 92). The tongue
        // ellipse spans y 80 to 87, so it just touches the lower lip there.
        cairo_curve_to(cr, 36, 92, 64, 92, 72, 72);
        cairo_close_path(cr);
        paintShape(cr, {hex(0xB3243F), edge, 3, 0, 0});
        cairo_new_path(cr);
        pathEllipse(cr, {42, 80, 16, 7});
        setColor(cr, hex(0xFF7F9A));
        cairo_fill(cr);
    }
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // The 50.0 makes the sum a double; a brace initialiser rejects a non-constant int where a
        // double is expected.
        pathEllipse(cr, {50.0 + side * 30 - 6, 66, 12, 7});
        setColor(cr, withAlpha(hex(0xFF7FB2), 0.6));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Uses the same 100-unit space as the mascot. The antennae come first so that the set, whose top
// is at y 20, hides the point at y 22 where they meet.
void drawVideoSign(cairo_t* cr, Box box) {
    Box sq = box.square();
    cairo_save(cr);
    cairo_translate(cr, sq.x, sq.y);
    cairo_scale(cr, sq.w / 100, sq.w / 100);
    // Antennae, the set, its screen and a play sign.
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 22);
    cairo_line_to(cr, 34, 6);
    cairo_move_to(cr, 50, 22);
    cairo_line_to(cr, 66, 6);
    strokePath(cr, pal::outline, 4);
    roundedRect(cr, {6, 20, 88, 66}, 14, neutralStyle(hex(0xFF9A3C), 4));
    roundedRect(cr, {16, 30, 56, 46}, 8, {hex(0x3A4A66), pal::outline, 3, 0.25, 0});
    cairo_new_path(cr);
    // The triangle spans y 40 to 66, so its middle is y 53, the same as the screen's (30 + 46 /
    // 2).
    cairo_move_to(cr, 36, 40);
    cairo_line_to(cr, 56, 53);
    cairo_line_to(cr, 36, 66);
    cairo_close_path(cr);
    paintShape(cr, {pal::white, pal::outline, 2.5, 0, 0});
    circle(cr, 84, 40, 5, neutralStyle(pal::gold, 2.5));
    circle(cr, 84, 58, 5, neutralStyle(pal::go, 2.5));
    roundedRect(cr, {20, 86, 14, 8}, 3, neutralStyle(pal::woodDark, 2.5));
    roundedRect(cr, {66, 86, 14, 8}, 3, neutralStyle(pal::woodDark, 2.5));
    cairo_restore(cr);
}

Bytes iconTextButtonPng(int w, int h, ButtonColors c, Icon icon, std::string_view text, bool pressed) {
    std::string label(text);
    // The lambda captures the parameters and label by reference, so it is valid only during this
    // call.
    return renderPng(w, h, [&](cairo_t* cr, Box b) {
        Box face = drawButtonBase(cr, b, ButtonShape::Square, c, pressed);
        // The shares 0.16 + 0.68 + 0.16 add up to the full height: a face 80 high gets an icon of
        // 54.4 with 12.8 above and below.
        Box iconBox{face.x + face.h * 0.16, face.y + face.h * 0.16, face.h * 0.68, face.h * 0.68};
        drawIcon(cr, icon, iconBox, darken(c.dark, 0.25));
        // The text gets what the icon leaves: a gap of 4 before it and 10 after it, 14 together.
        // The font size is an upper limit, since drawText shrinks a label that is too wide but
        // does not enlarge a short one.
        Box textBox{iconBox.right() + 4, face.y + 6, face.right() - iconBox.right() - 14, face.h - 12};
        drawText(cr, label, textBox, {Font::Bold, face.h * 0.58, pal::white, darken(c.dark, 0.25), 4});
    });
}

// The index counts from 0 and must follow the same order as the prices below and kIngredientStems,
// because purchaseQuestion uses one index for all three. The views point to string literals, so
// they stay valid; an index outside 0 to 9 gives "?".
std::string_view ingredientName(int index) {
    static constexpr std::string_view names[10] = {"Kiwano", "Dragon Fruit", "Ginseng", "Octopus", "Fish",
                                                   "Cactus", "Aloe Vera",    "Honey",   "Egg",     "Bone"};
    return index >= 0 && index < 10 ? names[index] : std::string_view("?");
}

// Price in coins of a pack of five: index 3, Octopus, costs 50 for the whole pack, not for each
// piece. An index outside 0 to 9 gives 0.
int ingredientPackPrice(int index) {
    static constexpr int prices[10] = {50, 50, 60, 50, 60, 40, 30, 30, 60, 30};
    return index >= 0 && index < 10 ? prices[index] : 0;
}

} // namespace content::gfx
