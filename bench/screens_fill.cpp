// What does each screen of the game cost to draw on a software rasterizer? Opens every screen of
// the game in turn in an offscreen window (SDL's offscreen driver, Mesa's llvmpipe; one rasterizer
// thread unless LP_NUM_THREADS says otherwise), lets it settle, then draws frames one by one, each
// waited for (glFinish), and prints per screen:
//   ms a frame   the median of the frames' wall time: tick, recording, the driver's shading and
//                rasterising, the hand-over
//   overdraw     pixels shaded / pixels on screen, from the triangles the renderer hands to the
//                driver clipped to the visible area (clip masks count too: their pixels run the
//                shader as well)
//   draws, tris  draw calls and triangles of the last frame
//   MB tex       texture storage the renderer holds for the screen
//   redrawn      the part of the screen the median frame drew again (the renderer draws only what
//                changed since the frame before); --whole draws every frame whole instead
//
//   bench_screens_fill [--frames N] [--settle SECONDS] [--only NAME] [--frame WxH] [--screenshots DIR]
//                      [--whole]
//
// --screenshots saves each screen's last frame as DIR/NAME.png (to compare pictures across changes).
//
// Pictures come from the generated assets (next to this executable's folder, or TUMBRELO_ASSETS).
// tools/bench-game screens runs it (against another build too, side by side).
#include "app/AppDelegate.h"
#include "app/Navigation.h"
#include "bench_support.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlImage.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Result {
    std::string name;
    double msPerFrame = 0;
    double overdraw = 0;
    int drawCalls = 0, triangles = 0;
    std::size_t textureBytes = 0;
    double redrawn = 0;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

Result measure(kit::SdlWindow& window, const std::string& name, int frames, double settle,
               const std::string& shots, bool whole) {
    auto gles = window.createRenderer();
    kit::Gles2Renderer* renderer = gles.get();
    renderer->setDrawingChangesOnly(!whole);
    kit::EngineConfig config = bench::assetsConfig();
    config.frameSize = window.frameSize();
    config.renderer = std::move(gles);
    AppDelegate app;
    kit::HeadlessLoop loop(app, std::move(config));
    loop.launch();
    loop.runTicks(1, true);
    loop.engine().director().replaceScene(Navigation::create(name));
    // Openings (slides, fades, pours) play out; every frame is drawn, as on a device.
    loop.runSeconds(settle, true);
    glFinish();

    std::vector<double> times, redrawn;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        loop.runTicks(1, true);
        window.present();
        glFinish();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        redrawn.push_back(renderer->stats().redrawn);
    }
    renderer->setCountingShading(true);
    loop.runTicks(1, true);
    renderer->setCountingShading(false);
    glFinish();
    if (!shots.empty()) kit::saveFrameAsPng(*renderer, shots + "/" + name + ".png");

    Result r;
    r.name = name;
    r.msPerFrame = median(times);
    r.overdraw = renderer->stats().overdraw;
    r.drawCalls = renderer->stats().drawCalls;
    r.triangles = renderer->stats().triangles;
    r.textureBytes = renderer->residentTextureBytes();
    r.redrawn = median(redrawn);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    int frames = 60;
    double settle = 2.0;
    std::string only, shots;
    bool whole = false;
    int width = 640, height = 1136;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--settle" && i + 1 < argc)
            settle = std::atof(argv[++i]);
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--screenshots" && i + 1 < argc)
            shots = argv[++i];
        else if (a == "--whole")
            whole = true;
        else if (a == "--frame" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
            ++i;
        else {
            std::fprintf(stderr, "usage: bench_screens_fill [--frames N] [--settle SECONDS] [--only NAME] "
                                 "[--frame WxH] [--screenshots DIR] [--whole]\n");
            return 2;
        }
    }
    if (!std::filesystem::exists(bench::assetsFolder() / "gfx/SceneSplash/BGSplash.jpg")) {
        std::fprintf(stderr, "bench_screens_fill: no generated pictures; build tumbrelo_content_tree or set "
                             "TUMBRELO_ASSETS\n");
        return 1;
    }
    // One rasterizer thread unless told otherwise: the figure of a small phone's share of a core.
    setenv("LP_NUM_THREADS", "1", 0);
    kit::SdlWindow::Options options;
    options.title = "screens";
    options.videoDriver = "offscreen";
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.frameInterval = 0;
    options.frameInRenderer = true; // as the launcher runs offscreen
    std::string error;
    auto window = kit::SdlWindow::open(options, error);
    if (!window) {
        std::fprintf(stderr, "bench_screens_fill: %s\n", error.c_str());
        return 1;
    }
    std::printf("%-22s %10s %9s %6s %6s %7s %8s   (%dx%d offscreen, LP_NUM_THREADS=%s)\n", "screen",
                "ms/frame", "overdraw", "draws", "tris", "MB tex", "redrawn", width, height,
                std::getenv("LP_NUM_THREADS"));
    for (const Navigation::Screen& screen : Navigation::screens()) {
        if (!only.empty() && screen.name != only) continue;
        const Result r = measure(*window, std::string(screen.name), frames, settle, shots, whole);
        std::printf("%-22s %10.2f %9.2f %6d %6d %7.1f %8.2f\n", r.name.c_str(), r.msPerFrame, r.overdraw,
                    r.drawCalls, r.triangles, static_cast<double>(r.textureBytes) / 1e6, r.redrawn);
        std::fflush(stdout);
    }
    return 0;
}
