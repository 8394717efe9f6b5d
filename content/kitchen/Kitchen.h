// The kitchen-side pictures (selection screens, stations, serving, eating): the way a picture is
// placed in the game's layout, the vessels' shared geometry, and the drawings of objects that
// appear on more than one screen at different sizes (pot, pan, grill, blender, oven, plates).
//
// Sections: placing drawings in layer points; pictures as jobs; shared geometry; shared objects.
#pragma once

#include "Content.h"
#include "gfx/Draw.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace content::kitchen {

using gfx::Box;
using gfx::Point;
using gfx::Rgb;

// Placing drawings in layer points.
//
// The game positions every picture by its centre in layer points (y up); a picture is drawn in
// pixels (y down). A Frame is one picture: its size and the layer point its centre is shown at.
struct Frame {
    double cx = 0, cy = 0; // layer point shown at the picture's centre
    double w = 0, h = 0;   // picture size, pixels = points
    Point at(double x, double y) const { return {x - cx + w / 2, h / 2 - (y - cy)}; }
    Point at(Point p) const { return at(p.x, p.y); }
};

// Backgrounds are 640 x 1440 and shown centred on layer point (320, 426), so they cover the
// visible area of every phone up to 9:20.
inline constexpr Frame kBackground{320, 426, 640, 1440};

// A drawing made in one layout's points (the "model", usually the station where the object is
// biggest) shown smaller or larger in another picture: model point p lands on layer point
// target + (p - origin) * scale of the frame.
struct Placement {
    Frame frame;
    Point origin{0, 0};
    Point target{0, 0};
    double scale = 1;

    // The same drawing at its own place and size.
    static Placement identity(Frame f) { return {f, {0, 0}, {0, 0}, 1}; }
    Point px(double x, double y) const {
        return frame.at(target.x + (x - origin.x) * scale, target.y + (y - origin.y) * scale);
    }
    Point px(Point p) const { return px(p.x, p.y); }
    double len(double d) const { return d * scale; }
    // Line widths shrink with the drawing but never below `least` pixels, so small copies keep
    // readable outlines.
    double line(double w, double least = 3) const { return std::max(w * scale, std::min(w, least)); }
    // The pixel box spanned by two model corners (any order).
    Box box(double x0, double y0, double x1, double y1) const;
    // The pixel box of width w and height h (model points) centred on model point (x, y).
    Box boxAt(double x, double y, double w, double h) const {
        return box(x - w / 2, y - h / 2, x + w / 2, y + h / 2);
    }
};

// Pictures as jobs.
//
// One picture: its content path, its size and how to draw it. A ".jpg" path is written as JPEG
// (over white), anything else as PNG.
struct Picture {
    std::string path;
    int w = 0, h = 0;
    std::function<void(cairo_t*, Box)> draw;
};
using Pictures = std::vector<Picture>;

void picturesCharacterSelection(Pictures& out);  // gfx/ScenePilihKarakter
void picturesToolSelection(Pictures& out);       // gfx/ScenePilihAlat
void picturesIngredientSelection(Pictures& out); // gfx/ScenePilihBahan
void picturesStations(Pictures& out);            // gfx/SceneMasak*
void picturesBlender(Pictures& out);             // gfx/SceneMasakBlender and gfx/SceneTuangBlender
void picturesOven(Pictures& out);                // gfx/SceneMasakOven
void picturesServing(Pictures& out);             // the other gfx/SceneTuang* folders
void picturesEating(Pictures& out);              // gfx/SceneMakan

// Shared geometry (layer points of the station screens).

// The closed wall loops the pieces slide against: the inside of the pot, the pan and the grill.
extern const std::span<const Point> kPotWall;
extern const std::span<const Point> kPanWall;
extern const std::span<const Point> kGrillWall;
// The grill's cooking surface: a parallelogram wider than the screen, whose two ends the wall
// loop cuts at the screen edges (top-left, top-right, bottom-right, bottom-left corners).
extern const std::array<Point, 4> kGrillTop;

// Shared objects.

