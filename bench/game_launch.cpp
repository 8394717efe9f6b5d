// How long does the game take from the host's launch report to its first drawn frame, headless
// (null renderer, in-memory store)? Covers the engine's services, the application's start-up and
// the splash screen's build with its pictures' headers read from the generated assets (next to
// this executable's folder, or TUMBRELO_ASSETS). And what does one frame of the splash cost?
#include "app/AppDelegate.h"

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/render/Renderer.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

namespace {

bool haveAssets(benchmark::State& state) {
    return bench::haveAssets(state, "gfx/SceneSplash/BGSplash.jpg", "pictures");
}

void launchToFirstFrame(benchmark::State& state) {
    if (!haveAssets(state)) return;
    for (auto _ : state) {
        AppDelegate app;
        kit::HeadlessLoop loop(app, bench::assetsConfig());
        benchmark::DoNotOptimize(loop.launch());
        loop.runTicks(1, true);
    }
}
BENCHMARK(launchToFirstFrame)->Unit(benchmark::kMillisecond);

void splashFrame(benchmark::State& state) {
    if (!haveAssets(state)) return;
    AppDelegate app;
    kit::HeadlessLoop loop(app, bench::assetsConfig());
    loop.launch();
    loop.runTicks(1, true);
    for (auto _ : state)
        loop.runTicks(1, true); // stays on the splash for 4.7 s of ticks
}
BENCHMARK(splashFrame)->Iterations(240)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
