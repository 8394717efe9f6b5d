// How long does one engine tick take with 2,000 sprites each running actions? Headless, on the null
// renderer: the cost measured is the engine's own (input, schedules, actions, transforms and draw
// submission), not a GPU's. Each sprite runs a RepeatForever of a Sequence of MoveBy, RotateBy and
// FadeTo, started at a different phase so that the work is spread as in a busy screen.
// Reported as time per iteration (one tick); the target is under 0.5 ms on the development machine.
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void tickWithSprites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    kit::EngineConfig config;
    config.seed = 7;
    kit::Engine engine(std::move(config));
    auto scene = kit::Scene::create();
    auto layer = kit::Layer::create();
    scene->addChild(layer, 0, 1);
    auto picture = kit::Texture::fromPixels({48, 48}, {});
    auto& random = engine.random();
    for (int i = 0; i < count; ++i) {
        auto s = kit::Sprite::createWithTexture(picture);
        s->setPosition({random.uniformFloat(0, 640), random.uniformFloat(0, 1136)});
        const float d = 0.5f + random.uniformFloat(0, 1.0f);
        s->runAction(kit::RepeatForever::create(kit::Sequence::create(
            kit::MoveBy::create(d, {random.uniformFloat(-40, 40), random.uniformFloat(-40, 40)}),
            kit::RotateBy::create(d, 90),
            kit::FadeTo::create(d, static_cast<std::uint8_t>(random.uniformInt(64, 255))))));
        layer->addChild(s, i % 7);
    }
    engine.director().runWithScene(scene);
    // Spread the phases before measuring.
    for (int i = 0; i < 120; ++i)
        engine.tick(1.0 / 60.0);
    for (auto _ : state)
        engine.tick(1.0 / 60.0);
    const auto& frame = static_cast<kit::NullRenderer&>(engine.renderer()).lastFrame();
    state.counters["triangles"] = static_cast<double>(frame.triangles);
    state.counters["sprites"] = count;
}

BENCHMARK(tickWithSprites)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
