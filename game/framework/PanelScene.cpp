#include "framework/PanelScene.h"

#include "audio/VeltaAudio.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "host/GlobalVar.h"
#include "host/VideoVar.h"
#include "state/CustomVar.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Shown and parked places shared by every screen's panel.
constexpr kit::Vec2 PANEL_SHOWN{320, 365};
constexpr kit::Vec2 PANEL_PARKED{320, 1501};
constexpr kit::Vec2 CLOSE_SHOWN{566, 523};
constexpr kit::Vec2 CLOSE_PARKED{566, 1659};
constexpr kit::Vec2 BIG_BUTTON_SHOWN{320, 246}; // video and claim
constexpr kit::Vec2 BIG_BUTTON_PARKED{320, 1382};
constexpr kit::Vec2 NO_SHOWN{239, 244};
constexpr kit::Vec2 NO_PARKED{239, 1380};
constexpr kit::Vec2 YES_SHOWN{401, 243};
constexpr kit::Vec2 YES_PARKED{401, 1379};
constexpr kit::Vec2 QUESTION_SHOWN{306, 411};
constexpr kit::Vec2 SHORT_OF_COINS_SHOWN{306, 350};
constexpr kit::Vec2 MESSAGE_PARKED{306, 1547};

constexpr float SLIDE_SECONDS = 0.5f;
constexpr float UNFREEZE_AFTER_HIDE = 0.5f;
constexpr float VIDEO_DELAY = 0.5f;
constexpr float FLASH_SECONDS = 1.0f;

// Action tags: one slide per element at a time (moves add up, so a new slide replaces the old),
// the dimmer's fades, and the video button's wait.
constexpr int SLIDE_TAG = 7101;
constexpr int DIMMER_TAG = 7103;
constexpr int VIDEO_TAG = 7104; // the video button's half-second wait before the video is asked for

// The picture above the message's text, in the label's content space (its box is 475 x 200): the
// two lines of text take the box's middle, the picture the strip above them, inside the panel.
constexpr kit::Vec2 MESSAGE_ART_AT{237.5f, 190};
constexpr float ITEM_FITS = 84; // the item's picture is shrunk to fit this square
constexpr float COIN_FITS = 40;
constexpr std::string_view EMPTY_PURSE = "gfx/SceneKonfirmasiPembelian/DompetKosong.png";

// A sprite of `picture` scaled down (never up) to fit a square of `side`, centred at `at`.
kit::RefPtr<kit::Sprite> fitted(std::string_view picture, float side, kit::Vec2 at) {
    auto sprite = kit::Sprite::create(picture);
    const kit::Size size = sprite->contentSize();
    const float largest = std::max(size.width, size.height);
    if (largest > side) sprite->setScale(side / largest);
    sprite->setPosition(at);
    return sprite;
}

constexpr std::string_view TEXT_VIDEO = "gfx/SceneKonfirmasiPembelian/TextVideo.png";
constexpr std::string_view TEXT_REWARD = "gfx/SceneKonfirmasiPembelian/TextReward.png";

void slide(kit::Node* node, kit::Vec2 to) {
    if (!node) return;
    node->stopActionByTag(SLIDE_TAG);
    kit::Action* a = node->runAction(kit::EaseBackOut::create(kit::MoveTo::create(SLIDE_SECONDS, to)));
    a->setTag(SLIDE_TAG);
}

void run(kit::Node* node, kit::RefPtr<kit::Action> action, int tag) {
    node->stopActionByTag(tag);
    node->runAction(std::move(action))->setTag(tag);
}

} // namespace

