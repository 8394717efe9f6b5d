// The root of a screen. A scene covers the visible area (anchor (0, 0)) and may own a world that is
// stepped once per tick while the scene runs (the physics world, for instance).
#pragma once

#include "engine/scene/Node.h"

namespace kit {

// Something a scene steps once per tick, after actions and before deferred removals.
class SceneWorld : public Ref {
public:
    // Advances the world by dt seconds and copies what moved back onto the nodes.
    virtual void step(float dt) = 0;
};

class Scene : public Node {
public:
    // An empty scene the size of the visible area.
    static RefPtr<Scene> create();

    Scene();
    std::string_view kind() const override { return "Scene"; }

    // Gives the scene a world to step (nullptr removes it). The scene holds it.
    void setWorld(RefPtr<SceneWorld> world) { world_ = std::move(world); }
    SceneWorld* world() const { return world_.get(); }

    // Called by the director each tick while this is the running scene; steps the world.
    virtual void stepPhysics(float dt);

private:
    RefPtr<SceneWorld> world_;
};

} // namespace kit
