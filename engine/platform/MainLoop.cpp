#include "engine/platform/MainLoop.h"

#include "engine/platform/AppRunner.h"
#include "engine/platform/Window.h"

#include <algorithm>

namespace kit {

int runMainLoop(Window& window, AppRunner& runner) {
    runner.resized(window.frameSize());
    if (!runner.launch()) return 1;
    double last = window.now();
    while (!runner.isQuitting()) {
        window.pumpEvents(runner);
        if (runner.isQuitting()) break;
        const double now = window.now();
        // Real frame time, clamped: a stall (a dialog, a debugger) must not make one huge step.
        const double dt = std::clamp(now - last, 0.0, kMaxFrameSeconds);
        last = now;
        if (runner.isInBackground()) {
            window.sleep(0.05);
            continue;
        }
        runner.tick(dt);
        window.present();
    }
    return 0;
}

} // namespace kit
