// Tests that drive the real game through their own loop wait for this: the menu is the running
// screen and no fade is under way (its buttons take taps).
#pragma once

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "framework/SceneLayer.h"
#include "framework/SceneTags.h"

namespace tumbrelo_test {

inline bool menuIsUp(kit::Engine& engine) {
    kit::Scene* s = engine.director().runningScene();
    auto* screen = s ? dynamic_cast<SceneLayer*>(s->childByTag(SCENE_LAYER_TAG)) : nullptr;
    return screen && screen->className() == "SceneMenu" && !engine.director().isTransitioning();
}

} // namespace tumbrelo_test
