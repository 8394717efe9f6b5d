/*
 * Builds a page that keeps no state of its own. Both ways out, the button and the back key, pop
 * the top scene, so the page counts on having been pushed over another one. The pop uncovers the
 * menu kept beneath, whose onEnter() reads the apple count again.
 */
#include "sample/SampleSettings.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "sample/SampleApp.h"

namespace sample {

kit::RefPtr<kit::Scene> SampleSettings::scene() {
    auto s = kit::Scene::create();
    auto layer = kit::makeRef<SampleSettings>();
    if (layer->init()) s->addChild(layer, 0, 1);
    return s;
}

bool SampleSettings::init() {
    kit::Engine& engine = kit::Engine::get();
    engine.host().callVoidString(kHostClass, "logEvent", "SampleSettings");
    // Order 0 puts the backdrop beneath the title at 1 and the button's menu at 2.
    addChild(kit::ColorLayer::create({20, 20, 40, 220}), 0);
    auto title = kit::Label::create("Settings", kFont, 48);
    title->setPosition({320, 700});
    addChild(title, 1);

    auto close =
        kit::MenuItemImage::create("gfx/sample/Close.png", "gfx/sample/Close.png", [](kit::MenuItem*) {
            kit::Engine::get().audio().playEffect("sfx/sample/click.ogg");
            kit::Engine::get().director().popScene();
        });
    close->setPosition({320, 300});
    addChild(kit::Menu::create({close}), 2);

    auto keys = kit::KeyListener::create();
    keys->onKeyPressed = [](int code) {
        // Leaves as the button does, but without the click sound.
        if (code == kit::KeyCode::Back) kit::Engine::get().director().popScene();
    };
    engine.input().addKeyListener(keys, this);
    return true;
}

} // namespace sample
