/*
 * Lays out the pantry, turns a tapped ingredient into a used serving or a bought pack, and resets
 * the dish's state on the way out. The base class drives it: its touch handler asks itemAt for an
 * index, then forSale decides between the purchase question and choose. Both outcomes update the
 * stock label and wiggle the picture, and a choice goes on from the wiggle to playClosing.
 */
#include "scenes/selection/ScenePilihBahan.h"

#include "audio/VeltaAudio.h"
#include "framework/CrystalBurst.h"
#include "host/GlobalVar.h"

#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <functional>

namespace {

struct Shelf {
    kit::Vec2 bahan; // the ingredient's picture
    kit::Vec2 plate; // its plate, with the stock left and the price right
    float scale;
};
constexpr Shelf SHELVES[CustomVar::JUMLAH_BAHAN] = {
    {{118, 481}, {148, 417}, 1.0f}, {{316, 484}, {357, 417}, 1.0f}, {{177, 671}, {250, 614}, 1.0f},
    {{477, 657}, {500, 614}, 1.0f}, {{443, 305}, {500, 233}, 1.0f}, {{504, 504}, {552, 425}, 1.0f},
    {{152, 286}, {251, 233}, 1.0f}, {{531, 111}, {554, 38}, 1.0f},  {{112, 125}, {149, 39}, 0.73f},
    {{322, 83}, {357, 39}, 1.0f},
};

// Indexes from 0 into SHELVES and bahan_, whereas picture files count from 1: the egg's picture is
// Bahan9.png, the bone's Bahan10.png.
constexpr int EGG = 8;
constexpr int BONE = 9;

// "gfx/ScenePilihBahan/Bahan<n>.png" or "gfx/SceneKonfirmasiPembelian/Bahan<n>.png", n from 1.
std::string numbered(std::string_view folder, int index) {
    return std::string(folder) + "/Bahan" + std::to_string(index + 1) + ".png";
}

// A number on a plate. The box is wider than the 30 points a slot leaves: two digits at size 30
// do not fit 30 points and would wrap into a broken stack; centred, the text still sits in its slot.
kit::RefPtr<kit::Label> plateLabel(std::string_view text, kit::Vec2 at) {
    auto label = kit::Label::create(text, "fonts/Dimbo.ttf", 30, {60, 37}, kit::TextAlignH::Center,
                                    kit::TextAlignV::Center);
    label->setColor({0, 0, 0});
    label->setPosition(at);
    return label;
}

} // namespace

bool ScenePilihBahan::build() {
    addPicture("gfx/ScenePilihBahan/BG.jpg", {320, 426});

    for (int i = 0; i < CustomVar::JUMLAH_BAHAN; ++i) {
        const Shelf& shelf = SHELVES[i];
        kit::Sprite* bahan = addPicture(numbered("gfx/ScenePilihBahan", i), shelf.bahan);
        bahan->setScale(shelf.scale);
        bahan_[static_cast<std::size_t>(i)] = bahan;
    }
    for (const Shelf& shelf : SHELVES) {
        addPicture("gfx/ScenePilihBahan/PanelHarga.png", shelf.plate);
    }
    for (int i = 0; i < CustomVar::JUMLAH_BAHAN; ++i) {
        const kit::Vec2 plate = SHELVES[i].plate;
        auto stock = plateLabel("0", {plate.x - 31, plate.y});
        addChild(stock, 0);
        stockLabels_[static_cast<std::size_t>(i)] = stock.get();
        showStock(i);
        addChild(plateLabel(std::to_string(CustomVar::hargaBahan[i]), {plate.x + 33, plate.y}), 0);
    }

    buildShop({51, 51, 51, 150});
    return true;
}

void ScenePilihBahan::showStock(int i) {
    GlobalVar::setLabelWithValue(stockLabels_[static_cast<std::size_t>(i)], CustomVar::getJumlahBahan(i), 1);
}

void ScenePilihBahan::playOpening() {
    CustomVar::_firstPilihBahan = false;
    ShopSelection::playOpening();
}

// The blender and the knife can do nothing with an egg or a bone.
void ScenePilihBahan::cekEnabled() {
    // Grey is also the lock: itemAt refuses a picture of that colour. For other tools the colours
    // stay as build left them.
    if (CustomVar::selectedAlat != 4 && CustomVar::selectedAlat != 5) return;
    for (int i : {EGG, BONE})
        bahan_[static_cast<std::size_t>(i)]->setColor(GREY);
}

