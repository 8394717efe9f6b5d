// What does the knife station cost with many pieces, headless (update, physics, drawing submitted
// to the null renderer)?
//   floatingFrame/N   one frame with about N cut pieces floating inside the screen box
//   swipeAcross/N     one swipe across N pieces (cutting all of them) and the frame that follows it,
//                     when the new pieces join the world and the cut ones leave
//   pouredFrame/N     one frame of the pot in its first half second after N pieces were poured in
//                     (they land as they lay on the board, spread a little apart, and drift)
// Pictures come from the generated assets (next to this executable's folder, or TUMBRELO_ASSETS).
// Each timed frame is one call of timedFrame, so that an instruction count can take just those:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*timedFrame*'
//       bench_knife_slicing --benchmark_filter=pouredFrame/1000
#include "app/AppDelegate.h"
#include "app/Navigation.h"
#include "framework/SceneTags.h"
#include "scenes/stations/SceneMasakPisau.h"
#include "state/CustomVar.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/render/Renderer.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// A running game on a fresh knife station with Gurita on the board.
struct Knife {
    AppDelegate app;
    kit::HeadlessLoop loop{app, bench::assetsConfig()};
    SceneMasakPisau* station = nullptr;

    Knife() {
        loop.launch();
        open();
    }
    void open() {
        CustomVar::selectedBahan = 3;
        CustomVar::isFried = CustomVar::isChop = CustomVar::isChopFried = CustomVar::isSliced = false;
        loop.engine().director().replaceScene(Navigation::create(SceneMasakPisau::NAME));
        loop.runTicks(2, true);
        kit::Scene* scene = loop.engine().director().runningScene();
        station = scene ? dynamic_cast<SceneMasakPisau*>(scene->childByTag(SCENE_LAYER_TAG)) : nullptr;
    }
    float y0() const { return static_cast<float>(CustomVar::jarakY) + 398; }
    // `vertical` cuts side by side across the whole ingredient, then `horizontal` ones.
    void cutGrid(int vertical, int horizontal) {
        for (int i = 1; i <= vertical; ++i) {
            const float x = 205 + 220.0f * static_cast<float>(i) / static_cast<float>(vertical + 1);
            station->sliceAlong({x, y0() + 400}, {x, y0() - 400});
            loop.runTicks(1, true);
        }
        for (int i = 1; i <= horizontal; ++i) {
            const float y = y0() - 110 + 220.0f * static_cast<float>(i) / static_cast<float>(horizontal + 1);
            station->sliceAlong({20, y}, {620, y});
            loop.runTicks(1, true);
        }
        loop.runTicks(1, true);
    }
};

// One frame of the running game; kept out of line so that a profiler can find it by name.
[[gnu::noinline]] void timedFrame(Knife& knife) { knife.loop.runTicks(1, true); }

// A knife station over the generated assets, or nullptr (the benchmark skipped, saying why).
std::unique_ptr<Knife> openKnife(benchmark::State& state) {
    if (!bench::haveAssets(state, "gfx/SceneMasakPisau/BG.jpg", "pictures")) return nullptr;
    auto knife = std::make_unique<Knife>();
    if (knife->station) return knife;
    state.SkipWithError("the knife station did not open");
    return nullptr;
}

// The grid of cuts that makes about n pieces.
int gridFor(std::int64_t n) { return static_cast<int>(std::lround(std::sqrt(static_cast<double>(n)))) - 1; }

void floatingFrame(benchmark::State& state) {
    auto knife = openKnife(state);
    if (!knife) return;
    knife->cutGrid(gridFor(state.range(0)), gridFor(state.range(0)));
    for (auto _ : state)
        timedFrame(*knife);
    state.counters["pieces"] = static_cast<double>(knife->station->pieces.size());
}
BENCHMARK(floatingFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void swipeAcross(benchmark::State& state) {
    auto knife = openKnife(state);
    if (!knife) return;
    const int strips = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        knife->open();
        knife->cutGrid(strips - 1, 0);
        state.ResumeTiming();
        knife->station->sliceAlong({20, knife->y0() + 7}, {620, knife->y0() + 7});
        timedFrame(*knife);
    }
    state.counters["pieces after"] = static_cast<double>(knife->station->pieces.size());
}
BENCHMARK(swipeAcross)->Arg(50)->Arg(200)->Iterations(20)->Unit(benchmark::kMicrosecond);

void pouredFrame(benchmark::State& state) {
    auto knife = openKnife(state);
    if (!knife) return;
    const int k = gridFor(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        if (frame % 30 == 0) {
            state.PauseTiming();
            knife->open();
            knife->cutGrid(k, k);
            CustomVar::pilihanAlat = 3;
            knife->station->refresh(0);
            state.ResumeTiming();
        }
        timedFrame(*knife);
        ++frame;
    }
    state.counters["pieces"] = static_cast<double>(knife->station->pieces.size());
}
BENCHMARK(pouredFrame)->Arg(300)->Arg(1000)->Iterations(60)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
