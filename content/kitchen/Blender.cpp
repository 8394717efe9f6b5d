// The blender: the station's jar on its motor base (also shown small in the tool selection), the
// serving scene's jar, base, blade and lid, the coloured bubbles of blending and the pour streams.
#include "kitchen/Kitchen.h"

#include <cmath>
#include <cstdio>

namespace content::kitchen {

using namespace gfx;

namespace {

const Rgb kGlass = pal::steam;
const Rgb kGlassEdge = hex(0x5F9DBF);
const Rgb kBody = pal::nav;

// Station layout (SceneMasakBlender points): the glass stands on the base's collar; its inside
// runs from x 100 to 525 and up from y 320, the walls the knife station's pieces fall between.
constexpr double kGlassLeft = 90, kGlassRight = 535, kGlassBottom = 300, kGlassTop = 660;
constexpr double kCollarTop = 338;

// A glass body with its edge, a light stripe and measuring marks. `alpha` is the glass's own
// opacity: the station jar also serves as the stencil of the blended mass, which shows where the
// picture's alpha is at least about 0.4.
void glassBody(cairo_t* cr, const Placement& p, Box b, double alpha, double radius) {
    pathRoundedRect(cr, b, radius);
    setColor(cr, withAlpha(kGlass, alpha));
    cairo_fill_preserve(cr);
    setColor(cr, kGlassEdge);
    cairo_set_line_width(cr, p.line(6));
    cairo_stroke(cr);
    cairo_new_path(cr);
    pathRoundedRect(cr, {b.x + b.w * 0.07, b.y + b.h * 0.1, b.w * 0.05, b.h * 0.72}, b.w * 0.025);
    setColor(cr, withAlpha(pal::white, 0.75));
    cairo_fill(cr);
    cairo_new_path(cr);
    pathRoundedRect(cr, {b.x + b.w * 0.15, b.y + b.h * 0.1, b.w * 0.02, b.h * 0.45}, b.w * 0.01);
    setColor(cr, withAlpha(pal::white, 0.6));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        double y = b.y + b.h * (0.25 + 0.15 * i);
        cairo_new_path(cr);
        cairo_move_to(cr, b.right() - b.w * 0.13, y);
        cairo_line_to(cr, b.right() - b.w * (i % 2 ? 0.06 : 0.09), y);
        setColor(cr, withAlpha(kGlassEdge, 0.8));
        cairo_set_line_width(cr, p.line(4, 2));
        cairo_stroke(cr);
    }
}

// A handle on the jar's right side, from model (x0, y0) to (x0, y1), sticking out by `out`.
void glassHandle(cairo_t* cr, const Placement& p, double x0, double y0, double y1, double out) {
    Point a = p.px(x0 - 4, y1), b = p.px(x0 + out, y1 - 20), c = p.px(x0 + out, y0 + 20),
          d = p.px(x0 - 4, y0);
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, b.x, b.y, b.x, b.y, b.x, (b.y + c.y) / 2);
    cairo_curve_to(cr, c.x, c.y, c.x, c.y, d.x, d.y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kGlassEdge);
    cairo_set_line_width(cr, p.len(out * 0.55) + 2 * p.line(5));
    cairo_stroke_preserve(cr);
    // Solid: the station jar's handle must hide the blended mass behind it.
    setColor(cr, mix(kGlass, kGlassEdge, 0.3));
    cairo_set_line_width(cr, p.len(out * 0.55));
    cairo_stroke(cr);
}

