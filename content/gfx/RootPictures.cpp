// Pictures shared by many screens, in gfx/ itself.
#include "gfx/MenuPictures.h"

#include <cmath>

namespace content::gfx {

namespace {

constexpr int kButton = 90;
constexpr int kIngredient = 220;
// Size for ingredient states 6 and 7, which are wider than the square pictures of states 1 to 5.
constexpr int kPureeW = 400, kPureeH = 240;

// An even black of alpha 0.6, so 40 percent of whatever lies beneath still shows. This needs PNG,
// as JPEG has no alpha.
Bytes dimmer() {
    return renderPng(kBgWidth, kBgHeight, [](cairo_t* cr, Box) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
        cairo_paint(cr);
    });
}

Bytes coinPanel() {
    return renderPng(176, 72, [](cairo_t* cr, Box b) {
        // A pill for the count, the coin overlapping its left end. The pill's orange keeps both
        // the brown counter text and the white one of the coin screen readable.
        Box pill{22, 10, b.w - 26, b.h - 20};
        // The pill is 150 by 52, and a radius of half its height makes the ends full half circles.
        // The inner band loses 7 above and below, so it is 38 high with radius 19. The coin comes
        // last to lie on top; it spans x 4 to 64, while the pill starts at x 22.
        softShadowRect(cr, pill.moved(0, 4), pill.h / 2, 6, 0.2);
        roundedRect(cr, pill, pill.h / 2, {hex(0xE58A22), hex(0x9C5310), 4, 0.25, 0.12});
        cairo_new_path(cr);
        pathRoundedRect(cr, pill.inset(6, 7), (pill.h - 14) / 2);
        setColor(cr, withAlpha(hex(0xC4701A), 0.6));
        cairo_fill(cr);
        drawCoin(cr, 34, b.cy(), 30);
    });
}

Bytes hintArrow() {
    // Points to the right; screens turn or mirror it.
    return renderPng(120, 90, [](cairo_t* cr, Box) {
        cairo_new_path(cr);
        // The outline is symmetric about y 45, the middle of the picture, and leaves 8 pixels free
        // at both the tail and the tip, so a mirrored or half-turned arrow keeps its place.
        cairo_move_to(cr, 8, 30);
        cairo_line_to(cr, 62, 30);
        cairo_line_to(cr, 62, 10);
        cairo_line_to(cr, 112, 45);
        cairo_line_to(cr, 62, 80);
        cairo_line_to(cr, 62, 60);
        cairo_line_to(cr, 8, 60);
        cairo_close_path(cr);
        paintShape(cr, {pal::gold, pal::goldDark, 5, 0.5, 0.15});
    });
}

Bytes plate() {
    return renderPng(380, 230, [](cairo_t* cr, Box b) {
        shadowEllipse(cr, b.cx() + 6, b.cy() + 14, 180, 95, 0.2);
        ellipse(cr, {10, 8, 360, 200}, neutralStyle(pal::white, 5));
        cairo_new_path(cr);
        pathEllipse(cr, {56, 36, 268, 140});
        setColor(cr, hex(0xEAF4FB));
        // Preserve keeps the ellipse as the current path; a plain fill would clear it and leave
        // nothing for the stroke.
        cairo_fill_preserve(cr);
        strokePath(cr, hex(0xB8D4E8), 4);
        // A blue band round the rim.
        cairo_new_path(cr);
        pathEllipse(cr, {30, 20, 320, 170});
        // Dashes of 18 with gaps of 14. The band's ellipse lies between the plate's edge (x 10 to
        // 370) and its inner well (x 56 to 324).
        const double dash[] = {18, 14};
        cairo_set_dash(cr, dash, 2, 0);
        strokePath(cr, pal::checkerBlue, 6);
        // The dash pattern stays in the context until it is changed, so it is cleared here to keep
        // later strokes solid.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_new_path(cr);
        pathEllipse(cr, {70, 26, 110, 30});
        setColor(cr, withAlpha(pal::white, 0.8));
        cairo_fill(cr);
    });
}

// Registers two pictures per button: suffix 1 is the released state, 2 the pressed one, so
// "gfx/ButtonBack" gives ButtonBack1.png and ButtonBack2.png. The lambdas copy what they use
// because they run after this call has returned.
void addButton(Pictures& out, const std::string& path, ButtonShape shape, ButtonColors colors, Icon icon,
               int size = kButton) {
    out.push_back({path + "1.png", [=] { return buttonPng(size, size, shape, colors, icon, false); }});
    out.push_back({path + "2.png", [=] { return buttonPng(size, size, shape, colors, icon, true); }});
}

} // namespace

