#include "scenes/selection/ScenePurchaseCoin.h"

#include "audio/VeltaAudio.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "state/CustomVar.h"

#include <string>

namespace {

constexpr kit::Color3B NO_VIDEO_GREY{166, 166, 166};
constexpr float GET_FREE_COMES_BACK = 1.5f; // after a claim

// This screen's copy of the panel: silent, never freezing (back stays live behind the dimmer and
// while a video is awaited), a black dimmer layer, no purchases; the claim flashes nothing and its
// coins start below the board, half a second after the claim.
PanelStyle purchaseCoinPanel() {
    PanelStyle s;
    s.hold = PanelHold::Live;
    s.claim = ClaimHold::RefusedWhileFrozen;
    s.offerMode = 1;
    s.claimMode = 2;
    s.purchaseMode = 0;
    s.dimmerZ = s.panelZ = s.textZ = s.messageZ = s.buttonsZ = 3;
    s.flyingCoinsZ = 5;
    s.dimmerIsPicture = false;
    s.dimmerColor = {0, 0, 0, 150};
    s.playsOpenSound = false;
    s.claimFlash = ClaimFlash::None;
    s.payment = RewardPayment::Balance;
    s.coinFlightStart = {320, 226};
    s.coinFlightStepY = -5;
    s.coinFlightDelay = 0.5f;
    return s;
}

void slideIn(kit::Node* node, kit::Vec2 from, kit::Vec2 to) {
    node->setPosition(from);
    node->runAction(kit::EaseBackOut::create(kit::MoveTo::create(1.0f, to)));
}

} // namespace

bool ScenePurchaseCoin::build() {
    const float top = static_cast<float>(CustomVar::jarakY);

    addPicture("gfx/ScenePurchaseCoin/BG.jpg", {320, 426});
    board = addPicture("gfx/ScenePurchaseCoin/Panel1.png", {320, 423});

    buildPanel(purchaseCoinPanel());

    buildCoinCounter({550, top + 809}, 4);
    // Here the count stands two points above the panel's centre, in white.
    coinLabel->setPosition(550, top + 811);
    coinLabel->setColor({255, 255, 255});
    coinCounter.show(CustomVar::getKoin());

    auto back = button("gfx/ButtonBack1.png", "gfx/ButtonBack2.png", {52, top + 801},
                       [this] { ButtonBackCallback(); });
    auto getFree =
        button("gfx/ScenePurchaseCoin/ButtonGetFree1.png", "gfx/ScenePurchaseCoin/ButtonGetFree2.png",
               {318, 109}, [this] { ButtonGetFreeCallback(); });
    buttonBack = back.get();
    buttonGetFree = getFree.get();
    addChild(kit::Menu::create({back, getFree}), 1);

    if (!VideoVar::jniIsVideoAvailable()) {
        buttonGetFree->normalImage()->setColor(NO_VIDEO_GREY);
        buttonGetFree->pressedImage()->setColor(NO_VIDEO_GREY);
        buttonGetFree->setEnabled(false);
    }
    return true;
}

void ScenePurchaseCoin::playOpening() {
    freeze();
    CustomVar::Koin = CustomVar::getKoin();

    slideIn(board, {320, 1554}, {320, 418});
    slideIn(buttonBack, {52, 1937}, {52, static_cast<float>(CustomVar::jarakY) + 801});
    buttonGetFree->setScale(0);
    buttonGetFree->runAction(kit::Sequence::create(
        kit::DelayTime::create(1.0f), kit::EaseBackOut::create(kit::ScaleTo::create(0.5f, 1.0f))));
    // Input is taken while the board and the buttons still arrive.
    afterOpening();
}

void ScenePurchaseCoin::videoWatched(bool asked) {
    if (!asked) {
        kit::logLine("video", "a video report this screen did not ask for; no reward");
        return;
    }
    showPanelKonfirmasi();
}

void ScenePurchaseCoin::enableButtonGetFree() { buttonGetFree->setEnabled(true); }

void ScenePurchaseCoin::ButtonGetFreeCallback() {
    buttonGetFree->setEnabled(false);
    VeltaAudio::playEffect("sfx/touch");
    setPanelKind(PanelKind::VideoOffer);
    showPanelKonfirmasi();
}

void ScenePurchaseCoin::ButtonCloseCallback() {
    // Only the offer on screen is closed: a tap on a close button sliding away after the video was
    // chosen must not bring the get-free button back while the video is awaited.
    if (frozen() || shownKind() != PanelKind::VideoOffer) return;
    PanelScene::ButtonCloseCallback();
    enableButtonGetFree();
}

void ScenePurchaseCoin::ButtonClaimCallback() {
    if (frozen() || shownKind() != PanelKind::RewardClaim) return;
    PanelScene::ButtonClaimCallback();
    runAfter(GET_FREE_COMES_BACK, [this] { enableButtonGetFree(); });
}

void ScenePurchaseCoin::ButtonBackCallback() {
    int caller = CustomVar::CALLER_SCENE;
    if (caller != FROM_MENU && caller != FROM_MAKAN) {
        // Only the menu and the eating screen open this one; anything else finds its way home.
        kit::logOnce("navigation", "ScenePurchaseCoin opened with CALLER_SCENE " + std::to_string(caller) +
                                       "; back leads to the menu");
        caller = FROM_MENU;
    }
    leave(caller);
}
