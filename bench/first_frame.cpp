// How long from exec to the game's first frame offscreen? Does what the desktop launcher does for
// an offscreen run (the offscreen window and its GL context, the engine over the generated assets,
// the game's start-up, one tick that draws the splash, present, glFinish) and prints the
// milliseconds since the launching script's clock reading (TUMBRELO_EXEC_NS, CLOCK_REALTIME
// nanoseconds taken just before it started this process). tools/bench-game runs it.
#include "app/AppDelegate.h"
#include "bench_support.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppRunner.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Gles2Renderer.h"

#include <GLES2/gl2.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

int main() {
    const char* at = std::getenv("TUMBRELO_EXEC_NS");
    if (!at) {
        std::fprintf(stderr,
                     "bench_first_frame: set TUMBRELO_EXEC_NS to the launch time (CLOCK_REALTIME ns)\n");
        return 2;
    }
    // As the desktop launcher does: one llvmpipe thread unless the user set a number.
    setenv("LP_NUM_THREADS", "1", 0);
    kit::SdlWindow::Options options;
    options.videoDriver = "offscreen";
    options.width = 640;
    options.height = 1136;
    options.vsync = false;
    std::string error;
    auto window = kit::SdlWindow::open(options, error);
    if (!window) {
        std::fprintf(stderr, "bench_first_frame: %s\n", error.c_str());
        return 1;
    }
    kit::EngineConfig config = bench::assetsConfig();
    config.frameSize = window->frameSize();
    config.renderer = window->createRenderer();
    auto engine = std::make_unique<kit::Engine>(std::move(config));
    AppDelegate app;
    kit::AppRunner runner(*engine, app);
    runner.resized(window->frameSize());
    if (!runner.launch()) return 1;
    runner.tick(1.0 / 60.0);
    window->present();
    glFinish();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long double nowNs = static_cast<long double>(now.tv_sec) * 1e9L + now.tv_nsec;
    std::printf("first frame %.1f ms\n", static_cast<double>((nowNs - std::strtold(at, nullptr)) / 1e6L));
    std::fflush(stdout);
    engine.reset();
    window.reset();
    return 0;
}
