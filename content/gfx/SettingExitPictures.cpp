// The settings screen (five link buttons on a panel) and the exit question.
#include "gfx/MenuPictures.h"

namespace content::gfx {

namespace {

// The settings panel is centred at layer (320, 247); its rows follow the buttons' layer y.
constexpr int kSettingW = 560, kSettingH = 470;
constexpr double kSettingCy = 247;
// Layer y grows upward and picture y downward, so the distance from the panel's centre changes
// sign. Layer y 409 becomes 235 - 162 = 73, near the top, and layer y 98 becomes 235 + 149 = 384,
// near the bottom.
constexpr double settingRowY(double layerY) { return kSettingH / 2.0 - (layerY - kSettingCy); }

// One row of the settings screen: stem goes into the button's file names, label is the text
// painted on the panel, and layerY sets the row's height there.
struct LinkRow {
    const char* stem;
    const char* label;
    double layerY;
    Icon icon;
    ButtonColors colors;
};
// Both the panel's labels and the button pictures come from this table, so a new row yields both.
// The buttons are separate pictures, so layerY has to agree with where the screen places them.
const LinkRow kLinks[] = {
    {"Rate", "Rate this game", 409, Icon::Star, kGold},
    {"More", "More games", 332, Icon::Grid, kGo},
    {"Mail", "Write to us", 254, Icon::Mail, kNav},
    {"Facebook", "Facebook", 176, Icon::Facebook, kNav},
    {"Twet", "Twitter", 98, Icon::Bird, {hex(0x4DB8FF), pal::navDark}},
};
// At this size about 5 points stay free between neighbouring buttons.
constexpr int kLinkButton = 72; // the rows are 77 points apart

Bytes settingBackground() {
    return renderJpeg(kBgWidth, kBgHeight, [](cairo_t* cr, Box) {
        drawBackdrop(cr, {pal::mint, Backdrop::Pattern::Stripes, -1, -1, -20, false, true});
        drawRibbon(cr, {170, bgY(590), 300, 64}, pal::nav, "Settings");
    });
}

Bytes settingPanel() {
    return renderPng(kSettingW, kSettingH, [](cairo_t* cr, Box b) {
        Box face = drawPanel(cr, b);
        for (const auto& row : kLinks) {
            double y = settingRowY(row.layerY);
            // Button x 104 of the layer is x 44 here; the label takes the rest of the row.
            Box label{44 + kLinkButton / 2.0 + 18, y - 30, face.right() - (44 + kLinkButton / 2.0 + 18) - 10,
                      60};
            cairo_new_path(cr);
            // The strip is 68 high with radius 34, so its ends are fully round. The label starts
            // at x 98 (44 + 36 + 18) and the strip 60 further left, at x 38.
            pathRoundedRect(cr, {label.x - 60, y - 34, label.w + 64, 68}, 34);
            setColor(cr, withAlpha(pal::panelBorder, 0.22));
            cairo_fill(cr);
            // Size 36 is the upper limit; a label too wide for its box is shrunk on its own, so
            // rows can differ in size. With an outline width of 0 drawText skips the outline, and
            // the white given here goes unused.
            drawText(cr, row.label, label, {Font::Bold, 36, pal::text, pal::white, 0});
        }
    });
}

Bytes exitBackground() {
    return renderJpeg(kBgWidth, kBgHeight, [](cairo_t* cr, Box) {
        // Bedtime: the window shows the night.
        drawBackdrop(cr, {hex(0xE3D6FF), Backdrop::Pattern::Dots, -1, -1, -20, true, false, true});
    });
}

Bytes exitPanel() {
    // Centred at layer (320, 228); the review button sits on its lower part at layer y 131.
    return renderPng(560, 400, [](cairo_t* cr, Box b) {
        Box face = drawPanel(cr, b);
        // The mascot's box ends at 146 from the face's left edge and the text starts at 160. The
        // text's width, face.w - 176, leaves 16 on the right, the same margin as on the mascot's
        // left.
        drawMascot(cr, {face.x + 16, face.y + 20, 130, 150}, Mood::Sad);
        drawText(cr, "Leaving\nalready?", {face.x + 160, face.y + 20, face.w - 176, 150},
                 {Font::Bold, 50, pal::text, pal::white, 0});
    });
}

} // namespace

void addSettingExitPictures(Pictures& out) {
    out.push_back({"gfx/SceneSetting/BG.jpg", settingBackground});
    out.push_back({"gfx/SceneSetting/Panel.png", settingPanel});
    for (const auto& row : kLinks) {
        std::string stem = std::string("gfx/SceneSetting/Button") + row.stem;
        // Each generator holds its own copy of the row, so it does not depend on the loop's
        // reference. The stem "Rate" gives ButtonRate1.png, released, and ButtonRate2.png,
        // pressed.
        LinkRow r = row;
        out.push_back({stem + "1.png", [r] {
                           return buttonPng(kLinkButton, kLinkButton, ButtonShape::Round, r.colors, r.icon,
                                            false);
                       }});
        out.push_back({stem + "2.png", [r] {
                           return buttonPng(kLinkButton, kLinkButton, ButtonShape::Round, r.colors, r.icon,
                                            true);
                       }});
    }
    out.push_back({"gfx/SceneExit/BG.jpg", exitBackground});
    out.push_back({"gfx/SceneExit/Panel.png", exitPanel});
    // The exit and review buttons share the height 86 because icon and font size follow from the
    // face's height; only the room for the words differs between widths 170 and 240.
    out.push_back({"gfx/SceneExit/ButtonExit1.png",
                   [] { return iconTextButtonPng(170, 86, kStop, Icon::Power, "Exit", false); }});
    out.push_back({"gfx/SceneExit/ButtonExit2.png",
                   [] { return iconTextButtonPng(170, 86, kStop, Icon::Power, "Exit", true); }});
    out.push_back({"gfx/SceneExit/ButtonReview1.png",
                   [] { return iconTextButtonPng(240, 86, kGold, Icon::Star, "Rate us", false); }});
    out.push_back({"gfx/SceneExit/ButtonReview2.png",
                   [] { return iconTextButtonPng(240, 86, kGold, Icon::Star, "Rate us", true); }});
}

} // namespace content::gfx
