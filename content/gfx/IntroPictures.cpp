// The splash (the maker's animated drop logo) and the loading screen.
#include "gfx/MenuPictures.h"
#include "spine/Monsters.h"

#include <cmath>

namespace content::gfx {

namespace {

// Paints the pictures of the splash and loading screens with cairo and registers them by path. One
// routine draws the drop character from a pose, and both the animation sheet and the small single
// drop use it, so a change to its proportions shows in both. The loading bar's pieces share one
// pair of size constants and must fit each other. Registering only stores the painters; a picture
// is rendered when its entry's make function is called.
const Rgb kDrop = hex(0x4DB8FF);

// The drop character in a 240 x 240 frame: squash < 1 flattens it, > 1 stretches it; its foot
// stays on the ground line unless lifted.
struct DropPose {
    double lift = 0;   // points above the ground
    double squash = 1; // height / width ratio change
    double size = 1;
    enum class Eyes { None, Open, Closed, Happy } eyes = Eyes::Open;
    bool smile = false;
    bool sparkle = false;
};

void drawDrop(cairo_t* cr, Box frame, const DropPose& p) {
    const double ground = frame.y + frame.h * 0.86;
    // Dividing the width and multiplying the height by the root of squash keeps the drop's area
    // while it deforms: at size 1, squash 0.55 gives about 162 x 104 instead of 120 x 140. Squash
    // has to stay above zero.
    const double w = 120 * p.size / std::sqrt(p.squash), h = 140 * p.size * std::sqrt(p.squash);
    const double cx = frame.cx(), bottom = ground - p.lift;
    // The shadow shrinks as the drop rises and is left out from 60 points up: a lift of 40 scales
    // it to two thirds, and the first frame, at 92, has none.
    if (p.lift < 60) shadowEllipse(cr, cx, ground + 4, w * 0.5 * (1 - p.lift / 120), 9, 0.18);
    cairo_save(cr);
    // The outline is written in a 100 x 100 box with the foot at the origin. The path survives the
    // restore, since cairo keeps it outside the saved state, and painting after it spares the pen
    // the uneven scale.
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, w / 100, h / 100);
    // The drop: round at the bottom, pointed at the top.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -100);
    cairo_curve_to(cr, 12, -76, 50, -56, 50, -30);
    cairo_curve_to(cr, 50, -4, 28, 0, 0, 0);
    cairo_curve_to(cr, -28, 0, -50, -4, -50, -30);
    cairo_curve_to(cr, -50, -56, -12, -76, 0, -100);
    cairo_close_path(cr);
    cairo_restore(cr);
    paintShape(cr, {kDrop, darken(kDrop, 0.5), 5, 0.55, 0.16});