// Only fills the list with paths and generators; the drawing happens when a generator is called.
// Paths must match the names the screens load, including the number at the end.
void addRootPictures(Pictures& out) {
    out.push_back({"gfx/BG.jpg", [] {
                       return renderJpeg(kBgWidth, kBgHeight, [](cairo_t* cr, Box) { drawStationWall(cr); });
                   }});
    out.push_back({"gfx/BG2.jpg", [] {
                       return renderJpeg(kBgWidth, kBgHeight, [](cairo_t* cr, Box) { drawCountertop(cr); });
                   }});
    out.push_back({"gfx/BGTransparan.png", dimmer});
    // Ten ingredients in seven states make 70 pictures. The state in the file name counts from 1
    // and is passed on to drawIngredient unchanged.
    for (int s = 0; s < 10; ++s) {
        std::string stem(kIngredientStems[s]);
        for (int state = 1; state <= 7; ++state) {
            bool band = state >= 6;
            int w = band ? kPureeW : kIngredient, h = band ? kPureeH : kIngredient;
            // The outer lambda copies stem, state and size, since the loop variables are gone when
            // it runs. The inner one may use references because it refers to the outer lambda's
            // own copies.
            out.push_back({"gfx/Bahan" + stem + std::to_string(state) + ".png", [=] {
                               return renderPng(
                                   w, h, [&](cairo_t* cr, Box b) { drawIngredient(cr, stem, state, b); });
                           }});
        }
    }
    addButton(out, "gfx/ButtonAlat", ButtonShape::Square, kNav, Icon::Tool);
    addButton(out, "gfx/ButtonBack", ButtonShape::Square, kNav, Icon::ArrowLeft);
    addButton(out, "gfx/ButtonBahan", ButtonShape::Square, kNav, Icon::Basket);
    addButton(out, "gfx/ButtonClose", ButtonShape::Round, kStop, Icon::Cross);
    addButton(out, "gfx/ButtonHome", ButtonShape::Square, kNav, Icon::House);
    addButton(out, "gfx/ButtonNext", ButtonShape::Round, kGo, Icon::ArrowRight);
    // The knife station's blender swaps its power switch (the blender station's, 100 x 104: red
    // when off, green and glowing while held) to this held picture, so it must look the same.
    out.push_back({"gfx/ButtonPower2.png", [] {
                       return renderPng(100, 104, [](cairo_t* cr, Box b) {
                           // The glow goes first so that the button covers its middle and leaves
                           // light only around the edge.
                           glowDisc(cr, b.cx(), b.cy() + 4, b.w * 0.5, withAlpha(pal::glow, 0.9));
                           drawButton(cr, b, ButtonShape::Round, kGo, Icon::Power, true);
                       });
                   }});
    out.push_back({"gfx/Coin.png", [] {
                       // Radius 28 in a picture of 64 leaves a margin of 4 on each side.
                       return renderPng(64, 64, [](cairo_t* cr, Box b) { drawCoin(cr, b.cx(), b.cy(), 28); });
                   }});
    out.push_back({"gfx/PanelCoin.png", coinPanel});
    out.push_back({"gfx/PetunjukPerintah.png", hintArrow});
    out.push_back({"gfx/Piring.png", plate});
}

} // namespace content::gfx
