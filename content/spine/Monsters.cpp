// The six monsters. Each is the same kind of rig (a body bone that squashes and bounces, arms,
// feet, eyes, cheeks, a mouth that swaps pictures, brows) plus its own feature (horns, ears,
// crest, antenna, wings and tail), drawn in the game's style and animated the same way, so the
// game can play "<Name>Idle", "<Name>Makan", "<Name>Senang" and "<Name>Marah" on any of them.
//
// Skeleton space: y up, the root at the origin, which is where the game places the node. The
// centre of every mouth is at (0, mouth offset) with the offsets the eating scene flies food
// to, so food visibly enters the mouth.
#include "spine/Monsters.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace content::spine {

namespace {

using gfx::Point;
using gfx::Rgb;
using gfx::Style;

// Room round each picture for its outline (drawn outside the path) and a little air.
constexpr int kMargin = 8;
constexpr double kOutline = 5;

const Rgb kInk = gfx::pal::outline; // pupils, eyelids, brows
const Rgb kMouthInside = gfx::hex(0x8E2A3A);
const Rgb kTongue = gfx::hex(0xFF8FA0);
const Rgb kBlush = gfx::hex(0xFF8FA0, 0.5);
const Rgb kAngryRed = gfx::hex(0xFF3B30);

enum class Layer { Back, Front };

struct Eye {
    double x, y, r;
};

struct Look;
// A monster's own feature: bones and parts behind or in front of the body, and how it moves
// in each animation ("Idle", "Makan", "Senang", "Marah", "Klik").
struct Feature {
    std::function<void(Rig&, const Look&, Layer)> build;
    std::function<void(Animation&, const std::string& kind)> animate;
};

struct Look {
    std::string name;
    Rgb body;
    double bodyW, bodyH, bodyBottom; // body size and its lowest point in skeleton space
    double roundness;                // superellipse exponent: 2 is an ellipse, more is boxier
    double topWidth;                 // width at the top relative to the bottom (pear shapes < 1)
    double mouthY, mouthW;
    std::vector<Eye> eyes;
    double cheekX;
    double shoulderX, shoulderY, armW, armH;
    double footX, footW;
    bool bigTeeth = false;
    bool belly = false;
    Feature feature;
    double eatingY = 0; // where the eating scene stands the skeleton's origin (layer y)
};

// The lowest a monster's hit area reaches in the eating scene (layer y). The food rests on the
// plate with its picture's top at y 398 (220 points at 0.9, standing at y 200), and the monster
// is fed when the food's box meets the monster's: a tap on the resting food, or a drop beside the
// monster at the plate's height, must not reach it. The pictures themselves go lower (the bodies
// sit behind the table, and the lowest mouths are at y 375-405), so the hit area is cut here,
// 32 points above the food, which covers the breathing squash and a taller dish.
constexpr double kEatingHitFloor = 430;

int px(double v) { return static_cast<int>(std::ceil(v)) + 2 * kMargin; }

Style bodyStyle(const Look& s) { return gfx::styleOf(s.body, kOutline); }
Rgb bodyOutline(const Look& s) { return gfx::darken(s.body, 0.45); }

// --- shapes ---------------------------------------------------------------------------------

// Points round a superellipse of half-size a x b, narrowed towards the top by `topWidth`.
std::vector<Point> bodyOutlinePoints(double a, double b, double roundness, double topWidth) {
    std::vector<Point> pts;
    const int n = 24;
    for (int i = 0; i < n; ++i) {
        double t = i * 2 * M_PI / n;
        double c = std::cos(t), s = std::sin(t);
        double x = a * std::copysign(std::pow(std::abs(c), 2 / roundness), c);
        double y = b * std::copysign(std::pow(std::abs(s), 2 / roundness), s);
        double up = (1 - y / b) / 2; // 0 at the bottom, 1 at the top (cairo's y is down)
        x *= 1 + (topWidth - 1) * up;
        pts.push_back({x, y});
    }
    return pts;
}

void drawBody(cairo_t* cr, const Look& s) {
    cairo_new_path(cr);
    gfx::pathBlob(cr, bodyOutlinePoints(s.bodyW / 2, s.bodyH / 2, s.roundness, s.topWidth));
    gfx::paintShape(cr, bodyStyle(s));
    if (s.belly) {
        // The belly patch sits low on the body, below the mouth.
        double bw = s.bodyW * 0.62, bh = s.bodyH * 0.34;
        double cy = s.bodyH / 2 - bh / 2 - s.bodyH * 0.06;
        gfx::ellipse(cr, {-bw / 2, cy - bh / 2, bw, bh},
                     {gfx::lighten(s.body, 0.55), gfx::darken(s.body, 0.2), 3, 0.3, 0});
    }
}

void drawEye(cairo_t* cr, const Look& s, double r) {
    gfx::circle(cr, 0, 0, r, {gfx::pal::white, bodyOutline(s), 4, 0, 0.1});
    double pr = r * 0.52;
    cairo_new_path(cr);
    gfx::pathCircle(cr, r * 0.06, r * 0.12, pr);
    gfx::setColor(cr, kInk);
    cairo_fill(cr);
    cairo_new_path(cr);
    gfx::pathCircle(cr, -pr * 0.2, -pr * 0.15, pr * 0.38);
    gfx::setColor(cr, gfx::pal::white);
    cairo_fill(cr);
}

// Closed happy eyes: an upward arc, "^".
void drawHappyEye(cairo_t* cr, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, r * 0.35, r * 0.8, M_PI * 1.15, M_PI * 1.85);
    gfx::strokePath(cr, kInk, std::max(6.0, r * 0.22));
}

