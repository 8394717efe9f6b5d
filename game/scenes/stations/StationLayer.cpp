/*
 * Gives cooking stations their shared corner buttons and their way out. The buttons are built
 * first, then popped in with Next parked off the right edge, and slideNextIn() later brings it
 * back by the same distance. Leaving runs from leaveBy(), which stores the exit code, to
 * afterClosing() and moveAway(), which act on it.
 */
#include "scenes/stations/StationLayer.h"

#include "audio/VeltaAudio.h"
#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <string_view>

namespace {

constexpr float LEFT_X = 52;
constexpr float RIGHT_X = 590;
constexpr float NEXT_PARKED_DX = 200; // off the right edge until it slides in

} // namespace

void StationLayer::addCornerButtons(std::initializer_list<kit::RefPtr<kit::MenuItem>> extra) {
    auto button = [this](std::string_view stem, kit::Vec2 at, void (StationLayer::*callback)()) {
        // The call through a member pointer is still virtual, so a station's override, such as the
        // knife's ButtonAlatCallback, is what runs.
        return imageButton(std::string(stem) + "1.png", std::string(stem) + "2.png", at,
                           [this, callback] { (this->*callback)(); });
    };
    // 51 points in from the bottom and the top edge of any screen height, however far the layer
    // is raised.
    const float raise = layerRaise();
    const float bottom = 51.0f - raise;
    // With jarakY 0 and no raise this is 801; a jarakY of 50 lifts it to 901, while the bottom row
    // stays at 51.
    const float top = 2 * static_cast<float>(CustomVar::jarakY) + 801.0f - raise;
    auto alat = button("gfx/ButtonAlat", {LEFT_X, bottom}, &StationLayer::ButtonAlatCallback);
    auto bahan = button("gfx/ButtonBahan", {RIGHT_X, bottom}, &StationLayer::ButtonBahanCallback);
    auto home = button("gfx/ButtonHome", {LEFT_X, top}, &StationLayer::ButtonHomeCallback);
    auto next = button("gfx/ButtonNext", {RIGHT_X, top}, &StationLayer::ButtonNextCallback);
    // These are plain pointers: once the local references go, the menu keeps the buttons alive.
    buttonAlat = alat.get();
    buttonBahan = bahan.get();
    buttonHome = home.get();
    buttonNext = next.get();
    auto menu = kit::Menu::create(extra);
    for (kit::MenuItemImage* item : {buttonAlat, buttonBahan, buttonHome, buttonNext})
        menu->addItem(item);
    addChild(menu, 1);
}

void StationLayer::popInButtons() {
    for (kit::MenuItemImage* b : {buttonHome, buttonNext, buttonAlat, buttonBahan}) {
        b->setScale(0);
        b->runAction(kit::EaseBackOut::create(kit::ScaleTo::create(0.5f, 1.0f)));
    }
    // From x 590 to 790. The shift is relative, so a second call would park it further out.
    buttonNext->setPositionX(buttonNext->positionX() + NEXT_PARKED_DX);
}

void StationLayer::pointHintAt(kit::Sprite* arrow, const kit::Node* button) {
    arrow->setRotation(90);
    arrow->setPosition(button->positionX(), button->positionY() + 100);
    arrow->setVisible(true);
    arrow->runAction(kit::RepeatForever::create(kit::Blink::create(1.0f, 1)));
}

void StationLayer::slideNextIn(float delay) {
    // The slide is relative too: a second one would carry Next on from 590 to 390.
    if (nextSlidIn_) return;
    nextSlidIn_ = true;
    auto pulse = kit::RepeatForever::create(
        kit::Sequence::create(kit::ScaleTo::create(0.5f, 1.1f), kit::ScaleTo::create(0.5f, 1.0f)));
    auto slide = kit::Spawn::create(kit::MoveBy::create(0.5f, {-NEXT_PARKED_DX, 0}), pulse);
    if (delay > 0)
        buttonNext->runAction(kit::Sequence::create(kit::DelayTime::create(delay), slide));
    else
        buttonNext->runAction(slide);
}

void StationLayer::leaveBy(int code) {
    nextScene = code;
    playClosing();
    VeltaAudio::playEffect("sfx/touch");
}

void StationLayer::afterClosing() {
    // Unfreezes only after a successful move to the tools or the pantry; after other exits the
    // layer stays as it is.
    if (moveAway()) unfreeze();
}

bool StationLayer::moveAway() {
    stopAllActions();
    VeltaAudio::stopAllEffects();
    // Only these two exits swap the station's music for the main theme.
    if (nextScene == Exit::HOME || nextScene == Exit::TO_MONSTERS) {
        VeltaAudio::stopBackgroundMusic();
        VeltaAudio::playMainTheme();
    }
    return moveTo(nextScene) && (nextScene == Exit::TO_TOOLS || nextScene == Exit::TO_PANTRY);
}
