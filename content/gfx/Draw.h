// The shared picture style: palette, canvas encoding, outlined shaded shapes, text, buttons,
// icons and ingredients. Every picture of the game is drawn with these so they look like one set.
// Angles are radians; coordinates are design points of the canvas (one pixel per point, or the
// thread's canvas scale: see setCanvasScale).
#pragma once

#include "Content.h"

#include <cairo.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace content::gfx {

// A colour with straight (non-premultiplied) channels in 0..1.
struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

// A colour from 0xRRGGBB.
constexpr Rgb hex(std::uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// The same colour, with another alpha.
constexpr Rgb withAlpha(Rgb c, double alpha) { return {c.r, c.g, c.b, alpha}; }
// Towards black by `amount` (0 = unchanged, 1 = black); alpha kept.
Rgb darken(Rgb c, double amount = 0.35);
// Towards white by `amount` (0 = unchanged, 1 = white); alpha kept.
Rgb lighten(Rgb c, double amount = 0.35);
// Linear blend: t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);
// Multiplies c by tint at strength `amount` (the "browned" look of fried food).
Rgb multiply(Rgb c, Rgb tint, double amount);

namespace pal {
inline constexpr Rgb cream = hex(0xFFF3D6), peach = hex(0xFFD9B0), mint = hex(0xD8F3E3);
inline constexpr Rgb tile = hex(0xF6C38A), grout = hex(0xE2A56B);
inline constexpr Rgb checkerWhite = hex(0xFFFFFF), checkerBlue = hex(0xCDEBFF);
inline constexpr Rgb wood = hex(0xC98A52), woodDark = hex(0x8C5A33), woodLight = hex(0xE5B17F);
inline constexpr Rgb metal = hex(0xB9C3CC), metalDark = hex(0x6F7C88), metalLight = hex(0xEEF3F7);
inline constexpr Rgb fire = hex(0xFF6B3D), fireOrange = hex(0xFFB23D), glow = hex(0xFFE08A);
inline constexpr Rgb water = hex(0x7FD3F7), steam = hex(0xD9F4FF);
inline constexpr Rgb go = hex(0x5BC85B), goDark = hex(0x2F8F3A);
inline constexpr Rgb stop = hex(0xF25C54), stopDark = hex(0xB3302C);
inline constexpr Rgb nav = hex(0x4DA3FF), navDark = hex(0x2463B8);
inline constexpr Rgb gold = hex(0xFFC93C), goldDark = hex(0xC98A00);
inline constexpr Rgb panel = hex(0xFFFFFF), panelBorder = hex(0xFFD27A);
inline constexpr Rgb text = hex(0x693511);
inline constexpr Rgb outline = hex(0x3B2A20); // neutral items' outline
inline constexpr Rgb white = hex(0xFFFFFF);
inline constexpr Rgb shadow = hex(0x000000, 0.18);
inline constexpr Rgb fryTint = hex(0xC8823C);
} // namespace pal

struct Point {
    double x = 0, y = 0;
};

// An axis-aligned box: top-left corner and size.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    // The box shrunk by d on every side (grown when d < 0).
    Box inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    Box inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
    // The box moved by (dx, dy).
    Box moved(double dx, double dy) const { return {x + dx, y + dy, w, h}; }
    // The biggest square centred in the box.
    Box square() const;
};

// The pixels per design point of every canvas the calling thread makes from now on (1 by default).
// The generator's job runner sets 2 to write the double-size pictures: the drawing code still works
// in design points, and cairo's device scale turns them into pixels.
void setCanvasScale(double pixelsPerPoint);
double canvasScale();

// A w x h (design points) ARGB32 picture, transparent at first; its surface has w x h times the
// thread's canvas scale in pixels.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    // The size in design points.
    int width() const { return w_; }
    int height() const { return h_; }
    Box bounds() const { return {0, 0, double(w_), double(h_)}; }
    // The size in pixels (the design size times the canvas scale).
    int pixelWidth() const { return pw_; }
    int pixelHeight() const { return ph_; }

    // The picture as PNG bytes (deterministic).
    Bytes png() const;
    // The picture as baseline JPEG bytes; transparent parts come out over `matte`.
    Bytes jpeg(int quality = 90, Rgb matte = pal::white) const;

