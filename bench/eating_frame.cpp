// What does one frame of the eating scene cost at its busiest, headless (null renderer: the update
// and the draw submission, no GPU)? Measured over the four seconds after the reaction, while the
// monster plays its happy animation, the crystal burst and the coin rain run, the ten coins fly,
// the counter counts up and the plate slides away. For comparison, a frame of the idle scene.
#include "app/AppDelegate.h"
#include "app/Navigation.h"
#include "state/CustomVar.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/render/Renderer.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

bool haveAssets(benchmark::State& state) { return bench::haveAssets(state, "spine/Clubpon.json", "content"); }

// The game launched headless with Clubpon about to eat the octopus he likes.
struct EatingRun {
    AppDelegate app;
    std::unique_ptr<kit::HeadlessLoop> loop;

    EatingRun() {
        loop = std::make_unique<kit::HeadlessLoop>(app, bench::assetsConfig());
        loop->launch();
        CustomVar::selectedBahan = 3;
        CustomVar::selectedAlat = 1;
        CustomVar::setSelectedMonster(0);
        CustomVar::jenisMonster = 0;
        loop->engine().director().replaceScene(Navigation::create("SceneMakan"));
        loop->runTicks(30, true);
    }
    void feed() {
        const float y = static_cast<float>(CustomVar::jarakY);
        const std::vector<kit::Vec2> path{{334, 300 + y}, {330, 560 + y}};
        loop->drag(path, 0.3);
        loop->runSeconds(4.65, true);
    }
};

void reactionFrame(benchmark::State& state) {
    if (!haveAssets(state)) return;
    EatingRun run;
    run.feed();
    for (auto _ : state)
        run.loop->runTicks(1, true);
}
BENCHMARK(reactionFrame)->Iterations(240)->Unit(benchmark::kMicrosecond);

void idleFrame(benchmark::State& state) {
    if (!haveAssets(state)) return;
    EatingRun run;
    for (auto _ : state)
        run.loop->runTicks(1, true);
}
BENCHMARK(idleFrame)->Iterations(240)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
