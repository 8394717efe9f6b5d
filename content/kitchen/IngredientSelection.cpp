// The ingredient selection: a pantry with four shelves, the ten ingredients standing on them
// and the little plate under each that shows its stock and its price.
#include "kitchen/Kitchen.h"

#include <cmath>
#include <string>

namespace content::kitchen {

using namespace gfx;

namespace {

// Tops of the four shelves (layer y); the price plates sit on their front edges.
constexpr double kShelves[] = {596, 406, 218, 24};

// Each ingredient's picture size, chosen so no picture covers a neighbour's middle: a tap on
// the middle of an ingredient always takes that ingredient.
struct Shelved {
    int w, h;
};
constexpr Shelved kSizes[10] = {{160, 160}, {160, 160}, {180, 180}, {180, 170}, {190, 190},
                                {150, 150}, {180, 180}, {160, 160}, {200, 170}, {170, 170}};

void drawPantry(cairo_t* cr, Box b) {
    Placement p = Placement::identity(kBackground);
    // Back wall of vertical boards.
    setColor(cr, pal::cream);
    cairo_paint(cr);
    for (double x = 0; x < b.w; x += 80) {
        setColor(cr, (int(x / 80) % 2) ? pal::peach : lighten(pal::peach, 0.35));
        cairo_rectangle(cr, x, 0, 80, b.h);
        cairo_fill(cr);
        setColor(cr, withAlpha(pal::wood, 0.5));
        cairo_rectangle(cr, x, 0, 3, b.h);
        cairo_fill(cr);
    }
    for (double y : kShelves) {
        Box top = p.box(0, y - 4, 640, y + 14);
        Box front = p.box(0, y - 40, 640, y - 4);
        shadowEllipse(cr, 320, front.bottom() + 10, 360, 18, 0.18);
        setColor(cr, pal::woodLight);
        cairo_rectangle(cr, top.x, top.y, top.w, top.h);
        cairo_fill(cr);
        setColor(cr, pal::wood);
        cairo_rectangle(cr, front.x, front.y, front.w, front.h);
        cairo_fill(cr);
        setColor(cr, pal::woodDark);
        cairo_set_line_width(cr, 5);
        cairo_rectangle(cr, front.x - 5, top.y, front.w + 10, front.bottom() - top.y);
        cairo_stroke(cr);
    }
    // The pantry's side posts.
    for (double x : {0.0, 620.0}) {
        setColor(cr, pal::wood);
        cairo_rectangle(cr, x, 0, 20, b.h);
        cairo_fill(cr);
        setColor(cr, pal::woodDark);
        cairo_rectangle(cr, x + (x > 0 ? 0 : 17), 0, 3, b.h);
        cairo_fill(cr);
    }
}

// The egg comes as three eggs in a little basket.
void drawEggBasket(cairo_t* cr, Box b) {
    Box basket{b.x + 12, b.y + b.h * 0.6, b.w - 24, b.h * 0.36};
    for (int i = 0; i < 3; ++i) {
        double x = b.x + b.w * (0.24 + 0.26 * i) - 55, y = b.y + (i == 1 ? 0 : 14);
        drawIngredient(cr, "Telur", 1, {x, y, 110, 118});
    }
    Style s = styleOf(pal::wood, 5);
    s.outline = pal::woodDark;
    cairo_new_path(cr);
    cairo_move_to(cr, basket.x, basket.y);
    cairo_line_to(cr, basket.right(), basket.y);
    cairo_line_to(cr, basket.right() - 18, basket.bottom());
    cairo_line_to(cr, basket.x + 18, basket.bottom());
    cairo_close_path(cr);
    paintShape(cr, s);
    for (int i = 1; i < 3; ++i) {
        double y = basket.y + basket.h * i / 3;
        cairo_new_path(cr);
        cairo_move_to(cr, basket.x + 6 * i, y);
        cairo_line_to(cr, basket.right() - 6 * i, y);
        setColor(cr, pal::woodDark);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// The plate under an ingredient: stock on the left (the game writes the number at x - 31), price
// on the right (at x + 33), with a crate and a coin so the numbers explain themselves.
void drawPricePlate(cairo_t* cr, Box b) {
    Box plate = b.inset(3);
    Style s = {pal::panel, pal::panelBorder, 4, 0.3, 0.1};
    roundedRect(cr, plate, plate.h / 2, s);
    double cy = b.cy();
    // Crate.
    Box crate{b.x + 8, cy - 10, 22, 20};
    roundedRect(cr, crate, 3, neutralStyle(pal::wood, 2.5));
    cairo_new_path(cr);
    cairo_move_to(cr, crate.x + 2, crate.cy());
    cairo_line_to(cr, crate.right() - 2, crate.cy());
    setColor(cr, pal::woodDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawCoin(cr, b.right() - 18, cy, 10);
    cairo_new_path(cr);
    cairo_move_to(cr, b.cx() + 1, plate.y + 8);
    cairo_line_to(cr, b.cx() + 1, plate.bottom() - 8);
    setColor(cr, pal::panelBorder);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

} // namespace

void picturesIngredientSelection(Pictures& out) {
    const std::string d = "gfx/ScenePilihBahan/";
    out.push_back({d + "BG.jpg", 640, 1440, drawPantry});
    for (int i = 0; i < 10; ++i) {
        Shelved s = kSizes[i];
        std::string stem(kIngredientStems[i]);
        out.push_back({d + "Bahan" + std::to_string(i + 1) + ".png", s.w, s.h, [stem](cairo_t* cr, Box b) {
                           shadowEllipse(cr, b.cx(), b.bottom() - 10, b.w * 0.36, 8);
                           if (stem == "Telur")
                               drawEggBasket(cr, b);
                           else
                               drawIngredient(cr, stem, 1, b.inset(6, 4).moved(0, -4));
                       }});
    }
    out.push_back({d + "PanelHarga.png", 156, 48, drawPricePlate});
}

} // namespace content::kitchen
