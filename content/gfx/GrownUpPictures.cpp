// The grown-ups' corner (its padlock on the settings page, the panel of options, the choice
// buttons and the ring round the chosen one, the start-over question) and the break reminder's
// calm picture. Every option is told by a picture first and a short word second.
#include "gfx/MenuPictures.h"

#include <cmath>
#include <numbers>
#include <string>

namespace content::gfx {

namespace {

// Angles in this file grow clockwise from three o'clock, because y runs downwards: 0 is right, kPi
// / 2 is down and -kPi / 2 is twelve o'clock.
constexpr double kPi = std::numbers::pi;

// Icons here are drawn in a 100 x 100 space, white over a dark outline like the shared ones.
constexpr double kOw = 7;

// Highlight and shade are both 0, so these fills stay flat white. paintShape clears the path, so
// each part of an icon has to be built and painted before the next one begins.
void whiteFill(cairo_t* cr, Rgb outline) { paintShape(cr, Style{pal::white, outline, kOw, 0, 0}); }
void whiteLine(cairo_t* cr, Rgb outline, double width) {
    outlinedStroke(cr, pal::white, outline, width, kOw);
}

// The shackle goes first and its legs run down to y = 50, while the body starts at y = 46.
// Painting the body afterwards hides the round ends of the legs. The keyhole is then laid on top
// in the outline colour.
void padlock(cairo_t* cr, Rgb o) {
    // A fresh sub-path stops cairo_arc from adding a straight line from an earlier current point
    // to the start of the arc.
    cairo_new_sub_path(cr);
    // From kPi to 2 * kPi the arc runs over the top, from (30, 42) through (50, 22) to (70, 42).
    // The right leg continues from its end, and the left leg is a sub-path of its own.
    cairo_arc(cr, 50, 42, 20, kPi, 2 * kPi);
    cairo_line_to(cr, 70, 50);
    cairo_move_to(cr, 30, 50);
    cairo_line_to(cr, 30, 42);
    whiteLine(cr, o, 10);
    pathRoundedRect(cr, {20, 46, 60, 44}, 10);
    whiteFill(cr, o);
    pathCircle(cr, 50, 64, 7);
    cairo_move_to(cr, 50, 64);
    setColor(cr, o);
    cairo_fill(cr);
    cairo_move_to(cr, 50, 66);
    cairo_line_to(cr, 50, 78);
    strokePath(cr, o, 6);
}

// A loudspeaker with `waves` sound waves (0: a cross for silence).
void speaker(cairo_t* cr, Rgb o, int waves) {
    pathPolygon(cr, {{10, 38}, {28, 38}, {50, 18}, {50, 82}, {28, 62}, {10, 62}});
    whiteFill(cr, o);
    // The cross replaces the waves, so this case returns before the loop. Both bars share one path
    // and one whiteLine call, which leaves no outline across the white where they meet.
    if (waves == 0) {
        cairo_move_to(cr, 64, 36);
        cairo_line_to(cr, 90, 64);
        cairo_move_to(cr, 90, 36);
        cairo_line_to(cr, 64, 64);
        whiteLine(cr, o, 9);
        return;
    }
    for (int i = 0; i < waves; ++i) {
        // Radii are 16, 29 and 42 for three waves. Each arc spans 0.9 radians above and below the
        // horizontal, so the waves open to the right of the cone.
        const double r = 16 + 13 * i;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 50, 50, r, -0.9, 0.9);
        whiteLine(cr, o, 6);
    }
}

// The shared icon is reused here. Its target box is the whole 100 x 100 space, so the nested fit
// scales by 1 and the note keeps its size among the icons drawn locally.
void note(cairo_t* cr, Rgb o) { drawIcon(cr, Icon::Note, {0, 0, 100, 100}, o); }

// The two curves mirror each other about x = 50. The clapper is a separate circle, painted last so
// that its outline lies over the rim at y = 74.
void bell(cairo_t* cr, Rgb o) {
    cairo_move_to(cr, 50, 12);
    cairo_curve_to(cr, 24, 12, 26, 46, 22, 62);
    cairo_line_to(cr, 14, 74);
    cairo_line_to(cr, 86, 74);
    cairo_line_to(cr, 78, 62);
    cairo_curve_to(cr, 74, 46, 76, 12, 50, 12);
    cairo_close_path(cr);
    whiteFill(cr, o);
    pathCircle(cr, 50, 84, 9);
    whiteFill(cr, o);
}

// A fingertip pressing down on a button; `held` adds the three dots of a long press, otherwise
// the little rays of a quick tap.
void press(cairo_t* cr, Rgb o, bool held) {
    // The button is painted before the finger: its ellipse starts at y = 70 and the finger reaches
    // y = 76, so the fingertip overlaps it and seems to push it down.
    pathEllipse(cr, {18, 70, 64, 22});
    paintShape(cr, Style{pal::stop, o, kOw, 0.3, 0});
    pathRoundedRect(cr, {38, 14, 26, 62}, 13);
    whiteFill(cr, o);
    if (held) {
        // A little clock: the finger stays down a while.
        pathCircle(cr, 78, 26, 17);
        whiteFill(cr, o);
        // The two hands stand at twelve and three. They are stroked in the outline colour, and the
        // return keeps the tap rays out of the long-press picture.
        cairo_move_to(cr, 78, 26);
        cairo_line_to(cr, 78, 16);
        cairo_move_to(cr, 78, 26);
        cairo_line_to(cr, 86, 26);
        strokePath(cr, o, 4);
        return;
    }
    // Each array holds the start and end of one ray, with left and right mirrored about x = 50.
    // All four rays collect in one path and are stroked together after the loop.
    for (auto [x1, y1, x2, y2] : {std::array{24.0, 30.0, 14.0, 22.0}, std::array{76.0, 30.0, 86.0, 22.0},
                                  std::array{22.0, 48.0, 10.0, 48.0}, std::array{78.0, 48.0, 90.0, 48.0}}) {
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
    }
    strokePath(cr, o, 6);
}

// Lively: a burst of sparks. Calm: slow waves under a resting moon.
void lively(cairo_t* cr, Rgb o) {
    // This is corner 0 of the burst, the top spike at radius 44 (50 - 44 = 6), which is why the
    // loop starts at 1.
    cairo_move_to(cr, 50, 6);
    for (int i = 1; i < 16; ++i) {
        const double a = -kPi / 2 + i * kPi / 8;
        // Odd corners lie at radius 18 and even ones at 44, 22.5 degrees apart, giving eight
        // spikes. For example, i = 1 lands near (57, 33) and i = 2 near (81, 19).
        const double r = i % 2 ? 18 : 44;
        cairo_line_to(cr, 50 + r * std::cos(a), 50 + r * std::sin(a));
    }
    cairo_close_path(cr);
    whiteFill(cr, o);
}

void calmWaves(cairo_t* cr, Rgb o) {
    // Both waves, at y = 58 and y = 78, go into one path. The single whiteLine after the loop lays
    // both outlines down before either white line, so neither outline can cut into the other wave.
    for (int i = 0; i < 2; ++i) {
        const double y = 58 + 20 * i;
        cairo_move_to(cr, 12, y);
        cairo_curve_to(cr, 30, y - 12, 40, y + 12, 50, y);
        cairo_curve_to(cr, 60, y - 12, 70, y + 12, 88, y);
    }
    whiteLine(cr, o, 8);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 30, 18, 0, 2 * kPi);
    whiteFill(cr, o);
}

