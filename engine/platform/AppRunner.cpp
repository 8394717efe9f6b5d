#include "engine/platform/AppRunner.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Application.h"

namespace kit {

AppRunner::AppRunner(Engine& engine, Application& app) : engine_(engine), app_(app) {}

bool AppRunner::launch() {
    if (launched_) return true; // a second launch report changes nothing
    launched_ = app_.didFinishLaunching();
    if (!launched_) logLine("platform", "the game could not start");
    return launched_;
}

bool AppRunner::isQuitting() const { return quit_ || engine_.director().isEndRequested(); }

void AppRunner::tick(double dt, bool render) {
    if (!launched_ || background_) return;
    if (render)
        engine_.tick(dt);
    else
        engine_.tickWithoutRender(dt);
}

void AppRunner::touchAtDesign(TouchPhase phase, int id, Vec2 designPoint) {
    engine_.input().queueTouch(phase, id, designPoint);
}

void AppRunner::touch(TouchPhase phase, int id, Vec2 framePoint) {
    touchAtDesign(phase, id, engine_.director().frameToDesign(framePoint));
}

void AppRunner::key(int keyCode, bool pressed) { engine_.input().queueKey(keyCode, pressed); }

void AppRunner::resized(Size frameSize) { engine_.director().setFrameSize(frameSize); }

void AppRunner::enteredBackground() {
    if (background_ || !launched_) return;
    background_ = true;
    // A finger down when the app leaves will never be lifted for us: the first touch after coming
    // back is a new one.
    engine_.input().forgetTouch();
    app_.didEnterBackground();
}

void AppRunner::enteredForeground() {
    if (!background_) return;
    background_ = false;
    app_.willEnterForeground();
}

} // namespace kit