    // Only the face's positions follow the body: at 120 x 140 the eyes sit 20.4 to each side and
    // 44.8 above the foot, while their shapes keep fixed sizes.
    const double ey = bottom - h * 0.32, ex = w * 0.17;
    for (int side : {-1, 1}) {
        double x = cx + side * ex;
        switch (p.eyes) {
        case DropPose::Eyes::None:
            break;
        case DropPose::Eyes::Open:
            cairo_new_path(cr);
            pathEllipse(cr, {x - 7, ey - 10, 14, 20});
            setColor(cr, hex(0x1E2A3A));
            cairo_fill(cr);
            cairo_new_path(cr);
            pathCircle(cr, x - 2, ey - 5, 3);
            setColor(cr, pal::white);
            cairo_fill(cr);
            break;
        case DropPose::Eyes::Closed:
            cairo_new_path(cr);
            cairo_move_to(cr, x - 8, ey);
            cairo_line_to(cr, x + 8, ey);
            strokePath(cr, hex(0x1E2A3A), 4);
            break;
        case DropPose::Eyes::Happy:
            cairo_new_path(cr);
            // Angles grow clockwise here because y points down, so 1.1 to 1.9 pi passes over the
            // top and makes an arched eye; the small mouth's 0.2 to 0.8 pi passes underneath.
            cairo_arc(cr, x, ey + 3, 8, M_PI * 1.1, M_PI * 1.9);
            strokePath(cr, hex(0x1E2A3A), 4);
            break;
        }
    }
    // Eyes::None drops the whole face, mouth and cheeks included.
    if (p.eyes != DropPose::Eyes::None) {
        cairo_new_path(cr);
        if (p.smile) {
            cairo_move_to(cr, cx - 14, ey + 14);
            cairo_curve_to(cr, cx - 8, ey + 28, cx + 8, ey + 28, cx + 14, ey + 14);
            cairo_close_path(cr);
            paintShape(cr, {hex(0xB3243F), hex(0x1E2A3A), 2.5, 0, 0});
        } else {
            cairo_arc(cr, cx, ey + 10, 7, 0.2 * M_PI, 0.8 * M_PI);
            strokePath(cr, hex(0x1E2A3A), 3.5);
        }
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            pathEllipse(cr, {cx + side * ex * 1.7 - 7, ey + 8, 14, 8});
            setColor(cr, withAlpha(hex(0xFF7FB2), 0.6));
            cairo_fill(cr);
        }
    }
    if (p.sparkle) {
        for (auto [dx, dy, r] : {std::tuple{62.0, -118.0, 14.0}, {-66.0, -96.0, 9.0}, {70.0, -60.0, 7.0}}) {
            double x = cx + dx, y = bottom + dy;
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - r);
            // Both control points of each curve lie on the star's centre, which pulls the sides
            // inward and leaves four sharp points.
            cairo_curve_to(cr, x, y, x, y, x + r, y);
            cairo_curve_to(cr, x, y, x, y, x, y + r);
            cairo_curve_to(cr, x, y, x, y, x - r, y);
            cairo_curve_to(cr, x, y, x, y, x, y - r);
            paintShape(cr, {pal::gold, pal::goldDark, 2, 0, 0});
        }
    }
}

// Frames 1-8: falls, lands, squashes, springs up, looks round, blinks, smiles, shines.
const DropPose kFrames[8] = {
    {92, 1.45, 0.62, DropPose::Eyes::None},       {40, 1.3, 0.85, DropPose::Eyes::None},
    {0, 0.55, 1.0, DropPose::Eyes::Closed},       {14, 1.25, 1.0, DropPose::Eyes::Open},
    {0, 1.0, 1.0, DropPose::Eyes::Open},          {0, 1.0, 1.0, DropPose::Eyes::Closed},
    {0, 0.96, 1.02, DropPose::Eyes::Happy, true}, {0, 1.0, 1.05, DropPose::Eyes::Open, true, true},
};

Bytes splashSheet() {
    return renderPng(960, 480, [](cairo_t* cr, Box) {
        for (int i = 0; i < 8; ++i) {
            // Cells run left to right, then down: i = 5 is column 1, row 1, at (240, 240). The row
            // relies on integer division.
            Box frame{(i % 4) * 240.0, (i / 4) * 240.0, 240, 240};
            cairo_save(cr);
            cairo_rectangle(cr, frame.x, frame.y, frame.w, frame.h);
            // Keeps a pose from spilling into the next cell. The restore must undo it each time,
            // as a further clip could only narrow it.
            cairo_clip(cr);
            drawDrop(cr, frame, kFrames[i]);
            cairo_restore(cr);
        }
    });
}

Bytes splashBackground() {
    return renderJpeg(kBgWidth, kBgHeight, [](cairo_t* cr, Box b) {
        // The splash layer sits 54 points lower than the others, so its centre is layer y 480.
        double cy = b.h / 2;
        // The blend runs from radius 40 to 864, while a corner lies about 788 from the centre, so
        // the end colour is approached but not reached.
        cairo_pattern_t* g = cairo_pattern_create_radial(b.cx(), cy, 40, b.cx(), cy, b.h * 0.6);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.80, 0.92, 1.0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    });
}

