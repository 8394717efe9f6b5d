// What does a frame of the six monsters cost: each skeleton advanced by one tick, posed, and its
// attachments submitted for drawing (null renderer)? The eating scene shows one monster and the
// menu one; six at once is a ceiling. Reads the generated skeletons from the build's assets
// (next to this executable's folder, or TUMBRELO_ASSETS).
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void sixSkeletonsPerFrame(benchmark::State& state) {
    if (!bench::haveAssets(state, "spine/Onpong.json", "skeletons")) return;
    kit::EngineConfig config = bench::assetsConfig();
    auto renderer = std::make_unique<kit::NullRenderer>();
    kit::NullRenderer* null = renderer.get();
    config.renderer = std::move(renderer);
    kit::Engine engine(std::move(config));
    auto scene = kit::Scene::create();
    engine.director().runWithScene(scene);

    const char* names[] = {"Clubpon", "Domon", "Gigon", "Yumble", "Onpong", "Montan"};
    const char* moods[] = {"Idle", "Makan", "Senang", "Marah"};
    int i = 0;
    for (const char* n : names) {
        std::string name(n);
        auto node = kit::SkeletonNode::create("spine/" + name + ".json", "spine/" + name + ".atlas");
        node->setPosition(80.0f + 100.0f * static_cast<float>(i), 450);
        node->setAnimation(0, name + moods[i % 4], true);
        scene->addChild(node);
        ++i;
    }
    for (auto _ : state)
        engine.tick(1.0 / 60);

    const auto& f = null->lastFrame();
    state.counters["drawCalls"] = static_cast<double>(f.drawCalls);
    state.counters["triangles"] = static_cast<double>(f.triangles);
}
BENCHMARK(sixSkeletonsPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
