// The menu-side pictures, grouped by screen; each group appends (path, maker) pairs that
// addPicturesMenus turns into one generator job per file.
#pragma once

#include "gfx/Draw.h"

#include <functional>
#include <string>
#include <vector>

namespace content::gfx {

struct Picture {
    std::string path;
    std::function<Bytes()> make;
};
using Pictures = std::vector<Picture>;

void addRootPictures(Pictures& out);          // gfx/*: backgrounds, shared buttons, coins, plate, ingredients
void addIntroPictures(Pictures& out);         // SceneSplash, SceneLoading
void addMenuPictures(Pictures& out);          // SceneMenu
void addSettingExitPictures(Pictures& out);   // SceneSetting, SceneExit
void addPanelPictures(Pictures& out);         // SceneKonfirmasiPembelian, ScenePurchaseCoin
void addPanelQuestionPictures(Pictures& out); // SceneKonfirmasiPembelian: beside the written messages
void addDailyBonusPictures(Pictures& out);    // SceneDailyBonus
void addGrownUpPictures(Pictures& out);       // SceneGrownUps, SceneBreak, the settings page's padlock

// Backgrounds are 640 x 1440, drawn centred on the layer's y = 426 so the tallest phones show no
// edge; this turns a layer y (up) into the picture's y (down).
constexpr int kBgWidth = 640, kBgHeight = 1440;
constexpr double bgY(double layerY) { return kBgHeight / 2.0 + 426 - layerY; }

// A kitchen backdrop: wallpaper, an optional tiled band, an optional floor.
struct Backdrop {
    Rgb wall = pal::cream;
    enum class Pattern { Plain, Dots, Stripes } pattern = Pattern::Dots;
    double tilesFrom = -1, tilesTo = -1; // layer y range of the tiled band, -1 for none
    double floorTop = -1;                // layer y where the floor begins, -1 for none
    bool window = false;                 // a window high in the middle
    bool shelves = false;                // shelves with jars at both sides
    bool night = false;                  // the window shows a night sky
};
void drawBackdrop(cairo_t* cr, const Backdrop& b);
// The stations' wall with a worktop along the bottom (gfx/BG.jpg).
void drawStationWall(cairo_t* cr);
// A tiled worktop seen from above, for the pot and the pan (gfx/BG2.jpg).
void drawCountertop(cairo_t* cr);
// Rays from (cx, cy) alternating the two colours, over the whole picture.
void drawSunburst(cairo_t* cr, Box area, double cx, double cy, Rgb a, Rgb b, int rays);
// A ribbon banner carrying a title.
void drawRibbon(cairo_t* cr, Box box, Rgb colour, std::string_view title);

// The menu's mascot (Onpong: blue, bunny ears, wide mouth), fitted to the box.
enum class Mood { Happy, Sad, Wink };
void drawMascot(cairo_t* cr, Box box, Mood mood);
// A small television with a play sign: the "watch a video" symbol.
void drawVideoSign(cairo_t* cr, Box box);

// A wide square button with an icon on its left and a word on its right.
Bytes iconTextButtonPng(int w, int h, ButtonColors c, Icon icon, std::string_view text, bool pressed);

// English names of the ingredients, by index, for texts drawn into pictures.
std::string_view ingredientName(int index);
// Price of a pack of five servings, by ingredient index.
int ingredientPackPrice(int index);

} // namespace content::gfx
