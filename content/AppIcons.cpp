// The game's icon for desktop menus and app stores: the menu's mascot, Onpong, on a warm rounded
// square with a soft sunburst behind him. One drawing in a 512-point design, drawn afresh at every
// size the icon theme asks for (appicons/hicolor/NxN/apps/tumbrelo.png, laid out as the theme
// is, so an install copies the folder), each size sharp rather than shrunk.
#include "Content.h"
#include "gfx/Draw.h"
#include "gfx/MenuPictures.h"
#include "spine/Monsters.h"

#include <array>
#include <string>

namespace content {

namespace {

constexpr double kDesign = 512;
// The sizes of the hicolor icon theme a desktop looks in.
constexpr std::array<int, 9> kIconSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};

void drawAppIcon(cairo_t* cr, int size) {
    using namespace gfx;
    cairo_scale(cr, size / kDesign, size / kDesign);
    // The tile leaves a small margin, as icon themes do, and carries its own outline.
    const Box tile{16, 16, kDesign - 32, kDesign - 32};
    const double radius = 104;
    cairo_new_path(cr);
    pathRoundedRect(cr, tile, radius);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, tile.y, 0, tile.bottom());
    cairo_pattern_add_color_stop_rgb(face, 0, pal::cream.r, pal::cream.g, pal::cream.b);
    cairo_pattern_add_color_stop_rgb(face, 1, pal::peach.r, pal::peach.g, pal::peach.b);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);

    cairo_save(cr);
    pathRoundedRect(cr, tile, radius);
    cairo_clip(cr);
    drawSunburst(cr, tile, tile.cx(), tile.cy() + 40, withAlpha(pal::glow, 0.55), withAlpha(pal::cream, 0),
                 12);
    shadowEllipse(cr, tile.cx(), tile.bottom() - 58, 150, 26, 0.22);
    // Onpong stands a little larger than the tile, his feet cut by its lower edge: at 16 pixels
    // his face and ears are what is seen.
    spine::drawMonster(cr, "Onpong", {tile.x + 6, tile.y + 18, tile.w - 12, tile.h + 40});
    cairo_restore(cr);

    cairo_new_path(cr);
    pathRoundedRect(cr, tile.inset(5), radius - 5);
    strokePath(cr, darken(pal::peach, 0.45), 10);
}

} // namespace

void addAppIcons(Jobs& jobs) {
    for (int size : kIconSizes) {
        const std::string dims = std::to_string(size) + "x" + std::to_string(size);
        const std::string path = "appicons/hicolor/" + dims + "/apps/tumbrelo.png";
        jobs.push_back({path, [path, size](Sink& sink) {
                            sink.write(path, gfx::renderPng(size, size, [size](cairo_t* cr, gfx::Box) {
                                           drawAppIcon(cr, size);
                                       }));
                        }});
    }
}

} // namespace content