void PanelScene::buildPanel(const PanelStyle& style) {
    style_ = style;

    if (style_.dimmerIsPicture) {
        dimmer = addPicture("gfx/BGTransparan.png", {320, 426}, style_.dimmerZ);
    } else {
        // The layer is raised by jarakY; this puts the colour back on the screen's lower edge.
        auto colour = kit::ColorLayer::create(style_.dimmerColor);
        colour->setPosition(0, -static_cast<float>(CustomVar::jarakY));
        addChild(colour, style_.dimmerZ);
        dimmer = colour.get();
    }
    dimmerOpacity_ = dimmer->opacity();
    dimmer->setVisible(false);

    panel = addPicture("gfx/SceneKonfirmasiPembelian/Panel.png", PANEL_PARKED, style_.panelZ);
    panelText = addPicture("gfx/SceneKonfirmasiPembelian/Bahan4.png", style_.textParked, style_.textZ);

    auto message = kit::Label::create(TEXT_QUESTION, "fonts/KGRedHands.ttf", 40, {475, 200},
                                      kit::TextAlignH::Center, kit::TextAlignV::Center);
    message->setColor({255, 255, 255});
    message->setPosition(MESSAGE_PARKED);
    addChild(message, style_.messageZ);
    messageLabel = message.get();
    auto art = kit::Node::create();
    art->setPosition(MESSAGE_ART_AT);
    messageLabel->addChild(art);
    messageArt = art.get();

    auto menu = kit::Menu::create();
    // A tap on a button still sliding in was meant for what stood there before (the second tap of a
    // double tap on a monster's price tag would otherwise buy it): the buttons act once the panel
    // has come to rest.
    auto addButton = [this](kit::Menu* into, std::string_view normal, std::string_view pressed, kit::Vec2 at,
                            std::function<void()> onPress) {
        auto once = [this, fn = std::move(onPress)] {
            if (panelStands()) fn();
        };
        kit::RefPtr<kit::MenuItemImage> button = imageButton(normal, pressed, at, std::move(once));
        into->addItem(button.get());
        return button.get();
    };
    claimButton = addButton(menu.get(), "gfx/SceneKonfirmasiPembelian/ButtonClaim1.png",
                            "gfx/SceneKonfirmasiPembelian/ButtonClaim2.png", BIG_BUTTON_PARKED,
                            [this] { ButtonClaimCallback(); });
    videoButton = addButton(menu.get(), "gfx/SceneKonfirmasiPembelian/ButtonVideo1.png",
                            "gfx/SceneKonfirmasiPembelian/ButtonVideo2.png", BIG_BUTTON_PARKED,
                            [this] { ButtonVideoCallback(); });
    closeButton = addButton(menu.get(), "gfx/ButtonClose1.png", "gfx/ButtonClose2.png", CLOSE_PARKED,
                            [this] { ButtonCloseCallback(); });
    if (style_.purchaseMode != 0) {
        noButton = addButton(menu.get(), "gfx/SceneKonfirmasiPembelian/ButtonNo1.png",
                             "gfx/SceneKonfirmasiPembelian/ButtonNo2.png", NO_PARKED,
                             [this] { ButtonNoCallback(); });
        yesButton = addButton(menu.get(), "gfx/SceneKonfirmasiPembelian/ButtonYes1.png",
                              "gfx/SceneKonfirmasiPembelian/ButtonYes2.png", YES_PARKED,
                              [this] { ButtonYesCallback(); });
    }
    addChild(menu, style_.buttonsZ);
    panelMenu = menu.get();

    flyingCoins.build(this, style_.flyingCoinsZ);
}

void PanelScene::setPanelKind(PanelKind kind) { kind_ = kind; }

int PanelScene::modeOf(PanelKind kind) const {
    switch (kind) {
    case PanelKind::VideoOffer:
        return style_.offerMode;
    case PanelKind::RewardClaim:
        return style_.claimMode;
    case PanelKind::Purchase:
        return shortOfCoinsInside_ ? style_.offerMode : style_.purchaseMode;
    case PanelKind::None:
        break;
    }
    return panelMode;
}

bool PanelScene::dimmerShown() const { return dimmer && dimmer->isVisible() && dimmer->opacity() > 0; }

void PanelScene::showDimmer() {
    dimmer->stopActionByTag(DIMMER_TAG);
    dimmer->setOpacity(dimmerOpacity_);
    dimmer->setVisible(true);
}

void PanelScene::hideDimmer() {
    dimmer->stopActionByTag(DIMMER_TAG);
    dimmer->setVisible(false);
}

