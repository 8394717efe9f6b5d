// The simulated video as the player sees it: drawn by the real renderer over the running menu,
// which it dims, with its bar filling up. The screenshot is kept under the build folder
// (launcher-screenshots/) for a person to look at.
#include "DesktopHostBridge.h"
#include "SimulatedVideo.h"
#include "support/MenuIsUp.h"

#include "app/AppDelegate.h"
#include "framework/SceneLayer.h"
#include "host/GlobalVar.h"
#include "host/VideoVar.h"
#include "state/CustomVar.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/SdlImage.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The mean of red, green and blue over all pixels, from 0 to 255, with alpha left out: a single
// pixel of 30, 60, 90 gives 60. An empty read-back gives 0 instead of a division by zero.
double meanBrightness(const std::vector<std::uint8_t>& rgba) {
    double sum = 0;
    for (std::size_t i = 0; i + 2 < rgba.size(); i += 4)
        sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
    return rgba.empty() ? 0 : sum / (3.0 * static_cast<double>(rgba.size() / 4));
}

TEST(VideoOverlayRender, DimsTheMenuAndFillsItsBar) {
    kit::SdlWindow::Options options;
    options.videoDriver = "offscreen";
    options.width = 405;
    options.height = 720;
    std::string error;
    auto window = kit::SdlWindow::open(options, error);
    if (!window) GTEST_SKIP() << "no offscreen GL: " << error;

    // These variables are static and outlive a test, so they are reset before the launch and again
    // after the loop is gone.
    CustomVar::resetWorkingVariables();
    GlobalVar::resetRunState();
    // The host bridge plays into this same object, which the test also advances and questions. It
    // is declared outside the loop's scope so that it outlives the engine that holds the bridge.
    desktop::SimulatedVideo video;
    kit::EngineConfig config;
    config.frameSize = window->frameSize();
    config.resourceRoot = TUMBRELO_ASSETS;
    config.renderer = window->createRenderer();
    config.settings = std::make_unique<kit::MemorySettingsStore>();
    // A host with no effects outside the test: analytics go to /dev/null, the gate's question is
    // closed unanswered, and the callback for links reports failure.
    config.host = std::make_unique<desktop::DesktopHostBridge>(
        desktop::HostSettings{}, desktop::AnalyticsLog("/dev/null"),
        desktop::ParentalGate([](const desktop::GateQuestion&) { return std::optional<int>(); }),
        [](const std::string&) { return false; }, video);
    AppDelegate app;
    {
        kit::HeadlessLoop loop(app, std::move(config));
        ASSERT_TRUE(loop.launch());
        // The loop does not advance the video, so each frame is one tick followed by an update of
        // the video by hand.
        auto frame = [&] {
            loop.runTicks(1);
            video.update(loop.engine());
        };
        auto menuIsUp = [&] { return tumbrelo_test::menuIsUp(loop.engine()); };
        // At most 1800 frames; a menu that does not come up then fails the assertion below instead
        // of hanging the test.
        for (int i = 0; i < 60 * 30 && !menuIsUp(); ++i)
            frame();
        ASSERT_TRUE(menuIsUp());
        for (int i = 0; i < 60; ++i)
            frame();

        int w = 0, h = 0;
        // The brightness of the menu alone, taken before the video starts, is what the dimmed
        // frame is measured against.
        const double menu = meanBrightness(loop.engine().renderer().readPixels(w, h));
        VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1);
        for (int i = 0; i < 90; ++i)
            frame(); // half-way through the video
        ASSERT_TRUE(video.isPlaying());
        frame();
        const auto shown = loop.engine().renderer().readPixels(w, h);
        // Half is the limit: a menu with a mean of 80 must fall below 40 under the video.
        EXPECT_LT(meanBrightness(shown), menu * 0.5) << "the video covers the menu";

        // The bar: bright yellow pixels just above the middle's lower part, about half-way across.
        int yellow = 0;
        // Red and green high with blue low: 255, 210, 60 counts, while white fails on its blue and
        // so cannot pass for the bar.
        for (std::size_t i = 0; i + 3 < shown.size(); i += 4)
            if (shown[i] > 200 && shown[i + 1] > 150 && shown[i + 2] < 120) ++yellow;
        EXPECT_GT(yellow, 100) << "the progress bar is drawn";

        const auto dir = std::filesystem::path(TUMBRELO_BINARY_DIR) / "launcher-screenshots";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "video-overlay.png").string();
        EXPECT_TRUE(kit::saveFrameAsPng(loop.engine().renderer(), path));
        std::printf("screenshot: %s\n", path.c_str());

        // The rest of the video fits in these 120 frames, since about 90 were half of it; the
        // limit keeps a video that does not end from looping for ever.
        for (int i = 0; i < 120 && video.isPlaying(); ++i)
            frame();
        EXPECT_FALSE(video.isPlaying());
        frame();
        // The default is false, so this holds only if the finished video led the game to store the
        // key as true.
        EXPECT_TRUE(loop.engine().settings().getBool("1-1", false));
        video.stop();
    }
    CustomVar::resetWorkingVariables();
    GlobalVar::resetRunState();
}

} // namespace