// A blink: the lid shut, a gentle downward curve.
void drawBlinkEye(cairo_t* cr, double r) {
    cairo_new_path(cr);
    cairo_arc_negative(cr, 0, -r * 0.45, r * 0.85, M_PI * 0.85, M_PI * 0.15);
    gfx::strokePath(cr, kInk, std::max(6.0, r * 0.2));
}

void teethRow(cairo_t* cr, double w, double top, double tooth) {
    int n = 2;
    double gap = w * 0.18;
    for (int i = 0; i < n; ++i) {
        double x = (i == 0 ? -gap / 2 - tooth : gap / 2);
        gfx::roundedRect(cr, {x, top, tooth, tooth * 1.1}, tooth * 0.25,
                         {gfx::pal::white, gfx::darken(gfx::pal::white, 0.45), 3, 0, 0});
    }
}

// The resting mouth: a friendly closed smile.
void drawMouthSmile(cairo_t* cr, const Look& s) {
    double w = s.mouthW * 0.8;
    if (s.bigTeeth) teethRow(cr, w, 4, w * 0.16);
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, -6);
    cairo_curve_to(cr, -w / 4, w * 0.22, w / 4, w * 0.22, w / 2, -6);
    gfx::strokePath(cr, bodyOutline(s), 8);
}

// Wide open, the food goes in here.
void drawMouthOpen(cairo_t* cr, const Look& s) {
    double w = s.mouthW, h = s.mouthW * 0.68;
    cairo_new_path(cr);
    gfx::pathEllipse(cr, {-w / 2, -h / 2, w, h});
    gfx::paintShape(cr, {kMouthInside, bodyOutline(s), kOutline, 0, 0.15});
    cairo_save(cr);
    gfx::pathEllipse(cr, {-w / 2, -h / 2, w, h});
    cairo_clip(cr);
    gfx::ellipse(cr, {-w * 0.3, h * 0.12, w * 0.6, h * 0.6}, {kTongue, gfx::darken(kTongue, 0.3), 3, 0.3, 0});
    if (s.bigTeeth) teethRow(cr, w, -h / 2 - 2, w * 0.17);
    cairo_restore(cr);
}

// Chewing: lips pressed together in a wavy line.
void drawMouthChew(cairo_t* cr, const Look& s) {
    double w = s.mouthW * 0.55;
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, 0);
    cairo_curve_to(cr, -w / 3, -12, -w / 6, -12, 0, 0);
    cairo_curve_to(cr, w / 6, 12, w / 3, 12, w / 2, 0);
    gfx::strokePath(cr, bodyOutline(s), 9);
}

// Delighted: a big open "D" smile.
void drawMouthHappy(cairo_t* cr, const Look& s) {
    double w = s.mouthW * 0.9, h = s.mouthW * 0.5;
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, -h / 2);
    cairo_curve_to(cr, -w / 2, h * 0.9, w / 2, h * 0.9, w / 2, -h / 2);
    cairo_close_path(cr);
    gfx::paintShape(cr, {kMouthInside, bodyOutline(s), kOutline, 0, 0.1});
    cairo_save(cr);
    cairo_move_to(cr, -w / 2, -h / 2);
    cairo_curve_to(cr, -w / 2, h * 0.9, w / 2, h * 0.9, w / 2, -h / 2);
    cairo_close_path(cr);
    cairo_clip(cr);
    gfx::ellipse(cr, {-w * 0.25, h * 0.05, w * 0.5, h * 0.5},
                 {kTongue, gfx::darken(kTongue, 0.3), 3, 0.3, 0});
    if (s.bigTeeth) teethRow(cr, w, -h / 2 - 2, w * 0.16);
    cairo_restore(cr);
}

// Cross: a downturned, gritted mouth.
// Gritted teeth in a frowning band: corners pulled down, both rows of teeth clenched.
void drawMouthAngry(cairo_t* cr, const Look& s) {
    double w = s.mouthW * 0.66, h = s.mouthW * 0.2;
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -w / 2, h * 0.75);
        cairo_curve_to(cr, -w / 3, -h * 0.75, w / 3, -h * 0.75, w / 2, h * 0.75);
        cairo_curve_to(cr, w / 3, h * 0.05, -w / 3, h * 0.05, -w / 2, h * 0.75);
        cairo_close_path(cr);
    };
    path();
    gfx::paintShape(cr, {gfx::pal::white, bodyOutline(s), kOutline, 0, 0});
    cairo_save(cr);
    path();
    cairo_clip(cr);
    // Where the teeth meet, and the gaps between them.
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, h * 0.3);
    cairo_curve_to(cr, -w / 3, -h * 0.35, w / 3, -h * 0.35, w / 2, h * 0.3);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, i * w / 6, -h);
        cairo_line_to(cr, i * w / 6, h);
    }
    gfx::strokePath(cr, gfx::darken(bodyOutline(s), 0.1), 3.5);
    cairo_restore(cr);
}

void drawCheek(cairo_t* cr) {
    cairo_new_path(cr);
    gfx::pathEllipse(cr, {-22, -13, 44, 26});
    gfx::setColor(cr, kBlush);
    cairo_fill(cr);
}

// A cheek full of food: a round bulge with its blush.
void drawCheekPuff(cairo_t* cr, const Look& s, double side) {
    gfx::circle(cr, 0, 0, 32, {s.body, bodyOutline(s), 4, 0.35, 0.12});
    cairo_new_path(cr);
    gfx::pathEllipse(cr, {-18 + side * 4, -4, 36, 20});
    gfx::setColor(cr, kBlush);
    cairo_fill(cr);
}

void drawCheekRed(cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, kAngryRed.r, kAngryRed.g, kAngryRed.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.7, kAngryRed.r, kAngryRed.g, kAngryRed.b, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, kAngryRed.r, kAngryRed.g, kAngryRed.b, 0);
    cairo_save(cr);
    cairo_scale(cr, 34, 20);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
}