void PanelScene::showPanelKonfirmasi() {
    if (!panel) return;
    if (kind_ == PanelKind::None) {
        // A stray video report on a screen that asked for none: nothing to show, nothing to freeze.
        kit::logOnce("panel", std::string(className()) + " has no panel kind chosen; not opened");
        return;
    }
    // The panel opening again (a report that came early, a tap on the coin panel) takes the place of
    // a video not yet asked for: none starts behind the panel, and its reward text cannot replace
    // the text of the panel on screen.
    while (actionByTag(VIDEO_TAG))
        stopActionByTag(VIDEO_TAG);
    // Already on screen (a video reported again or late while its claim or a question stands): it
    // stays as it is. Sliding it in again would leave its buttons dead for the slide, so a child's
    // tap on Yes or Claim at that moment would do nothing.
    if (shown_ == kind_) return;
    if (shown_ != PanelKind::None) moveContents(shown_, false);

    if (style_.playsOpenSound) VeltaAudio::playEffect("sfx/moveDown");
    if (style_.hold == PanelHold::Modal) keepFrozen();

    panel->setScale(1.0f);
    panel->setOpacity(255);
    if (kit::Engine* engine = kit::Engine::current()) shownAt_ = engine->time();
    if (style_.entersFromAboveCurrent)
        panel->setPosition(panel->position() + kit::Vec2{0, kit::Director::kDesignHeight});
    slide(panel, PANEL_SHOWN);
    showDimmer();

    moveContents(kind_, true);
    shown_ = kind_;
    panelMode = modeOf(kind_);
}

void PanelScene::closeAnsweredPurchase() {
    setPanelKind(PanelKind::None);
    hidePanelKonfirmasi();
}

bool PanelScene::panelStands() const {
    const kit::Engine* engine = kit::Engine::current();
    return !engine || engine->time() - shownAt_ >= SLIDE_SECONDS - 1e-6;
}

void PanelScene::hidePanelKonfirmasi() {
    if (!panel) return;
    panelMode = 0;
    slide(panel, PANEL_PARKED);
    hideDimmer();
    moveContents(shown_, false);
    shown_ = PanelKind::None;
    if (style_.hold == PanelHold::Modal) unfreezeAfter(UNFREEZE_AFTER_HIDE, [this] { afterPanelHidden(); });
}

void PanelScene::moveContents(PanelKind kind, bool in) {
    switch (kind) {
    case PanelKind::VideoOffer:
        if (in) panelText->setTexture(TEXT_VIDEO);
        slide(panelText, in ? style_.textShown : style_.textParked);
        slide(closeButton, in ? CLOSE_SHOWN : CLOSE_PARKED);
        slide(videoButton, in ? BIG_BUTTON_SHOWN : BIG_BUTTON_PARKED);
        break;
    case PanelKind::RewardClaim:
        if (in) panelText->setTexture(TEXT_REWARD);
        slide(panelText, in ? style_.textShown : style_.textParked);
        slide(claimButton, in ? BIG_BUTTON_SHOWN : BIG_BUTTON_PARKED);
        break;
    case PanelKind::Purchase:
        if (in) {
            shortOfCoinsInside_ = !canAffordPurchase();
            messageLabel->stopAllActions();
            messageLabel->setText(shortOfCoinsInside_ ? TEXT_SHORT_OF_COINS : TEXT_QUESTION);
            dressMessageArt(shortOfCoinsInside_);
            messageLabel->setScale(1.0f);
            messageLabel->setOpacity(255);
            messageLabel->setPosition(MESSAGE_PARKED);
            const std::string questionPicture =
                shortOfCoinsInside_ ? std::string() : purchaseQuestionPicture();
            if (questionPicture.empty()) {
                slide(messageLabel, shortOfCoinsInside_ ? SHORT_OF_COINS_SHOWN : QUESTION_SHOWN);
            } else {
                panelText->setTexture(questionPicture);
                slide(panelText, style_.textShown);
            }
            if (shortOfCoinsInside_) {
                slide(closeButton, CLOSE_SHOWN);
            } else {
                slide(noButton, NO_SHOWN);
                slide(yesButton, YES_SHOWN);
            }
        } else {
            slide(panelText, style_.textParked);
            slide(messageLabel, MESSAGE_PARKED);
            // The item's picture leaves the screen with the label, then the label lets it go.
            if (messageArt) {
                messageArt->stopAllActions();
                messageArt->runAction(kit::Sequence::create(
                    kit::DelayTime::create(SLIDE_SECONDS),
                    kit::CallFunc::create([this] { messageArt->removeAllChildren(); })));
            }
            slide(noButton, NO_PARKED);
            slide(yesButton, YES_PARKED);
            slide(closeButton, CLOSE_PARKED);
        }
        break;
    case PanelKind::None:
        break;
    }
}

