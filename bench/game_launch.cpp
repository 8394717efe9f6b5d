// How long does the game take from the host's launch report to its first drawn frame, headless
// (null renderer, in-memory store)? Covers the engine's services, the application's start-up and
// the splash screen's build with its pictures' headers read from the generated assets (next to
// this executable's folder, or TUMBRELO_ASSETS). And what does one frame of the splash cost?
#include "app/AppDelegate.h"

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path assetsFolder() {
    if (const char* env = std::getenv("TUMBRELO_ASSETS")) return env;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("assets") : self.parent_path().parent_path() / "assets";
}

kit::EngineConfig launchConfig() {
    kit::EngineConfig config;
    config.resourceRoot = assetsFolder().string();
    config.seed = 1;
    return config;
}

bool haveAssets(benchmark::State& state) {
    if (std::filesystem::exists(assetsFolder() / "gfx/SceneSplash/BGSplash.jpg")) return true;
    state.SkipWithError("no generated pictures; build tumbrelo_content_tree or set TUMBRELO_ASSETS");
    return false;
}

void launchToFirstFrame(benchmark::State& state) {
    if (!haveAssets(state)) return;
    for (auto _ : state) {
        AppDelegate app;
        kit::HeadlessLoop loop(app, launchConfig());
        benchmark::DoNotOptimize(loop.launch());
        loop.runTicks(1, true);
    }
}
BENCHMARK(launchToFirstFrame)->Unit(benchmark::kMillisecond);

void splashFrame(benchmark::State& state) {
    if (!haveAssets(state)) return;
    AppDelegate app;
    kit::HeadlessLoop loop(app, launchConfig());
    loop.launch();
    loop.runTicks(1, true);
    for (auto _ : state) loop.runTicks(1, true);  // stays on the splash for 4.7 s of ticks
}
BENCHMARK(splashFrame)->Iterations(240)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