// Two curves run from the stem at (20, 82) to the tip at (88, 12) and back. The vein is stroked
// afterwards, inside the leaf, in the outline colour. The fill is green with a highlight, unlike
// the flat white icons.
void leaf(cairo_t* cr, Rgb o) {
    cairo_move_to(cr, 20, 82);
    cairo_curve_to(cr, 10, 30, 50, 12, 88, 12);
    cairo_curve_to(cr, 88, 56, 64, 90, 20, 82);
    cairo_close_path(cr);
    paintShape(cr, Style{pal::go, o, kOw, 0.35, 0.1});
    cairo_move_to(cr, 22, 80);
    cairo_curve_to(cr, 40, 56, 56, 40, 76, 24);
    strokePath(cr, o, 5);
}

// A clock; `minutes` 0 shows it crossed out.
void clock(cairo_t* cr, Rgb o, int minutes) {
    pathCircle(cr, 50, 50, 40);
    whiteFill(cr, o);
    // Stepping by 3 gives four ticks, at twelve, three, six and nine. Here the angle counts
    // clockwise from twelve, hence sine for x and minus cosine for y.
    for (int i = 0; i < 12; i += 3) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, 50 + 30 * std::sin(a), 50 - 30 * std::cos(a));
        cairo_line_to(cr, 50 + 35 * std::sin(a), 50 - 35 * std::cos(a));
    }
    strokePath(cr, o, 5);
    if (minutes > 0) {
        // The filled part of the face: the interval as a slice from twelve o'clock.
        cairo_move_to(cr, 50, 50);
        // The arc starts at twelve o'clock and sweeps 6 degrees per minute: 15 gives a quarter, 20
        // gives 120 degrees and ends where the 4 would be. Starting the path at the centre makes
        // it a pie slice, and radius 27 keeps it inside the ticks, which begin at 30.
        cairo_arc(cr, 50, 50, 27, -kPi / 2, -kPi / 2 + 2 * kPi * minutes / 60.0);
        cairo_close_path(cr);
        setColor(cr, withAlpha(pal::gold, 0.9));
        cairo_fill(cr);
    }
    // The hands are fixed at twelve and three for any interval; only the slice shows the minutes.
    // They are drawn after the slice so that it doesn't cover them.
    cairo_move_to(cr, 50, 50);
    cairo_line_to(cr, 50, 24);
    cairo_move_to(cr, 50, 50);
    cairo_line_to(cr, 66, 50);
    strokePath(cr, o, 6);
    // The slash comes last so that it crosses the face, ticks and hands.
    if (minutes == 0) {
        cairo_move_to(cr, 16, 84);
        cairo_line_to(cr, 84, 16);
        strokePath(cr, pal::stop, 9);
    }
}

