#include "scenes/menus/SceneDailyBonus.h"

#include "audio/VeltaAudio.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "host/GlobalVar.h"
#include "state/CustomVar.h"

#include <string>

namespace {

// Coins of a coin slot, or the ingredient of an ingredient slot (-1 for coins), by slot. The wheel
// picture draws slot n 30 n degrees anticlockwise from the top, so turning it 30 n degrees
// clockwise brings slot n under the pointer.
struct Slot {
    int koin;
    int bahan;
};
constexpr Slot SLOTS[SceneDailyBonus::SLOT_COUNT] = {
    {20, -1}, {0, 0}, {0, 3}, {0, 9}, {0, 2}, {0, 4}, {0, 6}, {5, -1}, {0, 7}, {0, 1}, {0, 8}, {0, 5},
};

constexpr kit::Vec2 WHEEL_CENTRE{320, 362};
constexpr kit::Vec2 PRIZE_AT{320, 365};
// The opening's own end, cancelled when a spin or a panel takes the screen over first.
constexpr int OPENING_END_TAG = 7201;

// Gurita, LidahBuaya and Telur come ten at a time; every other ingredient five.
int servingsOf(int bahan) { return bahan == 3 || bahan == 6 || bahan == 8 ? 10 : 5; }

// Fades in over 0.5 s, stays 1.0 s, fades out over 0.5 s: how the prize shows itself.
kit::RefPtr<kit::Sequence> flash() {
    return kit::Sequence::create(kit::FadeIn::create(0.5f), kit::DelayTime::create(1.0f),
                                 kit::FadeOut::create(0.5f));
}

// The daily bonus's copy of the panel: it slides in from a screen above wherever it was left, its
// text sits lower on it, and the claim opens a second after the video was asked for, without
// waiting for the host's report; the claim flashes no dimmer and flies no coins. Nothing is sold.
PanelStyle dailyBonusPanel() {
    PanelStyle s;
    s.offerMode = 1;
    s.claimMode = 2;
    s.purchaseMode = 0;
    s.dimmerZ = 0;
    s.panelZ = 4;
    s.textZ = 4;
    s.messageZ = 4;
    s.buttonsZ = 4;
    s.textShown = {306, 365};
    s.textParked = {306, 1501};
    s.entersFromAboveCurrent = true;
    s.claimOpensAfter = 1.0f;
    s.claim = ClaimHold::UnfreezesAtOnce;
    s.claimFlash = ClaimFlash::None;
    s.flyCoins = false;
    s.popUpLook = PopUpLook::Fade;
    s.popUpAt = PRIZE_AT;
    return s;
}

} // namespace

SceneDailyBonus::Hadiah SceneDailyBonus::hadiahOf(int slot) {
    if (slot < 0 || slot >= SLOT_COUNT) return {};
    const Slot& s = SLOTS[slot];
    if (s.bahan < 0) return {s.koin, -1, 0};
    return {0, s.bahan, servingsOf(s.bahan)};
}

bool SceneDailyBonus::build() {
    const float top = static_cast<float>(CustomVar::jarakY);
    countUp = false;

    addPicture("gfx/SceneDailyBonus/BG.jpg", {320, 426});
    wheel = addPicture("gfx/SceneDailyBonus/Circel3.png", WHEEL_CENTRE);
    wheelRing = addPicture("gfx/SceneDailyBonus/Circel2.png", WHEEL_CENTRE);
    wheelTop = addPicture("gfx/SceneDailyBonus/Circel1.png", {320, 671});
    pointer = addPicture("gfx/SceneDailyBonus/PanahPenahan.png", {320, 672});
    pointer->setAnchorPoint({0.5f, 1.0f}); // it swings about its top

    buildCoinCounter({550, top + 802}, 0);
    coinCounter.label()->setPositionY(top + 803);
    CustomVar::Koin = CustomVar::getKoin();
    coinCounter.show(CustomVar::Koin);

    wheelCover = addPicture("gfx/SceneDailyBonus/CircelForeground.png", {321, 394});
    wheelCover->setOpacity(0);

    // Below the panel, which buildPanel adds at the same z-order.
    lightRays = addPicture("gfx/SceneDailyBonus/Cahaya2.png", {320, 365}, 4);
    lightRays->setOpacity(0);

    buildPanel(dailyBonusPanel());

    // Above the panel it is shown on.
    prizePicture = addPicture("gfx/SceneKonfirmasiPembelian/DailyBonusBahan1.png", PRIZE_AT, 4);
    prizePicture->setOpacity(0);

    auto back = button("gfx/ButtonBack1.png", "gfx/ButtonBack2.png", {52, top + 803},
                       [this] { ButtonBackCallback(); });
    auto freeSpin = button("gfx/SceneDailyBonus/CircelButtonA1.png", "gfx/SceneDailyBonus/CircelButtonA2.png",
                           {321, 364}, [this] { CircelButtonACallback(); });
    auto paidSpin = button("gfx/SceneDailyBonus/CircelButtonB1.png", "gfx/SceneDailyBonus/CircelButtonB2.png",
                           {321, 364}, [this] { CircelButtonBCallback(); });
    paidSpin->setVisible(false);
    buttonBack = back.get();
    buttonFreeSpin = freeSpin.get();
    buttonPaidSpin = paidSpin.get();
    addChild(kit::Menu::create({back, freeSpin, paidSpin}), 1);
    return true;
}

