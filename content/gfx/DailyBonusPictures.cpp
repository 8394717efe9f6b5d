// The daily bonus wheel: twelve prize slots, ring, pointer, spin buttons, cover and light rays.
#include "gfx/MenuPictures.h"

#include <cmath>

namespace content::gfx {

namespace {

// Prize of each slot: coins (stem empty) or servings of an ingredient.
struct Slot {
    int ingredient; // -1 for coins
    int amount;
};
const Slot kSlots[12] = {{-1, 20}, {0, 5},  {3, 10}, {9, 5}, {2, 5},  {4, 5},
                         {6, 10},  {-1, 5}, {7, 5},  {1, 5}, {8, 10}, {5, 5}};

constexpr int kWheel = 540;
constexpr double kWheelR = 262;

// The wheel turns clockwise by 30 degrees per slot to bring slot n under the pointer at the top,
// so slot n is drawn 30 n degrees anticlockwise from the top.
double slotAngle(int n) { return -n * M_PI / 6; }

Bytes wheel() {
    return renderPng(kWheel, kWheel, [](cairo_t* cr, Box b) {
        const double cx = b.cx(), cy = b.cy();
        const Rgb colours[4] = {pal::gold, pal::stop, pal::nav, pal::go};
        for (int n = 0; n < 12; ++n) {
            // Angles measured from the top, clockwise on screen, as cairo turns.
            double mid = slotAngle(n) - M_PI / 2;
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, kWheelR, mid - M_PI / 12, mid + M_PI / 12);
            cairo_close_path(cr);
            Rgb c = lighten(colours[n % 4], 0.15);
            setColor(cr, c);
            cairo_fill_preserve(cr);
            strokePath(cr, pal::white, 5);
        }
        for (int n = 0; n < 12; ++n) {
            const Slot& s = kSlots[n];
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, slotAngle(n));
            Box art{-44, -kWheelR + 30, 88, 88};
            if (s.ingredient < 0)
                drawCoinPile(cr, art);
            else
                drawIngredient(cr, kIngredientStems[s.ingredient], 1, art);
            std::string amount = s.ingredient < 0 ? std::to_string(s.amount) : "x" + std::to_string(s.amount);
            drawText(cr, amount, {-40, -kWheelR + 118, 80, 46}, {Font::Bold, 40, pal::white, pal::text, 4});
            cairo_restore(cr);
        }
        circle(cr, cx, cy, 84, {pal::white, pal::panelBorder, 6, 0, 0});
        cairo_new_path(cr);
        pathCircle(cr, cx, cy, kWheelR);
        strokePath(cr, darken(pal::gold, 0.4), 6);
    });
}

Bytes ring() {
    return renderPng(600, 600, [](cairo_t* cr, Box b) {
        const double cx = b.cx(), cy = b.cy();
        cairo_new_path(cr);
        pathCircle(cr, cx, cy, 294);
        pathCircle(cr, cx, cy, kWheelR - 4);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, pal::stop);
        cairo_fill_preserve(cr);
        strokePath(cr, pal::stopDark, 6);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (int i = 0; i < 24; ++i) {
            double a = i * M_PI / 12;
            double x = cx + 278 * std::cos(a), y = cy + 278 * std::sin(a);
            Rgb bulb = i % 2 ? pal::glow : pal::white;
            glowDisc(cr, x, y, 16, withAlpha(pal::glow, 0.8));
            circle(cr, x, y, 8, {bulb, pal::goldDark, 2.5, 0.4, 0});
        }
    });
}

Bytes topCap() {
    return renderPng(130, 100, [](cairo_t* cr, Box) {
        cairo_new_path(cr);
        pathBlob(cr, {{65, 6}, {112, 26}, {104, 70}, {65, 94}, {26, 70}, {18, 26}});
        paintShape(cr, {pal::gold, pal::goldDark, 5, 0.5, 0.15});
        circle(cr, 65, 50, 16, styleOf(pal::stop, 4));
    });
}

