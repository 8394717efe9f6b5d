// What one step of the knife station's physics world costs with 1,000 convex pieces inside the
// screen box: the nodes' moves reaching their bodies, the Chipmunk step, and the bodies' motion
// reaching the nodes.
//
// Loads, steady after five seconds unless said otherwise:
//   floating  pieces spread out, gravity off, pushing each other apart (after cutting, pot, pan)
//   blender   pieces spread out, falling through each other onto a floor (category 2, mask 1)
//   piled     pieces spread out, falling onto each other into a heap (a worst case)
//   poured    every piece put at one point, gravity off, colliding: the first half second
//   stacked   every piece put at one point, falling through each other: the first half second
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layer.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace kit;

constexpr int kPieces = 1000;
constexpr float kStep = 1.0f / 60;

enum Load { Floating, Blender, Piled, Poured, Stacked };

// A convex piece of 4 to 7 corners about 20 points across, like the halves a cut leaves.
std::vector<Vec2> pieceOutline(Random& random) {
    const int corners = random.uniformInt(4, 7);
    const float turn = random.uniformFloat(0, 2 * std::numbers::pi_v<float>);
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        const float a =
            turn + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
        const float r = random.uniformFloat(8, 12);
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

// A running physics scene: the screen box, a floor across it and the pieces.
class KnifeWorld {
public:
    explicit KnifeWorld(Load load) {
        EngineConfig config;
        config.seed = 1;
        engine_ = std::make_unique<Engine>(std::move(config));
        auto scene = PhysicsWorld::createScene();
        auto layer = Layer::create();
        scene->addChild(layer, 0, 1);
        engine_->director().runWithScene(scene);
        world = PhysicsWorld::of(*layer);

        addStatic(*layer, PhysicsBody::createEdgeBox({640, 1136}, {1.0f, 0.1f, 0.1f}, 1.0f), {320, 568});
        addStatic(*layer, PhysicsBody::createEdgeSegment({0, 0}, {640, 0}), {0, 300});

        const bool onePoint = load == Poured || load == Stacked;
        const bool throughEachOther = load == Blender || load == Stacked;
        Random& random = engine_->random();
        for (int i = 0; i < kPieces; ++i) {
            auto piece = Node::create();
            piece->setPosition(onePoint ? Vec2{320, 600}
                                        : Vec2{20 + 24.0f * static_cast<float>(i % 25),
                                               320 + 19.0f * static_cast<float>(i / 25)});
            auto body = PhysicsBody::createPolygon(pieceOutline(random), {1.0f, 0.5f, 0.5f});
            body->setGravityEnabled(load != Floating && load != Poured);
            if (throughEachOther) {
                body->setCategoryBitmask(2);
                body->setCollisionBitmask(1);
            }
            body->setVelocity({random.uniformFloat(-10, 10), random.uniformFloat(-10, 10)});
            body->attachTo(*piece);
            layer->addChild(piece, 1);
        }
        if (!onePoint)
            for (int i = 0; i < 300; ++i)
                world->step(kStep);
    }

    PhysicsWorld* world = nullptr;

private:
    static void addStatic(Layer& layer, RefPtr<PhysicsBody> body, Vec2 at) {
        auto node = Node::create();
        node->setPosition(at);
        body->attachTo(*node);
        layer.addChild(node);
    }

    std::unique_ptr<Engine> engine_;
};

void worldStep(benchmark::State& state) {
    KnifeWorld knife(static_cast<Load>(state.range(0)));
    for (auto _ : state)
        knife.world->step(kStep);
    state.counters["bodies"] = static_cast<double>(knife.world->bodyCount());
}

} // namespace

BENCHMARK(worldStep)->ArgName("load")->DenseRange(Floating, Piled)->Unit(benchmark::kMillisecond);
// The first thirty steps after the pieces were put at one point.
BENCHMARK(worldStep)
    ->ArgName("load")
    ->DenseRange(Poured, Stacked)
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
