/*
 * Shows the stored apple count and leads to the other screens. The settings store holds the count
 * and this layer keeps no copy: showApples() reads it afresh whenever the label needs its text,
 * and claimBonus() writes it before calling showApples(). The play and gear buttons and the back
 * key use nothing of this layer; only the gift button calls back into it.
 */
#include "sample/SampleMenu.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "sample/SampleApp.h"

namespace sample {

namespace {

// The bonus the host's gift gives, in apples.
constexpr int kBonusApples = 5;

void click() { kit::Engine::get().audio().playEffect("sfx/sample/click.ogg"); }

} // namespace

kit::RefPtr<kit::Scene> SampleMenu::scene() {
    auto s = kit::Scene::create();
    auto layer = kit::makeRef<SampleMenu>();
    if (layer->init()) s->addChild(layer, 0, 1);
    return s;
}

bool SampleMenu::init() {
    kit::Engine& engine = kit::Engine::get();
    engine.host().callVoidString(kHostClass, "logEvent", "SampleMenu");

    auto title = kit::Label::create("Sample kitchen", kFont, 48);
    title->setPosition({320, 800});
    addChild(title, 1);
    auto apples = kit::Label::create("", kFont, 32);
    apples->setPosition({320, 720});
    addChild(apples, 1);
    apples_ = apples.get();
    // Fills the label created empty above; apples_ has to be set first, or showApples() leaves it
    // blank.
    showApples();

    auto play =
        kit::MenuItemImage::create("gfx/sample/Play.png", "gfx/sample/PlayPressed.png", [](kit::MenuItem*) {
            click();
            kit::Engine::get().director().replaceSceneWithFade(makeScreen("SampleGame"));
        });
    play->setPosition({320, 480});
    auto gear = kit::MenuItemImage::create("gfx/sample/Gear.png", "gfx/sample/Gear.png", [](kit::MenuItem*) {
        click();
        // Pushing keeps this menu beneath the settings page, whereas the play button replaces it,
        // so coming back from the game builds a new one.
        kit::Engine::get().director().pushScene(makeScreen("SampleSettings"));
    });
    gear->setPosition({560, 860});
    auto gift = kit::MenuItemImage::create("gfx/sample/Gift.png", "gfx/sample/Gift.png",
                                           [this](kit::MenuItem*) { claimBonus(); });
    gift->setPosition({100, 860});
    addChild(kit::Menu::create({play, gear, gift}), 2);

    auto keys = kit::KeyListener::create();
    keys->onKeyPressed = [](int code) {
        if (code == kit::KeyCode::Back) kit::Engine::get().director().end();
    };
    engine.input().addKeyListener(keys, this);
    return true;
}

void SampleMenu::onEnter() {
    kit::Layer::onEnter();
    showApples();
}

void SampleMenu::showApples() {
    const int apples = kit::Engine::get().settings().getInt(kApplesKey, 0);
    // The test covers a call made before init() has created the label.
    if (apples_) apples_->setText("Apples " + std::to_string(apples));
}

void SampleMenu::claimBonus() {
    click();
    kit::Engine& engine = kit::Engine::get();
    // The host is asked at each click and nothing here records a claim, so each yes adds another
    // 5: from 0 apples, two clicks give 10.
    if (!engine.host().callBool(kHostClass, "isBonusReady")) {
        engine.messageBox().show("No bonus yet", "Bonus");
        return;
    }
    engine.settings().setInt(kApplesKey, engine.settings().getInt(kApplesKey, 0) + kBonusApples);
    // The 5 is typed into the text, so it has to change together with kBonusApples.
    engine.messageBox().show("You got 5 apples!", "Bonus");
    showApples();
}

} // namespace sample