// The motor base: a trapezoid with a metal collar on top; the power button sits on its front.
void motorBase(cairo_t* cr, const Placement& p, double left, double right, double bottom, double top,
               double collar, bool dial) {
    double in = (right - left) * 0.04;
    cairo_new_path(cr);
    std::vector<Point> pts{p.px(left + in, top),     p.px(right - in, top),   p.px(right, bottom + 20),
                           p.px(right - 14, bottom), p.px(left + 14, bottom), p.px(left, bottom + 20)};
    pathBlob(cr, pts, 0.25);
    Style s = styleOf(kBody, p.line(5));
    s.outline = pal::navDark;
    paintShape(cr, s);
    roundedRect(cr, p.box(left + in - 8, top - collar, right - in + 8, top + 6), p.len(10),
                styleOf(pal::metal, p.line(5)));
    // Rubber feet.
    for (double x : {left + 40, right - 40}) {
        Box f = p.boxAt(x, bottom - 4, 60, 16);
        roundedRect(cr, f, f.h / 2, neutralStyle(hex(0x4A4F57), p.line(4)));
    }
    if (dial) {
        Point c = p.px((left + right) / 2, (bottom + top - collar) / 2);
        circle(cr, c.x, c.y, p.len(26), styleOf(pal::metalLight, p.line(4)));
        cairo_new_path(cr);
        cairo_move_to(cr, c.x, c.y);
        cairo_line_to(cr, c.x + p.len(14), c.y - p.len(14));
        setColor(cr, pal::metalDark);
        cairo_set_line_width(cr, p.line(6));
        cairo_stroke(cr);
    }
}

// A blade on a shaft: shaft from model y `top` down to the hub at (x, hubY), blades `span` wide.
void bladeOnShaft(cairo_t* cr, const Placement& p, double x, double top, double hubY, double span) {
    Point a = p.px(x, top), b = p.px(x, hubY);
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    outlinedStroke(cr, pal::metal, pal::metalDark, p.len(12), p.line(3, 2));
    for (int side : {-1, 1}) {
        std::vector<Point> pts{p.px(x, hubY + 8), p.px(x + side * span * 0.5, hubY + 4 + side * 10),
                               p.px(x + side * span * 0.5, hubY - 10 + side * 10), p.px(x, hubY - 8)};
        cairo_new_path(cr);
        pathBlob(cr, pts, 0.3);
        paintShape(cr, styleOf(pal::metalLight, p.line(4)));
    }
    Point h = p.px(x, hubY);
    circle(cr, h.x, h.y, p.len(14), styleOf(pal::metal, p.line(4)));
}

// A lid: a slab with a knob on top.
void lid(cairo_t* cr, const Placement& p, double left, double right, double bottom, double height,
         double knob) {
    double cx = (left + right) / 2;
    roundedRect(cr, p.box(cx - knob / 2, bottom + height - 8, cx + knob / 2, bottom + height + height * 0.5),
                p.len(10), styleOf(pal::navDark, p.line(5)));
    Style s = styleOf(kBody, p.line(5));
    s.outline = pal::navDark;
    roundedRect(cr, p.box(left, bottom, right, bottom + height), p.len(height * 0.35), s);
}

// Blending bubbles: four shapes per colour.
struct Efek {
    const char* name;
    std::uint32_t rgb;
};
constexpr Efek kEfek[] = {{"EfekBiru1", 0x7D8BFF},   {"EfekBiru2", 0x5560C9},  {"EfekCoklat1", 0xD09A5E},
                          {"EfekCoklat2", 0x8C5A33}, {"EfekHijau1", 0x7CD65A}, {"EfekHijau2", 0x5E8E3C},
                          {"EfekKuning1", 0xFFD93C}, {"EfekMerah1", 0xFF6F6A}, {"EfekMerah2", 0xC44B3F}};

void bubble(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    Style s = styleOf(withAlpha(c, 0.9), std::max(2.5, r * 0.12));
    s.outline = darken(c, 0.4);
    circle(cr, cx, cy, r, s);
    circle(cr, cx - r * 0.35, cy - r * 0.35, r * 0.2, {withAlpha(pal::white, 0.9), pal::white, 0, 0, 0});
}

void drawEfek(cairo_t* cr, Box b, Rgb c, char shape) {
    switch (shape) {
    case 'A':
        bubble(cr, b.cx(), b.cy(), b.w * 0.44, c);
        break;
    case 'B':
        bubble(cr, b.cx(), b.cy(), b.w * 0.42, lighten(c, 0.15));
        break;
    case 'C':
        bubble(cr, b.x + b.w * 0.34, b.y + b.h * 0.55, b.h * 0.38, c);
        bubble(cr, b.x + b.w * 0.74, b.y + b.h * 0.36, b.h * 0.27, lighten(c, 0.2));
        break;
    default: {
        // A splash: a wobbly blob with a drop flying off it.
        std::vector<Point> pts;
        for (int i = 0; i < 9; ++i) {
            double a = 2 * M_PI * i / 9, rr = (i % 2 ? 0.32 : 0.42);
            pts.push_back(
                {b.cx() - b.w * 0.08 + std::cos(a) * b.w * rr, b.cy() + std::sin(a) * b.h * rr * 1.05});
        }
        Style s = styleOf(withAlpha(c, 0.9), 3);
        s.outline = darken(c, 0.4);
        blob(cr, pts, s);
        bubble(cr, b.right() - b.w * 0.1, b.y + b.h * 0.16, b.h * 0.12, c);
        break;
    }
    }
}