// Takes the lowest index whose box holds the point. An ingredient that is hopping or grey is
// passed over without ending the search, so a neighbour with an overlapping box can still be hit;
// -1 tells the base's touch handler that nothing was.
int ScenePilihBahan::itemAt(kit::Vec2 layerPoint) const {
    for (int i = 0; i < CustomVar::JUMLAH_BAHAN; ++i) {
        const kit::Sprite* bahan = bahan_[static_cast<std::size_t>(i)];
        if (bahan->boundingBox().containsPoint(layerPoint) && bahan->numberOfRunningActions() == 0 &&
            bahan->color() != GREY)
            return i;
    }
    return -1;
}

bool ScenePilihBahan::forSale(int i) const { return CustomVar::getJumlahBahan(i) <= 0; }

// The base calls this after forSale said no, so the stock is at least 1 and the decrement does not
// go below zero. beginChoice comes first because the wiggle runs for 0.8 s before closing, and the
// back button must not leave in that time.
void ScenePilihBahan::choose(int i, kit::Vec2) {
    beginChoice();
    nextScene = CustomVar::selectedAlat;
    CustomVar::selectedBahan = i;
    VeltaAudio::playEffect("sfx/cring2");
    showParticle(bahan_[static_cast<std::size_t>(i)]->position());
    CustomVar::setJumlahBahan(i, CustomVar::getJumlahBahan(i) - 1);
    showStock(i);
    wiggle(i, [this] { playClosing(); });
}

void ScenePilihBahan::wiggle(int i, std::function<void()> then) {
    // The moves cancel out: turns of -10, +20 and -10 degrees add up to 0, and three rises of 5
    // points are undone by the final drop of 15, so the ingredient ends where it stood.
    auto step = [](float degrees) {
        return kit::Spawn::create(kit::MoveBy::create(0.2f, {0, 5}), kit::RotateBy::create(0.2f, degrees));
    };
    auto steps = kit::Sequence::create(step(-10), step(20), step(-10), kit::MoveBy::create(0.2f, {0, -15}));
    kit::Sprite* bahan = bahan_[static_cast<std::size_t>(i)];
    // A purchase passes an empty function; calling it would throw, so the callback step is added
    // just for a real one.
    if (then)
        bahan->runAction(kit::Sequence::create(steps, kit::CallFunc::create(std::move(then))));
    else
        bahan->runAction(steps);
}

// A sparkle of crystals over the chosen ingredient.
void ScenePilihBahan::showParticle(kit::Vec2 point) {
    auto burst = CrystalBurst::create(20, 150, CrystalBurst::Flight::Straight);
    burst->settings().startSizeVar = 0; // every crystal the same size
    burst->setScale(0.75f);
    burst->setPosition(point);
    addChild(burst, 0);
}

// The next station starts from the ingredient as it is: uncut, unfried.
void ScenePilihBahan::playClosing() {
    CustomVar::isChop = false;
    CustomVar::isChopFried = false;
    CustomVar::isFried = false;
    CustomVar::isSliced = false;
    ShopSelection::playClosing();
}

bool ScenePilihBahan::canAffordPurchase() const {
    return touchedIndex >= 0 && touchedIndex < CustomVar::JUMLAH_BAHAN &&
           canPay(CustomVar::hargaBahan[touchedIndex]);
}

std::string ScenePilihBahan::purchaseQuestionPicture() const {
    return numbered("gfx/SceneKonfirmasiPembelian", touchedIndex);
}

void ScenePilihBahan::ButtonYesCallback() {
    if (shownKind() != PanelKind::Purchase || !canAffordPurchase()) return; // one question, one pack
    VeltaAudio::playEffect("sfx/touch");
    VeltaAudio::playEffect("sfx/blink");
    closeAnsweredPurchase();
    // pay adds the new balance to this change and commits both together. A stock of 0 becomes 5,
    // which makes forSale false for the next tap; showStock has to follow, since it reads the
    // stored stock.
    pay(CustomVar::hargaBahan[touchedIndex], 1.0f,
        CustomVar::Change().jumlahBahan(touchedIndex, CustomVar::getJumlahBahan(touchedIndex) + PACK));
    showStock(touchedIndex);
    VeltaAudio::playEffect("sfx/koin_banyak2");
    wiggle(touchedIndex, {});
}
