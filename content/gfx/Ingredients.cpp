// The ten ingredients and their seven processing states. Each ingredient is drawn once, whole,
// in a 200 x 200 space; the states are made from that drawing in the same way for every
// ingredient (browned, cut into chunks, blended) so a child learns what each state looks like.
#include "gfx/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace content::gfx {

namespace {

// The golden-amber ramp browned food takes, by lightness: dark crust to pale gold.
Rgb amberAt(double lightness) {
    static constexpr Rgb stops[] = {hex(0x4A2410), hex(0x9A4E18), hex(0xC7772A), hex(0xE8A33C),
                                    hex(0xFFDD8E)};
    const double x = std::clamp(lightness, 0.0, 1.0) * 4;
    const int i = std::min(3, int(x));
    return mix(stops[i], stops[i + 1], x - i);
}

// How a state changes every colour of the drawing. Browning keeps each colour's lightness and
// moves its hue to amber (multiplying by brown would turn blue or white food grey), keeping a
// little of a colour that is warm already (orange fins stay orange).
struct Tone {
    double fry = 0; // 0 raw, 1 well browned, about 0.6 lightly browned
    Rgb operator()(Rgb c) const {
        if (fry <= 0) return c;
        const double lightness = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
        const double warmth = std::clamp((c.r - c.b) * 1.6, 0.0, 1.0);
        // Fills are lifted towards gold while outlines (dark already) stay dark; a lighter fry
        // starts from a paler point on the ramp.
        const double lift = 0.1 * std::clamp((lightness - 0.3) / 0.25, 0.0, 1.0);
        Rgb golden = amberAt(lightness * (0.95 - 0.1 * (1 - fry)) + 0.35 * (1 - fry) + 0.04 + lift);
        Rgb out = mix(golden, c, 0.2 + 0.3 * warmth * (1.4 - fry));
        out.a = c.a;
        return out;
    }
    Style style(Rgb fill, double ow = 5) const { return styleOf((*this)(fill), ow); }
};

void rotatedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void dot(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_new_path(cr);
    pathCircle(cr, x, y, r);
    setColor(cr, c);
    cairo_fill(cr);
}

// --- the whole ingredients ------------------------------------------------------------------

void kiwano(cairo_t* cr, const Tone& t) {
    const Rgb skin = hex(0xFF9A2E), spike = hex(0xFFC65A);
    const double cx = 100, cy = 104, rx = 76, ry = 56, rot = -0.3;
    // Spikes round the rim first, so the body covers their bases.
    for (int i = 0; i < 14; ++i) {
        double a = i * 2 * M_PI / 14 + 0.1;
        double ca = std::cos(a), sa = std::sin(a);
        double ex = rx * ca, ey = ry * sa;
        double bx = cx + ex * std::cos(rot) - ey * std::sin(rot),
               by = cy + ex * std::sin(rot) + ey * std::cos(rot);
        double nx = bx - cx, ny = by - cy, nl = std::hypot(nx, ny);
        nx /= nl;
        ny /= nl;
        double px = -ny, py = nx;
        cairo_new_path(cr);
        pathPolygon(cr, {{bx - nx * 6 + px * 9, by - ny * 6 + py * 9},
                         {bx + nx * 17, by + ny * 17},
                         {bx - nx * 6 - px * 9, by - ny * 6 - py * 9}});
        paintShape(cr, {t(spike), t(darken(skin, 0.45)), 4, 0, 0});
    }
    cairo_new_path(cr);
    rotatedEllipse(cr, cx, cy, rx, ry, rot);
    paintShape(cr, t.style(skin));
    // Short cones on the face of the fruit.
    const Point bumps[] = {{70, 80},  {105, 70},  {138, 84}, {60, 115},
                           {95, 105}, {130, 118}, {85, 138}, {118, 145}};
    for (Point b : bumps) {
        cairo_new_path(cr);
        pathPolygon(cr, {{b.x - 7, b.y + 5}, {b.x + 2, b.y - 11}, {b.x + 8, b.y + 5}});
        paintShape(cr, {t(spike), t(darken(skin, 0.4)), 3, 0, 0});
    }
}

void dragonFruit(cairo_t* cr, const Tone& t) {
    const Rgb skin = hex(0xE8338A), leaf = hex(0x7CCB3A);
    // Leafy crown at the top.
    for (double a : {-0.7, 0.0, 0.7}) {
        cairo_save(cr);
        cairo_translate(cr, 100, 38);
        cairo_rotate(cr, a);
        cairo_new_path(cr);
        pathBlob(cr, {{-9, 6}, {0, -30}, {9, 6}, {0, 12}});
        cairo_restore(cr);
        paintShape(cr, t.style(leaf, 4));
    }
    cairo_new_path(cr);
    pathBlob(cr, {{100, 30}, {148, 52}, {166, 104}, {148, 156}, {100, 178}, {52, 156}, {34, 104}, {52, 52}});
    paintShape(cr, t.style(skin));
    // Scales: magenta flames with green tips, pointing up and out.
    const struct {
        double x, y, a;
    } scales[] = {{70, 80, -0.6},  {130, 80, 0.6},  {100, 100, 0},   {60, 125, -0.9},
                  {140, 125, 0.9}, {85, 140, -0.3}, {118, 142, 0.3}, {100, 62, 0}};
    for (auto s : scales) {
        cairo_save(cr);
        cairo_translate(cr, s.x, s.y);
        cairo_rotate(cr, s.a);
        cairo_new_path(cr);
        pathBlob(cr, {{-11, 8}, {-4, -8}, {0, -22}, {4, -8}, {11, 8}, {0, 4}});
        cairo_restore(cr);
        paintShape(cr, {t(lighten(skin, 0.2)), t(darken(skin, 0.4)), 3, 0, 0});
        cairo_save(cr);
        cairo_translate(cr, s.x, s.y);
        cairo_rotate(cr, s.a);
        cairo_new_path(cr);
        pathBlob(cr, {{-3, -10}, {0, -21}, {3, -10}});
        cairo_restore(cr);
        setColor(cr, t(leaf));
        cairo_fill(cr);
    }
}

void ginseng(cairo_t* cr, const Tone& t) {
    const Rgb root = hex(0xEBCF9C), hair = hex(0xB48A56), leaf = hex(0x5FBF4A);
    // Leaves on short stems at the top.
    for (double a : {-0.9, -0.2, 0.5}) {
        cairo_save(cr);
        cairo_translate(cr, 100, 48);
        cairo_rotate(cr, a);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -20);
        strokePath(cr, t(darken(leaf, 0.3)), 4);
        pathBlob(cr, {{0, -16}, {-12, -30}, {0, -48}, {12, -30}});
        cairo_restore(cr);
        paintShape(cr, t.style(leaf, 4));
    }
    // Root hairs before the body so they come out of its edge.
    cairo_new_path(cr);
    const Point hairs[][2] = {{{70, 95}, {46, 88}},     {{128, 100}, {154, 92}}, {{66, 140}, {42, 150}},
                              {{130, 150}, {158, 160}}, {{92, 170}, {84, 190}},  {{114, 178}, {124, 194}}};
    for (auto& h : hairs) {
        cairo_move_to(cr, h[0].x, h[0].y);
        cairo_curve_to(cr, (h[0].x + h[1].x) / 2, h[0].y + 8, h[1].x, h[1].y - 4, h[1].x, h[1].y);
    }
    strokePath(cr, t(hair), 3);
    // Body with two legs and an arm.
    cairo_new_path(cr);
    pathBlob(cr, {{96, 42},
                  {118, 50},
                  {126, 84},
                  {152, 112},
                  {146, 120},
                  {124, 108},
                  {122, 132},
                  {134, 176},
                  {122, 184},
                  {104, 146},
                  {90, 186},
                  {76, 180},
                  {84, 134},
                  {74, 100},
                  {78, 56}});
    paintShape(cr, t.style(root));
    // Wrinkles.
    for (double y : {70.0, 86.0, 104.0}) {
        cairo_move_to(cr, 88, y);
        cairo_curve_to(cr, 96, y + 4, 104, y + 4, 112, y);
    }
    strokePath(cr, t(darken(root, 0.25)), 3);
}