// Pour streams travel head first: the picture's right end leads as the purée falls.
void drawStream(cairo_t* cr, Box b, Rgb c, int shape) {
    Style s = styleOf(c, 3);
    s.outline = darken(c, 0.45);
    s.highlight = 0.35;
    double cy = b.cy();
    if (shape == 1) {
        // A long drop: round head, thin tail.
        blob(cr,
             {{b.x + 6, cy},
              {b.x + b.w * 0.45, cy - b.h * 0.22},
              {b.right() - b.h * 0.45, cy - b.h * 0.4},
              {b.right() - 4, cy},
              {b.right() - b.h * 0.45, cy + b.h * 0.4},
              {b.x + b.w * 0.45, cy + b.h * 0.22}},
             s);
    } else if (shape == 2) {
        // A wavy ribbon ending in a drop.
        cairo_new_path(cr);
        cairo_move_to(cr, b.x + 6, cy);
        cairo_curve_to(cr, b.x + b.w * 0.25, cy - b.h * 0.35, b.x + b.w * 0.45, cy + b.h * 0.35,
                       b.x + b.w * 0.7, cy);
        outlinedStroke(cr, c, s.outline, b.h * 0.3, 3);
        circle(cr, b.right() - b.h * 0.38, cy, b.h * 0.33, s);
    } else {
        // Two drops, one chasing the other.
        blob(cr,
             {{b.right() - 4, cy},
              {b.right() - b.h * 0.35, cy - b.h * 0.38},
              {b.x + b.w * 0.45, cy},
              {b.right() - b.h * 0.35, cy + b.h * 0.38}},
             s);
        blob(cr,
             {{b.x + b.w * 0.38, cy},
              {b.x + b.w * 0.25, cy - b.h * 0.22},
              {b.x + 6, cy},
              {b.x + b.w * 0.25, cy + b.h * 0.22}},
             s);
    }
}

// The serving scene's blender (SceneTuangBlender points).
constexpr double kServeCx = 465;

} // namespace

void drawBlenderJar(cairo_t* cr, const Placement& p) {
    glassHandle(cr, p, kGlassRight, 420, 625, 62);
    glassBody(cr, p, p.box(kGlassLeft, kGlassBottom, kGlassRight, kGlassTop), 0.45, p.len(34));
    motorBase(cr, p, 62, 576, 92, kCollarTop, 34, false);
    // The ring around the power button's place.
    Point c = p.px(320, 240);
    circle(cr, c.x, c.y, p.len(62), styleOf(lighten(kBody, 0.35), p.line(4)));
    for (int i = 0; i < 5; ++i) {
        double a = M_PI * (0.8 + 0.35 * i);
        circle(cr, c.x + std::cos(a) * p.len(80), c.y + std::sin(a) * p.len(80), p.len(7),
               styleOf(i < 3 ? pal::glow : pal::metalLight, p.line(3, 1.5)));
    }
}

void drawBlenderLid(cairo_t* cr, const Placement& p) {
    lid(cr, p, kGlassLeft - 10, kGlassRight + 10, 662, 50, 130);
}

void drawBlenderBlade(cairo_t* cr, const Placement& p) { bladeOnShaft(cr, p, 319, 716, 478, 112); }

void drawPowerButton(cairo_t* cr, Box b, bool on) {
    if (on) glowDisc(cr, b.cx(), b.cy() + 4, b.w * 0.5, withAlpha(pal::glow, 0.9));
    drawButton(cr, b, ButtonShape::Round, on ? kGo : kStop, Icon::Power, on);
}