void SceneDailyBonus::playOpening() {
    freeze();
    afterOpening();
}

void SceneDailyBonus::afterOpening() {
    unfreeze();
    showDailyBonus();
}

void SceneDailyBonus::showDailyBonus() {
    VeltaAudio::playEffect("sfx/moveDown");
    if (!CustomVar::isDailyBonus()) {
        wheelCover->runAction(kit::Sequence::create(kit::DelayTime::create(0.5f), kit::FadeIn::create(0.5f)));
        buttonFreeSpin->setVisible(false);
        buttonPaidSpin->setVisible(true);
    }

    const kit::Vec2 backAt = buttonBack->position();
    buttonBack->setPosition(backAt.x - 200, backAt.y);
    buttonBack->runAction(kit::EaseBackOut::create(kit::MoveTo::create(1.0f, backAt)));

    for (kit::Node* node :
         {static_cast<kit::Node*>(wheelTop), static_cast<kit::Node*>(wheelRing),
          static_cast<kit::Node*>(wheel), static_cast<kit::Node*>(pointer),
          static_cast<kit::Node*>(buttonFreeSpin), static_cast<kit::Node*>(buttonPaidSpin)}) {
        node->setScale(0.8f);
        node->runAction(kit::EaseBackOut::create(kit::ScaleTo::create(1.0f, 1.0f)));
    }

    // Input is open during the opening already: a spin or a panel started meanwhile frees the
    // screen when it is done, and the opening's end must not free it earlier.
    runAction(kit::Sequence::create(kit::DelayTime::create(1.0f),
                                    kit::CallFunc::create([this] { enableButton(); })))
        ->setTag(OPENING_END_TAG);
}

void SceneDailyBonus::enableButton() {
    unfreeze();
    buttonBack->setEnabled(true);
    buttonPaidSpin->setEnabled(true);
}

bool SceneDailyBonus::onTouchBegan(const kit::Touch& touch) {
    if (offerVideoAt(convertToNodeSpace(touch.location))) stopActionByTag(OPENING_END_TAG);
    return true;
}

void SceneDailyBonus::CircelButtonACallback() {
    VeltaAudio::playEffect("sfx/touch");
    buttonFreeSpin->setEnabled(false);
    buttonPaidSpin->setEnabled(false);
    startWheel(0);
}

void SceneDailyBonus::CircelButtonBCallback() {
    VeltaAudio::playEffect("sfx/touch");
    buttonFreeSpin->setEnabled(false);
    buttonPaidSpin->setEnabled(false);
    if (CustomVar::getKoin() < SPIN_PRICE) {
        showShortOfCoins();
        return;
    }
    wheelCover->stopAllActions();
    wheelCover->setOpacity(0);
    VeltaAudio::playEffect("sfx/koin_banyak2");
    // From what the counter shows: a claim may still be counting its coins up.
    countKoin(-SPIN_PRICE, 0.1f * SPIN_PRICE);
    startWheel(SPIN_PRICE);
}