void octopus(cairo_t* cr, const Tone& t) {
    const Rgb body = hex(0xD46AB8), sucker = hex(0xF8C9E6);
    const Rgb edge = darken(body, 0.45);
    // Eight tentacles fanned under the head, each ending in a curl.
    for (int i = 0; i < 8; ++i) {
        double u = (i - 3.5) / 3.5;
        double x0 = 100 + u * 34, y0 = 110;
        double x1 = 100 + u * 70, y1 = 150 + (1 - std::abs(u)) * 16;
        double side = u < 0 ? -1 : 1;
        double x2 = x1 + side * 14, y2 = y1 + 18;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, x0 + u * 10, y0 + 30, x1 - side * 8, y1, x1, y1 + 8);
        cairo_curve_to(cr, x1 + side * 2, y2 + 4, x2 + side * 10, y2 - 4, x2 + side * 2, y2 - 10);
        outlinedStroke(cr, t(body), t(edge), 16, 4);
        for (int k = 0; k < 3; ++k) {
            double s = (k + 1) / 4.0;
            dot(cr, x0 + (x1 - x0) * s, y0 + (y1 + 8 - y0) * s + 2, 3, t(sucker));
        }
    }
    cairo_new_path(cr);
    pathBlob(cr, {{100, 22}, {146, 40}, {156, 84}, {140, 118}, {100, 128}, {60, 118}, {44, 84}, {54, 40}});
    paintShape(cr, t.style(body));
    // Big closed, smiling eyes and rosy cheeks.
    for (double x : {80.0, 120.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, 84, 11, M_PI * 1.1, M_PI * 1.9);
        strokePath(cr, t(hex(0x4A1E3C)), 5);
        dot(cr, x + (x < 100 ? -8 : 8), 100, 7, t(hex(0xFF8FB8, 0.8)));
    }
    cairo_new_path(cr);
    cairo_arc(cr, 100, 102, 8, 0.2 * M_PI, 0.8 * M_PI);
    strokePath(cr, t(hex(0x4A1E3C)), 4);
}