private:
    int w_, h_;
    int pw_, ph_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Draws a picture on a fresh w x h canvas and returns it as PNG bytes.
Bytes renderPng(int w, int h, const std::function<void(cairo_t*, Box)>& draw);
// Draws a picture on a fresh w x h canvas and returns it as JPEG bytes.
Bytes renderJpeg(int w, int h, const std::function<void(cairo_t*, Box)>& draw, int quality = 90);

// Sets the source colour.
void setColor(cairo_t* cr, Rgb c);

// How a shape is painted: flat fill, top-left highlight, bottom-right shade, thick outline.
struct Style {
    Rgb fill;
    Rgb outline;
    double outlineWidth = 5;
    double highlight = 0.45; // strength of the top-left highlight (0 = none)
    double shade = 0.18;     // strength of the bottom-right darker band (0 = none)
};
// The usual style for a fill: outline a darker shade of it.
Style styleOf(Rgb fill, double outlineWidth = 5);
// The style of neutral items: outline #3B2A20.
Style neutralStyle(Rgb fill, double outlineWidth = 5);

// Path builders (new sub-path appended to the current path).
void pathRoundedRect(cairo_t* cr, Box b, double radius);
void pathCircle(cairo_t* cr, double cx, double cy, double r);
void pathEllipse(cairo_t* cr, Box b);
// A closed polygon through the points, in order.
void pathPolygon(cairo_t* cr, std::initializer_list<Point> points);
// A closed smooth curve through the points (Catmull-Rom turned into Béziers).
void pathBlob(cairo_t* cr, const std::vector<Point>& points, double tension = 1.0);
// An open smooth curve through the points.
void pathSmooth(cairo_t* cr, const std::vector<Point>& points, double tension = 1.0);

// Paints the current path with the style and clears it. The highlight and shade are placed
// relative to the path's extents.
void paintShape(cairo_t* cr, const Style& s);
void roundedRect(cairo_t* cr, Box b, double radius, const Style& s);
void circle(cairo_t* cr, double cx, double cy, double r, const Style& s);
void ellipse(cairo_t* cr, Box b, const Style& s);
void blob(cairo_t* cr, const std::vector<Point>& points, const Style& s);

// Strokes the current path with round caps and joins, then clears it.
void strokePath(cairo_t* cr, Rgb c, double width);
// A thick line with a darker outline around it (a stroke drawn twice).
void outlinedStroke(cairo_t* cr, Rgb fill, Rgb outline, double width, double outlineWidth);

// A soft shadow ellipse centred at (cx, cy), black at `opacity` fading to nothing at its rim.
void shadowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double opacity = 0.18);
// A soft glow disc: colour at the centre fading out at radius r.
void glowDisc(cairo_t* cr, double cx, double cy, double r, Rgb c);

// Fonts from Debian's font packages.
enum class Font {
    Bold,  // Comic Neue Bold: labels, numbers, prices
    Title, // Leckerli One: titles and logos
};
struct TextStyle {
    Font font = Font::Bold;
    double size = 40;
    Rgb fill = pal::white;
    Rgb outline = pal::text;
    double outlineWidth = 6; // 0 = no outline
};
// Draws utf8 text centred in the box, one line per '\n', shrunk until it fits. Returns the size used.
double drawText(cairo_t* cr, std::string_view utf8, Box box, const TextStyle& style);
// The width and height the text takes at the style's size.
Point measureText(cairo_t* cr, std::string_view utf8, const TextStyle& style);

