// How long from exec to the game's first frame offscreen? Does what the desktop launcher does for
// an offscreen run (the first screen's pictures decoding on other threads while the offscreen window
// and its GL context are made, the engine over the generated assets, the game's start-up, one tick
// that draws the splash, present, glFinish) and prints the milliseconds since the launching script's
// clock reading (TUMBRELO_EXEC_NS, CLOCK_REALTIME nanoseconds taken just before it started this
// process). tools/bench-game runs it. `--steps` also prints, on stderr, when each step ended.
#include "app/AppDelegate.h"
#include "bench_support.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppRunner.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/SdlImage.h"

#include <GLES2/gl2.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

long double launchedAt = 0;
bool printSteps = false;

double msSinceExec() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long double nowNs = static_cast<long double>(now.tv_sec) * 1e9L + now.tv_nsec;
    return static_cast<double>((nowNs - launchedAt) / 1e6L);
}

void step(const char* what) {
    if (printSteps) std::fprintf(stderr, "%-9s %7.1f ms\n", what, msSinceExec());
}

} // namespace

int main(int argc, char** argv) {
    const char* at = std::getenv("TUMBRELO_EXEC_NS");
    if (!at) {
        std::fprintf(stderr,
                     "bench_first_frame: set TUMBRELO_EXEC_NS to the launch time (CLOCK_REALTIME ns)\n");
        return 2;
    }
    launchedAt = std::strtold(at, nullptr);
    printSteps = argc > 1 && std::strcmp(argv[1], "--steps") == 0;
    step("main");
    // As the desktop launcher does: one llvmpipe thread unless the user set a number.
    setenv("LP_NUM_THREADS", "1", 0);
    kit::SdlWindow::Options options;
    options.videoDriver = "offscreen";
    options.width = 640;
    options.height = 1136;
    options.vsync = false;
    options.frameInRenderer = true;
    kit::EngineConfig config = bench::assetsConfig();
    AppDelegate app;
    auto pictures = kit::PicturesAhead::forResources(
        config.resourceRoot, static_cast<float>(options.width) / kit::Director::kDesignWidth,
        app.picturesShownFirst());
    std::string error;
    auto window = kit::SdlWindow::open(options, error);
    if (!window) {
        std::fprintf(stderr, "bench_first_frame: %s\n", error.c_str());
        return 1;
    }
    step("window");
    config.frameSize = window->frameSize();
    config.renderer = window->createRenderer();
    step("renderer");
    auto engine = std::make_unique<kit::Engine>(std::move(config));
    kit::AppRunner runner(*engine, app);
    runner.resized(window->frameSize());
    if (!runner.launch()) return 1;
    step("launch");
    runner.tick(1.0 / 60.0);
    step("tick");
    window->present();
    glFinish();
    const double ms = msSinceExec();
    step("finish");
    std::printf("first frame %.1f ms\n", ms);
    std::fflush(stdout);
    engine.reset();
    window.reset();
    return 0;
}