void fish(cairo_t* cr, const Tone& t) {
    const Rgb body = hex(0x86AEDB), belly = hex(0xDCE8F4), fin = hex(0xFF9A3C);
    const Rgb edge = darken(body, 0.45);
    // Tail and fins behind the body.
    cairo_new_path(cr);
    pathBlob(cr, {{148, 100}, {186, 64}, {178, 100}, {186, 138}});
    paintShape(cr, t.style(fin));
    cairo_new_path(cr);
    pathBlob(cr, {{70, 68}, {96, 38}, {130, 56}, {130, 72}});
    paintShape(cr, t.style(fin));
    cairo_new_path(cr);
    pathBlob(cr, {{88, 128}, {108, 148}, {118, 126}});
    paintShape(cr, t.style(fin, 4));
    // Body, facing left.
    cairo_new_path(cr);
    pathBlob(cr, {{16, 102}, {40, 70}, {96, 60}, {150, 84}, {160, 102}, {150, 118}, {96, 140}, {40, 132}});
    cairo_path_t* outline = cairo_copy_path(cr);
    paintShape(cr, t.style(body));
    // Pale belly inside the body's outline.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    cairo_new_path(cr);
    rotatedEllipse(cr, 88, 140, 70, 26, 0.05);
    setColor(cr, t(belly));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    strokePath(cr, t(edge), 5);
    cairo_path_destroy(outline);
    // Scale arcs, gill and friendly eye.
    for (double x : {96.0, 114.0, 132.0})
        for (double y : {88.0, 106.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 8, -M_PI / 2.5, M_PI / 2.5);
            strokePath(cr, t(withAlpha(edge, 0.55)), 3);
        }
    cairo_new_path(cr);
    cairo_arc(cr, 58, 100, 22, -M_PI / 3, M_PI / 3);
    strokePath(cr, t(edge), 4);
    circle(cr, 40, 92, 11, {t(pal::white), t(edge), 3, 0, 0});
    dot(cr, 37, 93, 6, t(hex(0x2A2330)));
    dot(cr, 35, 90, 2.2, pal::white);
    cairo_new_path(cr);
    cairo_arc(cr, 30, 110, 7, 0.1 * M_PI, 0.7 * M_PI);
    strokePath(cr, t(edge), 3);
}

void cactus(cairo_t* cr, const Tone& t) {
    const Rgb green = hex(0x5DBB4C), flower = hex(0xFF7FB2);
    cairo_new_path(cr);
    rotatedEllipse(cr, 138, 72, 26, 36, 0.5);
    paintShape(cr, t.style(lighten(green, 0.08)));
    cairo_new_path(cr);
    rotatedEllipse(cr, 94, 114, 56, 74, -0.15);
    paintShape(cr, t.style(green));
    // White spine dots with a dark rim.
    const Point spines[] = {{70, 70},  {100, 58},  {120, 86}, {80, 100}, {110, 120}, {66, 134},
                            {96, 150}, {124, 150}, {74, 166}, {140, 66}, {146, 86}};
    for (Point p : spines) {
        dot(cr, p.x, p.y, 4.5, t(darken(green, 0.4)));
        dot(cr, p.x, p.y, 2.6, t(pal::white));
    }
    // A small pink flower on the top.
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5 - M_PI / 2;
        circle(cr, 88 + 10 * std::cos(a), 40 + 10 * std::sin(a), 8,
               {t(flower), t(darken(flower, 0.4)), 3, 0, 0});
    }
    circle(cr, 88, 40, 6, {t(hex(0xFFD93C)), t(darken(hex(0xFFD93C), 0.4)), 2.5, 0, 0});
}