enum class Icon {
    House,
    ArrowLeft,
    ArrowRight,
    Cross,
    Tool,
    Basket,
    Note,
    NoteCrossed,
    Gear,
    Coins,
    Gift,
    Play,
    Power,
    Star,
    Grid,
    Mail,
    Facebook,
    Bird,
    Check,
};
inline constexpr int kIconCount = 19;
// Draws the icon in white with a dark outline, fitted to the box.
void drawIcon(cairo_t* cr, Icon icon, Box box, Rgb outline);
// Runs `draw` in the icons' 100 x 100 space fitted to the box's square (round caps and joins),
// for pictures that draw icons of their own in the same style.
void drawInIconSpace(cairo_t* cr, Box box, const std::function<void()>& draw);

enum class ButtonShape { Round, Square };
// Colours of a button: face and its darker rim.
struct ButtonColors {
    Rgb face;
    Rgb dark;
};
inline constexpr ButtonColors kGo{pal::go, pal::goDark};
inline constexpr ButtonColors kStop{pal::stop, pal::stopDark};
inline constexpr ButtonColors kNav{pal::nav, pal::navDark};
inline constexpr ButtonColors kGold{pal::gold, pal::goldDark};

// The standard pressable button drawn in the box (rim included); pressed = 4 points lower,
// thinner rim, darker face. Returns the face's box, where the caller draws the content.
Box drawButtonBase(cairo_t* cr, Box box, ButtonShape shape, ButtonColors colors, bool pressed);
// A button with an icon on its face.
void drawButton(cairo_t* cr, Box box, ButtonShape shape, ButtonColors colors, Icon icon, bool pressed);
// A whole button picture (w x h) as PNG; pressed is the "…2.png" look.
Bytes buttonPng(int w, int h, ButtonShape shape, ButtonColors colors, Icon icon, bool pressed);
// A button picture with a text label on the face.
Bytes textButtonPng(int w, int h, ButtonShape shape, ButtonColors colors, std::string_view label,
                    bool pressed);

// Ingredient stems in index order (0 BuahKiwano … 9 Tulang).
inline constexpr std::array<std::string_view, 10> kIngredientStems{
    "BuahKiwano", "BuahNaga",   "Gingseng", "Gurita", "Ikan",
    "Kaktus",     "LidahBuaya", "Madu",     "Telur",  "Tulang"};
// Index of a stem, or -1.
int ingredientIndex(std::string_view stem);
// The main colour of an ingredient's purée (state 6); state 7 is its browner tone.
Rgb pureeColor(std::string_view stem, bool fried);
// Draws ingredient `stem` in processing state 1-7 (1 raw, 2 fried, 3 cut, 4 cut then fried,
// 5 cut and fried in the other order, 6 blended, 7 fried then blended). States 1-5 fill the
// biggest square centred in the box, all with the same footprint (cooked pictures are laid over
// cut pieces of the raw one), and carry no shadow. States 6 and 7 fill the whole box with a band
// of purée that repeats seamlessly across the box's width. An unknown stem or state draws a
// grey question-mark disc and logs it.
void drawIngredient(cairo_t* cr, std::string_view stem, int state, Box box);

// A soft blurred shadow of a rounded rectangle (black at `opacity`), spreading `blur` points.
void softShadowRect(cairo_t* cr, Box b, double radius, double blur, double opacity = 0.2);
// The standard panel: white face, thick #FFD27A border, soft drop shadow. The shadow stays inside
// `box`; returns the face's box (inside the border), where the caller lays out the contents.
// A panel that carries white text labels of the game takes a darker face colour.
Box drawPanel(cairo_t* cr, Box box, double radius = 36, Rgb face = pal::panel);
// A gold coin seen from the front, centred at (cx, cy), radius r.
void drawCoin(cairo_t* cr, double cx, double cy, double r);
// A heap of gold coins filling the box.
void drawCoinPile(cairo_t* cr, Box box);

// Stable 32-bit hash of a text (FNV-1a), for per-picture seeds.
std::uint32_t hashOf(std::string_view s);

} // namespace content::gfx
