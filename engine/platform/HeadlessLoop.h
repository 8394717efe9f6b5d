// A run without a window: an Engine on the null renderer (unless given another), a fixed 1/60 s
// virtual clock, a chosen frame size (640 x 1136 by default) and input injected in frame pixels or
// design points. Tests, automation scripts and benchmarks drive the game through it.
#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/AppRunner.h"

#include <memory>
#include <span>

namespace kit {

class Application;

class HeadlessLoop {
public:
    static constexpr double kTick = 1.0 / 60.0;

    // Makes the engine from `config` (its frame size, seed and backends) around `app`.
    HeadlessLoop(Application& app, EngineConfig config = {});
    ~HeadlessLoop();

    // Reports launching finished.
    bool launch() { return runner_->launch(); }
    Engine& engine() { return *engine_; }
    AppRunner& runner() { return *runner_; }

    // Runs n ticks; `render` also draws each frame (through the null renderer by default).
    void runTicks(int n, bool render = true);
    // Runs as many ticks as `seconds` of virtual time holds (rounded to the nearest tick).
    void runSeconds(double seconds, bool render = true);

    // Input in design points (y up). Events are queued and delivered by the next tick.
    void touchDown(Vec2 point, int id = 0);
    void touchMove(Vec2 point, int id = 0);
    void touchUp(Vec2 point, int id = 0);
    // A tap: down and up at one point, delivered by one tick.
    void tap(Vec2 point);
    // A drag through points over `seconds` (down at the first, moves spread over the ticks, up at
    // the last); runs the ticks it takes.
    void drag(std::span<const Vec2> points, double seconds);
    // Input in frame pixels (y down), as a window would give it.
    void touchAtFrame(TouchPhase phase, Vec2 framePoint, int id = 0);
    // A key press and release, delivered by the next tick.
    void pressKey(int keyCode);

    // The app's background and foreground moments.
    void enterBackground() { runner_->enteredBackground(); }
    void enterForeground() { runner_->enteredForeground(); }

private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<AppRunner> runner_;
};

} // namespace kit
