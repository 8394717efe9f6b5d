// The character selection: the six monsters' portraits standing on their name plates, the
// captions (a name when owned, a lock and the price when not), the board, the title and the
// selection mark.
#include "kitchen/Kitchen.h"

#include <cmath>
#include <string>

namespace content::kitchen {

using namespace gfx;

namespace {

struct Monster {
    const char* name;
    std::uint32_t body;
    int price; // coins, as the character selection charges them
};
constexpr Monster kMonsters[] = {{"Clubpon", 0xFF9A3C, 0},  {"Domon", 0x9B6BFF, 0},
                                 {"Gigon", 0x5FD068, 150},  {"Yumble", 0xFF7FB2, 175},
                                 {"Onpong", 0x4DB8FF, 225}, {"Montan", 0xFFD93C, 250}};

const Rgb kMouth = hex(0x7A2430);
const Rgb kTongue = hex(0xFF8FA3);

void eye(cairo_t* cr, double x, double y, double r, Rgb outline) {
    circle(cr, x, y, r, {pal::white, outline, std::max(3.0, r * 0.18), 0, 0.1});
    circle(cr, x + r * 0.12, y + r * 0.1, r * 0.52, {hex(0x3B2A20), hex(0x3B2A20), 0, 0, 0});
    circle(cr, x - r * 0.08, y - r * 0.12, r * 0.2, {pal::white, pal::white, 0, 0, 0});
}

// A big open smile: the food goes in there.
void mouth(cairo_t* cr, double x, double y, double w, double h, Rgb outline, bool teeth) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, y);
    cairo_curve_to(cr, x - w / 2, y + h * 1.2, x + w / 2, y + h * 1.2, x + w / 2, y);
    cairo_curve_to(cr, x + w / 4, y + h * 0.15, x - w / 4, y + h * 0.15, x - w / 2, y);
    cairo_close_path(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    setColor(cr, kMouth);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    circle(cr, x, y + h * 0.95, w * 0.28, {kTongue, kTongue, 0, 0, 0});
    if (teeth) {
        for (double s : {-1.0, 1.0}) {
            cairo_new_path(cr);
            double tx = x + s * w * 0.22;
            cairo_move_to(cr, tx - w * 0.1, y);
            cairo_line_to(cr, tx + w * 0.1, y);
            cairo_line_to(cr, tx, y + h * 0.5);
            cairo_close_path(cr);
            setColor(cr, pal::white);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    setColor(cr, outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void drawMonster(cairo_t* cr, int index, Box b) {
    const Monster& m = kMonsters[index];
    Rgb body = hex(m.body), dark = darken(body, 0.45);
    Style st = styleOf(body, 5);
    double cx = b.cx(), ground = b.bottom() - 8;
    // Body proportions by monster: width, height.
    const double dims[6][2] = {{118, 118}, {114, 120}, {100, 138}, {126, 96}, {124, 100}, {118, 118}};
    double w = dims[index][0], h = dims[index][1];
    double top = ground - 12 - h, cy = top + h / 2;
    shadowEllipse(cr, cx, ground - 2, w * 0.55, 9, 0.2);

    // Things behind the body.
    if (index == 4) { // Onpong: bunny ears
        for (double s : {-1.0, 1.0}) {
            double ex = cx + s * w * 0.22;
            blob(cr,
                 {{ex - 14, top + 14},
                  {ex - 16 + s * 4, top - 30},
                  {ex + s * 6, top - 58},
                  {ex + 16 + s * 4, top - 30},
                  {ex + 14, top + 14}},
                 st);
            blob(cr,
                 {{ex - 6, top + 6},
                  {ex - 7 + s * 3, top - 26},
                  {ex + s * 5, top - 46},
                  {ex + 7 + s * 3, top - 26},
                  {ex + 6, top + 6}},
                 {lighten(hex(0xFF7FB2), 0.3), darken(hex(0xFF7FB2), 0.3), 0, 0, 0});
        }
    }
    if (index == 5) { // Montan: tiny wings and a curly tail
        for (double s : {-1.0, 1.0}) {
            double wx = cx + s * w * 0.5;
            blob(
                cr,
                {{wx - s * 6, cy - 18}, {wx + s * 14, cy - 44}, {wx + s * 20, cy - 20}, {wx + s * 6, cy - 6}},
                styleOf(pal::white, 4));
        }
        cairo_new_path(cr);
        double tx = cx + w * 0.38, ty = ground - 30;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + 26, ty + 4, tx + 26, ty - 30, tx + 12, ty - 28);
        cairo_curve_to(cr, tx + 4, ty - 26, tx + 8, ty - 12, tx + 16, ty - 14);
        outlinedStroke(cr, body, dark, 8, 4);
    }
    if (index == 1) { // Domon: floppy ears
        for (double s : {-1.0, 1.0}) {
            double ex = cx + s * w * 0.46;
            blob(cr,
                 {{ex - s * 6, top + 18},
                  {ex + s * 20, top + 30},
                  {ex + s * 22, top + 66},
                  {ex + s * 8, top + 70},
                  {ex - s * 4, top + 44}},
                 st);
        }
    }
    // Feet and arms.
    for (double s : {-1.0, 1.0}) {
        ellipse(cr, {cx + s * w * 0.24 - 20, ground - 20, 40, 22}, styleOf(darken(body, 0.12), 4));
        blob(cr,
             {{cx + s * w * 0.45, cy + 4},
              {cx + s * (w * 0.5 + 14), cy - 14},
              {cx + s * (w * 0.5 + 18), cy + 2},
              {cx + s * w * 0.47, cy + 22}},
             st);
    }
    // The body: a soft egg, wider at the bottom.
    blob(cr,
         {{cx, top},
          {cx + w * 0.42, top + h * 0.18},
          {cx + w * 0.5, top + h * 0.62},
          {cx + w * 0.36, top + h},
          {cx - w * 0.36, top + h},
          {cx - w * 0.5, top + h * 0.62},
          {cx - w * 0.42, top + h * 0.18}},
         st);
    if (index == 5)
        ellipse(cr, {cx - w * 0.3, cy - h * 0.02, w * 0.6, h * 0.5}, {lighten(body, 0.45), dark, 0, 0.3, 0});

    // Things on top of the body.
    if (index == 0) { // Clubpon: two little horns
        for (double s : {-1.0, 1.0}) {
            double hx = cx + s * w * 0.22;
            blob(cr, {{hx - 11, top + 12}, {hx + s * 6, top - 22}, {hx + 11, top + 10}},
                 styleOf(pal::cream, 4));
        }
    }
    if (index == 2) { // Gigon: a zigzag crest
        std::vector<Point> crest;
        for (int i = 0; i <= 6; ++i)
            crest.push_back({cx - 30 + i * 10, top + (i % 2 ? -22 : 6)});
        crest.push_back({cx + 26, top + 14});
        crest.push_back({cx - 26, top + 14});
        cairo_new_path(cr);
        cairo_move_to(cr, crest[0].x, crest[0].y);
        for (size_t i = 1; i < crest.size(); ++i)
            cairo_line_to(cr, crest[i].x, crest[i].y);
        cairo_close_path(cr);
        paintShape(cr, styleOf(hex(0xFFD93C), 4));
    }
    if (index == 3) { // Yumble: one antenna with a ball
        cairo_new_path(cr);
        cairo_move_to(cr, cx, top + 4);
        cairo_curve_to(cr, cx - 4, top - 14, cx + 10, top - 24, cx + 6, top - 34);
        outlinedStroke(cr, body, dark, 5, 3);
        circle(cr, cx + 6, top - 40, 10, styleOf(pal::gold, 4));
    }
    // Eyes.
    double eyeY = top + h * (index == 2 ? 0.3 : 0.36);
    switch (index) {
    case 0:
        eye(cr, cx, eyeY, 24, dark);
        break;
    case 1:
        for (double s : {-1.0, 0.0, 1.0})
            eye(cr, cx + s * 30, eyeY + (s == 0 ? -10 : 0), 13, dark);
        break;
    default:
        for (double s : {-1.0, 1.0})
            eye(cr, cx + s * w * 0.2, eyeY, index == 3 ? 17 : 15, dark);
        break;
    }
    // Mouth: Onpong's is the widest.
    double mw = index == 4 ? w * 0.62 : w * 0.46;
    mouth(cr, cx, top + h * (index == 2 ? 0.58 : 0.62), mw, h * 0.2, dark, index == 2);
    // Rosy cheeks.
    for (double s : {-1.0, 1.0})
        ellipse(cr, {cx + s * w * 0.33 - 10, top + h * 0.58, 20, 11},
                {withAlpha(hex(0xFF5F7A), 0.35), pal::white, 0, 0, 0});
}

// The selection mark (ButtonSelected1, a 60-point disc of radius 27) is shown 75 points right of a
// caption's centre, so it covers every caption from 48 points right of the centre on: what a
// caption says ends short of it, with a little air.
constexpr double kMarkReach = 48;
constexpr double kMarkAir = 6;

// The part of a caption `b` clear of the selection mark, less `left` points at the left.
Box clearOfMark(Box b, double left) {
    const double right = b.cx() + kMarkReach - kMarkAir;
    return {b.x + left, b.y + 6, right - (b.x + left), b.h - 12};
}

TextStyle captionText() {
    TextStyle t;
    t.size = 32;
    t.outline = pal::text;
    t.outlineWidth = 5;
    return t;
}

void drawCaptionName(cairo_t* cr, Box b, const char* name) {
    drawText(cr, name, clearOfMark(b, 8), captionText());
}

// A lock (not yet owned), a coin and the price.
void drawCaptionPrice(cairo_t* cr, Box b, int price) {
    double cy = b.cy();
    double lx = b.x + 22;
    cairo_new_path(cr);
    cairo_arc(cr, lx, cy - 6, 9, M_PI, 0);
    outlinedStroke(cr, pal::metalLight, pal::metalDark, 5, 2.5);
    roundedRect(cr, {lx - 14, cy - 6, 28, 22}, 5, styleOf(pal::gold, 3));
    drawCoin(cr, b.x + 54, cy, 15);
    drawText(cr, std::to_string(price), clearOfMark(b, 72), captionText());
}

} // namespace

void picturesCharacterSelection(Pictures& out) {
    const std::string d = "gfx/ScenePilihKarakter/";
    out.push_back({d + "BG.jpg", 640, 1440, [](cairo_t* cr, Box b) {
                       cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, b.h);
                       cairo_pattern_add_color_stop_rgb(g, 0, 0.75, 0.9, 1.0);
                       cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.95, 0.89);
                       cairo_set_source(cr, g);
                       cairo_paint(cr);
                       cairo_pattern_destroy(g);
                       // Confetti of soft dots in the game's colours.
                       const Rgb dots[] = {pal::gold, pal::stop,     pal::go,
                                           pal::nav,  hex(0xFF7FB2), hex(0x9B6BFF)};
                       Scatter rnd(17);
                       for (int i = 0; i < 70; ++i) {
                           double x = rnd.next(0, b.w), y = rnd.next(0, b.h), r = rnd.next(8, 22);
                           circle(cr, x, y, r, {withAlpha(dots[i % 6], 0.45), pal::white, 0, 0.4, 0});
                       }
                       // A floor under the board.
                       double floor = kBackground.at(0, 60).y;
                       setColor(cr, pal::woodLight);
                       cairo_rectangle(cr, 0, floor, b.w, b.h - floor);
                       cairo_fill(cr);
                       for (double y = floor; y < b.h; y += 60) {
                           setColor(cr, withAlpha(pal::wood, 0.6));
                           cairo_rectangle(cr, 0, y, b.w, 4);
                           cairo_fill(cr);
                       }
                   }});
    // The board behind the grid of monsters: x 12..628, y 106..746.
    // The board behind the grid of monsters: the standard panel, as wide as the screen.
    out.push_back({d + "Panel.png", 640, 676, [](cairo_t* cr, Box b) {
                       Box face = drawPanel(cr, b, 44);
                       // Two soft shelves for the two rows of monsters.
                       for (double y : {400.0, 175.0}) {
                           Point c = Frame{320, 426, b.w, b.h}.at(320, y - 34);
                           roundedRect(cr, {face.x + 16, c.y - 10, face.w - 32, 24}, 12,
                                       {hex(0xFFF1CF), pal::panelBorder, 0, 0, 0});
                       }
                   }});
    out.push_back({d + "Title.png", 470, 104, [](cairo_t* cr, Box b) {
                       // A ribbon: folded ends behind a wide band.
                       for (double s : {-1.0, 1.0}) {
                           double x = s < 0 ? b.x + 4 : b.right() - 74;
                           cairo_new_path(cr);
                           cairo_move_to(cr, x, b.y + 30);
                           cairo_line_to(cr, x + 70, b.y + 30);
                           cairo_line_to(cr, x + 70, b.bottom() - 8);
                           cairo_line_to(cr, x, b.bottom() - 8);
                           cairo_line_to(cr, x + (s < 0 ? 20 : 50), b.cy() + 12);
                           cairo_close_path(cr);
                           paintShape(cr, styleOf(pal::navDark, 5));
                       }
                       Style band = styleOf(pal::nav, 5);
                       band.outline = pal::navDark;
                       roundedRect(cr, {b.x + 40, b.y + 8, b.w - 80, b.h - 30}, 18, band);
                       TextStyle t;
                       t.font = Font::Title;
                       t.size = 44;
                       t.outline = pal::navDark;
                       t.outlineWidth = 5;
                       drawText(cr, "Choose a Monster", {b.x + 54, b.y + 10, b.w - 108, b.h - 34}, t);
                   }});
    out.push_back({d + "PanelHargaNama.png", 180, 60, [](cairo_t* cr, Box b) {
                       Style s = styleOf(pal::woodLight, 5);
                       s.outline = pal::woodDark;
                       roundedRect(cr, b.inset(3), 22, s);
                   }});
    out.push_back({d + "ButtonSelected1.png", 60, 60, [](cairo_t* cr, Box b) {
                       Style s = styleOf(pal::go, 4);
                       s.outline = pal::goDark;
                       circle(cr, b.cx(), b.cy(), b.w / 2 - 3, s);
                       drawIcon(cr, Icon::Check, b.inset(14), pal::goDark);
                   }});
    for (int i = 0; i < 6; ++i) {
        const Monster& m = kMonsters[i];
        out.push_back({d + m.name + ".png", 180, 180, [i](cairo_t* cr, Box b) { drawMonster(cr, i, b); }});
        out.push_back({d + "Button" + m.name + "Nama1.png", 170, 56,
                       [i](cairo_t* cr, Box b) { drawCaptionName(cr, b, kMonsters[i].name); }});
        out.push_back({d + "Button" + m.name + "Harga1.png", 170, 56,
                       [i](cairo_t* cr, Box b) { drawCaptionPrice(cr, b, kMonsters[i].price); }});
    }
}

} // namespace content::kitchen