// Hangs from its top centre (anchor (0.5, 1)) and points down into the wheel.
Bytes pointer() {
    return renderPng(70, 88, [](cairo_t* cr, Box) {
        cairo_new_path(cr);
        cairo_move_to(cr, 35, 84);
        cairo_curve_to(cr, 20, 56, 6, 40, 8, 24);
        cairo_arc(cr, 35, 24, 27, M_PI, 2 * M_PI);
        cairo_curve_to(cr, 64, 40, 50, 56, 35, 84);
        cairo_close_path(cr);
        paintShape(cr, {pal::stop, pal::stopDark, 4, 0.5, 0.15});
        circle(cr, 35, 20, 8, styleOf(pal::gold, 3));
    });
}

Bytes spinButton(bool paid, bool pressed) {
    return renderPng(150, 150, [=](cairo_t* cr, Box b) {
        ButtonColors c = paid ? kGold : kGo;
        Box face = drawButtonBase(cr, b, ButtonShape::Round, c, pressed);
        TextStyle ts{Font::Bold, 40, pal::white, darken(c.dark, 0.25), 5};
        if (paid) {
            drawCoin(cr, face.cx(), face.y + face.h * 0.34, face.h * 0.2);
            drawText(cr, "10", {face.x, face.y + face.h * 0.52, face.w, face.h * 0.36}, ts);
        } else {
            drawText(cr, "FREE\nSPIN", face.inset(face.w * 0.16), ts);
        }
    });
}

// Dims the wheel, ring and cap while no free spin is left; centred at layer (321, 394), so the
// wheel's centre is 32 points below the picture's and the cap 277 above it.
Bytes cover() {
    return renderPng(600, 660, [](cairo_t* cr, Box b) {
        double cx = b.cx() - 1, cy = b.cy() + 32;
        cairo_new_path(cr);
        pathCircle(cr, cx, cy, 298);
        pathCircle(cr, cx, cy - 309, 52);
        cairo_set_source_rgba(cr, 0.1, 0.05, 0.15, 0.45);
        cairo_fill(cr);
    });
}

Bytes lightRays() {
    return renderPng(640, 640, [](cairo_t* cr, Box b) {
        cairo_save(cr);
        cairo_translate(cr, b.cx(), b.cy());
        for (int i = 0; i < 16; ++i) {
            cairo_rotate(cr, M_PI / 8);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 320, -30);
            cairo_line_to(cr, 320, 30);
            cairo_close_path(cr);
        }
        cairo_restore(cr);
        // Warm gold, strong well past the prize panel's edges: the panel covers the middle, and a
        // pale ray vanishes against the cream background around the wheel.
        cairo_pattern_t* g = cairo_pattern_create_radial(b.cx(), b.cy(), 30, b.cx(), b.cy(), 320);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.93, 0.55, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.65, 1, 0.84, 0.3, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.84, 0.3, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
}

Bytes background() {
    return renderJpeg(kBgWidth, kBgHeight, [](cairo_t* cr, Box b) {
        drawSunburst(cr, b, 320, bgY(362), hex(0xFFE7A3), hex(0xFFF3D6), 20);
        drawRibbon(cr, {160, bgY(806), 320, 64}, pal::stop, "Daily Bonus");
    });
}

} // namespace

void addDailyBonusPictures(Pictures& out) {
    const std::string dir = "gfx/SceneDailyBonus/";
    out.push_back({dir + "BG.jpg", background});
    out.push_back({dir + "Circel3.png", wheel});
    out.push_back({dir + "Circel2.png", ring});
    out.push_back({dir + "Circel1.png", topCap});
    out.push_back({dir + "PanahPenahan.png", pointer});
    out.push_back({dir + "CircelButtonA1.png", [] { return spinButton(false, false); }});
    out.push_back({dir + "CircelButtonA2.png", [] { return spinButton(false, true); }});
    out.push_back({dir + "CircelButtonB1.png", [] { return spinButton(true, false); }});
    out.push_back({dir + "CircelButtonB2.png", [] { return spinButton(true, true); }});
    out.push_back({dir + "CircelForeground.png", cover});
    out.push_back({dir + "Cahaya2.png", lightRays});
}

} // namespace content::gfx