Bytes splashDrop() {
    // A pale splash behind the logo: a soft disc with a ring of droplets.
    return renderPng(320, 320, [](cairo_t* cr, Box b) {
        glowDisc(cr, b.cx(), b.cy(), 150, withAlpha(hex(0xBFE6FF), 0.9));
        for (int i = 0; i < 10; ++i) {
            double a = i * 2 * M_PI / 10 + 0.3;
            double r = 128, s = i % 2 ? 10 : 15;
            cairo_new_path(cr);
            pathCircle(cr, b.cx() + r * std::cos(a), b.cy() + r * std::sin(a), s);
            setColor(cr, withAlpha(kDrop, 0.55));
            cairo_fill(cr);
        }
    });
}

Bytes particleDrop() {
    // A small drop standing on the picture's bottom: its frame's ground line falls at y 44.
    return renderPng(48, 48, [](cairo_t* cr, Box) {
        // Size 0.28 makes a drop of 33.6 x 39.2 centred at x 24. With a face, the fixed-size eyes,
        // 20 high, would take up half of it.
        drawDrop(cr, {-96, -162, 240, 240}, {0, 1.0, 0.28, DropPose::Eyes::None});
    });
}

Bytes splashTitle() {
    return renderPng(520, 86, [](cairo_t* cr, Box b) {
        drawText(cr, "Tumbrelo", b.inset(4), {Font::Title, 76, pal::white, darken(kDrop, 0.45), 6});
    });
}

Bytes splashTagline() {
    return renderPng(420, 40, [](cairo_t* cr, Box b) {
        drawText(cr, "a kitchen for little cooks", b.inset(4),
                 {Font::Bold, 30, darken(kDrop, 0.45), pal::white, 3});
    });
}

// The loading bar: a dark track, its frame (drawn over the track) and the fill drawn over both.
constexpr int kBarW = 480, kBarH = 64;

Bytes barTrack() {
    // Centred under the frame, this smaller picture has its edge 6 points in, hidden by the gold
    // ring that spans 3 to 12, and its dark groove begins at 12, where the ring opens.
    return renderPng(kBarW - 8, kBarH - 8, [](cairo_t* cr, Box b) {
        cairo_new_path(cr);
        pathRoundedRect(cr, b.inset(2), (b.h - 4) / 2);
        setColor(cr, hex(0x7A4A2A));
        cairo_fill(cr);
        cairo_new_path(cr);
        pathRoundedRect(cr, b.inset(8), (b.h - 16) / 2);
        setColor(cr, hex(0x5A3218));
        cairo_fill(cr);
    });
}

Bytes barFrame() {
    return renderPng(kBarW, kBarH, [](cairo_t* cr, Box b) {
        cairo_new_path(cr);
        pathRoundedRect(cr, b.inset(3), (b.h - 6) / 2);
        pathRoundedRect(cr, b.inset(12), (b.h - 24) / 2);
        // Both outlines are in one path, and even-odd filling leaves the inner one open so the
        // track shows through. The path is preserved for the stroke, which then edges both sides
        // of the ring.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, pal::gold);
        cairo_fill_preserve(cr);
        strokePath(cr, pal::goldDark, 4);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 9);
        cairo_line_to(cr, b.w - 30, 9);
        strokePath(cr, withAlpha(pal::white, 0.6), 3);
    });
}

