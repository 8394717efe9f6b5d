/*
 * Shows the monsters and turns a tap into a choice, a purchase question or a notice that coins are
 * short. The start of a touch picks the monster and its end acts on it. A purchase joins the path
 * of an owned monster in chooseMonster, which stores the choice, lets the monster hop and then
 * closes the screen. nextScene has to be set before playClosing, because afterClosing reads it.
 */
#include "scenes/selection/ScenePilihKarakter.h"

#include "audio/VeltaAudio.h"
#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace {

// Where each monster's bottom centre stands: three columns, two rows.
constexpr kit::Vec2 GRID[CustomVar::JUMLAH_MONSTER] = {{125, 400}, {320, 400}, {515, 400},
                                                       {125, 175}, {320, 175}, {515, 175}};
constexpr kit::Vec2 PLATE_OFFSET{0, -30};
// Measured from the plate, not the monster: the first plate stands at (125, 370), so its mark
// stands at (200, 370).
constexpr kit::Vec2 MARK_OFFSET{75, 0};

// The pattern must contain %s: without it find returns npos and replace throws. Just the first %s
// is filled in.
std::string picture(std::string_view pattern, int i) {
    std::string path(pattern);
    path.replace(path.find("%s"), 2, CustomVar::namaMonster[i]);
    return path;
}

} // namespace

bool ScenePilihKarakter::build() {
    const float top = static_cast<float>(CustomVar::jarakY);

    addPicture("gfx/ScenePilihKarakter/BG.jpg", {320, 426});
    addPicture("gfx/ScenePilihKarakter/Panel.png", {320, 426});
    addPicture("gfx/ScenePilihKarakter/Title.png", {320, 700});

    for (int i = 0; i < monsterCount; ++i) {
        const kit::Vec2 platePos = GRID[i] + PLATE_OFFSET;
        plates[static_cast<std::size_t>(i)] =
            addPicture("gfx/ScenePilihKarakter/PanelHargaNama.png", platePos);
        const bool owned = CustomVar::getStatusBeliMonster(i);
        addPicture(picture(owned ? "gfx/ScenePilihKarakter/Button%sNama1.png"
                                 : "gfx/ScenePilihKarakter/Button%sHarga1.png",
                           i),
                   platePos);
        kit::Sprite* monster = addPicture(picture("gfx/ScenePilihKarakter/%s.png", i), GRID[i]);
        monster->setAnchorPoint({0.5f, 0});
        monsters[static_cast<std::size_t>(i)] = monster;
    }

    selectionMark =
        addPicture("gfx/ScenePilihKarakter/ButtonSelected1.png", plates[0]->position() + MARK_OFFSET);
    selectionMark->setVisible(false);

    buildPanel(PanelStyle{});
    buildCoinCounter({550, top + 802});

    auto home = imageButton("gfx/ButtonHome1.png", "gfx/ButtonHome2.png", {52, top + 801},
                            [this] { ButtonHomeCallback(); });
    addChild(kit::Menu::create({home}), 1);
    return true;
}

void ScenePilihKarakter::playOpening() {
    freeze();
    coinCounter.popIn(0.2f, 0.5f, true);
    coinCounter.show(CustomVar::getKoin());
    afterOpening();
}

// The first monster in grid order whose plate or body holds the point wins. A miss leaves
// touchPending and touchedIndex as they were.
bool ScenePilihKarakter::onTouchBegan(const kit::Touch& touch) {
    const kit::Vec2 p = convertToNodeSpace(touch.location);
    for (int i = 0; i < monsterCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (plates[k]->boundingBox().containsPoint(p) || monsters[k]->boundingBox().containsPoint(p)) {
            touchedIndex = i;
            touchPending = true;
            break;
        }
    }
    offerVideoAt(p);
    return true;
}