// Frowning brows over the eyes, their inner ends pulled down, and angry lids: each eye's top is
// covered in the body's colour down to a line that falls towards the face's middle (a V for an
// eye in the middle), so the eyes glare instead of staring wide open. Picture centred on (cx, cy).
void drawBrows(cairo_t* cr, const Look& s, double cx, double cy) {
    for (const Eye& e : s.eyes) {
        const double x = e.x - cx, y = -(e.y - cy), r = e.r + 2;
        const bool middle = std::abs(e.x) < e.r;
        const double side = e.x < 0 ? -1 : 1;
        cairo_save(cr);
        cairo_new_path(cr);
        if (middle) {
            cairo_move_to(cr, x - r - 4, y - r - 4);
            cairo_line_to(cr, x - r - 4, y - r * 0.45);
            cairo_line_to(cr, x, y + r * 0.02);
            cairo_line_to(cr, x + r + 4, y - r * 0.45);
            cairo_line_to(cr, x + r + 4, y - r - 4);
        } else {
            cairo_move_to(cr, x - r - 4, y - r - 4);
            cairo_line_to(cr, x - r - 4, y + (side < 0 ? -r * 0.55 : r * 0.02));
            cairo_line_to(cr, x + r + 4, y + (side < 0 ? r * 0.02 : -r * 0.55));
            cairo_line_to(cr, x + r + 4, y - r - 4);
        }
        cairo_close_path(cr);
        cairo_path_t* above = cairo_copy_path(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        gfx::pathCircle(cr, x, y, r);
        gfx::setColor(cr, gfx::darken(s.body, 0.08));
        cairo_fill_preserve(cr);
        gfx::setColor(cr, bodyOutline(s));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_restore(cr);
        // The lid's edge, only across the eye.
        cairo_save(cr);
        cairo_new_path(cr);
        gfx::pathCircle(cr, x, y, r);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, above);
        gfx::strokePath(cr, kInk, 6);
        cairo_restore(cr);
        cairo_path_destroy(above);
    }
    auto brow = [&](double x0, double y0, double x1, double y1) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        gfx::strokePath(cr, kInk, 13);
    };
    if (s.eyes.size() == 2) {
        for (const Eye& e : s.eyes) {
            double side = e.x < 0 ? -1 : 1;
            double x = e.x - cx, y = -(e.y + e.r + 12 - cy);
            brow(x + side * e.r * 0.9, y - 14, x - side * e.r * 0.7, y + 12);
        }
    } else {
        // One or three eyes share one V-shaped brow.
        double half = 0;
        double top = -1e9;
        for (const Eye& e : s.eyes) {
            half = std::max(half, std::abs(e.x - cx) + e.r);
            top = std::max(top, e.y + e.r);
        }
        double y = -(top + 12 - cy);
        brow(-half, y - 16, -6, y + 12);
        brow(6, y + 12, half, y - 16);
    }
}

// An arm hanging from its shoulder at the picture's top centre, leaning outwards on `side`.
void drawArm(cairo_t* cr, const Look& s, double side) {
    double w = s.armW, h = s.armH;
    cairo_save(cr);
    cairo_rotate(cr, -side * 0.22);
    cairo_new_path(cr);
    gfx::pathRoundedRect(cr, {-w / 2, -h / 2, w, h}, w / 2);
    gfx::paintShape(cr, bodyStyle(s));
    cairo_restore(cr);
}

void drawFoot(cairo_t* cr, const Look& s) {
    double w = s.footW, h = s.footW * 0.55;
    gfx::ellipse(cr, {-w / 2, -h / 2, w, h}, gfx::styleOf(gfx::darken(s.body, 0.12), kOutline));
}

// --- the common rig -------------------------------------------------------------------------

