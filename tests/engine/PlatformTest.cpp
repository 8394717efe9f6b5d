// The platform side: the app's three moments through AppRunner (each reported once, ticks stopped
// in the background), input in frame pixels, and the real-time loop's clamped frame time.
#include "engine/core/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace kit;

// An app whose first scene records where the touches land and how time goes.
class RecordingApp : public Application {
public:
    bool didFinishLaunching() override {
        events.push_back("launch");
        auto scene = Scene::create();
        auto layer = Layer::create();
        scene->addChild(layer, 0, 1);
        layer->scheduleUpdate();
        auto l = TouchListener::create();
        l->onTouchBegan = [this](const Touch& t) {
            touches.push_back(t.location);
            return true;
        };
        Engine::get().input().addTouchListener(l, layer.get());
        layer->schedule([this](float dt) { steps.push_back(dt); }, 0, "steps");
        Engine::get().director().runWithScene(scene);
        return startable;
    }
    void didEnterBackground() override { events.push_back("background"); }
    void willEnterForeground() override { events.push_back("foreground"); }

    bool startable = true;
    std::vector<std::string> events;
    std::vector<Vec2> touches;
    std::vector<float> steps;
};

TEST(AppRunner, ReportsEachMomentOnceAndStopsTickingInTheBackground) {
    RecordingApp app;
    EngineConfig config;
    config.frameSize = {1080, 1920};
    HeadlessLoop loop(app, std::move(config));
    ASSERT_TRUE(loop.launch());
    EXPECT_TRUE(loop.launch()); // a second launch report changes nothing
    loop.runTicks(2);
    loop.enterBackground();
    loop.enterBackground();
    loop.runTicks(5);
    loop.enterForeground();
    loop.enterForeground();
    loop.runTicks(1);
    EXPECT_EQ(app.events, (std::vector<std::string>{"launch", "background", "foreground"}));
    EXPECT_EQ(app.steps.size(), 3u);
    EXPECT_EQ(loop.engine().frameCount(), 3u);
}

TEST(AppRunner, FramePixelsBecomeDesignPoints) {
    RecordingApp app;
    EngineConfig config;
    config.frameSize = {1080, 1920};
    HeadlessLoop loop(app, std::move(config));
    loop.launch();
    loop.touchAtFrame(TouchPhase::Began, {540, 1920}); // the bottom middle of the frame
    loop.touchAtFrame(TouchPhase::Ended, {540, 1920});
    loop.tap({10, 20});
    ASSERT_EQ(app.touches.size(), 2u);
    EXPECT_NEAR(app.touches[0].x, 320, 1e-3f);
    EXPECT_NEAR(app.touches[0].y, 0, 1e-3f);
    EXPECT_EQ(app.touches[1], Vec2(10, 20));
}

// A finger down when the app leaves is never lifted for it: its listeners hear it cancelled, and
// the first touch after coming back is a touch of its own, not the rest of the lost one.
TEST(AppRunner, TheFirstTouchAfterTheBackgroundIsANewOne) {
    RecordingApp app;
    HeadlessLoop loop(app);
    loop.launch();
    int cancelled = 0;
    auto l = TouchListener::create();
    l->onTouchBegan = [](const Touch&) { return true; };
    l->onTouchCancelled = [&cancelled](const Touch&) { ++cancelled; };
    loop.engine().input().addTouchListener(l, loop.engine().director().runningScene()->children()[0]);
    loop.touchDown({100, 100});
    loop.runTicks(1);
    loop.enterBackground();
    loop.enterForeground();
    loop.tap({200, 300});
    EXPECT_EQ(cancelled, 1);
    ASSERT_EQ(app.touches.size(), 2u);
    EXPECT_EQ(app.touches[1], Vec2(200, 300));
}

TEST(AppRunner, AGameThatCannotStartIsNotTicked) {
    RecordingApp app;
    app.startable = false;
    HeadlessLoop loop(app);
    EXPECT_FALSE(loop.launch());
    loop.runTicks(3);
    EXPECT_EQ(loop.engine().frameCount(), 0u);
}

// A window whose clock jumps as scripted and that closes after a number of frames.
class ScriptedWindow : public Window {
public:
    std::vector<double> clock; // now() answers these in turn
    int framesBeforeClose = 0;
    int presented = 0;

    Size frameSize() const override { return {640, 1136}; }
    void pumpEvents(WindowEvents& events) override {
        if (presented >= framesBeforeClose) events.quitRequested();
    }
    void present() override { ++presented; }
    double now() const override {
        const double t = clock[std::min(calls, clock.size() - 1)];
        ++calls;
        return t;
    }
    void sleep(double) override {}

private:
    mutable std::size_t calls = 0;
};

TEST(MainLoop, TicksByTheRealFrameTimeClampedToATwentiethOfASecond) {
    RecordingApp app;
    Engine engine;
    AppRunner runner(engine, app);
    ScriptedWindow window;
    window.clock = {0.0, 0.016, 0.032, 2.0, 2.01}; // a two-second stall between the 2nd and 3rd frames
    window.framesBeforeClose = 4;
    EXPECT_EQ(runMainLoop(window, runner), 0);
    ASSERT_EQ(app.steps.size(), 4u);
    EXPECT_NEAR(app.steps[0], 0.016, 1e-6);
    EXPECT_NEAR(app.steps[1], 0.016, 1e-6);
    EXPECT_NEAR(app.steps[2], kMaxFrameSeconds, 1e-6);
    EXPECT_NEAR(app.steps[3], 0.01, 1e-6);
}

TEST(MainLoop, EndsWhenTheGameEndsTheDirector) {
    RecordingApp app;
    Engine engine;
    AppRunner runner(engine, app);
    ScriptedWindow window;
    window.clock = {0.0};
    window.framesBeforeClose = 1000;
    engine.director().end();
    EXPECT_EQ(runMainLoop(window, runner), 0);
    EXPECT_EQ(window.presented, 0);
}

} // namespace
