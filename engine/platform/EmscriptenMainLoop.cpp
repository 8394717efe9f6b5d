#include "engine/platform/EmscriptenMainLoop.h"

#include "engine/platform/AppRunner.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"

#include <algorithm>
#include <emscripten/emscripten.h>

namespace kit {

namespace {

struct PageLoop {
    Window& window;
    AppRunner& runner;
    std::function<void(int)> ended;
    double last = 0;
};

void finish(PageLoop& loop, int status) {
    emscripten_cancel_main_loop();
    if (loop.ended) loop.ended(status);
}

void frame(void* arg) {
    PageLoop& loop = *static_cast<PageLoop*>(arg);
    loop.window.pumpEvents(loop.runner);
    if (loop.runner.isQuitting()) return finish(loop, 0);
    const double now = loop.window.now();
    // Real frame time, clamped: a tab that was hidden, or a slow frame, must not make one huge step.
    const double dt = std::clamp(now - loop.last, 0.0, kMaxFrameSeconds);
    loop.last = now;
    if (loop.runner.isInBackground()) return;
    loop.runner.tick(dt);
    loop.window.present();
}

} // namespace

void runEmscriptenMainLoop(Window& window, AppRunner& runner, std::function<void(int status)> ended) {
    // Lives as long as the page: the browser calls frame() with it until the loop is cancelled.
    auto* loop = new PageLoop{window, runner, std::move(ended)};
    runner.resized(window.frameSize());
    if (!runner.launch()) return finish(*loop, 1);
    loop->last = window.now();
    // 0 frames per second: at the browser's animation frames. Simulated infinite loop: main's
    // caller never sees a return, as on the desktop.
    emscripten_set_main_loop_arg(&frame, loop, 0, 1);
}

} // namespace kit