void buildRig(Rig& rig, const Look& s) {
    const double bodyCy = s.bodyBottom + s.bodyH / 2;
    rig.bone("root", "", 0, 0);
    rig.bone("body", "root", 0, s.bodyBottom, s.bodyH);
    rig.bone("mouth", "body", 0, s.mouthY);
    rig.bone("cheekL", "body", -s.cheekX, s.mouthY + 6);
    rig.bone("cheekR", "body", s.cheekX, s.mouthY + 6);
    for (size_t i = 0; i < s.eyes.size(); ++i)
        rig.bone("eye" + std::to_string(i + 1), "body", s.eyes[i].x, s.eyes[i].y);
    rig.bone("brows", "body", 0, s.eyes[0].y);
    rig.bone("armL", "body", -s.shoulderX, s.shoulderY, s.armH);
    rig.bone("armR", "body", s.shoulderX, s.shoulderY, s.armH);
    rig.bone("footL", "root", -s.footX, s.bodyBottom + 4);
    rig.bone("footR", "root", s.footX, s.bodyBottom + 4);

    if (s.feature.build) s.feature.build(rig, s, Layer::Back);

    // Arms hang behind the body, so raised arms show above the shoulders.
    for (double side : {-1.0, 1.0}) {
        std::string n = side < 0 ? "armL" : "armR";
        rig.slot(n, n);
        double lean = std::sin(0.22) * s.armH / 2;
        rig.part(n, n, px(s.armW + s.armH * 0.25), px(s.armH + 4), side * (s.shoulderX + lean),
                 s.shoulderY - s.armH / 2 + 8, [&s, side](cairo_t* cr) { drawArm(cr, s, side); });
    }
    rig.slot("footL", "footL");
    rig.part("footL", "foot", px(s.footW), px(s.footW * 0.55), -s.footX, s.bodyBottom + 2,
             [&s](cairo_t* cr) { drawFoot(cr, s); });
    rig.slot("footR", "footR");
    rig.reuse("footR", "foot", s.footX, s.bodyBottom + 2);

    rig.slot("body", "body");
    rig.part("body", "body", px(s.bodyW), px(s.bodyH), 0, bodyCy, [&s](cairo_t* cr) { drawBody(cr, s); });

    if (s.feature.build) s.feature.build(rig, s, Layer::Front);

    for (double side : {-1.0, 1.0}) {
        std::string n = side < 0 ? "cheekL" : "cheekR";
        double x = side * s.cheekX, y = s.mouthY + 6;
        rig.slot(n, n);
        if (side < 0) {
            rig.part(n, "cheek", px(44), px(26), x, y, [](cairo_t* cr) { drawCheek(cr); });
            rig.part(
                n, "cheekRed", px(68), px(40), x, y, [](cairo_t* cr) { drawCheekRed(cr); }, true);
        } else {
            rig.reuse(n, "cheek", x, y);
            rig.reuse(n, "cheekRed", x, y, true);
        }
        rig.part(
            n, n == "cheekL" ? "cheekPuffL" : "cheekPuffR", px(64), px(64), x + side * 8, y,
            [&s, side](cairo_t* cr) { drawCheekPuff(cr, s, side); }, true);
    }

    rig.slot("mouth", "mouth");
    const double mw = s.mouthW;
    rig.part("mouth", "mouth", px(mw * 0.8 + 8), px(mw * 0.3 + 10), 0, s.mouthY,
             [&s](cairo_t* cr) { drawMouthSmile(cr, s); });
    rig.part("mouth", "mouthOpen", px(mw), px(mw * 0.68), 0, s.mouthY,
             [&s](cairo_t* cr) { drawMouthOpen(cr, s); });
    rig.part("mouth", "mouthChew", px(mw * 0.55 + 10), px(34), 0, s.mouthY,
             [&s](cairo_t* cr) { drawMouthChew(cr, s); });
    rig.part("mouth", "mouthHappy", px(mw * 0.9), px(mw * 0.5), 0, s.mouthY,
             [&s](cairo_t* cr) { drawMouthHappy(cr, s); });
    rig.part("mouth", "mouthAngry", px(mw * 0.7), px(mw * 0.3 + 8), 0, s.mouthY - 4,
             [&s](cairo_t* cr) { drawMouthAngry(cr, s); });

    for (size_t i = 0; i < s.eyes.size(); ++i) {
        const Eye& e = s.eyes[i];
        std::string n = "eye" + std::to_string(i + 1);
        rig.slot(n, n);
        // Eyes of one size share their pictures; a differently sized eye gets its own.
        if (i == 0 || e.r != s.eyes[0].r) {
            std::string suffix = i == 0 ? "" : std::to_string(i + 1);
            double r = e.r;
            rig.part(n, "eye" + suffix, px(2 * r + 8), px(2 * r + 8), e.x, e.y,
                     [&s, r](cairo_t* cr) { drawEye(cr, s, r); });
            rig.part(
                n, "eyeHappy" + suffix, px(2 * r), px(r * 1.2), e.x, e.y,
                [r](cairo_t* cr) { drawHappyEye(cr, r); }, true);
            rig.part(
                n, "eyeBlink" + suffix, px(2 * r), px(r * 0.9), e.x, e.y,
                [r](cairo_t* cr) { drawBlinkEye(cr, r); }, true);
        } else {
            rig.reuse(n, "eye", e.x, e.y);
            rig.reuse(n, "eyeHappy", e.x, e.y, true);
            rig.reuse(n, "eyeBlink", e.x, e.y, true);
        }
    }

    double half = 0, top = -1e9, low = 1e9, mid = 0;
    for (const Eye& e : s.eyes) {
        half = std::max(half, std::abs(e.x) + e.r);
        top = std::max(top, e.y + e.r);
        low = std::min(low, e.y + e.r);
        mid += e.x / static_cast<double>(s.eyes.size());
    }
    // The picture reaches from above the brows down to the lowest eye's bottom (the lids).
    double rMax = 0;
    for (const Eye& e : s.eyes)
        rMax = std::max(rMax, e.r);
    const double browTop = top + 46, browBottom = low - 2 * rMax - 6;
    double browCy = (browTop + browBottom) / 2;
    rig.slot("brows", "brows");
    rig.part(
        "brows", "browsAngry", px(2 * half + 24), px(browTop - browBottom), mid, browCy,
        [&s, mid, browCy](cairo_t* cr) { drawBrows(cr, s, mid, browCy); }, true);

    // What touches and the food are tested against: the monster's width and top, from the eating
    // scene's floor up. It rides on the body, so it bounces and shakes with it.
    const auto drawn = rig.setupBounds();
    rig.slot("hit", "body");
    rig.hitArea("hit", "hit", drawn[0], kEatingHitFloor - s.eatingY, drawn[2], drawn[3]);
}

// Eye pictures by slot: the names the animations swap to.
std::vector<std::pair<std::string, std::string>> eyeSlots(const Look& s) {
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t i = 0; i < s.eyes.size(); ++i) {
        std::string suffix = (i == 0 || s.eyes[i].r == s.eyes[0].r) ? "" : std::to_string(i + 1);
        out.push_back({"eye" + std::to_string(i + 1), suffix});
    }
    return out;
}