void PanelScene::dressMessageArt(bool shortOfCoins) {
    if (!messageArt) return;
    messageArt->stopAllActions();
    messageArt->removeAllChildren();
    if (shortOfCoins) {
        messageArt->addChild(fitted(EMPTY_PURSE, 110, {0, 0}));
        return;
    }
    const PurchaseItem item = purchaseItem();
    if (item.picture.empty()) return;
    // The item, then a coin and the price beside it: [item] (coin) 270.
    messageArt->addChild(fitted(item.picture, ITEM_FITS, {-70, 0}));
    messageArt->addChild(fitted("gfx/Coin.png", COIN_FITS, {14, 0}));
    auto price = kit::Label::create(std::to_string(item.price), "fonts/KGRedHands.ttf", 40, {120, 56},
                                    kit::TextAlignH::Left, kit::TextAlignV::Center);
    price->setColor({255, 214, 80});
    price->setPosition(40 + 60, 0);
    messageArt->addChild(price);
}

void PanelScene::ButtonCloseCallback() {
    if (style_.hold == PanelHold::Live && frozen()) return;
    VeltaAudio::playEffect("sfx/touch");
    setPanelKind(PanelKind::VideoOffer);
    hidePanelKonfirmasi();
}

void PanelScene::ButtonVideoCallback() {
    if (style_.hold == PanelHold::Live && frozen()) return;
    if (shown_ != PanelKind::VideoOffer) return; // a second tap while the offer slides away
    VeltaAudio::playEffect("sfx/touch");
    hidePanelKonfirmasi();
    if (!VideoVar::jniIsVideoAvailable()) {
        GlobalVar::showMessageBox(TEXT_NO_VIDEO, TITLE_NO_VIDEO);
        return;
    }
    if (style_.claimOpensAfter >= 0) {
        playVideo();
        keepFrozen(); // the closing offer's unfreeze would free the screen before the claim opens
        runAfter(style_.claimOpensAfter, [this] { showPanelKonfirmasi(); });
        return;
    }
    // keepFrozen: the closing offer's delayed unfreeze must not free the screen while it waits.
    if (style_.hold == PanelHold::Modal) keepFrozen();
    auto later = kit::Sequence::create(kit::DelayTime::create(VIDEO_DELAY),
                                       kit::CallFunc::create([this] { playVideo(); }));
    runAction(later)->setTag(VIDEO_TAG);
}

void PanelScene::playVideo() {
    setPanelKind(PanelKind::RewardClaim);
    panelText->setTexture(TEXT_REWARD);
    VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1);
}

void PanelScene::ButtonClaimCallback() {
    if (style_.claim == ClaimHold::RefusedWhileFrozen && frozen()) return;
    if (shown_ != PanelKind::RewardClaim) return; // one video, one reward
    if (style_.claim == ClaimHold::UnfreezesAtOnce) unfreeze();
    VeltaAudio::playEffect("sfx/touch");
    VeltaAudio::playEffect("sfx/koin_banyak2");
    // One video, one reward: once paid, a repeated or stray report of that video finds no claim
    // to open again (asking for a new video arms it, a tap on the coin panel offers one).
    setPanelKind(PanelKind::None);
    hidePanelKonfirmasi();

    switch (style_.claimFlash) {
    case ClaimFlash::None:
        break;
    case ClaimFlash::ShowThenHide:
        showDimmer();
        run(dimmer, kit::Sequence::create(kit::DelayTime::create(FLASH_SECONDS), kit::Hide::create()),
            DIMMER_TAG);
        break;
    case ClaimFlash::FadeOut:
        showDimmer();
        run(dimmer, kit::Sequence::create(kit::FadeOut::create(FLASH_SECONDS), kit::Hide::create()),
            DIMMER_TAG);
        break;
    }

    if (style_.payment == RewardPayment::Balance) {
        CustomVar::Koin = CustomVar::getKoin();
        CustomVar::setKoin(CustomVar::koinPlus(CustomVar::Koin, REWARD_COINS));
    }
    if (style_.flyCoins) {
        flyingCoins.fly(coinCounter.position(), style_.coinFlightStart, style_.coinFlightStepY,
                        style_.coinFlightDelay);
    }
    countKoin(REWARD_COINS, 0.1f * REWARD_COINS, style_.coinFlightDelay);
}

