// What does one frame of the frying-pan station cost, headless? The whole tick: the ten Chipmunk
// sub-steps of the piece against the pan's 23 wall segments, the pictures following the body, the
// flame and the fourteen oil bubbles animating, the cross-fade, and the drawing submitted to the
// null renderer. The piece is kept tumbling (the pan tilted one way, then the other, every second)
// so the contacts are always being solved. Pictures come from the generated assets (next to this
// executable's folder, or TUMBRELO_ASSETS).
#include "app/AppDelegate.h"
#include "app/Navigation.h"
#include "framework/SceneTags.h"
#include "scenes/stations/SceneMasakTeflon.h"
#include "state/CustomVar.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/physics/BodySprite.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/render/Renderer.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

namespace {

void panFrame(benchmark::State& state) {
    if (!bench::haveAssets(state, "gfx/SceneMasakTeflon/Teflon.png", "pictures")) return;
    AppDelegate app;
    kit::HeadlessLoop loop(app, bench::assetsConfig());
    loop.launch();
    CustomVar::selectedBahan = 4;
    loop.engine().director().replaceScene(Navigation::create(SceneMasakTeflon::NAME));
    loop.runTicks(30, true);

    kit::Scene* scene = loop.engine().director().runningScene();
    auto* pan = scene ? dynamic_cast<VesselStation*>(scene->childByTag(SCENE_LAYER_TAG)) : nullptr;
    if (!pan || !pan->endImage()) {
        state.SkipWithError("the pan station did not open with its piece");
        return;
    }
    int frame = 0;
    float side = 1;
    for (auto _ : state) {
        if (frame % 60 == 0) {
            // A short flick on the piece, delivered by the coming ticks: the pan tilts the other way.
            state.PauseTiming();
            loop.runTicks(1, true);
            const kit::Vec2 piece = pan->convertToWorldSpace(pan->endImage()->position());
            loop.touchDown(piece);
            loop.touchMove(piece + kit::Vec2{150 * side, -60});
            loop.touchUp(piece + kit::Vec2{150 * side, -60});
            side = -side;
            state.ResumeTiming();
        }
        loop.runTicks(1, true);
        ++frame;
    }
    state.counters["sub-steps per frame"] = SceneMasakTeflon::STEPS_PER_FRAME;
}
BENCHMARK(panFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