void animate(Rig& rig, const Look& s) {
    const std::string& n = s.name;
    auto eyes = eyeSlots(s);

    // Idle: a slow breath (squash and stretch on the body's base), swaying arms, a blink.
    {
        Animation& a = rig.animation(n + "Idle");
        a.scale("body", {{0, 1, 1}, {1.2, 1.04, 0.965}, {2.4, 1, 1}});
        a.rotate("armL", {{0, 0}, {1.2, -6}, {2.4, 0}});
        a.rotate("armR", {{0, 0}, {1.2, 6}, {2.4, 0}});
        for (auto& [slot, suffix] : eyes)
            a.swap(slot, {{0, "eye" + suffix}, {1.9, "eyeBlink" + suffix}, {2.04, "eye" + suffix}});
        if (s.feature.animate) s.feature.animate(a, "Idle");
    }
    // Makan: one chomp every 0.5 s, mouth open then shut, cheeks bulging while it chews.
    {
        Animation& a = rig.animation(n + "Makan");
        a.swap("mouth", {{0, "mouthOpen"}, {0.22, "mouthChew"}});
        a.scale("mouth", {{0, 1, 1.1}, {0.22, 1.05, 0.85}, {0.5, 1, 1.1}});
        a.swap("cheekL", {{0, "cheek"}, {0.22, "cheekPuffL"}});
        a.swap("cheekR", {{0, "cheek"}, {0.22, "cheekPuffR"}});
        a.scale("cheekL", {{0.22, 0.9, 0.9}, {0.36, 1.2, 1.2}, {0.5, 1, 1}});
        a.scale("cheekR", {{0.22, 0.9, 0.9}, {0.36, 1.2, 1.2}, {0.5, 1, 1}});
        a.scale("body", {{0, 1, 1}, {0.22, 1.035, 0.97}, {0.5, 1, 1}});
        a.rotate("armL", {{0, 0}, {0.25, -10}, {0.5, 0}});
        a.rotate("armR", {{0, 0}, {0.25, 10}, {0.5, 0}});
        if (s.feature.animate) s.feature.animate(a, "Makan");
    }
    // Senang: three bounces with both arms up and eyes shut with joy.
    {
        Animation& a = rig.animation(n + "Senang");
        a.translate("body", {{0, 0, 0},
                             {0.25, 0, 45},
                             {0.5, 0, 0},
                             {0.75, 0, 45},
                             {1.0, 0, 0},
                             {1.25, 0, 30},
                             {1.5, 0, 0},
                             {2.0, 0, 0}});
        a.scale("body", {{0, 1.08, 0.92},
                         {0.12, 0.96, 1.05},
                         {0.45, 1.0, 1.0},
                         {0.5, 1.08, 0.92},
                         {0.62, 0.96, 1.05},
                         {0.95, 1, 1},
                         {1.0, 1.08, 0.92},
                         {1.12, 0.97, 1.04},
                         {1.5, 1.06, 0.94},
                         {1.7, 1, 1}});
        a.rotate("armL", {{0, 0},
                          {0.2, -145},
                          {0.45, -125},
                          {0.7, -150},
                          {0.95, -125},
                          {1.2, -150},
                          {1.7, -140},
                          {2.0, 0}});
        a.rotate(
            "armR",
            {{0, 0}, {0.2, 145}, {0.45, 125}, {0.7, 150}, {0.95, 125}, {1.2, 150}, {1.7, 140}, {2.0, 0}});
        for (auto& [slot, suffix] : eyes)
            a.swap(slot, {{0, "eyeHappy" + suffix}, {1.9, "eye" + suffix}});
        a.swap("mouth", {{0, "mouthHappy"}, {1.9, "mouth"}});
        if (s.feature.animate) s.feature.animate(a, "Senang");
    }
    // Marah: a cross shake with frowning brows, red cheeks and fists up.
    {
        Animation& a = rig.animation(n + "Marah");
        std::vector<Key> shake{{0, 0, 0}};
        std::vector<Key> tilt{{0, 0}};
        for (int i = 1; i <= 16; ++i) {
            double t = i * 0.07;
            double side = (i % 2) ? -1 : 1;
            double fade = i <= 12 ? 1 : (16 - i) / 4.0;
            shake.push_back({t, side * 12 * fade, 0});
            tilt.push_back({t, side * 3 * fade});
        }
        shake.push_back({1.6, 0, 0});
        tilt.push_back({1.6, 0});
        a.translate("body", shake);
        a.rotate("body", tilt);
        a.swap("brows", {{0, "browsAngry"}});
        a.swap("cheekL", {{0, "cheekRed"}});
        a.swap("cheekR", {{0, "cheekRed"}});
        a.swap("mouth", {{0, "mouthAngry"}});
        a.rotate(
            "armL",
            {{0, 0}, {0.15, -55}, {0.3, -40}, {0.45, -55}, {0.6, -40}, {0.75, -55}, {1.3, -50}, {1.6, 0}});
        a.rotate("armR",
                 {{0, 0}, {0.15, 55}, {0.3, 40}, {0.45, 55}, {0.6, 40}, {0.75, 55}, {1.3, 50}, {1.6, 0}});
        if (s.feature.animate) s.feature.animate(a, "Marah");
    }
}

// --- the six features -----------------------------------------------------------------------

// Clubpon: two little horns on top, behind the body's edge.
Feature horns() {
    Feature f;
    f.build = [](Rig& rig, const Look& s, Layer layer) {
        if (layer != Layer::Back) return;
        double top = s.bodyBottom + s.bodyH;
        for (double side : {-1.0, 1.0}) {
            std::string n = side < 0 ? "hornL" : "hornR";
            rig.bone(n, "body", side * 70, top - 30);
            rig.slot(n, n);
            rig.part(n, n, px(50), px(72), side * 78, top + 8, [side](cairo_t* cr) {
                cairo_new_path(cr);
                cairo_move_to(cr, -22, 36);
                cairo_curve_to(cr, -20, 0, side * 4, -30, side * 18, -36);
                cairo_curve_to(cr, side * 14, -10, 24, 10, 22, 36);
                cairo_close_path(cr);
                // Warm ivory with a dark outline and two rings: they stand out on a cream wall.
                const Style horn{gfx::hex(0xF6DDA8), gfx::hex(0x7A4A22), kOutline, 0.5, 0.2};
                gfx::paintShape(cr, horn);
                for (double y : {14.0, 24.0}) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, -19, y);
                    cairo_curve_to(cr, -8, y + 5, 8, y + 5, 19, y);
                    gfx::strokePath(cr, gfx::hex(0xC58B4E), 4);
                }
            });
        }
    };
    f.animate = [](Animation& a, const std::string& kind) {
        if (kind == "Marah") {
            a.rotate("hornL", {{0, 0}, {0.2, 8}, {1.3, 8}, {1.6, 0}});
            a.rotate("hornR", {{0, 0}, {0.2, -8}, {1.3, -8}, {1.6, 0}});
        }
    };
    return f;
}