void ScenePilihKarakter::onTouchEnded(const kit::Touch&) {
    if (!touchPending) return;
    // Cleared before the frozen check, so a touch dropped there cannot act later, when the screen
    // is free again.
    touchPending = false;
    // Something else took the screen between the touch's start and end (a video's reward panel).
    if (frozen()) return;
    VeltaAudio::playEffect("sfx/touch");
    const int i = touchedIndex;
    if (CustomVar::getStatusBeliMonster(i)) {
        chooseMonster(i);
    } else if (canAffordPurchase()) {
        setPanelKind(PanelKind::Purchase);
        PanelScene::showPanelKonfirmasi();
    } else {
        showShortOfCoins();
    }
}

// A balance equal to the price suffices. touchedIndex needs no range check here: it starts at 0
// and onTouchBegan sets it from the grid loop alone.
bool ScenePilihKarakter::canAffordPurchase() const {
    return CustomVar::getKoin() >= CustomVar::hargaMonster[touchedIndex];
}

void ScenePilihKarakter::chooseMonster(int i) {
    CustomVar::setSelectedMonster(i);
    selectionMark->setPosition(plates[static_cast<std::size_t>(i)]->position() + MARK_OFFSET);
    selectionMark->setVisible(true);
    CustomVar::jenisMonster = CustomVar::tasteGroupOf(i);
    keepFrozen();
    VeltaAudio::playEffect("sfx/monster" + std::to_string(i + 1) + "_idle");
    nextScene = Exit::TO_PAN;
    // The hops start at 0.25 s and closing at 1.25 s. setKarakterCenter plays two jumps of 0.5 s,
    // so the monster lands just as the screen begins to close; change these times together.
    runAction(kit::Sequence::create(
        kit::DelayTime::create(0.25f), kit::CallFunc::create([this] { setKarakterCenter(); }),
        kit::DelayTime::create(1.0f), kit::CallFunc::create([this] { playClosing(); })));
}

void ScenePilihKarakter::setKarakterCenter() {
    freeze();
    // Reads the stored choice, so setSelectedMonster has to run before the hop.
    kit::Sprite* chosen = monsters[static_cast<std::size_t>(CustomVar::getSelectedMonster())];
    chosen->runAction(kit::Repeat::create(kit::JumpBy::create(0.5f, {0, 0}, 50, 1), 2));
}

void ScenePilihKarakter::ButtonYesCallback() {
    if (shownKind() != PanelKind::Purchase) return; // one question, one purchase
    const int i = touchedIndex;
    const int price = CustomVar::hargaMonster[i];
    closeAnsweredPurchase();
    if (CustomVar::getKoin() < price) return; // the balance never goes below zero
    VeltaAudio::playEffect("sfx/koin_banyak2");
    // The balance is read afresh and the reduced one stored at once, while the counter takes 1 s:
    // with 500 coins and a price of 300, 200 is stored and countKoin gets -300.
    CustomVar::Koin = CustomVar::getKoin();
    // The monster and its price in one commit: owned and paid for, or neither.
    CustomVar::Change().selectedMonster(i).statusBeliMonster(i).koin(CustomVar::Koin - price).commit();
    countKoin(-price, 1.0f);
    chooseMonster(i);
}

void ScenePilihKarakter::ButtonHomeCallback() {
    VeltaAudio::playEffect("sfx/touch");
    nextScene = Exit::TO_MENU;
    playClosing();
}

// The music changes just for the way to the pan, before the base class goes on with leaving; for
// the menu this code leaves it alone.
void ScenePilihKarakter::afterClosing() {
    if (nextScene == Exit::TO_PAN) {
        VeltaAudio::stopBackgroundMusic();
        VeltaAudio::playGameThemeRandom(1, 2);
    }
    PanelScene::afterClosing();
}

PanelScene::PurchaseItem ScenePilihKarakter::purchaseItem() const {
    if (touchedIndex < 0 || touchedIndex >= monsterCount) return {};
    return {picture("gfx/ScenePilihKarakter/%s.png", touchedIndex), CustomVar::hargaMonster[touchedIndex]};
}