void aloe(cairo_t* cr, const Tone& t) {
    const Rgb green = hex(0x4FAE5A), pale = hex(0xD3F0C4);
    const double angles[] = {-0.95, 0.95, -0.5, 0.5, 0.0};
    const double lengths[] = {120, 120, 150, 150, 166};
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 100, 182);
        cairo_rotate(cr, angles[i]);
        double l = lengths[i];
        cairo_new_path(cr);
        pathBlob(cr, {{-20, 0}, {-18, -l * 0.5}, {0, -l}, {18, -l * 0.5}, {20, 0}}, 0.8);
        cairo_path_t* leaf = cairo_copy_path(cr);
        paintShape(cr, t.style(green));
        // Pale edges with little teeth.
        cairo_new_path(cr);
        cairo_move_to(cr, -15, -6);
        cairo_curve_to(cr, -15, -l * 0.5, -6, -l * 0.8, -1, -l + 8);
        cairo_move_to(cr, 15, -6);
        cairo_curve_to(cr, 15, -l * 0.5, 6, -l * 0.8, 1, -l + 8);
        strokePath(cr, t(pale), 3);
        for (int k = 1; k < 5; ++k) {
            double y = -l * k / 5.5;
            double w = 19 * (1 - k / 6.0);
            cairo_new_path(cr);
            pathPolygon(cr, {{-w, y}, {-w - 5, y - 5}, {-w + 1, y - 7}});
            pathPolygon(cr, {{w, y}, {w + 5, y - 5}, {w - 1, y - 7}});
            setColor(cr, t(pale));
            cairo_fill(cr);
        }
        cairo_path_destroy(leaf);
        cairo_restore(cr);
    }
}

void honeyPot(cairo_t* cr, const Tone& t) {
    const Rgb clay = hex(0xD9824A), honey = hex(0xF5A623), wood = pal::wood;
    // The dipper stands in the pot, behind its front.
    cairo_new_path(cr);
    cairo_move_to(cr, 122, 70);
    cairo_line_to(cr, 158, 20);
    outlinedStroke(cr, t(wood), t(pal::woodDark), 8, 3.5);
    cairo_new_path(cr);
    pathBlob(cr, {{44, 74}, {100, 62}, {156, 74}, {176, 126}, {150, 176}, {100, 186}, {50, 176}, {24, 126}});
    paintShape(cr, t.style(clay));
    // Neck and lip.
    roundedRect(cr, {56, 46, 88, 30}, 13, t.style(lighten(clay, 0.1)));
    // Honey over the lip, dripping down the pot.
    cairo_new_path(cr);
    cairo_move_to(cr, 54, 56);
    cairo_curve_to(cr, 80, 44, 120, 44, 146, 56);
    cairo_line_to(cr, 146, 70);
    cairo_curve_to(cr, 142, 82, 136, 82, 134, 70);
    cairo_curve_to(cr, 132, 104, 118, 106, 116, 72);
    cairo_curve_to(cr, 110, 84, 98, 84, 96, 72);
    cairo_curve_to(cr, 92, 118, 74, 118, 72, 72);
    cairo_curve_to(cr, 66, 86, 56, 86, 54, 70);
    cairo_close_path(cr);
    paintShape(cr, t.style(honey, 4));
    dot(cr, 134, 96, 5, t(honey));
    // The dipper's grooved head shows above the honey.
    cairo_new_path(cr);
    rotatedEllipse(cr, 126, 58, 16, 9, -0.95);
    paintShape(cr, t.style(wood, 3.5));
    cairo_new_path(cr);
    cairo_move_to(cr, 116, 58);
    cairo_line_to(cr, 126, 46);
    cairo_move_to(cr, 124, 66);
    cairo_line_to(cr, 134, 54);
    strokePath(cr, t(pal::woodDark), 2.5);
    // A honey mark on the pot.
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        double x = 100 + 16 * std::cos(a), y = 136 + 16 * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    paintShape(cr, {t(honey), t(darken(clay, 0.45)), 4, 0.3, 0});
}

void egg(cairo_t* cr, const Tone& t) {
    cairo_new_path(cr);
    pathBlob(cr, {{100, 22}, {142, 60}, {156, 118}, {134, 168}, {100, 180}, {66, 168}, {44, 118}, {58, 60}});
    Style s = t.style(hex(0xFFF4DC));
    s.outline = t(hex(0xB89A6A));
    s.highlight = 0.8;
    paintShape(cr, s);
}