// Domon: floppy ears hanging over the sides of its head.
Feature floppyEars() {
    Feature f;
    f.build = [](Rig& rig, const Look& s, Layer layer) {
        if (layer != Layer::Front) return;
        double top = s.bodyBottom + s.bodyH;
        for (double side : {-1.0, 1.0}) {
            std::string n = side < 0 ? "earL" : "earR";
            double bx = side * (s.bodyW / 2 - 40), by = top - 40;
            rig.bone(n, "body", bx, by);
            rig.slot(n, n);
            Rgb ear = gfx::darken(s.body, 0.12);
            rig.part(n, n, px(86), px(150), bx + side * 34, by - 58, [ear, side](cairo_t* cr) {
                cairo_new_path(cr);
                gfx::pathBlob(cr, {{-side * 30, -70},
                                   {side * 10, -66},
                                   {side * 38, -20},
                                   {side * 40, 40},
                                   {side * 22, 72},
                                   {-side * 4, 64},
                                   {-side * 24, 10}});
                gfx::paintShape(cr, gfx::styleOf(ear, kOutline));
                cairo_new_path(cr);
                gfx::pathBlob(cr, {{-side * 14, -46},
                                   {side * 10, -40},
                                   {side * 26, 20},
                                   {side * 16, 52},
                                   {-side * 2, 44},
                                   {-side * 10, 0}});
                gfx::setColor(cr, gfx::lighten(ear, 0.35));
                cairo_fill(cr);
            });
        }
    };
    f.animate = [](Animation& a, const std::string& kind) {
        if (kind == "Idle") {
            a.rotate("earL", {{0, 0}, {1.2, 4}, {2.4, 0}});
            a.rotate("earR", {{0, 0}, {1.2, -4}, {2.4, 0}});
        } else if (kind == "Senang") {
            a.rotate("earL", {{0, 0}, {0.25, -20}, {0.5, 10}, {0.75, -20}, {1.0, 10}, {1.25, -15}, {1.5, 0}});
            a.rotate("earR", {{0, 0}, {0.25, 20}, {0.5, -10}, {0.75, 20}, {1.0, -10}, {1.25, 15}, {1.5, 0}});
        } else if (kind == "Makan") {
            a.rotate("earL", {{0, 0}, {0.25, 5}, {0.5, 0}});
            a.rotate("earR", {{0, 0}, {0.25, -5}, {0.5, 0}});
        }
    };
    return f;
}

// Gigon: a zigzag crest along the top of its tall head.
Feature crest() {
    Feature f;
    f.build = [](Rig& rig, const Look& s, Layer layer) {
        if (layer != Layer::Back) return;
        double top = s.bodyBottom + s.bodyH;
        rig.bone("crest", "body", 0, top - 30);
        rig.slot("crest", "crest");
        Rgb c = gfx::darken(s.body, 0.3);
        rig.part("crest", "crest", px(190), px(96), 0, top + 12, [c](cairo_t* cr) {
            cairo_new_path(cr);
            cairo_move_to(cr, -90, 46);
            const double spikes[][2] = {{-72, -8}, {-52, 30}, {-30, -36}, {-10, 22}, {10, -46},
                                        {30, 22},  {52, -30}, {70, 28},   {88, -6}};
            for (auto& p : spikes)
                cairo_line_to(cr, p[0], p[1]);
            cairo_line_to(cr, 90, 46);
            cairo_close_path(cr);
            gfx::paintShape(cr, gfx::styleOf(c, kOutline));
        });
    };
    f.animate = [](Animation& a, const std::string& kind) {
        if (kind == "Idle")
            a.scale("crest", {{0, 1, 1}, {1.2, 1, 1.08}, {2.4, 1, 1}});
        else if (kind == "Marah")
            a.scale("crest", {{0, 1, 1}, {0.15, 1.05, 1.25}, {1.3, 1.05, 1.25}, {1.6, 1, 1}});
        else if (kind == "Senang")
            a.scale("crest", {{0, 1, 1}, {0.25, 1, 1.15}, {0.5, 1, 0.95}, {0.75, 1, 1.15}, {1.0, 1, 1}});
    };
    return f;
}

