// The ingredient selection: a pantry with four shelves, the ten ingredients standing on them
// and the little plate under each that shows its stock and its price.
#include "kitchen/Kitchen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace content::kitchen {

using namespace gfx;

namespace {

// Tops of the four shelves (layer y). The screen puts the price plates (48 high) at y 614, 417,
// 233 and 38-39, so each shelf's front board carries its row's plates (centred 22 below its top)
// and the ingredients stand on the shelf above them: no plate covers an ingredient.
constexpr double kShelves[] = {636, 439, 255, 61};

// Each ingredient's picture: its size (chosen so no picture covers a neighbour's middle: a tap on
// the middle of an ingredient always takes that ingredient), where the screen shows its centre
// (layer y, scale) and the shelf it stands on, with how far back on the shelf's top board its foot
// is (the cactus stands back: its plate is shown 8 points higher than the others of its row).
struct Shelved {
    int w, h;
    double y, scale;
    int shelf;
    double back = 5;
};
constexpr Shelved kSizes[10] = {{160, 160, 481, 1, 1}, {160, 160, 484, 1, 1}, {180, 250, 671, 1, 0},
                                {190, 230, 657, 1, 0}, {190, 190, 305, 1, 2}, {150, 150, 504, 1, 1, 13},
                                {180, 180, 286, 1, 2}, {160, 160, 111, 1, 3}, {200, 170, 125, 0.73, 3},
                                {170, 170, 83, 1, 3}};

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

// What a drawing covers: the box of its pixels with alpha above a few percent, drawn on a scratch
// canvas the size of the picture. Measured at one pixel a point whatever the canvas scale, so the
// double-size copy is laid out exactly as the picture.
Box drawnBounds(int w, int h, const std::function<void(cairo_t*, Box)>& draw) {
    const double scale = canvasScale();
    setCanvasScale(1);
    Canvas scratch(w, h);
    setCanvasScale(scale);
    draw(scratch.cr(), scratch.bounds());
    cairo_surface_t* surface = scratch.surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24) > 10) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, double(w), double(h)};
    return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

// Draws the ingredient as big as the picture allows above its shelf, standing on it with a soft
// shadow: the drawing is measured, then fitted between the picture's top and the shelf.
void drawShelved(cairo_t* cr, Box b, std::string_view stem, const Shelved& s) {
    auto draw = [stem](cairo_t* c, Box box) {
        if (stem == "Telur")
            drawEggBasket(c, box);
        else
            drawIngredient(c, stem, 1, box);
    };
    const int size = 200;
    const Box drawn = drawnBounds(size, size, draw);
    // The shelf's top board is 18 deep: the foot of the drawing stands a little into it.
    const double ground = std::min(b.bottom() - 3, b.h / 2 - (kShelves[s.shelf] + s.back - s.y) / s.scale);
    const Box room{b.x + 4, b.y + 3, b.w - 8, ground - b.y - 3};
    const double k = std::min({room.w / drawn.w, room.h / drawn.h, 1.15 * b.w / size});
    shadowEllipse(cr, b.cx(), ground - 2, std::min(b.w * 0.42, drawn.w * k * 0.45), 7);
    cairo_save(cr);
    cairo_translate(cr, b.cx() - (drawn.x + drawn.w / 2) * k, ground - (drawn.y + drawn.h) * k);
    cairo_scale(cr, k, k);
    draw(cr, {0, 0, double(size), double(size)});
    cairo_restore(cr);
}

} // namespace

void picturesIngredientSelection(Pictures& out) {
    const std::string d = "gfx/ScenePilihBahan/";
    out.push_back({d + "BG.jpg", 640, 1440, drawPantry});
    for (int i = 0; i < 10; ++i) {
        Shelved s = kSizes[i];
        std::string stem(kIngredientStems[i]);
        out.push_back({d + "Bahan" + std::to_string(i + 1) + ".png", s.w, s.h,
                       [stem, s](cairo_t* cr, Box b) { drawShelved(cr, b, stem, s); }});
    }
    out.push_back({d + "PanelHarga.png", 156, 48, drawPricePlate});
}

} // namespace content::kitchen
