/*
 * Plays scripted input and time into a game through the runner, which queues touches and keys on
 * the engine. Queued input waits until runTicks is called; tap and drag run their own ticks, the
 * other input calls run none. Launch must succeed first, because the runner skips ticks before it
 * and while in the background.
 */
#include "engine/platform/HeadlessLoop.h"

#include "engine/core/Director.h"
#include "engine/input/InputDispatcher.h"

#include <algorithm>
#include <cmath>

namespace kit {

HeadlessLoop::HeadlessLoop(Application& app, EngineConfig config)
    : engine_(std::make_unique<Engine>(std::move(config))),
      runner_(std::make_unique<AppRunner>(*engine_, app)) {}

HeadlessLoop::~HeadlessLoop() {
    // The runner holds a reference to the engine, so it goes first.
    runner_.reset();
    engine_.reset();
}

void HeadlessLoop::runTicks(int n, bool render) {
    for (int i = 0; i < n; ++i)
        runner_->tick(kTick, render);
}

void HeadlessLoop::runSeconds(double seconds, bool render) {
    // 0.02 s is 1.2 ticks and runs one; under half a tick runs none.
    runTicks(static_cast<int>(std::lround(seconds / kTick)), render);
}

void HeadlessLoop::touchDown(Vec2 point, int id) { runner_->touchAtDesign(TouchPhase::Began, id, point); }

void HeadlessLoop::touchMove(Vec2 point, int id) { runner_->touchAtDesign(TouchPhase::Moved, id, point); }

void HeadlessLoop::touchUp(Vec2 point, int id) { runner_->touchAtDesign(TouchPhase::Ended, id, point); }

void HeadlessLoop::tap(Vec2 point) {
    touchDown(point);
    touchUp(point);
    runTicks(1);
}

void HeadlessLoop::drag(std::span<const Vec2> points, double seconds) {
    if (points.empty()) return;
    // The press and the lift add a tick each: 0.05 s gives 3 moves, 5 ticks in all.
    const int ticks = std::max(1, static_cast<int>(std::lround(seconds / kTick)));
    touchDown(points.front());
    runTicks(1);
    // Walk the polyline at an even pace, one move per tick.
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += points[i].distance(points[i - 1]);
    for (int t = 1; t <= ticks; ++t) {
        double along = total * t / ticks;
        Vec2 at = points.back();
        // For (0,0), (10,0), (10,30) over 4 ticks, t = 2 gives along = 20: 10 is spent on the
        // first leg, landing at (10,10).
        for (std::size_t i = 1; i < points.size(); ++i) {
            const double seg = points[i].distance(points[i - 1]);
            if (along <= seg || i + 1 == points.size()) {
                // Repeated points make a zero-length leg, which must not be divided by.
                const float f = seg > 0 ? static_cast<float>(std::min(1.0, along / seg)) : 1.0f;
                at = points[i - 1] + (points[i] - points[i - 1]) * f;
                break;
            }
            along -= seg;
        }
        touchMove(at);
        runTicks(1);
    }
    touchUp(points.back());
    runTicks(1);
}

void HeadlessLoop::touchAtFrame(TouchPhase phase, Vec2 framePoint, int id) {
    runner_->touch(phase, id, framePoint);
}

void HeadlessLoop::pressKey(int keyCode) {
    runner_->key(keyCode, true);
    runner_->key(keyCode, false);
}

} // namespace kit