// Yumble: a single antenna with a ball, springing from the top of its round head.
Feature antenna() {
    Feature f;
    f.build = [](Rig& rig, const Look& s, Layer layer) {
        if (layer != Layer::Back) return;
        double top = s.bodyBottom + s.bodyH;
        rig.bone("antenna", "body", 0, top - 20, 110);
        rig.slot("antenna", "antenna");
        Rgb stalk = gfx::darken(s.body, 0.15), outline = gfx::darken(s.body, 0.45);
        rig.part("antenna", "antenna", px(64), px(130), 0, top + 45, [stalk, outline](cairo_t* cr) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 65);
            cairo_curve_to(cr, -10, 30, 12, 0, 0, -30);
            gfx::outlinedStroke(cr, stalk, outline, 9, 4);
            gfx::circle(cr, 0, -38, 24, gfx::styleOf(gfx::pal::gold, kOutline));
        });
    };
    f.animate = [](Animation& a, const std::string& kind) {
        if (kind == "Idle")
            a.rotate("antenna", {{0, 0}, {0.6, 8}, {1.8, -8}, {2.4, 0}});
        else if (kind == "Makan")
            a.rotate("antenna", {{0, 0}, {0.25, -6}, {0.5, 0}});
        else if (kind == "Senang")
            a.rotate("antenna",
                     {{0, 0}, {0.25, 18}, {0.5, -18}, {0.75, 18}, {1.0, -18}, {1.25, 12}, {1.5, 0}});
        else if (kind == "Marah")
            a.rotate(
                "antenna",
                {{0, 0}, {0.14, 10}, {0.28, -10}, {0.42, 10}, {0.56, -10}, {0.7, 6}, {0.84, -6}, {1.0, 0}});
    };
    return f;
}

// Onpong: two tall bunny ears behind its head (the menu's mascot; it also reacts to a click).
Feature bunnyEars() {
    Feature f;
    f.build = [](Rig& rig, const Look& s, Layer layer) {
        if (layer != Layer::Back) return;
        double top = s.bodyBottom + s.bodyH;
        for (double side : {-1.0, 1.0}) {
            std::string n = side < 0 ? "earL" : "earR";
            double bx = side * 58, by = top - 36;
            rig.bone(n, "body", bx, by, 130);
            rig.slot(n, n);
            Rgb body = s.body;
            rig.part(n, n, px(80), px(160), bx + side * 12, by + 66, [body, side](cairo_t* cr) {
                cairo_save(cr);
                cairo_rotate(cr, side * 0.16);
                gfx::ellipse(cr, {-30, -76, 60, 152}, gfx::styleOf(body, kOutline));
                cairo_new_path(cr);
                gfx::pathEllipse(cr, {-15, -58, 30, 104});
                gfx::setColor(cr, kTongue);
                cairo_fill(cr);
                cairo_restore(cr);
            });
        }
    };
    f.animate = [](Animation& a, const std::string& kind) {
        if (kind == "Idle") {
            a.rotate("earL", {{0, 0}, {1.2, 5}, {2.4, 0}});
            a.rotate("earR", {{0, 0}, {1.2, -5}, {2.4, 0}});
        } else if (kind == "Makan") {
            a.rotate("earL", {{0, 0}, {0.25, -6}, {0.5, 0}});
            a.rotate("earR", {{0, 0}, {0.25, 6}, {0.5, 0}});
        } else if (kind == "Senang" || kind == "Klik") {
            a.rotate("earL", {{0, 0}, {0.2, 22}, {0.4, -12}, {0.6, 18}, {0.8, -8}, {1.0, 0}});
            a.rotate("earR", {{0, 0}, {0.2, -22}, {0.4, 12}, {0.6, -18}, {0.8, 8}, {1.0, 0}});
        } else if (kind == "Marah") {
            a.rotate("earL", {{0, 0}, {0.2, 30}, {1.3, 30}, {1.6, 0}});
            a.rotate("earR", {{0, 0}, {0.2, -30}, {1.3, -30}, {1.6, 0}});
        }
    };
    return f;
}

// Montan: tiny wings on its shoulders and a curly tail, both behind the body.
Feature wingsAndTail() {
    Feature f;
    f.build = [](Rig& rig, const Look& s, Layer layer) {
        if (layer != Layer::Back) return;
        Rgb outline = gfx::darken(s.body, 0.45);
        rig.bone("tail", "body", s.bodyW / 2 - 40, s.bodyBottom + 50);
        rig.slot("tail", "tail");
        Rgb tail = gfx::darken(s.body, 0.08);
        rig.part("tail", "tail", px(104), px(104), s.bodyW / 2 + 12, s.bodyBottom + 70,
                 [tail, outline](cairo_t* cr) {
                     cairo_new_path(cr);
                     cairo_move_to(cr, -52, 30);
                     cairo_curve_to(cr, -10, 40, 40, 30, 40, -5);
                     cairo_curve_to(cr, 40, -40, -5, -45, -10, -15);
                     cairo_curve_to(cr, -12, 5, 12, 8, 14, -8);
                     gfx::outlinedStroke(cr, tail, outline, 12, 4);
                 });
        for (double side : {-1.0, 1.0}) {
            std::string n = side < 0 ? "wingL" : "wingR";
            double bx = side * (s.bodyW / 2 - 30), by = s.bodyBottom + s.bodyH * 0.68;
            rig.bone(n, "body", bx, by);
            rig.slot(n, n);
            rig.part(n, n, px(84), px(66), bx + side * 40, by + 18, [outline, side](cairo_t* cr) {
                cairo_new_path(cr);
                cairo_move_to(cr, -side * 40, 14);
                cairo_curve_to(cr, -side * 20, -34, side * 24, -36, side * 40, -20);
                cairo_curve_to(cr, side * 30, -8, side * 36, 2, side * 26, 6);
                cairo_curve_to(cr, side * 22, 18, side * 10, 22, side * 2, 16);
                cairo_curve_to(cr, -side * 6, 28, -side * 24, 28, -side * 40, 14);
                cairo_close_path(cr);
                gfx::paintShape(cr, {gfx::hex(0xF4FBFF), outline, kOutline, 0.5, 0.12});
            });
        }
    };
    f.animate = [](Animation& a, const std::string& kind) {
        if (kind == "Idle") {
            a.rotate("wingL", {{0, 0}, {1.2, -8}, {2.4, 0}});
            a.rotate("wingR", {{0, 0}, {1.2, 8}, {2.4, 0}});
            a.rotate("tail", {{0, 0}, {1.2, 10}, {2.4, 0}});
        } else if (kind == "Senang") {
            std::vector<Key> l{{0, 0}}, r{{0, 0}};
            for (int i = 1; i <= 12; ++i) {
                double ang = (i % 2) ? -35 : 10;
                l.push_back({i * 0.125, ang});
                r.push_back({i * 0.125, -ang});
            }
            l.push_back({2.0, 0});
            r.push_back({2.0, 0});
            a.rotate("wingL", l);
            a.rotate("wingR", r);
            a.rotate("tail", {{0, 0}, {0.5, 20}, {1.0, -10}, {1.5, 20}, {2.0, 0}});
        } else if (kind == "Marah") {
            a.rotate("tail",
                     {{0, 0}, {0.1, -15}, {0.2, 15}, {0.3, -15}, {0.4, 15}, {0.5, -15}, {0.6, 15}, {0.8, 0}});
        } else if (kind == "Makan") {
            a.rotate("tail", {{0, 0}, {0.25, 6}, {0.5, 0}});
        }
    };
    return f;
}

