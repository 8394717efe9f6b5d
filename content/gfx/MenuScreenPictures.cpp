// The main menu: its kitchen, title, table, play corner and small buttons.
#include "gfx/MenuPictures.h"

#include <cmath>

namespace content::gfx {

namespace {

// Paints the main menu's pictures and registers them by path. The painters work in picture
// coordinates with y pointing down and lay later shapes over earlier ones, so the order of calls
// decides what is hidden. The plain buttons come from the shared button code, while the painters
// that take an argument are wrapped in lambdas that hold it until the picture is rendered.
Bytes menuBackground() {
    return renderJpeg(kBgWidth, kBgHeight, [](cairo_t* cr, Box) {
        // In layer heights the tiles run from 40 to 420, picture y 1106 up to 726, and the floor
        // begins at 30, picture y 1116, ten points below them.
        drawBackdrop(cr, {pal::peach, Backdrop::Pattern::Stripes, 40, 420, 30, true, true});
    });
}

Bytes title() {
    return renderPng(560, 240, [](cairo_t* cr, Box) {
        Box word{10, 10, 540, 150};
        // The same word goes into the same box twice. The white pass has the wider outline, 16
        // against 8, so it stays visible as a rim round the gold letters; in the other order it
        // would cover them.
        drawText(cr, "Tumbrelo", word, {Font::Title, 130, pal::white, pal::white, 16});
        drawText(cr, "Tumbrelo", word, {Font::Title, 130, pal::gold, hex(0x8C3B0E), 8});
        drawRibbon(cr, {130, 166, 300, 56}, pal::stop, "Monster Kitchen");
    });
}

Bytes table() {
    return renderPng(640, 420, [](cairo_t* cr, Box) {
        // Legs first, the top and its cloth over them.
        for (double x : {46.0, 548.0})
            roundedRect(cr, {x, 150, 46, 264}, 12, styleOf(pal::woodDark, 5));
        roundedRect(cr, {4, 8, 632, 86}, 24, styleOf(pal::woodLight, 5));
        roundedRect(cr, {4, 70, 632, 40}, 14, styleOf(pal::wood, 5));
        // A gingham cloth hanging over the front with a wavy hem.
        cairo_new_path(cr);
        cairo_move_to(cr, 20, 100);
        cairo_line_to(cr, 620, 100);
        cairo_line_to(cr, 620, 190);
        // Ten scallops of 60 run right to left from 620 to 20. The controls at 214 pull each one
        // down to 190 + 0.75 * 24 = 208.
        for (int i = 0; i < 10; ++i) {
            double x0 = 620 - i * 60;
            cairo_curve_to(cr, x0 - 15, 214, x0 - 45, 214, x0 - 60, 190);
        }
        cairo_close_path(cr);
        // The cloth's outline serves the fill, the clip and the final stroke, but fill and clip
        // each clear the current path; hence the copy, freed after its last use.
        cairo_path_t* cloth = cairo_copy_path(cr);
        setColor(cr, pal::white);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_append_path(cr, cloth);
        cairo_clip(cr);
        // Stripes 20 wide every 40, across and down, are gathered into one path and filled once,
        // so the crossings get the same tint as the stripes. The clip trims them to the wavy hem.
        for (double x = 20; x < 620; x += 40)
            cairo_rectangle(cr, x, 90, 20, 140);
        for (double y = 100; y < 230; y += 40)
            cairo_rectangle(cr, 0, y, 640, 20);
        setColor(cr, withAlpha(pal::stop, 0.45));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_append_path(cr, cloth);
        strokePath(cr, pal::stopDark, 5);
        cairo_path_destroy(cloth);
        // Something cooking on the table's right: a bowl of fruit.
        shadowEllipse(cr, 560, 60, 50, 10, 0.18);
        circle(cr, 538, 30, 22, styleOf(hex(0xFF9A2E), 4));
        circle(cr, 580, 28, 20, styleOf(hex(0xE8338A), 4));
        circle(cr, 560, 16, 18, styleOf(hex(0x5FD068), 4));
        // The bowl comes after the fruit to hide their lower parts: its rim is at y 36, while the
        // first fruit reaches down to 52.
        cairo_new_path(cr);
        cairo_move_to(cr, 510, 36);
        cairo_curve_to(cr, 516, 78, 604, 78, 610, 36);
        cairo_close_path(cr);
        paintShape(cr, styleOf(pal::nav, 4));
    });
}

Bytes playGlow() {
    return renderPng(320, 320, [](cairo_t* cr, Box b) {
        cairo_save(cr);
        cairo_translate(cr, b.cx(), b.cy());
        for (int i = 0; i < 12; ++i) {
            // The turns add up, twelve steps of 30 degrees making a full circle. Cairo fixes each
            // point as it is added, so later turns leave earlier rays in place. A ray is about 13
            // degrees wide, with gaps of about 17.
            cairo_rotate(cr, M_PI / 6);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 160, -18);
            cairo_line_to(cr, 160, 18);
            cairo_close_path(cr);
        }
        cairo_restore(cr);
        // Made after the restore, so its centre is in picture coordinates. The rays are filled
        // together, fading from 0.8 opaque at radius 20 to nothing at 160, and so end without a
        // hard edge.
        cairo_pattern_t* g = cairo_pattern_create_radial(b.cx(), b.cy(), 20, b.cx(), b.cy(), 160);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        glowDisc(cr, b.cx(), b.cy(), 130, withAlpha(pal::glow, 0.9));
    });
}

Bytes playPanel() {
    // The mascot's thought: a scalloped cloud round the play button (at 232, 88 of this picture),
    // with two little thought puffs leading down-left to the mascot. The button fills the cloud,
    // so no empty face is left beside it; a few sparkles say "something fun is here".
    return renderPng(320, 220, [](cairo_t* cr, Box) {
        const double cx = 226, cy = 100, rx = 76, ry = 68, bump = 28;
        // Rebuilds the whole outline, puffs included, enlarged by grow: 3 for the shadow, 0 for
        // the cloud itself. The bumps are centred on the ellipse's edge and reach 28 past it, at
        // most 104 sideways and 96 up or down from the centre.
        auto cloud = [&](double grow) {
            cairo_new_path(cr);
            pathEllipse(cr, {cx - rx - grow, cy - ry - grow, 2 * (rx + grow), 2 * (ry + grow)});
            for (int i = 0; i < 10; ++i) {
                const double a = i * 2 * M_PI / 10 + 0.2;
                pathCircle(cr, cx + rx * std::cos(a), cy + ry * std::sin(a), bump + grow);
            }
            pathCircle(cr, 96, 168, 20 + grow);
            pathCircle(cr, 48, 198, 12 + grow);
        };
        cairo_save(cr);
        // Shifted 7 down and filled in one go, the shadow keeps an even tint where the bumps
        // overlap.
        cairo_translate(cr, 0, 7);
        cloud(3);
        setColor(cr, withAlpha(pal::shadow, 0.14));
        cairo_fill(cr);
        cairo_restore(cr);
        cloud(0);
        paintShape(cr, {pal::white, pal::panelBorder, 7, 0.25, 0.08});
        const Point sparkles[] = {{126, 34}, {304, 150}, {140, 178}};
        for (Point p : sparkles) {
            cairo_new_path(cr);
            for (int i = 0; i < 8; ++i) {
                // Radii alternate between 11 and 4 in steps of 45 degrees, starting straight up,
                // which gives a star with four points.
                const double a = i * M_PI / 4 - M_PI / 2, r = i % 2 ? 4.0 : 11.0;
                if (i == 0)
                    cairo_move_to(cr, p.x + r * std::cos(a), p.y + r * std::sin(a));
                else
                    cairo_line_to(cr, p.x + r * std::cos(a), p.y + r * std::sin(a));
            }
            cairo_close_path(cr);
            setColor(cr, pal::gold);
            cairo_fill(cr);
        }
    });
}

// The more-apps button is a frame: its window is cut out so the cycling app icon under it shows.
Bytes moreAppFrame(bool pressed) {
    return renderPng(116, 116, [=](cairo_t* cr, Box b) {
        Box face = drawButtonBase(cr, b, ButtonShape::Square, kGold, pressed);
        // Measured from the face the base returns, so the window follows if the pressed look moves
        // that face.
        Box hole = face.inset(15);
        cairo_save(cr);
        // CLEAR erases to transparent whatever the source colour. The restore has to undo it, or
        // the rim's stroke would erase as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        pathRoundedRect(cr, hole, 14);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        pathRoundedRect(cr, hole, 14);
        strokePath(cr, darken(pal::goldDark, 0.3), 4);
    });
}

Bytes appIcon(int n) {
    return renderPng(84, 84, [=](cairo_t* cr, Box b) {
        const Rgb backs[3] = {hex(0xFF9AC8), hex(0x9BE27A), hex(0x8FD0FF)};
        cairo_new_path(cr);
        pathRoundedRect(cr, b, 16);
        // n must be 1 to 3, as it indexes the colours directly; the art below treats anything but
        // 1 and 2 as the rocket.
        setColor(cr, backs[n - 1]);
        cairo_fill(cr);
        Box art = b.inset(14);
        if (n == 1) {
            // A cupcake.
            cairo_new_path(cr);
            cairo_move_to(cr, art.x + 8, art.cy());
            cairo_line_to(cr, art.right() - 8, art.cy());
            cairo_line_to(cr, art.right() - 16, art.bottom());
            cairo_line_to(cr, art.x + 16, art.bottom());
            cairo_close_path(cr);
            paintShape(cr, styleOf(pal::wood, 3));
            blob(cr,
                 {{art.x + 4, art.cy() + 2},
                  {art.x + 12, art.y + 12},
                  {art.cx(), art.y},
                  {art.right() - 12, art.y + 12},
                  {art.right() - 4, art.cy() + 2}},
                 styleOf(hex(0xFFF3F8), 3));
            circle(cr, art.cx(), art.y + 2, 6, styleOf(pal::stop, 2.5));
        } else if (n == 2) {
            // A little car.
            roundedRect(cr, {art.x + 2, art.cy() - 6, art.w - 4, 22}, 8, styleOf(pal::stop, 3));
            // The cabin reaches 4 points into the body, y 36 to 40, so no gap shows between them.
            roundedRect(cr, {art.x + 14, art.cy() - 22, art.w - 30, 20}, 8, styleOf(pal::stop, 3));
            for (double x : {art.x + 14, art.right() - 14})
                circle(cr, x, art.cy() + 18, 8, neutralStyle(hex(0x444A55), 3));
        } else {
            // A rocket.
            blob(cr,
                 {{art.cx(), art.y},
                  {art.cx() + 14, art.y + 22},
                  {art.cx() + 12, art.bottom() - 12},
                  {art.cx() - 12, art.bottom() - 12},
                  {art.cx() - 14, art.y + 22}},
                 styleOf(pal::white, 3));
            circle(cr, art.cx(), art.y + 24, 6, styleOf(pal::nav, 2.5));
            for (int side : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, art.cx() + side * 12, art.bottom() - 26);
                cairo_line_to(cr, art.cx() + side * 24, art.bottom() - 6);
                cairo_line_to(cr, art.cx() + side * 10, art.bottom() - 12);
                cairo_close_path(cr);
                paintShape(cr, styleOf(pal::stop, 2.5));
            }
            blob(cr,
                 {{art.cx() - 6, art.bottom() - 10},
                  {art.cx() + 6, art.bottom() - 10},
                  {art.cx(), art.bottom() + 6}},
                 styleOf(pal::fireOrange, 2));
        }
    });
}