// Body, lid and knob are painted from the bottom up. Each overlaps or touches the part before it,
// so the later outline forms the visible seam.
void bin(cairo_t* cr, Rgb o) {
    pathPolygon(cr, {{24, 30}, {76, 30}, {70, 90}, {30, 90}});
    whiteFill(cr, o);
    pathRoundedRect(cr, {16, 18, 68, 12}, 5);
    whiteFill(cr, o);
    pathRoundedRect(cr, {40, 8, 20, 12}, 4);
    whiteFill(cr, o);
    for (double x : {40.0, 50.0, 60.0}) {
        cairo_move_to(cr, x, 42);
        cairo_line_to(cr, x, 78);
    }
    strokePath(cr, o, 4);
}

// Sheets of lines: what the game writes down on this device.
void sheets(cairo_t* cr, Rgb o) {
    pathRoundedRect(cr, {30, 10, 56, 70}, 8);
    whiteFill(cr, o);
    pathRoundedRect(cr, {14, 22, 56, 70}, 8);
    whiteFill(cr, o);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 24, 40 + 12 * i);
        // The last line stops at x = 44 instead of 58, like the short end of a paragraph.
        cairo_line_to(cr, 58 - (i == 3 ? 14 : 0), 40 + 12 * i);
    }
    strokePath(cr, o, 5);
}

void restart(cairo_t* cr, Rgb o) {
    cairo_new_sub_path(cr);
    // The arc runs clockwise for 324 degrees, from about (64, 25) to (45, 22), leaving a 36-degree
    // gap at the top. The arrowhead is painted afterwards over the starting end and points right.
    cairo_arc(cr, 50, 52, 30, -kPi * 0.35, kPi * 1.45);
    whiteLine(cr, o, 11);
    pathPolygon(cr, {{58, 10}, {86, 26}, {60, 42}});
    whiteFill(cr, o);
}

// --- Buttons ---

constexpr int kChoice = 80; // choice buttons are 80 x 80; their places are 84 apart

using Painter = void (*)(cairo_t*, Rgb, int);

// Shared frame for the choice buttons. `paint` is a plain function pointer, so only free functions
// and lambdas without captures fit; whatever varies has to travel through `arg`. The icon is
// placed relative to the returned face, so it sinks together with the face when pressed.
Bytes choiceButton(ButtonColors colors, Painter paint, int arg, bool pressed) {
    return renderPng(kChoice, kChoice, [&](cairo_t* cr, Box b) {
        Box face = drawButtonBase(cr, b, ButtonShape::Round, colors, pressed);
        const Rgb o = darken(colors.dark, 0.25);
        // Fitting uses the biggest square, and the face is wider than tall. In an 80 x 80 button
        // the face is 72.8 x 63.8; an inset of about 12.4 leaves 48 x 39, so the icon is drawn at
        // about 39% scale.
        drawInIconSpace(cr, face.inset(face.w * 0.17), [&] { paint(cr, o, arg); });
    });
}

