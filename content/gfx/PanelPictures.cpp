// The shared pop-up panel and everything shown on it (video offer, reward, purchase questions,
// daily prizes), and the free-coins screen.
#include "gfx/MenuPictures.h"

#include <cmath>

namespace content::gfx {

namespace {

// The panel is centred at layer (320, 365) with the close button on its top-right corner at
// (566, 523) and the video, claim, yes and no buttons on its lower edge near y 245.
constexpr int kPanelW = 540, kPanelH = 380;
// The text pictures sit at (306, 411), between the panel's top and the buttons.
constexpr int kTextW = 440, kTextH = 170;
// Prize pictures cover the panel's middle at (320, 365).
constexpr int kPrizeW = 460, kPrizeH = 300;

// The game writes its own messages on this panel in white, so its face is blue and every text
// drawn for it is white with a dark outline.
const Rgb kPanelFace = hex(0x3A8CE4);
const Rgb kPanelInk = hex(0x1B4A8C);
const TextStyle kPanelText{Font::Bold, 44, pal::white, kPanelInk, 5};
const TextStyle kBigNumber{Font::Bold, 64, pal::white, kPanelInk, 6};
const TextStyle kCoinText{Font::Bold, 44, pal::gold, kPanelInk, 5};

Bytes panel() {
    return renderPng(kPanelW, kPanelH, [](cairo_t* cr, Box b) { drawPanel(cr, b, 36, kPanelFace); });
}

Bytes textVideo() {
    return renderPng(kTextW, kTextH, [](cairo_t* cr, Box) {
        drawVideoSign(cr, {4, 20, 130, 130});
        drawText(cr, "Watch a video", {146, 10, 290, 70}, kPanelText);
        drawCoin(cr, 190, 122, 30);
        drawText(cr, "+10 coins", {226, 90, 210, 64}, kCoinText);
    });
}

Bytes textReward() {
    return renderPng(kTextW, kTextH, [](cairo_t* cr, Box) {
        drawCoinPile(cr, {6, 14, 140, 140});
        drawText(cr, "Thank you!", {150, 10, 286, 70}, kPanelText);
        drawText(cr, "+10 coins", {150, 88, 286, 66}, kCoinText);
    });
}

// "Buy 5 Octopus?" over the pack (the ingredient, "x5") and its price in coins.
Bytes purchaseQuestion(int index) {
    return renderPng(kTextW, kTextH, [=](cairo_t* cr, Box) {
        std::string question = "Buy 5 " + std::string(ingredientName(index)) + "?";
        drawText(cr, question, {0, 0, double(kTextW), 56}, kPanelText);
        drawIngredient(cr, kIngredientStems[index], 1, {30, 56, 112, 112});
        drawText(cr, "x5", {140, 80, 80, 70}, {Font::Bold, 52, pal::white, kPanelInk, 5});
        drawCoin(cr, 290, 112, 34);
        drawText(cr, std::to_string(ingredientPackPrice(index)), {328, 74, 108, 80}, kBigNumber);
    });
}

// What the wheel gave: "You got" over the prize and its amount.
Bytes prize(const std::function<void(cairo_t*, Box)>& art, const std::string& amount) {
    return renderPng(kPrizeW, kPrizeH, [&](cairo_t* cr, Box b) {
        drawText(cr, "You got", {0, 4, b.w, 60}, kPanelText);
        art(cr, {40, 70, 220, 220});
        drawText(cr, amount, {260, 120, 190, 120}, {Font::Bold, 90, pal::white, kPanelInk, 7});
    });
}

Bytes ingredientPrize(int index) {
    // Octopus, aloe and egg come ten at a time from the wheel, the others five.
    int amount = index == 3 || index == 6 || index == 8 ? 10 : 5;
    return prize([=](cairo_t* cr, Box box) { drawIngredient(cr, kIngredientStems[index], 1, box); },
                 "x" + std::to_string(amount));
}

Bytes coinPrize(int coins) {
    return prize([](cairo_t* cr, Box box) { drawCoinPile(cr, box); }, "+" + std::to_string(coins));
}

// A wide panel button with a picture on its left and a word on its right.
Bytes wideButton(int w, int h, ButtonColors c, std::string_view text, bool pressed,
                 const std::function<void(cairo_t*, Box)>& art) {
    std::string label(text);
    return renderPng(w, h, [&](cairo_t* cr, Box b) {
        Box face = drawButtonBase(cr, b, ButtonShape::Square, c, pressed);
        Box artBox{face.x + 12, face.y + face.h * 0.1, face.h * 0.8, face.h * 0.8};
        art(cr, artBox);
        drawText(cr, label, {artBox.right() + 6, face.y + 6, face.right() - artBox.right() - 16, face.h - 12},
                 {Font::Bold, face.h * 0.52, pal::white, darken(c.dark, 0.25), 4});
    });
}

void addWide(Pictures& out, const std::string& stem, int w, int h, ButtonColors c, const char* text,
             std::function<void(cairo_t*, Box)> art) {
    for (int pressed = 0; pressed < 2; ++pressed)
        out.push_back({stem + std::to_string(pressed + 1) + ".png",
                       [=] { return wideButton(w, h, c, text, pressed == 1, art); }});
}

Bytes purchaseCoinBackground() {
    return renderJpeg(kBgWidth, kBgHeight, [](cairo_t* cr, Box b) {
        drawSunburst(cr, b, 320, bgY(423), hex(0xBFE6FF), hex(0xD9F4FF), 18);
    });
}

// The free-coins board at layer (320, 423), above the get-free button at y 109.
Bytes purchaseCoinBoard() {
    return renderPng(560, 560, [](cairo_t* cr, Box b) {
        Box face = drawPanel(cr, b);
        drawRibbon(cr, {face.x + 90, face.y + 8, face.w - 180, 70}, pal::gold, "Free Coins!");
        drawVideoSign(cr, {face.x + 30, face.y + 110, 200, 200});
        drawCoinPile(cr, {face.right() - 230, face.y + 110, 200, 200});
        cairo_new_path(cr);
        double ax = face.cx() - 6, ay = face.y + 210;
        cairo_move_to(cr, ax - 22, ay);
        cairo_line_to(cr, ax + 18, ay);
        cairo_move_to(cr, ax + 4, ay - 16);
        cairo_line_to(cr, ax + 22, ay);
        cairo_line_to(cr, ax + 4, ay + 16);
        strokePath(cr, pal::go, 10);
        drawText(cr, "Watch a video\nand get 10 coins", {face.x + 20, face.y + 330, face.w - 40, 160},
                 {Font::Bold, 44, pal::text, pal::white, 0});
    });
}

} // namespace

void addPanelPictures(Pictures& out) {
    const std::string dir = "gfx/SceneKonfirmasiPembelian/";
    out.push_back({dir + "Panel.png", panel});
    out.push_back({dir + "TextVideo.png", textVideo});
    out.push_back({dir + "TextReward.png", textReward});
    for (int i = 0; i < 10; ++i) {
        std::string n = std::to_string(i + 1);
        out.push_back({dir + "Bahan" + n + ".png", [i] { return purchaseQuestion(i); }});
        out.push_back({dir + "DailyBonusBahan" + n + ".png", [i] { return ingredientPrize(i); }});
    }
    out.push_back({dir + "Koin5.png", [] { return coinPrize(5); }});
    out.push_back({dir + "Koin20.png", [] { return coinPrize(20); }});
    addWide(out, dir + "ButtonVideo", 250, 100, kNav, "Watch",
            [](cairo_t* cr, Box b) { drawVideoSign(cr, b); });
    addWide(out, dir + "ButtonClaim", 250, 100, kGo, "Claim",
            [](cairo_t* cr, Box b) { drawCoin(cr, b.cx(), b.cy(), b.w * 0.42); });
    // Yes and no stand 162 points apart on the panel's lower edge.
    for (int pressed = 0; pressed < 2; ++pressed) {
        std::string n = std::to_string(pressed + 1);
        out.push_back({dir + "ButtonYes" + n + ".png",
                       [=] { return buttonPng(140, 96, ButtonShape::Square, kGo, Icon::Check, pressed); }});
        out.push_back({dir + "ButtonNo" + n + ".png",
                       [=] { return buttonPng(140, 96, ButtonShape::Square, kStop, Icon::Cross, pressed); }});
    }

    out.push_back({"gfx/ScenePurchaseCoin/BG.jpg", purchaseCoinBackground});
    out.push_back({"gfx/ScenePurchaseCoin/Panel1.png", purchaseCoinBoard});
    addWide(out, "gfx/ScenePurchaseCoin/ButtonGetFree", 300, 110, kGo, "Get free",
            [](cairo_t* cr, Box b) { drawVideoSign(cr, b); });
}

} // namespace content::gfx
