// What one step of the knife station's physics world costs with 1,000 convex pieces inside the
// screen box: the nodes' moves reaching their bodies, the Chipmunk step, and the bodies' motion
// reaching the nodes. Three loads: pieces floating with gravity off and pushing each other apart
// (after cutting, the pot, the pan); pieces falling through each other onto the floor (the
// blender's masks); and, as a worst case the game never reaches, pieces piled up under gravity.
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace kit;

constexpr int kPieces = 1000;

// A convex piece of 4 to 7 corners about 20 points across, like the halves a cut leaves.
std::vector<Vec2> pieceOutline(Random& random) {
    const int corners = random.uniformInt(4, 7);
    const float turn = random.uniformFloat(0, 2 * std::numbers::pi_v<float>);
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        const float a = turn + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
        const float r = random.uniformFloat(8, 12);
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

enum Load { Floating, Blender, Piled };

void worldStep(benchmark::State& state) {
    const auto load = static_cast<Load>(state.range(0));
    EngineConfig config;
    config.seed = 1;
    Engine engine(std::move(config));
    auto scene = PhysicsWorld::createScene();
    auto layer = Layer::create();
    scene->addChild(layer, 0, 1);
    engine.director().runWithScene(scene);
    auto* world = PhysicsWorld::of(*layer);

    auto box = Node::create();
    box->setPosition({320, 568});
    PhysicsBody::createEdgeBox({640, 1136}, {1.0f, 0.1f, 0.1f}, 1.0f)->attachTo(*box);
    layer->addChild(box);

    Random& random = engine.random();
    for (int i = 0; i < kPieces; ++i) {
        auto piece = Node::create();
        piece->setPosition({20 + 24.0f * static_cast<float>(i % 25), 60 + 24.0f * static_cast<float>(i / 25)});
        const auto outline = pieceOutline(random);
        auto body = PhysicsBody::createPolygon(outline, {1.0f, 0.5f, 0.5f});
        body->setGravityEnabled(load != Floating);
        if (load == Blender) {
            body->setCategoryBitmask(2);
            body->setCollisionBitmask(1);
        }
        body->setVelocity({random.uniformFloat(-10, 10), random.uniformFloat(-10, 10)});
        body->attachTo(*piece);
        layer->addChild(piece, 1);
    }
    // Let the pieces settle into the state the benchmark is about.
    for (int i = 0; i < 300; ++i) world->step(1.0f / 60);

    for (auto _ : state) world->step(1.0f / 60);
    state.counters["bodies"] = static_cast<double>(world->bodyCount());
}

} // namespace

BENCHMARK(worldStep)->ArgName("floating/blender/piled")->DenseRange(Floating, Piled)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