void SceneDailyBonus::startWheel(int price) {
    buttonBack->setEnabled(false);
    buttonFreeSpin->setVisible(true);
    buttonPaidSpin->setVisible(false);
    // keepFrozen: a claim panel still sliding away must not free the screen while the wheel turns.
    keepFrozen();
    stopActionByTag(OPENING_END_TAG);

    // Never the same slot twice in a row in one run (nor slot 0 first, as the run starts at 0).
    int n = GlobalVar::getRandom(0, SLOT_COUNT - 1);
    while (n == CustomVar::randomGetBonus)
        n = GlobalVar::getRandom(0, SLOT_COUNT - 1);
    settleSpin(n, price);
    CustomVar::randomGetBonus = n;

    wheel->stopAllActions();
    wheel->setRotation(0);
    wheel->runAction(kit::Sequence::create(kit::EaseSineOut::create(kit::RotateBy::create(
                                               SPIN_SECONDS, 3600.0f + 30.0f * static_cast<float>(n))),
                                           kit::CallFunc::create([this] { stopWheel(); })));

    pointer->stopAllActions();
    pointer->runAction(kit::Sequence::create(
        kit::Repeat::create(
            kit::Sequence::create(kit::RotateTo::create(0.25f, -15), kit::RotateTo::create(0.25f, 15)), 20),
        kit::RotateTo::create(0.1f, 0)));

    if (gearSound == -1) gearSound = VeltaAudio::playEffectLoop("sfx/gear");
}

void SceneDailyBonus::settleSpin(int slot, int price) {
    // One commit: the spin's price, its prize and the day's free spin counting as used are stored
    // together, so an app killed at any moment has all of them or none.
    const Hadiah prize = hadiahOf(slot);
    CustomVar::Change spin;
    spin.value("randomHadiah", slot);
    if (prize.bahan >= 0)
        spin.jumlahBahan(prize.bahan, CustomVar::getJumlahBahan(prize.bahan) + prize.jumlah);
    // A free spin on an ingredient leaves the balance unwritten. A paid spin has checked the price.
    if (price > 0 || prize.koin > 0) spin.koin(CustomVar::koinPlus(CustomVar::getKoin(), prize.koin - price));
    spin.dailyBonusTaken().commit();
}

void SceneDailyBonus::stopGear() {
    if (gearSound == -1) return;
    VeltaAudio::stopEffect(gearSound);
    gearSound = -1;
}

void SceneDailyBonus::stopWheel() {
    buttonFreeSpin->setVisible(false);
    stopGear();
    VeltaAudio::playEffect("sfx/tepuk_tangan1");

    const Hadiah prize = hadiahOf(CustomVar::randomGetBonus);
    if (prize.bahan < 0) {
        prizePicture->setTexture("gfx/SceneKonfirmasiPembelian/Koin" + std::to_string(prize.koin) + ".png");
        // The coins are in the balance since the spin began; the counter catches up now.
        CustomVar::Koin = CustomVar::getKoin() - prize.koin;
        VeltaAudio::playEffect("sfx/koin_banyak2");
        countKoin(prize.koin, 1.0f);
        flyingCoins.fly(coinCounter.position());
    } else {
        prizePicture->setTexture("gfx/SceneKonfirmasiPembelian/DailyBonusBahan" +
                                 std::to_string(prize.bahan + 1) + ".png");
    }

    lightRays->stopAllActions();
    lightRays->setOpacity(0);
    lightRays->runAction(kit::RotateBy::create(5.0f, 360));
    lightRays->runAction(kit::Sequence::create(flash(), kit::CallFunc::create([this] { enableButton(); })));
    prizePicture->stopAllActions();
    prizePicture->setOpacity(0);
    prizePicture->runAction(flash());
    panel->stopAllActions();
    panel->setPosition(PRIZE_AT);
    panel->setOpacity(0);
    panel->runAction(flash());

    runAfter(1.5f, [this] { buttonPaidSpin->setVisible(true); });
    wheelCover->stopAllActions();
    wheelCover->runAction(kit::FadeIn::create(1.0f));
}

void SceneDailyBonus::hideDailyBonus() {
    unfreeze();
    nextScene = Exit::TO_MENU;
    playClosing();
}

void SceneDailyBonus::ButtonBackCallback() {
    if (frozen()) return;
    stopGear();
    hideDailyBonus();
    // After the closing, which stops every effect: the click is heard over the fade.
    VeltaAudio::playEffect("sfx/touch");
}
