/*
 * Carries a screen from creation to exit behind one input gate. sceneOf hands a new layer to
 * adopt, which creates it and attaches it to a scene; create registers input, raises the layer,
 * builds it and plays the opening. The frozen flag ties the rest together: opening and closing set
 * it, new touches and gated buttons test it, and a delayed unfreeze clears it through a tagged
 * action. Leaving stops the layer's actions and hands the exit code to Router under the class
 * name.
 */
#include "framework/SceneLayer.h"

#include "audio/VeltaAudio.h"
#include "engine/action/TimingActions.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "framework/Router.h"
#include "host/GlobalVar.h"
#include "host/GrownUpGate.h"
#include "host/VideoVar.h"
#include "state/CustomVar.h"

#include <string>

namespace {

constexpr int UNFREEZE_TAG = 7102; // the action of a pending unfreezeAfter

} // namespace

kit::RefPtr<kit::Scene> SceneLayer::adopt(SceneLayer* layer, std::string_view name,
                                          kit::RefPtr<kit::Scene> scene) {
    if (!scene) scene = kit::Scene::create();
    // Building comes before attaching, so a layer whose build failed never enters the scene and
    // the caller gets nullptr instead of a half-made screen.
    if (!layer->create(name)) {
        kit::logLine("scene", std::string(name) + " could not be built");
        return nullptr;
    }
    scene->addChild(layer, 0, SCENE_LAYER_TAG);
    return scene;
}

bool SceneLayer::create(std::string_view name) {
    className_ = name;
    GlobalVar::jniLogEvent(name);
    if (takesInput()) listen();
    setPositionY(positionY() + layerRaise());
    if (!build()) return false;
    playOpening();
    return true;
}

void SceneLayer::listen() {
    kit::InputDispatcher& input = kit::Engine::get().input();

    kit::RefPtr<kit::TouchListener> touch = kit::TouchListener::create();
    touch->setSwallowTouches(true);
    // The flag is tested when a touch begins; a touch claimed before a freeze still delivers its
    // moves and its end.
    touch->onTouchBegan = [this](const kit::Touch& t) { return !frozen_ && onTouchBegan(t); };
    touch->onTouchMoved = [this](const kit::Touch& t) { onTouchMoved(t); };
    touch->onTouchEnded = [this](const kit::Touch& t) { onTouchEnded(t); };
    touch->onTouchCancelled = [this](const kit::Touch& t) {
        if (!frozen_) onTouchCancelled(t);
    };
    input.addTouchListener(touch, this);

    kit::RefPtr<kit::KeyListener> keys = kit::KeyListener::create();
    keys->onKeyPressed = [this](int code) {
        if (code == kit::KeyCode::Back) onBackKey();
    };
    input.addKeyListener(keys, this);
}

float SceneLayer::layerRaise() const { return static_cast<float>(CustomVar::jarakY); }

void SceneLayer::playOpening() {
    freeze();
    afterOpening();
}

void SceneLayer::afterOpening() { unfreeze(); }

void SceneLayer::playClosing() {
    freeze();
    afterClosing();
}

void SceneLayer::afterClosing() {
    // Pending unfreezeAfter and runAfter steps are actions of this layer, so they end here and
    // cannot reopen input or run during the move.
    stopAllActions();
    VeltaAudio::stopAllEffects();
    moveTo(nextScene);
}

bool SceneLayer::leave(int code) {
    // playClosing freezes the screen, so a second press during the closing stops here and cannot
    // replace nextScene.
    if (frozen_) return false;
    nextScene = code;
    playClosing();
    VeltaAudio::playEffect("sfx/touch");
    return true;
}

void SceneLayer::onEnter() {
    kit::Layer::onEnter();
    // The cast succeeds only when the screen also derives from the receiver's interface; other
    // screens leave the current receiver as it is.
    if (auto* receiver = dynamic_cast<VideoRewardScene*>(this)) VideoVar::setReceiver(receiver);
    if (auto* receiver = dynamic_cast<GrownUpScreen*>(this)) GrownUpGate::setReceiver(receiver);
}

void SceneLayer::onExit() {
    if (auto* receiver = dynamic_cast<VideoRewardScene*>(this)) VideoVar::clearReceiver(receiver);
    if (auto* receiver = dynamic_cast<GrownUpScreen*>(this)) GrownUpGate::clearReceiver(receiver);
    kit::Layer::onExit();
}

bool SceneLayer::moveTo(int code) { return Router::go(className_, code); }

kit::Sprite* SceneLayer::addPicture(std::string_view picture, kit::Vec2 position, int z) {
    kit::RefPtr<kit::Sprite> sprite = kit::Sprite::create(picture);
    sprite->setPosition(position);
    addChild(sprite, z);
    return sprite.get();
}

kit::RefPtr<kit::MenuItemImage> SceneLayer::button(std::string_view normal, std::string_view pressed,
                                                   kit::Vec2 position, std::function<void()> onPress) {
    // The flag is read at each press, not when the button is made, so the button follows later
    // freezes and unfreezes.
    return imageButton(normal, pressed, position, [this, fn = std::move(onPress)] {
        if (!frozen_) fn();
    });
}

kit::RefPtr<kit::MenuItemImage> SceneLayer::imageButton(std::string_view normal, std::string_view pressed,
                                                        kit::Vec2 position, std::function<void()> onPress) {
    auto button =
        kit::MenuItemImage::create(normal, pressed, [fn = std::move(onPress)](kit::MenuItem*) { fn(); });
    button->setPosition(position);
    return button;
}

void SceneLayer::buildCoinCounter(kit::Vec2 position, int z) {
    coinCounter.build(this, position, z);
    coinLabel = coinCounter.label();
}

void SceneLayer::addKoin() {
    // The count a screen shows stays within what a balance can be.
    const int value = CustomVar::koinPlus(CustomVar::Koin, countUp ? 1 : -1);
    GlobalVar::setLabelWithValue(coinLabel, value, 1);
    CustomVar::Koin = value;
}

void SceneLayer::keepFrozen() {
    freeze();
    // Each unfreezeAfter adds its own action under the one tag, so several can be pending at once;
    // the loop goes on until none is left to free the screen.
    while (actionByTag(UNFREEZE_TAG))
        stopActionByTag(UNFREEZE_TAG);
}

void SceneLayer::unfreezeAfter(float seconds, std::function<void()> then) {
    auto later = kit::Sequence::create(kit::DelayTime::create(seconds), kit::CallFunc::create([this, then] {
                                           // Input opens before the follow-up runs, so a follow-up
                                           // that freezes the screen again has the last word.
                                           unfreeze();
                                           if (then) then();
                                       }));
    runAction(later)->setTag(UNFREEZE_TAG);
}

void SceneLayer::runAfter(float seconds, std::function<void()> fn) {
    // Carries no tag, so keepFrozen leaves this action running.
    runAction(kit::Sequence::create(kit::DelayTime::create(seconds), kit::CallFunc::create(std::move(fn))));
}