// A clock button with its minutes written under the hands ("15"); 0 is the crossed clock.
Bytes breakButton(int minutes, bool pressed) {
    return renderPng(kChoice, kChoice, [&](cairo_t* cr, Box b) {
        const ButtonColors colors = minutes == 0 ? kStop : kGold;
        Box face = drawButtonBase(cr, b, ButtonShape::Round, colors, pressed);
        const Rgb o = darken(colors.dark, 0.25);
        drawInIconSpace(cr, face.inset(face.w * 0.12), [&] { clock(cr, o, minutes); });
        // The number lies over the lower half of the clock, starting 2 points below the centre of
        // the face, so it has to be drawn after the clock. At 0 the slash alone carries the
        // meaning.
        if (minutes > 0)
            drawText(cr, std::to_string(minutes), {face.x, face.cy() + 2, face.w, face.h * 0.42},
                     {Font::Bold, 26, pal::white, o, 4});
    });
}

Bytes padlockButton(bool pressed) {
    return renderPng(76, 76, [&](cairo_t* cr, Box b) {
        Box face = drawButtonBase(cr, b, ButtonShape::Round, kGold, pressed);
        drawInIconSpace(cr, face.inset(face.w * 0.16), [&] { padlock(cr, darken(pal::goldDark, 0.25)); });
    });
}

Bytes eraseButton(bool pressed) {
    return renderPng(kChoice, kChoice, [&](cairo_t* cr, Box b) {
        Box face = drawButtonBase(cr, b, ButtonShape::Round, kStop, pressed);
        drawInIconSpace(cr, face.inset(face.w * 0.18), [&] { bin(cr, darken(pal::stopDark, 0.25)); });
    });
}

Bytes startOverButton(bool pressed) {
    return renderPng(300, 88, [&](cairo_t* cr, Box b) {
        Box face = drawButtonBase(cr, b, ButtonShape::Square, kStop, pressed);
        const Rgb o = darken(pal::stopDark, 0.25);
        // The icon box is a square of side face.h - 12 starting 12 points in, so it ends exactly
        // at face.x + face.h, where the label's box begins. With the 300 x 88 picture that is a
        // 39-point icon next to a 210 x 39 label area.
        drawInIconSpace(cr, {face.x + 12, face.y + 6, face.h - 12, face.h - 12}, [&] { restart(cr, o); });
        drawText(cr, "Start over", {face.x + face.h, face.y + 6, face.w - face.h - 12, face.h - 12},
                 {Font::Bold, 38, pal::white, o, 5});
    });
}

Bytes chosenRing() {
    return renderPng(112, 112, [](cairo_t* cr, Box b) {
        // The glow reaches radius 56, exactly the edge of the 112-point picture.
        glowDisc(cr, b.cx(), b.cy(), 56, withAlpha(pal::glow, 0.9));
        // The ring is stroked twice at radius 49: 8 wide in dark gold (45 to 53), then 4 wide in
        // gold (47 to 51), leaving a 2-point dark edge on both sides. strokePath clears the path,
        // so the circle is built again. An 80-point button reaches only 40 from its centre and
        // fits inside.
        pathCircle(cr, b.cx(), b.cy(), 49);
        strokePath(cr, pal::goldDark, 8);
        pathCircle(cr, b.cx(), b.cy(), 49);
        strokePath(cr, pal::gold, 4);
    });
}

// --- The corner's panel: a picture and a word for every row ---

constexpr int kPanelW = 610, kPanelH = 810;
constexpr double kPanelCy = 445; // layer y of its centre
// Turns a layer height, which grows upwards, into a y of this picture, which grows downwards. The
// panel's centre, 445, maps to 405; the top row at 735 gives 115 and the bottom row at 135 gives
// 715.
constexpr double panelY(double layerY) { return kPanelH / 2.0 - (layerY - kPanelCy); }

// One row of the panel. layerY is the middle of the row, and the icon is drawn in the 100 x 100
// space. Its function takes no number, so icons that need an extra argument are wrapped in a
// lambda that fixes it.
struct RowLabel {
    double layerY;
    const char* word;
    void (*icon)(cairo_t*, Rgb);
    Rgb badge;
};
// Rows run from top to bottom, 100 apart. The bands behind them are 92 high, which leaves 8 points
// between neighbours, so closer rows would overlap.
const RowLabel kRowLabels[] = {
    {735, "Music", note, pal::nav},
    {635, "Sounds", bell, pal::nav},
    {535, "Hold or tap", [](cairo_t* cr, Rgb o) { press(cr, o, true); }, pal::stop},
    {435, "Calm play", leaf, pal::go},
    {335, "Break", [](cairo_t* cr, Rgb o) { clock(cr, o, 20); }, pal::gold},
    {235, "Kept here", sheets, pal::metal},
    {135, "Progress", restart, pal::stop},
};