void bone(cairo_t* cr, const Tone& t) {
    const Rgb bone = hex(0xF4ECD6);
    cairo_save(cr);
    cairo_translate(cr, 100, 104);
    cairo_rotate(cr, -0.45);
    cairo_new_path(cr);
    pathRoundedRect(cr, {-58, -16, 116, 32}, 10);
    for (double x : {-62.0, 62.0})
        for (double y : {-19.0, 19.0})
            pathCircle(cr, x, y, 23);
    cairo_restore(cr);
    // One silhouette: paintShape outlines the union of the shaft and the four knobs.
    // A warm shade and outline: cut into chunks and seen bigger, a grey shade would read as stone.
    Style s = neutralStyle(t(bone));
    s.outline = t(hex(0x9A7448));
    s.shade = 0.1;
    paintShape(cr, s);
}

// --- cut faces and fixed shapes of some states --------------------------------------------

// A round part of the whole drawing that becomes one chunk when the ingredient is cut.
struct ChunkSource {
    double x, y, r;
};

struct Ingredient {
    std::string_view stem;
    void (*draw)(cairo_t*, const Tone&);
    Rgb inside; // colour of a cut face
    Rgb seeds;  // seeds on the cut face and in the purée (alpha 0 = none)
    Rgb puree;  // blended colour
    Rgb edge;   // the outline of its skin, round every chunk
    // The three chunks, in heap order: front left, back, front right. Each is taken where the
    // drawing shows what the ingredient is (an eye, a crown, a knob), so the heap still reads.
    ChunkSource chunks[3];
};

const Ingredient kIngredients[] = {
    {"BuahKiwano",
     kiwano,
     hex(0x9BD45A),
     hex(0xF6F3C6),
     hex(0xB5D94A),
     hex(0x8C4A10),
     {{62, 116, 40}, {104, 98, 42}, {142, 86, 38}}},
    {"BuahNaga",
     dragonFruit,
     hex(0xFBF7F2),
     hex(0x2B1E1A),
     hex(0xF062A8),
     hex(0x7E1A4A),
     {{72, 124, 40}, {100, 50, 44}, {130, 128, 40}}},
    {"Gingseng",
     ginseng,
     hex(0xFBF0D6),
     hex(0, 0),
     hex(0xE2C48E),
     hex(0x7A5A32),
     {{104, 96, 38}, {100, 34, 44}, {100, 132, 34}}},
    {"Gurita",
     octopus,
     hex(0xF7D2E4),
     hex(0, 0),
     hex(0xE17CC0),
     hex(0x74305F),
     {{80, 86, 40}, {100, 54, 44}, {118, 150, 40}}},
    {"Ikan",
     fish,
     hex(0xFFD0BE),
     hex(0, 0),
     hex(0xA9C8E8),
     hex(0x3F5A7A),
     {{42, 100, 38}, {100, 92, 42}, {158, 100, 36}}},
    {"Kaktus",
     cactus,
     hex(0xCDEFA4),
     hex(0, 0),
     hex(0x74C95A),
     hex(0x2F6A28),
     {{80, 128, 40}, {92, 56, 40}, {124, 122, 38}}},
    {"LidahBuaya",
     aloe,
     hex(0xE8F8D6),
     hex(0, 0),
     hex(0xB4E58C),
     hex(0x2A6030),
     {{70, 142, 36}, {100, 92, 38}, {132, 142, 36}}},
    {"Madu",
     honeyPot,
     hex(0xFFD36B),
     hex(0, 0),
     hex(0xF7B32B),
     hex(0x7A4A10),
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {"Telur", egg, hex(0xFFF8E8), hex(0, 0), hex(0xFFD84D), hex(0xB89A6A), {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {"Tulang",
     bone,
     hex(0xF2DDBE),
     hex(0xC7705A),
     hex(0xEFE4C8),
     hex(0x9A7448),
     {{40, 130, 42}, {100, 104, 34}, {160, 78, 42}}},
};

const Ingredient* find(std::string_view stem) {
    for (const auto& i : kIngredients)
        if (i.stem == stem) return &i;
    return nullptr;
}

// Honey cut into chunks: three pieces of honeycomb.
void honeycombChunks(cairo_t* cr, const Tone& t) {
    const Rgb comb = hex(0xF5B82E);
    const Point centres[] = {{62, 120}, {138, 112}, {100, 64}};
    const double rots[] = {-0.2, 0.25, 0.05};
    for (int c = 0; c < 3; ++c) {
        cairo_save(cr);
        cairo_translate(cr, centres[c].x, centres[c].y);
        cairo_rotate(cr, rots[c]);
        cairo_new_path(cr);
        pathRoundedRect(cr, {-38, -30, 76, 60}, 14);
        cairo_path_t* block = cairo_copy_path(cr);
        paintShape(cr, t.style(comb));
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, block);
        cairo_clip(cr);
        for (int row = -2; row <= 2; ++row)
            for (int col = -3; col <= 3; ++col) {
                double x = col * 17 + (row % 2 ? 8.5 : 0), y = row * 15;
                cairo_new_path(cr);
                for (int i = 0; i < 6; ++i) {
                    double a = M_PI / 6 + i * M_PI / 3;
                    double px = x + 8 * std::cos(a), py = y + 8 * std::sin(a);
                    if (i == 0)
                        cairo_move_to(cr, px, py);
                    else
                        cairo_line_to(cr, px, py);
                }
                cairo_close_path(cr);
                setColor(cr, t(hex(0xFFD36B)));
                cairo_fill_preserve(cr);
                strokePath(cr, t(darken(comb, 0.3)), 2.5);
            }
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, block);
        strokePath(cr, t(darken(comb, 0.45)), 5);
        cairo_path_destroy(block);
        cairo_restore(cr);
    }
}

// The egg's own states: 2 sunny side up, 3 a peeled boiled egg cut in half.
void friedEgg(cairo_t* cr) {
    const Rgb white = hex(0xFFFDF6), crisp = hex(0xE3B173);
    cairo_new_path(cr);
    pathBlob(cr, {{30, 100}, {46, 50}, {96, 34}, {150, 44}, {178, 92}, {164, 148}, {110, 170}, {56, 160}});
    Style s{crisp, hex(0xA8783E), 5, 0.2, 0};
    paintShape(cr, s);
    cairo_new_path(cr);
    pathBlob(cr, {{42, 100}, {56, 60}, {98, 46}, {146, 56}, {166, 94}, {152, 140}, {108, 158}, {62, 148}});
    setColor(cr, white);
    cairo_fill(cr);
    circle(cr, 100, 98, 30, {hex(0xFFB52E), hex(0xD9822B), 4, 0.7, 0.15});
}

void halvedEgg(cairo_t* cr, const Tone& t) {
    const Point centres[] = {{64, 104}, {138, 98}};
    const double rots[] = {-0.25, 0.2};
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, centres[i].x, centres[i].y);
        cairo_rotate(cr, rots[i]);
        cairo_new_path(cr);
        pathBlob(cr, {{0, -52}, {32, -28}, {38, 14}, {22, 48}, {0, 56}, {-22, 48}, {-38, 14}, {-32, -28}});
        Style s = t.style(hex(0xFFFDF4));
        s.outline = t(hex(0xB89A6A));
        paintShape(cr, s);
        circle(cr, 0, 8, 21, t.style(hex(0xFFC23A), 4));
        cairo_restore(cr);
    }
}