Bytes barFill() {
    return renderPng(kBarW - 20, kBarH - 26, [](cairo_t* cr, Box b) {
        cairo_new_path(cr);
        pathRoundedRect(cr, b.inset(1), (b.h - 2) / 2);
        // Filling and clipping each use up the current path, so the shape is copied once and
        // appended again for the clip and the outline. The copy has to be freed here.
        cairo_path_t* shape = cairo_copy_path(cr);
        setColor(cr, pal::go);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_append_path(cr, shape);
        cairo_clip(cr);
        // Each stripe is 16 wide in a step of 36 and leans by the full height. Starting at -38
        // puts the first one's top edge at 0 to 16, so the left end is striped too.
        for (double x = -b.h; x < b.w + b.h; x += 36) {
            cairo_move_to(cr, x, b.bottom());
            cairo_line_to(cr, x + b.h, b.y);
            cairo_line_to(cr, x + b.h + 16, b.y);
            cairo_line_to(cr, x + 16, b.bottom());
            cairo_close_path(cr);
        }
        setColor(cr, lighten(pal::go, 0.25));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 4, b.w, b.h * 0.25);
        setColor(cr, withAlpha(pal::white, 0.35));
        cairo_fill(cr);
        cairo_restore(cr);
        // The outline waits for the restore; under the clip its outer half would be cut off.
        cairo_append_path(cr, shape);
        strokePath(cr, pal::goDark, 3);
        cairo_path_destroy(shape);
    });
}

Bytes loadingBackground() {
    return renderJpeg(kBgWidth, kBgHeight, [](cairo_t* cr, Box) {
        drawBackdrop(cr, {pal::mint, Backdrop::Pattern::Dots, -1, -1, 60, false, false});
        // A steaming pot above the bar, and the word under it.
        double cx = 320, cy = bgY(560);
        shadowEllipse(cr, cx, cy + 110, 170, 26, 0.18);
        // Steam goes first, so the lid drawn later covers its lower ends.
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            double x = cx + i * 60;
            cairo_move_to(cr, x, cy - 110);
            cairo_curve_to(cr, x - 26, cy - 150, x + 26, cy - 180, x, cy - 220);
            strokePath(cr, withAlpha(pal::white, 0.8), 16);
        }
        for (int side : {-1, 1})
            roundedRect(cr, {cx + side * 150 - 30, cy - 60, 60, 26}, 13, styleOf(pal::metalDark, 5));
        roundedRect(cr, {cx - 150, cy - 90, 300, 190}, 50, styleOf(pal::stop, 6));
        roundedRect(cr, {cx - 168, cy - 110, 336, 40}, 20, styleOf(pal::metal, 6));
        roundedRect(cr, {cx - 24, cy - 134, 48, 30}, 12, styleOf(pal::metalDark, 5));
        drawText(cr, "Loading...", {80, bgY(420), 480, 80}, {Font::Title, 64, pal::white, pal::text, 6});
    });
}

// The mascot riding the bar's end: the menu's own Onpong (its skeleton's resting pose).
Bytes loadingMarker() {
    return renderPng(84, 100, [](cairo_t* cr, Box b) { spine::drawMonster(cr, "Onpong", b.inset(2)); });
}

} // namespace

void addIntroPictures(Pictures& out) {
    out.push_back({"gfx/SceneSplash/AnimasiPirul.png", splashSheet});
    out.push_back({"gfx/SceneSplash/BGSplash.jpg", splashBackground});
    out.push_back({"gfx/SceneSplash/DropPirul.png", splashDrop});
    out.push_back({"gfx/SceneSplash/LogoPirulGames.png", particleDrop});
    out.push_back({"gfx/SceneSplash/Title.png", splashTitle});
    out.push_back({"gfx/SceneSplash/WebA.png", splashTagline});
    out.push_back({"gfx/SceneLoading/BG.jpg", loadingBackground});
    // The digits are not the drawing order, which is track, frame, fill: 3, 1, 2.
    out.push_back({"gfx/SceneLoading/Loading1.png", barFrame});
    out.push_back({"gfx/SceneLoading/Loading2.png", barFill});
    out.push_back({"gfx/SceneLoading/Loading3.png", barTrack});
    out.push_back({"gfx/SceneLoading/PanelLoading.png", loadingMarker});
}

} // namespace content::gfx