void picturesBlender(Pictures& out) {
    const std::string st = "gfx/SceneMasakBlender/";
    // Station pieces, each in its own frame of the station layout.
    out.push_back({st + "Blender.png", 608, 598, [](cairo_t* cr, Box) {
                       drawBlenderJar(cr, Placement::identity({319, 372, 608, 598}));
                   }});
    out.push_back({st + "BlenderTutup.png", 480, 90, [](cairo_t* cr, Box) {
                       drawBlenderLid(cr, Placement::identity({318, 697, 480, 90}));
                   }});
    out.push_back({st + "BlenderSendok.png", 124, 300, [](cairo_t* cr, Box) {
                       drawBlenderBlade(cr, Placement::identity({319, 603, 124, 300}));
                   }});
    // The power button is touched directly and shown pressed while held: off red, on green.
    out.push_back(
        {st + "ButtonPower1.png", 100, 104, [](cairo_t* cr, Box b) { drawPowerButton(cr, b, false); }});
    out.push_back(
        {st + "ButtonPower2.png", 100, 104, [](cairo_t* cr, Box b) { drawPowerButton(cr, b, true); }});
    for (const Efek& e : kEfek) {
        for (char shape : {'A', 'B', 'C', 'D'}) {
            int w = shape == 'A' ? 64 : shape == 'B' ? 40 : shape == 'C' ? 76 : 84;
            int h = shape == 'A' ? 64 : shape == 'B' ? 40 : 64;
            Rgb c = hex(e.rgb);
            out.push_back({st + e.name + shape + ".png", w, h,
                           [c, shape](cairo_t* cr, Box b) { drawEfek(cr, b, c, shape); }});
        }
    }

    const std::string sv = "gfx/SceneTuangBlender/";
    // The serving jar: glass body from x 340 to 590, sunk into the base up to y 340.
    const Frame jar{465, 399, 350, 310};
    out.push_back({sv + "BlenderKaca.png", 350, 310, [jar](cairo_t* cr, Box) {
                       Placement p = Placement::identity(jar);
                       glassHandle(cr, p, 588, 340, 500, 30);
                       glassBody(cr, p, p.box(kServeCx - 125, 258, kServeCx + 123, 540), 0.28, p.len(26));
                       // The pouring lip on the top-left corner.
                       Point a = p.px(340, 540), b = p.px(326, 548), c = p.px(346, 526);
                       cairo_new_path(cr);
                       cairo_move_to(cr, a.x, a.y);
                       cairo_line_to(cr, b.x, b.y);
                       cairo_line_to(cr, c.x, c.y);
                       setColor(cr, kGlassEdge);
                       cairo_set_line_width(cr, 5);
                       cairo_stroke(cr);
                   }});
    out.push_back({sv + "BlenderDudukan.png", 300, 150, [](cairo_t* cr, Box) {
                       motorBase(cr, Placement::identity({465, 270, 300, 150}), 325, 605, 202, 328, 22, true);
                   }});
    out.push_back({sv + "BlenderSendok.png", 130, 92, [](cairo_t* cr, Box) {
                       bladeOnShaft(cr, Placement::identity({466, 505, 130, 92}), 466, 542, 476, 100);
                   }});
    out.push_back({sv + "BlenderTutup.png", 276, 66, [](cairo_t* cr, Box) {
                       lid(cr, Placement::identity({465, 564, 276, 66}), 333, 597, 538, 34, 76);
                   }});
    out.push_back({sv + "BlenderBayangan.png", 340, 70, [](cairo_t* cr, Box b) {
                       shadowEllipse(cr, b.cx(), b.cy(), b.w / 2 - 2, b.h / 2 - 2, 0.22);
                   }});

    // Pour streams: "Bahan<index + 1>Tuang<A raw, B fried><shape>".
    for (int i = 0; i < 10; ++i) {
        for (bool fried : {false, true}) {
            for (int shape = 1; shape <= 3; ++shape) {
                char name[64];
                std::snprintf(name, sizeof name, "Bahan%dTuang%c%d.png", i + 1, fried ? 'B' : 'A', shape);
                Rgb c = pureeColor(kIngredientStems[i], fried);
                out.push_back({sv + name, 100, 44,
                               [c, shape](cairo_t* cr, Box b) { drawStream(cr, b.inset(2), c, shape); }});
            }
        }
    }
}

} // namespace content::kitchen
