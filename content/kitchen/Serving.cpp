// The serving scenes' pictures: the worktops and garden the food is moved across, the small pot
// and the pan it comes out of, the plates it lands on, and the blender scene's bowl.
#include "kitchen/Kitchen.h"

#include <cmath>

namespace content::kitchen {

using namespace gfx;

namespace {

// The knife station's plating view shows the station's water at scale 0.66 at (461, 638) over
// this pot, so the pot is the station's pot at that scale with its inside in the same place.
constexpr double kServePotScale = 0.66;
Point servePotCentre() {
    Point c = loopCentre(kPotWall);
    return {461 + (c.x - 319) * kServePotScale, 638 + (c.y - 435) * kServePotScale};
}

// The pan of the pan serving scene is shown at scale 1.4 at (475, 486), seen at a slant (squashed
// vertically) so that it stays short: a drop is served when the pan's box meets the plate's, and
// the plate's box (380 x 230 at (220, 186)) reaches y 301, so the picture must stay under 264
// pixels high or a plain tap on the resting pan would already serve. Its body sits above the
// picture's centre so the food at (448, 641) rests at its back and the knife's pieces at
// (425, 561) lie inside it.
constexpr Frame kWajan{475, 486, 290, 260};
constexpr double kWajanScale = 0.34;
constexpr double kWajanSlant = 0.62;

void kitchenWall(cairo_t* cr, Box b, double worktopY) {
    drawTiledWall(cr, b, worktopY, pal::cream, pal::peach, 80);
    drawWorktop(cr, b, worktopY);
}

} // namespace

void picturesServing(Pictures& out) {
    // Pot serving: the small pot stands on a burner at the top right, the plate waits below left.
    const Point potC = servePotCentre();
    out.push_back({"gfx/SceneTuangPanci/BG.jpg", 640, 1440, [potC](cairo_t* cr, Box b) {
                       kitchenWall(cr, b, 900);
                       drawBurner(cr, kBackground, potC, 200);
                   }});
    out.push_back({"gfx/SceneTuangPanci/Panci.png", 428, 520, [potC](cairo_t* cr, Box) {
                       drawPotTop(cr, {{461, 638, 428, 520}, loopCentre(kPotWall), potC, kServePotScale});
                   }});
    // Its water is shown at (462, 631), a little off the pot's centre: the drawing makes up for it.
    out.push_back({"gfx/SceneTuangPanci/Air.png", 410, 420, [potC](cairo_t* cr, Box) {
                       drawPotWater(cr, {{462, 631, 410, 420}, loopCentre(kPotWall), potC, kServePotScale});
                   }});
    // The same steam as the pot station's (the scene shows it at half size).
    out.push_back({"gfx/SceneTuangPanci/AirMendidih.png", 32, 32, [](cairo_t* cr, Box b) {
                       drawBubble(cr, b, withAlpha(pal::steam, 0.35), withAlpha(pal::white, 0.95));
                   }});

    // Pan serving: the pan on its burner, the plate at (220, 186).
    out.push_back({"gfx/SceneTuangTeflon/BG.jpg", 640, 1440, [](cairo_t* cr, Box b) {
                       kitchenWall(cr, b, 900);
                       // Seen at the same slant as the pan standing on it.
                       const Point c = kBackground.at(447, 556);
                       cairo_save(cr);
                       cairo_translate(cr, c.x, c.y);
                       cairo_scale(cr, 1, kWajanSlant);
                       cairo_translate(cr, -c.x, -c.y);
                       drawBurner(cr, kBackground, {447, 556}, 118);
                       cairo_restore(cr);
                   }});
    out.push_back({"gfx/SceneTuangTeflon/Wajan.png", int(kWajan.w), int(kWajan.h), [](cairo_t* cr, Box) {
                       const Point body{kWajan.cx - 20, kWajan.cy + 50};
                       const Point px = kWajan.at(body);
                       cairo_save(cr);
                       cairo_translate(cr, px.x, px.y);
                       cairo_scale(cr, 1, kWajanSlant);
                       cairo_translate(cr, -px.x, -px.y);
                       // The pan's side wall under its rim, then the pan with a rim thick enough to read
                       // at this size.
                       const Placement pan{kWajan, loopCentre(kPanWall), body, kWajanScale};
                       const double rim = 40, depth = 26 / kWajanSlant;
                       for (double d = depth; d >= 0; d -= 1.5) {
                           cairo_save(cr);
                           cairo_translate(cr, 0, d);
                           cairo_new_path(cr);
                           pathLoop(cr, pan, kPanWall, rim + 2);
                           setColor(cr, d == depth ? pal::metalDark
                                                   : mix(pal::metalDark, pal::metal, 1 - d / depth * 0.6));
                           if (d == depth) {
                               cairo_set_line_width(cr, 10);
                               cairo_stroke_preserve(cr);
                           }
                           cairo_fill(cr);
                           cairo_restore(cr);
                       }
                       drawPanTop(cr, pan, rim);
                       cairo_restore(cr);
                   }});

    // Grill serving: the grill, smaller, in the garden; the food lies on it at (399, 588).
    out.push_back({"gfx/SceneTuangBakaran/BG.jpg", 640, 1440, [](cairo_t* cr, Box b) {
                       drawGarden(cr, b, 820);
                       // A picnic table under the plate.
                       double top = kBackground.at(0, 330).y;
                       setColor(cr, pal::wood);
                       cairo_rectangle(cr, b.x, top, b.w, b.bottom() - top);
                       cairo_fill(cr);
                       for (double y = top; y < b.bottom(); y += 84) {
                           Style plank = neutralStyle(pal::woodLight, 5);
                           plank.highlight = 0.12;
                           roundedRect(cr, {b.x - 10, y + 4, b.w + 20, 76}, 12, plank);
                       }
                       Placement g{kBackground, loopCentre(kGrillTop), {396, 600}, 0.5};
                       drawGrillBase(cr, g);
                       drawGrillEmbers(cr, g);
                       drawGrillGrate(cr, g);
                   }});

    // Oven serving: the oven stands open on the right, its tray out at y 255; the plate is left.
    out.push_back({"gfx/SceneTuangOven/BG.jpg", 640, 1440, [](cairo_t* cr, Box b) {
                       kitchenWall(cr, b, 262);
                       // The station's oven, its rack (y 166) at the tray's height, door taken off.
                       Placement oven{kBackground, {318, 166}, {500, 255}, 0.62};
                       drawOvenFront(cr, oven, false);
                       drawOvenInside(cr, oven, true);
                       // The tray, pulled out of the oven, where the food waits; its handle
                       // points at the plate.
                       Placement bg = Placement::identity(kBackground);
                       roundedRect(cr, bg.box(300, 244, 340, 256), 6, styleOf(pal::metalDark, 4));
                       roundedRect(cr, bg.box(334, 236, 612, 258), 8, styleOf(pal::metal, 5));
                   }});
    const PlateShape ovenPlate{257, 159, 217};
    out.push_back({"gfx/SceneTuangOven/Piring.png", 448, 234, [ovenPlate](cairo_t* cr, Box) {
                       drawPlateBack(cr, {257, 130, 448, 234}, ovenPlate);
                   }});
    out.push_back({"gfx/SceneTuangOven/PiringDepan.png", 468, 160, [ovenPlate](cairo_t* cr, Box) {
                       drawPlateFront(cr, {245, 102, 468, 160}, ovenPlate);
                   }});

    // Knife plating view: the board moves up right, the plate comes in at (219, 188).
    out.push_back({"gfx/SceneTuangPisau/BG.jpg", 640, 1440, [](cairo_t* cr, Box b) {
                       kitchenWall(cr, b, 860);
                       Point tl = kBackground.at(180, 760);
                       drawBoard(cr, {tl.x, tl.y, 440, 400});
                   }});

    // Blender serving: the worktop the blender and the bowl stand on.
    out.push_back(
        {"gfx/SceneTuangBlender/BG.jpg", 640, 1440, [](cairo_t* cr, Box b) { kitchenWall(cr, b, 420); }});
    const PlateShape bowl{225, 158, 138, true};
    out.push_back({"gfx/SceneTuangBlender/Piring.png", 290, 168, [bowl](cairo_t* cr, Box) {
                       drawPlateBack(cr, {225, 119, 290, 168}, bowl);
                   }});
    out.push_back({"gfx/SceneTuangBlender/PiringDepan.png", 300, 128, [bowl](cairo_t* cr, Box) {
                       drawPlateFront(cr, {214, 96, 300, 128}, bowl);
                   }});
}

} // namespace content::kitchen
