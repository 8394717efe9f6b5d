// The pot, pan, grill and knife stations' own pictures. Each vessel is drawn around the wall loop
// its piece slides against, in the station's own layout, so what the child sees is where the
// piece stops.
#include "kitchen/Kitchen.h"

#include <cmath>
#include <vector>

namespace content::kitchen {

using namespace gfx;

namespace {

// The knife's trail texture: white, its width laid along the stroke (the ends taper a little) and
// its height across it (soft edges), as the motion streak maps it.
void drawTrail(cairo_t* cr, Box b) {
    cairo_surface_t* s = cairo_get_target(cr);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // The surface's own pixels: a double-size canvas has twice the box's points in each direction.
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            double u = (x + 0.5) / w * 2 - 1, v = (y + 0.5) / h * 2 - 1;
            double a = std::pow(std::max(0.0, 1 - u * u), 0.3) * std::pow(std::max(0.0, 1 - v * v), 0.7);
            auto A = static_cast<std::uint32_t>(std::lround(a * 255));
            row[x] = (A << 24) | (A << 16) | (A << 8) | A; // premultiplied white
        }
    }
    cairo_surface_mark_dirty(s);
}

} // namespace

void drawBubble(cairo_t* cr, Box b, Rgb fill, Rgb ring) {
    double r = b.w / 2 - 2;
    cairo_new_path(cr);
    cairo_arc(cr, b.cx(), b.cy(), r, 0, 2 * M_PI);
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, ring);
    cairo_set_line_width(cr, std::max(2.0, r * 0.2));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, b.cx() - r * 0.35, b.cy() - r * 0.35, r * 0.25, 0, 2 * M_PI);
    setColor(cr, withAlpha(pal::white, 0.95));
    cairo_fill(cr);
}

void picturesStations(Pictures& out) {
    // Pot station.
    const Frame pot{319, 446, 640, 780};
    out.push_back({"gfx/SceneMasakPanci/Panci.png", 640, 780,
                   [pot](cairo_t* cr, Box) { drawPotTop(cr, Placement::identity(pot)); }});
    const Frame water{319, 435, 610, 612};
    out.push_back({"gfx/SceneMasakPanci/Air.png", 610, 612,
                   [water](cairo_t* cr, Box) { drawPotWater(cr, Placement::identity(water)); }});
    out.push_back({"gfx/SceneMasakPanci/Api.png", 640, 900, [](cairo_t* cr, Box) {
                       drawFlameRing(cr, {320, 426, 640, 900}, loopCentre(kPotWall), 300, 22, 21);
                   }});
    out.push_back({"gfx/SceneMasakPanci/AirMendidih.png", 32, 32, [](cairo_t* cr, Box b) {
                       drawBubble(cr, b, withAlpha(pal::steam, 0.35), withAlpha(pal::white, 0.95));
                   }});

    // Pan station.
    const Frame pan{330, 380, 684, 816};
    out.push_back({"gfx/SceneMasakTeflon/Teflon.png", 684, 816,
                   [pan](cairo_t* cr, Box) { drawPanTop(cr, Placement::identity(pan)); }});
    out.push_back({"gfx/SceneMasakTeflon/Api.png", 640, 940, [](cairo_t* cr, Box) {
                       drawFlameRing(cr, {320, 426, 640, 940}, loopCentre(kPanWall), 300, 22, 23);
                   }});
    out.push_back({"gfx/SceneMasakTeflon/MinyakGelembung.png", 28, 28, [](cairo_t* cr, Box b) {
                       drawBubble(cr, b, withAlpha(pal::glow, 0.45), withAlpha(pal::goldDark, 0.85));
                   }});

    // Grill station: a brazier on the lawn, on a round bed of flagstones laid along its length.
    // There is no straight paving line for the turned brazier to look crooked against.
    out.push_back({"gfx/SceneMasakBakaran/BG.jpg", 640, 1440, [](cairo_t* cr, Box b) {
                       drawGarden(cr, b, 760);
                       const Point c = kBackground.at(loopCentre(kGrillTop));
                       const double turn =
                           -std::atan2(kGrillTop[2].y - kGrillTop[3].y, kGrillTop[2].x - kGrillTop[3].x);
                       cairo_save(cr);
                       cairo_translate(cr, c.x, c.y + 40);
                       cairo_rotate(cr, turn);
                       cairo_new_path(cr);
                       pathEllipse(cr, {-470, -290, 940, 580});
                       setColor(cr, darken(hex(0x8FD16B), 0.12));
                       cairo_fill(cr);
                       Scatter rnd(21);
                       for (int ring = 0; ring < 3; ++ring)
                           for (int i = 0; i < 10 + ring * 6; ++i) {
                               const double a = i * 2 * M_PI / (10 + ring * 6) + ring * 0.4;
                               const double rx = 120 + ring * 150, ry = 70 + ring * 92;
                               const double x = rx * std::cos(a), y = ry * std::sin(a),
                                            r = 52 + rnd.next(-8, 8);
                               std::vector<Point> stone;
                               for (int k = 0; k < 6; ++k) {
                                   const double sa = k * M_PI / 3 + rnd.next(-0.2, 0.2),
                                                sr = r * rnd.next(0.75, 1.0);
                                   stone.push_back({x + sr * std::cos(sa), y + sr * 0.7 * std::sin(sa)});
                               }
                               blob(cr, stone, {pal::tile, pal::grout, 4, 0.25, 0.12});
                           }
                       cairo_restore(cr);
                   }});
    out.push_back({"gfx/SceneMasakBakaran/BakaranTempat1.png", 840, 740, [](cairo_t* cr, Box) {
                       drawGrillBase(cr, Placement::identity({305, 389, 840, 740}));
                   }});
    out.push_back({"gfx/SceneMasakBakaran/BaraApi.png", 800, 620, [](cairo_t* cr, Box) {
                       drawGrillEmbers(cr, Placement::identity({294, 415, 800, 620}));
                   }});
    out.push_back({"gfx/SceneMasakBakaran/BakaranTempat2.png", 812, 640, [](cairo_t* cr, Box) {
                       drawGrillGrate(cr, Placement::identity({304, 427, 812, 640}));
                   }});

    // Knife station: a big board on the worktop, under the ingredient at (315, 398).
    out.push_back({"gfx/SceneMasakPisau/BG.jpg", 640, 1440, [](cairo_t* cr, Box b) {
                       drawTiledWall(cr, b, 760, pal::mint, lighten(pal::metal, 0.3), 80);
                       drawWorktop(cr, b, 760);
                       Point tl = kBackground.at(22, 650);
                       drawBoard(cr, {tl.x, tl.y, 596, 500});
                   }});
    out.push_back(
        {"gfx/SceneMasakPisau/PetunjukPerintah2.png", 32, 32, [](cairo_t* cr, Box b) { drawTrail(cr, b); }});
}

} // namespace content::kitchen