// Appends a smooth round closed path that just holds the loop (model points), without its corners
// or jogs, pushed outwards from its centre by `grow` model points (inwards when negative). Only the
// drawing is smooth: the pieces still meet the loop's straight segments.
void pathLoop(cairo_t* cr, const Placement& p, std::span<const Point> loop, double grow = 0);
// The centre of a loop's bounding box.
Point loopCentre(std::span<const Point> loop);

// A seeded random number in [lo, hi) for drawings that scatter things; same seed, same picture.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double next(double lo, double hi);

private:
    std::uint32_t state_;
};

// A top view of the soup pot of the pot station, drawn around its wall loop.
void drawPotTop(cairo_t* cr, const Placement& p);
// The water that lies over the pot's contents (translucent), filling the wall loop.
void drawPotWater(cairo_t* cr, const Placement& p);
// A top view of the frying pan of the pan station, drawn around its wall loop, handle down-right.
void drawPanTop(cairo_t* cr, const Placement& p, double rimWidth = 22);
// Tongues of flame in a ring of radius r around layer point c (drawn behind a vessel).
void drawFlameRing(cairo_t* cr, const Frame& f, Point c, double r, int tongues, std::uint32_t seed);
// The grill's brazier (box and cold coals), its glowing embers, and its grate.
void drawGrillBase(cairo_t* cr, const Placement& p);
void drawGrillEmbers(cairo_t* cr, const Placement& p);
void drawGrillGrate(cairo_t* cr, const Placement& p);

// The station blender, in the blender station's layout: motor base with the jar on it (glass
// translucent, base opaque), the lid, and the blade on its shaft.
void drawBlenderJar(cairo_t* cr, const Placement& p);
void drawBlenderLid(cairo_t* cr, const Placement& p);
void drawBlenderBlade(cairo_t* cr, const Placement& p);
// The round power button of the blender and the oven: red when off, green and lit when on.
void drawPowerButton(cairo_t* cr, Box b, bool on);

// The oven of the oven station: the cavity (dark, or lit while baking) and the front with its
// window, door handle and control column. Without its door the front leaves the cavity to be
// drawn over it.
void drawOvenInside(cairo_t* cr, const Placement& p, bool lit);
void drawOvenFront(cairo_t* cr, const Placement& p, bool door = true);

// A plate seen from the front, in two pictures: the back (rim and well) and the front lip that is
// drawn over the food. (cx, cy) is the centre of the rim in layer points, rx its half width; the
// ingredient pictures are 220 points, so a plate for food shown at scale s needs rx of about
// 190 s.
struct PlateShape {
    double cx, cy, rx;
    bool bowl = false; // a deep bowl instead of a flat plate
};
void drawPlateBack(cairo_t* cr, const Frame& f, const PlateShape& s);
void drawPlateFront(cairo_t* cr, const Frame& f, const PlateShape& s);

// A small round bubble filling the box, for particle textures and oil: a ring with a glint.
void drawBubble(cairo_t* cr, Box b, Rgb fill, Rgb ring);

// Kitchen surroundings for backgrounds, in the pixels of a background picture (kBackground);
// heights are given as layer y.
// A tiled wall from the picture's top down to `bottomLayerY`.
void drawTiledWall(cairo_t* cr, Box b, double bottomLayerY, Rgb tile, Rgb grout, double size);
// A counter seen from the front, its top edge at `topLayerY`, down to the picture's bottom.
void drawCounter(cairo_t* cr, Box b, double topLayerY);
// A worktop seen from above, from its back edge at `topLayerY` down to the picture's bottom.
void drawWorktop(cairo_t* cr, Box b, double topLayerY);
// A garden: sky, clouds and a fence down to `grassLayerY`, grass below it.
void drawGarden(cairo_t* cr, Box b, double grassLayerY);
// A wooden cutting board filling the pixel box, with its shadow.
void drawBoard(cairo_t* cr, Box board);
// A gas burner's ring with small flames, centred on layer point c (pixels of frame f).
void drawBurner(cairo_t* cr, const Frame& f, Point c, double r);

} // namespace content::kitchen