// --- states ---------------------------------------------------------------------------------

// Grill marks and gloss over whatever the group holds so far, only where it is opaque. The
// well-browned look has three seared bars with a light edge each and a round shine; the light one
// a few specks and a long glossy streak, so the two fried states differ but belong together.
void fryMarks(cairo_t* cr, bool grillMarks, bool streakGloss) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    if (grillMarks) {
        for (int i = -1; i <= 1; ++i) {
            const double o = i * 36;
            cairo_new_path(cr);
            cairo_move_to(cr, 58 + o, 136);
            cairo_line_to(cr, 112 + o, 70);
            strokePath(cr, withAlpha(hex(0x5E2C0E), 0.6), 8);
            cairo_new_path(cr);
            cairo_move_to(cr, 66 + o, 138);
            cairo_line_to(cr, 120 + o, 72);
            strokePath(cr, withAlpha(hex(0xFFE7A8), 0.45), 3);
        }
    } else {
        const Point specks[] = {{70, 90}, {120, 80}, {96, 126}, {140, 120}, {60, 136}, {110, 150}, {84, 62}};
        for (Point p : specks)
            dot(cr, p.x, p.y, 3.5, withAlpha(hex(0x8A4A16), 0.55));
    }
    if (streakGloss) {
        for (int k = 0; k < 2; ++k) {
            cairo_new_path(cr);
            cairo_move_to(cr, 128 + k * 12, 50 + k * 6);
            cairo_curve_to(cr, 150 + k * 12, 60 + k * 6, 160 + k * 12, 80 + k * 6, 160 + k * 10, 98 + k * 6);
            strokePath(cr, hex(0xFFFFFF, 0.7), 7 - k * 3);
        }
    } else {
        cairo_new_path(cr);
        rotatedEllipse(cr, 68, 60, 24, 11, -0.6);
        setColor(cr, hex(0xFFFFFF, 0.6));
        cairo_fill(cr);
        dot(cr, 96, 50, 5.5, hex(0xFFFFFF, 0.65));
    }
    cairo_restore(cr);
}

