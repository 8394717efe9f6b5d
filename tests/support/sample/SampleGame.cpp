/*
 * Builds the game screen and runs the drag with a single apple sprite that is moved and faded, not
 * replaced. A touch picks it up, moves shift it, and the release starts one of two action
 * sequences: back to the start, or through scored() and newApple(). busy_ is set at the release
 * and cleared by the last callback of either path, so a new path must clear it as well.
 */
#include "sample/SampleGame.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "sample/SampleApp.h"

namespace sample {

kit::RefPtr<kit::Scene> SampleGame::scene() {
    auto s = kit::Scene::create();
    auto layer = kit::makeRef<SampleGame>();
    if (layer->init()) s->addChild(layer, 0, 1);
    return s;
}

bool SampleGame::init() {
    kit::Engine& engine = kit::Engine::get();
    engine.host().callVoidString(kHostClass, "logEvent", "SampleGame");

    auto basket = kit::Sprite::create("gfx/sample/Basket.png");
    basket->setPosition(kBasket);
    addChild(basket, 1);
    // The raw pointers kept here stay valid because the layer holds the nodes as its children;
    // removing one would leave its pointer dangling.
    basket_ = basket.get();
    auto apple = kit::Sprite::create("gfx/sample/Apple.png");
    apple->setPosition(kAppleStart);
    addChild(apple, 2);
    apple_ = apple.get();

    auto count = kit::Label::create("Dropped 0", kFont, 32);
    count->setPosition({160, 900});
    addChild(count, 3);
    count_ = count.get();
    auto clock = kit::Label::create("Time 0", kFont, 32);
    clock->setPosition({480, 900});
    addChild(clock, 3);
    clock_ = clock.get();
    schedule(
        [this](float) {
            ++seconds_;
            clock_->setText("Time " + std::to_string(seconds_));
        },
        1.0f, "clock");

    auto touch = kit::TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](const kit::Touch& t) { return touchBegan(t); };
    touch->onTouchMoved = [this](const kit::Touch& t) { touchMoved(t); };
    touch->onTouchEnded = [this](const kit::Touch& t) { touchEnded(t); };
    engine.input().addTouchListener(touch, this);

    auto keys = kit::KeyListener::create();
    keys->onKeyPressed = [](int code) {
        if (code == kit::KeyCode::Back) kit::Engine::get().director().replaceScene(makeScreen("SampleMenu"));
    };
    engine.input().addKeyListener(keys, this);
    return true;
}

bool SampleGame::touchBegan(const kit::Touch& touch) {
    // touchMoved() and touchEnded() do not test busy_, so they count on a refused touch not
    // reaching them.
    return !busy_ && apple_->boundingBox().containsPoint(convertToNodeSpace(touch.location));
}

void SampleGame::touchMoved(const kit::Touch& touch) {
    // Adding the delta keeps the grabbed spot under the finger; setting the touch position would
    // make the apple jump.
    apple_->setPosition(apple_->position() + touch.delta());
}

void SampleGame::touchEnded(const kit::Touch&) {
    busy_ = true;
    // Tests the apple's position only, not an overlap of the two boxes. A plain tap ends in the
    // other branch: the apple springs over 0.3 s to where it already is.
    if (basket_->boundingBox().containsPoint(apple_->position())) {
        apple_->runAction(kit::Sequence::create(kit::MoveTo::create(0.25f, kBasket + kit::Vec2{0, 20}),
                                                kit::CallFunc::create([this] { scored(); })));
        return;
    }
    apple_->runAction(kit::Sequence::create(kit::EaseBackOut::create(kit::MoveTo::create(0.3f, kAppleStart)),
                                            kit::CallFunc::create([this] { busy_ = false; })));
}

void SampleGame::scored() {
    ++dropped_;
    count_->setText("Dropped " + std::to_string(dropped_));
    kit::Engine& engine = kit::Engine::get();
    engine.settings().setInt(kApplesKey, engine.settings().getInt(kApplesKey, 0) + 1);
    engine.audio().playEffect("sfx/sample/drop.ogg");
    // The apple fades into the basket; a new one appears at the top after a moment.
    apple_->runAction(kit::Sequence::create(kit::FadeOut::create(0.2f), kit::DelayTime::create(0.5f),
                                            kit::CallFunc::create([this] { newApple(); })));
}

// Ends the scoring path. From the release, the 0.25 s slide, 0.2 s fade, 0.5 s wait and 0.2 s
// fade-in keep the apple busy for about 1.15 s.
void SampleGame::newApple() {
    apple_->setPosition(kAppleStart);
    apple_->runAction(
        kit::Sequence::create(kit::FadeIn::create(0.2f), kit::CallFunc::create([this] { busy_ = false; })));
}

} // namespace sample
