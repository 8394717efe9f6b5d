// Leaving the game closes the window: the real main loop of a windowed run, driven by a window
// that plays like a player (the back key on the menu, then the exit button), stops in the frame
// the exit button is pressed, and the launcher closes the window when the loop returns.
#include "HostedWindow.h"

#include "app/AppDelegate.h"
#include "framework/SceneLayer.h"
#include "framework/SceneTags.h"
#include "host/GlobalVar.h"
#include "state/CustomVar.h"

#include "engine/automation/NodeQuery.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/AppRunner.h"
#include "engine/platform/MainLoop.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

constexpr kit::Size kFrame{640, 1136};
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kPatience = 60 * 60; // a minute of frames; past it the player closes the window

// A window whose events are a player's: once the menu has settled, the back key; once the exit
// question has settled, a tap on its exit button. If the game never lets go, the player closes the
// window after a minute, and says so.
class PlayerWindow final : public kit::Window {
public:
    explicit PlayerWindow(kit::Engine& engine) : engine_(engine) {}

    kit::Size frameSize() const override { return kFrame; }
    void pumpEvents(kit::WindowEvents& events) override {
        ++pumps;
        if (tapped) ++pumpsAfterExit;
        now_ += kFrameSeconds;
        if (pumps > kPatience) {
            gaveUp = true;
            events.quitRequested();
            return;
        }
        const std::string screen = screenName();
        if (screen != seen_) {
            seen_ = screen;
            settledAt_ = now_ + 2.0; // let each screen finish opening (the menu takes 1.5 s)
        }
        if (now_ < settledAt_ || engine_.director().isTransitioning()) return;
        if (screen == "SceneMenu" && !askedToLeave) {
            askedToLeave = true;
            events.key(kit::KeyCode::Back, true);
            events.key(kit::KeyCode::Back, false);
        } else if (screen == "SceneExit" && !tapped) {
            const kit::Vec2 at = exitButton();
            tapped = true;
            // Design points (y up) to frame pixels (y down); the frame is 640 wide, one point a pixel.
            const kit::Vec2 pixel{at.x, kFrame.height - at.y};
            events.touch(kit::TouchPhase::Began, 0, pixel);
            events.touch(kit::TouchPhase::Ended, 0, pixel);
        }
    }
    void present() override {}
    double now() const override { return now_; }
    void sleep(double seconds) override { now_ += seconds; }

    int pumps = 0;
    int pumpsAfterExit = 0;
    bool askedToLeave = false;
    bool tapped = false;
    bool gaveUp = false;

private:
    std::string screenName() const {
        kit::Scene* scene = engine_.director().runningScene();
        auto* layer = scene ? dynamic_cast<SceneLayer*>(scene->childByTag(SCENE_LAYER_TAG)) : nullptr;
        return layer ? std::string(layer->className()) : std::string();
    }
    kit::Vec2 exitButton() const {
        kit::Scene* scene = engine_.director().runningScene();
        const kit::Size visible = engine_.director().visibleSize();
        const auto found = kit::findShowing(*scene, kit::Showing::picture("gfx/SceneExit/ButtonExit1.png"),
                                            kit::Rect(0, 0, visible.width, visible.height));
        EXPECT_FALSE(found.empty()) << "the exit button is not shown";
        return found.empty() ? kit::Vec2{} : kit::worldCenter(*found.front());
    }

    kit::Engine& engine_;
    double now_ = 0;
    std::string seen_;
    double settledAt_ = 0;
};

TEST(LeavingTheGame, TheExitButtonStopsTheWindowsLoopInItsFrame) {
    CustomVar::resetWorkingVariables();
    GlobalVar::resetRunState();
    {
        kit::EngineConfig config;
        config.frameSize = kFrame;
        config.resourceRoot = TUMBRELO_ASSETS;
        config.seed = 7;
        config.settings = std::make_unique<kit::MemorySettingsStore>();
        kit::Engine engine(std::move(config));
        AppDelegate app;
        kit::AppRunner runner(engine, app);
        PlayerWindow player(engine);
        desktop::HostedWindow window(player, {}, [] { return false; }); // as the launcher wraps its window

        EXPECT_EQ(kit::runMainLoop(window, runner), 0);
        EXPECT_FALSE(player.gaveUp) << "the game did not close; the player had to close the window";
        EXPECT_TRUE(player.askedToLeave);
        EXPECT_TRUE(player.tapped);
        EXPECT_EQ(player.pumpsAfterExit, 0) << "the loop ran on after the exit button";
        EXPECT_TRUE(engine.director().isEndRequested());
    }
    CustomVar::resetWorkingVariables();
    GlobalVar::resetRunState();
}

} // namespace
