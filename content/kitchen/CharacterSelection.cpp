// The character selection: the six monsters' portraits standing on their name plates, the
// captions (a name when owned, a lock and the price when not), the board, the title and the
// selection mark.
#include "kitchen/Kitchen.h"
#include "spine/Monsters.h"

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

// A portrait is the monster's own skeleton in its resting pose (the drawing the eating scene and
// the menu animate), standing on a soft shadow at the cell's bottom.
void drawPortrait(cairo_t* cr, int index, Box b) {
    shadowEllipse(cr, b.cx(), b.bottom() - 9, b.w * 0.36, 8, 0.2);
    spine::drawMonster(cr, kMonsters[index].name, {b.x + 5, b.y + 3, b.w - 10, b.h - 8});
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
        out.push_back({d + m.name + ".png", 180, 180, [i](cairo_t* cr, Box b) { drawPortrait(cr, i, b); }});
        out.push_back({d + "Button" + m.name + "Nama1.png", 170, 56,
                       [i](cairo_t* cr, Box b) { drawCaptionName(cr, b, kMonsters[i].name); }});
        out.push_back({d + "Button" + m.name + "Harga1.png", 170, 56,
                       [i](cairo_t* cr, Box b) { drawCaptionPrice(cr, b, kMonsters[i].price); }});
    }
}

} // namespace content::kitchen
