/*
 * Runs the touch, payment and leaving steps shared by the selection screens, which supply itemAt,
 * forSale and choose. A touch on an item becomes a purchase question or a choice. balance_ is the
 * settled balance, stored with each change, while CustomVar::Koin may still be counting towards
 * it; playOpening must load balance_ before a payment or a claim.
 */
#include "scenes/selection/ShopSelection.h"

#include "audio/VeltaAudio.h"
#include "framework/Router.h"
#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float POP_IN_SECONDS = 0.2f;

} // namespace

void ShopSelection::buildShop(kit::Color4B dimmer) {
    const float top = static_cast<float>(CustomVar::jarakY);
    buildCoinCounter({550, top + 803}, 0);

    PanelStyle style;
    style.dimmerIsPicture = false;
    style.dimmerColor = dimmer;
    style.textZ = 2;
    style.buttonsZ = 2;
    style.claim = ClaimHold::UnfreezesAtOnce;
    style.claimFlash = ClaimFlash::ShowThenHide;
    style.payment = RewardPayment::ShownOnly;
    buildPanel(style);

    auto home = imageButton("gfx/ButtonBack1.png", "gfx/ButtonBack2.png", {52, top + 801},
                            [this] { ButtonHomeCallback(); });
    addChild(kit::Menu::create({home}), 1);
    homeButton = home.get();
}

void ShopSelection::playOpening() {
    freeze();
    homeButton->setScale(0);
    homeButton->runAction(kit::EaseBackOut::create(kit::ScaleTo::create(POP_IN_SECONDS, 1.0f)));
    coinCounter.popIn(0, POP_IN_SECONDS, false);
    CustomVar::Koin = CustomVar::getKoin();
    balance_ = CustomVar::Koin;
    coinCounter.show(CustomVar::Koin);
    afterOpening();
}

void ShopSelection::afterOpening() {
    unfreeze();
    cekEnabled();
}

void ShopSelection::playClosing() {
    keepFrozen();
    settleShownKoin();
    runAfter(0.5f, [this] { afterClosing(); });
}

void ShopSelection::pay(int price, float seconds, CustomVar::Change bought) {
    // The goods arrive uncommitted, so adding the balance here stores goods and price in one
    // commit. With 80 coins and a price of 50, 30 is stored at once and the counter alone takes
    // the given seconds.
    balance_ = CustomVar::koinPlus(balance_, -price);
    bought.koin(balance_).commit();
    countKoin(-price, seconds);
}

void ShopSelection::settleShownKoin() {
    // Leaving may cut a countdown short, so the shown count jumps to the settled balance.
    CustomVar::Koin = balance_;
    // Already stored with each change; written once more as the screen always did on its way out.
    CustomVar::setKoin(balance_);
}

void ShopSelection::beginChoice() {
    // While this is set ButtonHomeCallback does nothing, so back cannot replace the exit already
    // chosen.
    choosing_ = true;
    keepFrozen();
}

void ShopSelection::ButtonHomeCallback() {
    if (choosing_) return;
    VeltaAudio::playEffect("sfx/touch");
    settleShownKoin();
    moveTo(Exit::BACK_TO_STATION);
}

void ShopSelection::ButtonClaimCallback() {
    // The kind is tested before the base call, which may change the panel; a tap with no claim on
    // screen adds no coins here.
    if (shownKind() == PanelKind::RewardClaim) {
        balance_ = CustomVar::koinPlus(balance_, REWARD_COINS);
        CustomVar::setKoin(balance_);
    }
    PanelScene::ButtonClaimCallback();
}

void ShopSelection::afterClosing() {
    PanelScene::afterClosing();
    if (!frozen()) choosing_ = false; // the move did not happen: the screen was handed back
}

bool ShopSelection::onTouchBegan(const kit::Touch& touch) {
    const kit::Vec2 at = convertToNodeSpace(touch.location);
    const int item = itemAt(at);
    if (item >= 0) {
        // Set before the panel opens, because the screens look up the price and picture in
        // question through this index.
        touchedIndex = item;
        if (forSale(item)) {
            setPanelKind(PanelKind::Purchase);
            showPanelKonfirmasi();
        } else {
            choose(item, at);
        }
    }
    // The choice or the question may have frozen or dimmed the screen: then no offer.
    if (!frozen() && !dimmerShown()) offerVideoAt(at);
    return true;
}