// A rounded, slightly irregular outline of a chunk about (0, 0): no two chunks alike.
void pathChunk(cairo_t* cr, double r, std::uint32_t seed) {
    std::vector<Point> points;
    for (int i = 0; i < 7; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double a = i * 2 * M_PI / 7 + 0.3;
        const double k = 0.86 + ((seed >> 8) % 1000) / 1000.0 * 0.2;
        points.push_back({r * k * std::cos(a), r * k * std::sin(a)});
    }
    pathBlob(cr, points, 0.9);
}

// One chunk: the part of the whole drawing inside a rounded outline, lifted into a block whose
// front shows the cut face in the inside colour, with one dark outline round block and face.
// Drawn centred at the origin.
void drawChunk(cairo_t* cr, const Ingredient& ing, const Tone& t, ChunkSource src, std::uint32_t seed) {
    const double depth = src.r * 0.42, ow = 4.5;
    // The skin: the drawing, clipped to the chunk's outline.
    cairo_push_group(cr);
    cairo_new_path(cr);
    pathChunk(cr, src.r, seed);
    cairo_clip(cr);
    cairo_translate(cr, -src.x, -src.y);
    ing.draw(cr, t);
    cairo_pattern_t* skin = cairo_pop_group(cr);
    auto stamp = [&](Rgb c, double dx, double dy) {
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        setColor(cr, c);
        cairo_mask(cr, skin);
        cairo_restore(cr);
    };
    // The outline: the block's silhouette (skin and face) grown by the outline width.
    const Rgb edge = t(ing.edge);
    for (double d : {0.0, depth * 0.5, depth})
        for (int k = 0; k < 12; ++k)
            stamp(edge, ow * std::cos(k * M_PI / 6), d + ow * std::sin(k * M_PI / 6));
    // The face below the skin, shaded darker towards its bottom, with its seeds.
    cairo_push_group(cr);
    for (double d = depth; d > 0; d -= 2)
        stamp(t(mix(ing.inside, darken(ing.inside, 0.22), d / depth)), 0, d);
    if (ing.seeds.a > 0) {
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        for (int i = -3; i <= 3; ++i) {
            const double x = i * src.r * 0.24, rim = 0.9 * src.r;
            dot(cr, x, std::sqrt(std::max(0.0, rim * rim - x * x)) + depth * 0.55, 3.2, t(ing.seeds));
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // A seam between face and skin, then the skin on top.
    stamp(t(darken(ing.inside, 0.4)), 0, 2.5);
    cairo_set_source(cr, skin);
    cairo_paint(cr);
    cairo_pattern_destroy(skin);
}

// The ingredient cut into three big chunks lying in a heap: one at the back, two in front of it.
// Both the knife and the blender serve this picture, so it is a dish, not the moment of cutting.
void chunks(cairo_t* cr, const Ingredient& ing, const Tone& t) {
    struct Place {
        double x, y, angle;
    };
    static constexpr Place heap[3] = {{62, 120, -0.2}, {102, 70, 0.08}, {142, 114, 0.22}};
    static constexpr int order[3] = {1, 0, 2}; // back first
    const std::uint32_t seed = hashOf(ing.stem);
    for (int i : order) {
        const Place p = heap[i];
        const ChunkSource src = ing.chunks[i];
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, p.angle);
        const double k = 46.0 / src.r; // every chunk about the same size in the heap
        cairo_scale(cr, k, k);
        drawChunk(cr, ing, t, src, seed + 977u * unsigned(i));
        cairo_restore(cr);
    }
}

// A band of purée that fills the box and repeats seamlessly across its width: a wavy top
// with a glossy edge, a swirl, and the ingredient's seeds or specks.
void pureeBand(cairo_t* cr, const Ingredient& ing, bool fried, Box box) {
    Rgb c = pureeColor(ing.stem, fried);
    Rgb edge = darken(c, 0.4);
    const int waves = 2;
    const double period = box.w / waves;
    const double amp = std::max(4.0, box.h * 0.04);
    const double topY = box.y + amp + 6;
    auto surface = [&](double x) { return topY + amp * std::sin((x - box.x) / period * 2 * M_PI); };

    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, box.x, surface(box.x));
    for (double x = box.x; x <= box.right() + 0.5; x += 4)
        cairo_line_to(cr, x, surface(x));
    cairo_line_to(cr, box.right(), box.bottom());
    cairo_line_to(cr, box.x, box.bottom());
    cairo_close_path(cr);
    cairo_path_t* body = cairo_copy_path(cr);
    // Deeper purée is a little darker.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, box.y, 0, box.bottom());
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 1);
    Rgb deep = darken(c, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 1, deep.r, deep.g, deep.b, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    cairo_new_path(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    // Swirls repeat once per wave so the band tiles.
    for (int w = -1; w <= waves; ++w) {
        double cx = box.x + (w + 0.5) * period, cy = box.y + box.h * 0.55;
        double r = std::min(period, box.h) * 0.22;
        cairo_new_path(cr);
        for (int i = 0; i <= 60; ++i) {
            double a = i / 60.0 * 3.2 * M_PI;
            double rr = r * (0.15 + 0.85 * i / 60.0);
            double x = cx + rr * std::cos(a) * 1.6, y = cy + rr * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        strokePath(cr, withAlpha(lighten(c, 0.45), 0.8), std::max(3.0, box.h * 0.03));
        Rgb speck = ing.seeds.a > 0 ? ing.seeds : darken(c, 0.25);
        std::uint32_t h = hashOf(ing.stem);
        for (int k = 0; k < 9; ++k) {
            h = h * 1664525u + 1013904223u;
            double sx = box.x + w * period + (h % 1000) / 1000.0 * period;
            double sy = topY + amp * 3 + ((h >> 10) % 1000) / 1000.0 * (box.bottom() - topY - amp * 4);
            dot(cr, sx, sy, std::max(1.5, box.h * 0.012), withAlpha(speck, 0.75));
        }
    }
    cairo_restore(cr);

    // Glossy line just under the surface and the dark edge on it.
    cairo_new_path(cr);
    cairo_move_to(cr, box.x, surface(box.x) + amp + 3);
    for (double x = box.x; x <= box.right() + 0.5; x += 4)
        cairo_line_to(cr, x, surface(x) + amp + 3);
    strokePath(cr, withAlpha(pal::white, 0.45), std::max(3.0, box.h * 0.025));
    cairo_new_path(cr);
    cairo_move_to(cr, box.x, surface(box.x));
    for (double x = box.x; x <= box.right() + 0.5; x += 4)
        cairo_line_to(cr, x, surface(x));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setColor(cr, edge);
    cairo_set_line_width(cr, std::max(3.0, box.h * 0.025));
    cairo_stroke(cr);
    cairo_path_destroy(body);
}

void unknown(cairo_t* cr) {
    circle(cr, 100, 100, 70, neutralStyle(hex(0xCCCCCC)));
    TextStyle ts{Font::Bold, 90, pal::white, pal::outline, 6};
    drawText(cr, "?", {40, 40, 120, 120}, ts);
}

} // namespace

int ingredientIndex(std::string_view stem) {
    for (size_t i = 0; i < kIngredientStems.size(); ++i)
        if (kIngredientStems[i] == stem) return static_cast<int>(i);
    return -1;
}

Rgb pureeColor(std::string_view stem, bool fried) {
    const Ingredient* ing = find(stem);
    Rgb c = ing ? ing->puree : hex(0xCCCCCC);
    return fried ? darken(Tone{0.8}(c), 0.1) : c;
}

void drawIngredient(cairo_t* cr, std::string_view stem, int state, Box box) {
    const Ingredient* ing = find(stem);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (ing && (state == 6 || state == 7)) {
        pureeBand(cr, *ing, state == 7, box);
        cairo_restore(cr);
        return;
    }
    Box sq = box.square();
    cairo_translate(cr, sq.x, sq.y);
    cairo_scale(cr, sq.w / 200, sq.w / 200);
    if (!ing || state < 1 || state > 7) {
        std::fprintf(stderr, "[content] no drawing for ingredient %.*s state %d\n", int(stem.size()),
                     stem.data(), state);
        unknown(cr);
        cairo_restore(cr);
        return;
    }
    const bool isEgg = ing->stem == "Telur";
    const bool isHoney = ing->stem == "Madu";
    const double fry = state == 2 || state == 4 ? 1.0 : state == 5 ? 0.6 : 0.0;
    Tone t{fry};
    cairo_push_group(cr);
    if (state == 1) {
        ing->draw(cr, t);
    } else if (state == 2) {
        if (isEgg)
            friedEgg(cr);
        else
            ing->draw(cr, t);
    } else if (isEgg) {
        halvedEgg(cr, t);
    } else if (isHoney) {
        honeycombChunks(cr, t);
    } else {
        chunks(cr, *ing, t);
    }
    if (fry > 0) fryMarks(cr, state != 5 && !isEgg, state == 5);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace content::gfx