void addButtonPair(Pictures& out, const std::string& stem, int size, ButtonShape shape, ButtonColors c,
                   Icon icon) {
    // Captured by copy, because the lambda outlives this call and references to the parameters
    // would dangle. The suffix 1 is the plain look, 2 the pressed one.
    out.push_back({stem + "1.png", [=] { return buttonPng(size, size, shape, c, icon, false); }});
    out.push_back({stem + "2.png", [=] { return buttonPng(size, size, shape, c, icon, true); }});
}

} // namespace

void addMenuPictures(Pictures& out) {
    const std::string dir = "gfx/SceneMenu/";
    out.push_back({dir + "BG.jpg", menuBackground});
    out.push_back({dir + "Title.png", title});
    out.push_back({dir + "Meja.png", table});
    out.push_back({dir + "GlowPanelButtonPlay.png", playGlow});
    out.push_back({dir + "PanelButtonPlay.png", playPanel});
    // The play button is the big one; the top row sits 85 points apart, so those are 80.
    addButtonPair(out, dir + "ButtonPlay", 170, ButtonShape::Round, kGo, Icon::Play);
    addButtonPair(out, dir + "ButtonSetting", 80, ButtonShape::Round, kNav, Icon::Gear);
    addButtonPair(out, dir + "ButtonStore", 80, ButtonShape::Round, kNav, Icon::Coins);
    // Music: 1 on, 3 off; 2 is the pressed picture shared by both states.
    out.push_back({dir + "ButtonMusic1.png",
                   [] { return buttonPng(80, 80, ButtonShape::Round, kNav, Icon::Note, false); }});
    out.push_back({dir + "ButtonMusic2.png",
                   [] { return buttonPng(80, 80, ButtonShape::Round, kNav, Icon::Note, true); }});
    out.push_back({dir + "ButtonMusic3.png",
                   [] { return buttonPng(80, 80, ButtonShape::Round, kNav, Icon::NoteCrossed, false); }});
    // Registered alone and unpressed, unlike the 2 files of the pairs above, which hold the
    // pressed look.
    out.push_back({dir + "ButtonDailyReward2.png",
                   [] { return buttonPng(110, 110, ButtonShape::Square, kGold, Icon::Gift, false); }});
    out.push_back({dir + "ButtonMoreApp1.png", [] { return moreAppFrame(false); }});
    out.push_back({dir + "ButtonMoreApp2.png", [] { return moreAppFrame(true); }});
    // Each lambda copies n, so the entries keep 1, 2 and 3 after the loop has ended.
    for (int n = 1; n <= 3; ++n)
        out.push_back({dir + "Icon" + std::to_string(n) + ".png", [=] { return appIcon(n); }});
}

} // namespace content::gfx
