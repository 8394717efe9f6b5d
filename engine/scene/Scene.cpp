/*
 * Sizes a new scene from the current engine's director, when there is one, and passes physics
 * steps on to its world.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"

namespace kit {

RefPtr<Scene> Scene::create() { return makeRef<Scene>(); }

Scene::Scene() {
    if (Engine* e = Engine::current()) setContentSize(e->director().visibleSize());
}

void Scene::stepPhysics(float dt) {
    if (world_) world_->step(dt);
}

} // namespace kit