Bytes cornerPanel() {
    return renderPng(kPanelW, kPanelH, [](cairo_t* cr, Box b) {
        Box face = drawPanel(cr, b);
        drawText(cr, "For grown-ups", {face.x + 70, face.y, face.w - 200, 52},
                 {Font::Title, 40, pal::white, pal::text, 6});
        drawInIconSpace(cr, {face.x + 20, face.y + 4, 44, 44},
                        [&] { padlock(cr, darken(pal::goldDark, 0.25)); });
        for (const RowLabel& row : kRowLabels) {
            const double y = panelY(row.layerY);
            // A soft band under the row, the badge with its picture, the word beside it.
            cairo_new_path(cr);
            pathRoundedRect(cr, {face.x + 8, y - 46, face.w - 16, 92}, 30);
            setColor(cr, withAlpha(pal::panelBorder, 0.22));
            cairo_fill(cr);
            // Badge and icon box share the centre (face.x + 52, y). The badge ends 88 points in,
            // and the word starts at 92.
            pathCircle(cr, face.x + 52, y, 36);
            paintShape(cr, styleOf(row.badge, 4));
            const Rgb o = darken(row.badge, 0.45);
            drawInIconSpace(cr, {face.x + 24, y - 28, 56, 56}, [&] { row.icon(cr, o); });
            // The word is limited to 118 points and shrinks when it is wider, so long labels can
            // come out smaller than short ones. With outline width 0, the white outline colour has
            // no effect.
            drawText(cr, row.word, {face.x + 92, y - 30, 118, 60},
                     {Font::Bold, 28, pal::text, pal::white, 0});
        }
    });
}

// Only the face and the start-over sign in its top left corner are painted; the picture carries no
// wording or buttons.
Bytes askPanel() {
    return renderPng(540, 330, [](cairo_t* cr, Box b) {
        Box face = drawPanel(cr, b, 36, hex(0xFFF7E8));
        drawInIconSpace(cr, {face.x + 16, face.y + 16, 70, 70}, [&] { restart(cr, pal::stopDark); });
    });
}

Bytes cornerBackground() {
    return renderJpeg(kBgWidth, kBgHeight, [](cairo_t* cr, Box) {
        drawBackdrop(cr, {hex(0xE6EEF7), Backdrop::Pattern::Stripes, -1, -1, -20, false, false});
    });
}

// --- The break reminder ---

Bytes breakBackground() {
    return renderJpeg(kBgWidth, kBgHeight, [](cairo_t* cr, Box b) {
        // A quiet evening sky over soft hills: nothing moves, nothing shouts.
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, b.h);
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.66, 0.86);
        cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.83, 0.80, 0.93);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.93, 0.88, 0.90);
        cairo_set_source(cr, sky);
        cairo_paint(cr);
        // cairo_set_source took its own reference, so this only gives up the one held here.
        cairo_pattern_destroy(sky);
        for (auto [x, y] : {std::array{90.0, 300.0}, std::array{520.0, 240.0}, std::array{400.0, 420.0},
                            std::array{160.0, 520.0}, std::array{580.0, 560.0}}) {
            glowDisc(cr, x, y, 14, withAlpha(pal::white, 0.8));
        }
        // Drops any path left over from the discs, so that it can't become part of the hill.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, bgY(120));
        cairo_curve_to(cr, 200, bgY(210), 420, bgY(60), 640, bgY(160));
        // The hill's shape closes along the bottom and left edges of the picture, so the outline
        // there falls outside it and only the crest shows one.
        cairo_line_to(cr, 640, b.h);
        cairo_line_to(cr, 0, b.h);
        cairo_close_path(cr);
        paintShape(cr, Style{hex(0x9FCFA8), hex(0x6E9F7A), 5, 0.2, 0});
    });
}