void PanelScene::ButtonYesCallback() { hidePanelKonfirmasi(); }

void PanelScene::ButtonNoCallback() {
    VeltaAudio::playEffect("sfx/touch");
    hidePanelKonfirmasi();
}

bool PanelScene::offerVideoAt(kit::Vec2 layerPoint) {
    if (!coinCounter.contains(layerPoint)) return false;
    setPanelKind(PanelKind::VideoOffer);
    showPanelKonfirmasi();
    return true;
}

void PanelScene::countKoin(int delta, float seconds, float startDelay) {
    if (delta == 0) return;
    countUp = delta > 0;
    const int steps = std::abs(delta);
    // Each step keeps its own direction: a count still running (a reward) when another starts (a
    // purchase) would otherwise turn round with it and leave the shown count wrong.
    for (int k = 0; k < steps; ++k) {
        runAfter(startDelay + seconds * static_cast<float>(k + 1) / static_cast<float>(steps),
                 [this, up = countUp] {
                     countUp = up;
                     addKoin();
                 });
    }
}

void PanelScene::showShortOfCoins() {
    if (!panel) return;
    keepFrozen();
    messageLabel->setText(TEXT_SHORT_OF_COINS);
    dressMessageArt(true);
    messageLabel->stopAllActions();
    panel->stopAllActions();
    panel->setPosition(style_.popUpAt);
    messageLabel->setPosition(style_.popUpAt);

    // Both end back where the panel contents rest, so the next panel slides in from its parked place.
    auto park = [this] {
        panel->setPosition(PANEL_PARKED);
        panel->setScale(1.0f);
        panel->setOpacity(255);
        messageLabel->setPosition(MESSAGE_PARKED);
        messageLabel->setScale(1.0f);
        messageLabel->setOpacity(255);
    };
    auto lookFor = [this]() -> kit::RefPtr<kit::Action> {
        if (style_.popUpLook == PopUpLook::Scale) {
            return kit::Sequence::create(kit::EaseBackOut::create(kit::ScaleTo::create(0.5f, 1.0f)),
                                         kit::DelayTime::create(1.0f),
                                         kit::EaseBackIn::create(kit::ScaleTo::create(0.5f, 0.0f)));
        }
        return kit::Sequence::create(kit::FadeIn::create(0.5f), kit::DelayTime::create(1.0f),
                                     kit::FadeOut::create(0.5f));
    };
    for (kit::Node* node : {static_cast<kit::Node*>(panel), static_cast<kit::Node*>(messageLabel)}) {
        if (style_.popUpLook == PopUpLook::Scale) {
            node->setScale(0);
            node->setOpacity(255);
        } else {
            node->setScale(1.0f);
            node->setOpacity(0);
        }
    }
    messageLabel->runAction(lookFor());
    panel->runAction(kit::Sequence::create(lookFor(), kit::CallFunc::create([this, park] {
                                               park();
                                               afterShortOfCoins();
                                           })));
    if (style_.popUpLook == PopUpLook::Scale) {
        dimmer->stopActionByTag(DIMMER_TAG);
        dimmer->setOpacity(0);
        dimmer->setVisible(true);
        run(dimmer,
            kit::Sequence::create(kit::FadeTo::create(0.5f, dimmerOpacity_), kit::DelayTime::create(1.0f),
                                  kit::FadeOut::create(0.5f), kit::Hide::create()),
            DIMMER_TAG);
    }
}

void PanelScene::afterClosing() {
    if (moved_) return;
    stopAllActions();
    VeltaAudio::stopAllEffects();
    moved_ = moveTo(nextScene);
    if (!moved_) stayAfterFailedMove();
}

void PanelScene::stayAfterFailedMove() {
    unfreeze();
    if (style_.payment == RewardPayment::Balance) CustomVar::Koin = CustomVar::getKoin();
    if (coinLabel) coinCounter.show(CustomVar::Koin);
}

void PanelScene::onBackKey() {
    const int mode = panelMode;
    if (mode == 0)
        onBackWithoutPanel();
    else if (mode == style_.offerMode)
        ButtonCloseCallback();
    else if (mode == style_.claimMode)
        ButtonClaimCallback();
    else if (mode == style_.purchaseMode)
        ButtonNoCallback();
}