// Sizes and places per monster. The mouth offsets are where the eating scene flies the food
// (skeleton origin + (0, offset)); the bodies end between 300 and 330 points above the bottom
// of the eating scene, just over the food resting on its plate.
Look lookOf(std::string_view name) {
    using gfx::hex;
    if (name == "Clubpon")
        return {"Clubpon", hex(0xFF9A3C),  340,   440,     -120, 2.3, 0.86, 125,
                150,       {{0, 230, 64}}, 118,   150,     90,   54,  104,  72,
                84,        false,          false, horns(), 450};
    if (name == "Domon")
        return {"Domon", hex(0x9B6BFF),
                330,     340,
                -120,    2.4,
                0.9,     30,
                140,     {{-70, 120, 24}, {0, 146, 24}, {70, 120, 24}},
                104,     142,
                -10,     52,
                96,      72,
                84,      false,
                false,   floppyEars(),
                450};
    if (name == "Gigon")
        return {
            "Gigon", hex(0x5FD068), 290, 440, -120, 2.6, 0.82, -10,  170,   {{-56, 130, 32}, {56, 130, 32}},
            106,     124,           40,  50,  104,  64,  80,   true, false, crest(),
            450};
    if (name == "Yumble")
        return {
            "Yumble", hex(0xFF7FB2), 320, 300, -110, 2.0, 1.0, -25,   130,   {{-58, 70, 34}, {58, 70, 34}},
            104,      140,           10,  50,  90,   66,  80,  false, false, antenna(),
            400};
    if (name == "Onpong")
        return {
            "Onpong", hex(0x4DB8FF), 300, 270, -100, 2.5, 0.94, 0,     190,   {{-60, 95, 32}, {60, 95, 32}},
            120,      128,           20,  50,  92,   62,  82,   false, false, bunnyEars(),
            400};
    if (name == "Montan")
        return {
            "Montan", hex(0xFFD93C), 350, 400, -170, 2.2, 0.78, -75,   140,  {{-56, 70, 32}, {56, 70, 32}},
            118,      150,           -20, 54,  96,   82,  90,   false, true, wingsAndTail(),
            480};
    std::fprintf(stderr, "[content] unknown monster %.*s\n", static_cast<int>(name.size()), name.data());
    std::abort();
}

// Onpong's click on the menu: a squash, a hop with arms up and a happy face, then rest.
void addClick(Rig& rig, const Look& s) {
    Animation& a = rig.animation(s.name + "Klik");
    a.scale(
        "body",
        {{0, 1, 1}, {0.12, 1.15, 0.84}, {0.3, 0.92, 1.12}, {0.5, 1.1, 0.9}, {0.62, 0.98, 1.03}, {0.8, 1, 1}});
    a.translate("body", {{0, 0, 0}, {0.12, 0, 0}, {0.32, 0, 55}, {0.5, 0, 0}, {1.0, 0, 0}});
    a.rotate("armL", {{0, 0}, {0.12, -20}, {0.32, -150}, {0.6, -130}, {0.85, 0}});
    a.rotate("armR", {{0, 0}, {0.12, 20}, {0.32, 150}, {0.6, 130}, {0.85, 0}});
    for (auto& [slot, suffix] : eyeSlots(s))
        a.swap(slot, {{0, "eyeHappy" + suffix}, {0.85, "eye" + suffix}});
    a.swap("mouth", {{0, "mouthHappy"}, {0.85, "mouth"}});
    if (s.feature.animate) s.feature.animate(a, "Klik");
}

} // namespace

Rig buildMonster(std::string_view name) {
    // The looks must outlive the part drawings that capture them: one per monster for the run.
    static const std::array<Look, 6> looks{lookOf("Clubpon"), lookOf("Domon"),  lookOf("Gigon"),
                                           lookOf("Yumble"),  lookOf("Onpong"), lookOf("Montan")};
    const Look* s = nullptr;
    for (const Look& candidate : looks)
        if (candidate.name == name) s = &candidate;
    if (!s) lookOf(name); // aborts with the name
    Rig rig;
    buildRig(rig, *s);
    animate(rig, *s);
    if (s->name == "Onpong") addClick(rig, *s);
    return rig;
}

void drawMonster(cairo_t* cr, std::string_view name, gfx::Box box) {
    Rig rig = buildMonster(name);
    auto b = rig.setupBounds();
    double w = b[2] - b[0], h = b[3] - b[1];
    double scale = std::min(box.w / w, box.h / h);
    // Skeleton origin on the surface so the pose is centred across the box and stands on its
    // bottom edge.
    double ox = box.cx() - (b[0] + w / 2) * scale;
    double oy = box.bottom() + b[1] * scale;
    rig.drawSetupPose(cr, ox, oy, scale);
}

} // namespace content::spine