Bytes restPicture() {
    return renderPng(520, 620, [](cairo_t* cr, Box b) {
        // The pause sign every child knows from videos, above the mascot resting on a cushion.
        pathCircle(cr, b.cx(), 130, 110);
        paintShape(cr, Style{hex(0x7FA8E0), hex(0x3F5F9A), 8, 0.35, 0.12});
        // Left edges of the two pause bars: 226 and 274, each bar 22 wide, with a 26-point gap.
        // They run from y = 70 to 190, centred on the disc at 130.
        for (double x : {b.cx() - 34, b.cx() + 14}) {
            pathRoundedRect(cr, {x, 70, 22, 120}, 9);
            paintShape(cr, Style{pal::white, hex(0x3F5F9A), 6, 0, 0});
        }
        // From here on the order is depth: shadow, cushion, mascot, cup. The shadow is centred on
        // the cushion's bottom edge at y = 590, so its lower half shows below, and the mascot's
        // box reaches 50 points into the cushion.
        shadowEllipse(cr, b.cx(), 590, 200, 22, 0.22);
        pathRoundedRect(cr, {60, 500, 400, 90}, 44);
        paintShape(cr, styleOf(hex(0xF6B7C8), 6));
        drawMascot(cr, {110, 250, 300, 300}, Mood::Wink);
        // A cup of water beside it.
        pathPolygon(cr, {{420, 470}, {470, 470}, {462, 540}, {428, 540}});
        paintShape(cr, Style{pal::water, pal::navDark, 5, 0.4, 0});
    });
}

} // namespace

// Appends name and painter pairs to `out`; nothing is drawn here. Buttons come in two looks, the
// look number ending the name: 1 is normal and 2 pressed. The stored lambdas outlive the loops, so
// they capture their values by copy; references to the loop variables would dangle.
void addGrownUpPictures(Pictures& out) {
    const std::string corner = "gfx/SceneGrownUps/";
    for (int look : {1, 2}) {
        const bool pressed = look == 2;
        const std::string n = std::to_string(look) + ".png";
        out.push_back({"gfx/SceneSetting/ButtonGrownUps" + n, [pressed] { return padlockButton(pressed); }});
        // Level 0 is the red button with the crossed speaker, 1 to 3 are blue with that many
        // waves. The level stands directly before the look, so level 2 pressed is "Level22.png".
        for (int level = 0; level <= 3; ++level) {
            out.push_back({corner + "Level" + std::to_string(level) + n, [level, pressed] {
                               return choiceButton(level == 0 ? kStop : kNav, speaker, level, pressed);
                           }});
        }
        // press takes a bool where Painter passes an int, so a lambda without captures adapts it
        // and ignores the 0.
        out.push_back({corner + "Hold" + n, [pressed] {
                           return choiceButton(
                               kNav, [](cairo_t* cr, Rgb o, int) { press(cr, o, true); }, 0, pressed);
                       }});
        out.push_back({corner + "Tap" + n, [pressed] {
                           return choiceButton(
                               kGo, [](cairo_t* cr, Rgb o, int) { press(cr, o, false); }, 0, pressed);
                       }});
        // "Off" shows the lively burst and "On" the calm waves, so the pair speaks of calm play
        // being off or on.
        out.push_back({corner + "Off" + n, [pressed] {
                           return choiceButton(
                               kGold, [](cairo_t* cr, Rgb o, int) { lively(cr, o); }, 0, pressed);
                       }});
        out.push_back({corner + "On" + n, [pressed] {
                           return choiceButton(
                               kGo, [](cairo_t* cr, Rgb o, int) { calmWaves(cr, o); }, 0, pressed);
                       }});
        // The minutes also stand directly before the look: 15 in its normal look becomes
        // "Break151.png", and the crossed clock "Break01.png".
        for (int minutes : {0, 15, 30, 45}) {
            out.push_back({corner + "Break" + std::to_string(minutes) + n,
                           [minutes, pressed] { return breakButton(minutes, pressed); }});
        }
        out.push_back({corner + "ButtonErase" + n, [pressed] { return eraseButton(pressed); }});
        out.push_back({corner + "ButtonStartOver" + n, [pressed] { return startOverButton(pressed); }});
    }
    // These have a single look, so their names carry no number and the functions are stored
    // directly.
    out.push_back({corner + "BG.jpg", cornerBackground});
    out.push_back({corner + "Panel.png", cornerPanel});
    out.push_back({corner + "Chosen.png", chosenRing});
    out.push_back({corner + "Ask.png", askPanel});
    out.push_back({"gfx/SceneBreak/BG.jpg", breakBackground});
    out.push_back({"gfx/SceneBreak/Rest.png", restPicture});
}

} // namespace content::gfx
