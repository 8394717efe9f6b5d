// The director and the scheduler: the scene stack (push pauses, pop resumes, replace ends what it
// replaces), the fade's timing and its blocking of input, schedule cadence, and screen metrics.
#include "EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/core/Scheduler.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace kit;

// A scene that tells when it is destroyed.
class WatchedScene : public Scene {
public:
    explicit WatchedScene(bool* destroyed) : destroyed_(destroyed) {}
    ~WatchedScene() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

class DirectorTest : public EngineTest {
protected:
    // A scene whose layer counts its schedule and action calls and the taps it claims.
    struct Counting {
        RefPtr<Scene> scene;
        Layer* layer = nullptr;
        int scheduled = 0, acted = 0, taps = 0;
    };
    std::unique_ptr<Counting> makeCounting(bool* destroyed = nullptr) {
        auto c = std::make_unique<Counting>();
        c->scene = destroyed ? RefPtr<Scene>(makeRef<WatchedScene>(destroyed)) : Scene::create();
        auto layer = Layer::create();
        c->scene->addChild(layer, 0, 1);
        c->layer = layer.get();
        Counting* raw = c.get();
        layer->schedule([raw](float) { ++raw->scheduled; }, 0, "count");
        layer->runAction(RepeatForever::create(CallFunc::create([raw] { ++raw->acted; })));
        auto l = TouchListener::create();
        l->onTouchBegan = [raw](const Touch&) {
            ++raw->taps;
            return true;
        };
        engine().input().addTouchListener(l, layer.get());
        return c;
    }
    void tap() {
        engine().input().queueTouch(TouchPhase::Began, 0, {100, 100});
        engine().input().queueTouch(TouchPhase::Ended, 0, {100, 100});
    }
};

// A renderer that "uploads" a texture the first time a frame draws it and keeps that upload until
// told to forget it: which pictures hold driver memory at any moment.
class UploadingRenderer : public Renderer {
public:
    void beginFrame(const FrameInfo&) override {}
    void drawTriangles(const Texture* texture, Blend, std::span<const Vertex>,
                       std::span<const std::uint16_t>) override {
        if (!texture || texture->backendHandle != 0) return;
        texture->backendHandle = ++uploads;
        resident.insert(texture->path());
    }
    void beginClipMask(float, bool) override {}
    void beginClipContent() override {}
    void endClip() override {}
    void endFrame() override {}
    RefPtr<Texture> renderText(const TextRequest& r) override { return Texture::fromPixels(r.box, {}); }
    void forgetTexture(Texture& texture) override {
        if (texture.backendHandle == 0) return;
        texture.backendHandle = 0;
        resident.erase(texture.path());
    }
    std::set<std::string> resident;
    std::uintptr_t uploads = 0;
};

// A scene of one layer showing the pictures.
RefPtr<Scene> sceneShowing(std::initializer_list<const char*> pictures) {
    auto scene = Scene::create();
    auto layer = Layer::create();
    for (const char* picture : pictures)
        layer->addChild(Sprite::create(picture));
    scene->addChild(layer);
    return scene;
}

// The scene paused beneath another is not drawn: its pictures give their uploads back before the
// pushed scene uploads its own, and are uploaded again when the pop shows them.
TEST_F(DirectorTest, APausedSceneLetsGoOfItsUploadsUntilItShowsAgain) {
    auto owned = std::make_unique<UploadingRenderer>();
    UploadingRenderer& renderer = *owned;
    engine().setRenderer(std::move(owned));
    director().runWithScene(sceneShowing({"gfx/Station.png", "gfx/Coins.png"}));
    ticks(2);
    EXPECT_EQ(renderer.resident, (std::set<std::string>{"gfx/Station.png", "gfx/Coins.png"}));

    director().pushScene(sceneShowing({"gfx/Pantry.png", "gfx/Coins.png"}));
    EXPECT_TRUE(renderer.resident.empty()) << "nothing is kept for the scene beneath";
    ticks(2);
    EXPECT_EQ(renderer.resident, (std::set<std::string>{"gfx/Pantry.png", "gfx/Coins.png"}));

    director().popScene();
    ticks(1);
    EXPECT_EQ(renderer.resident, (std::set<std::string>{"gfx/Station.png", "gfx/Coins.png"}));
    // Station, coins; pantry, coins again; station again (the coins' upload lives through the pop).
    EXPECT_EQ(renderer.uploads, 5u);
}

TEST_F(DirectorTest, APushedSceneHoldsTheOneBeneathStillUntilItIsPopped) {
    auto station = makeCounting();
    director().runWithScene(station->scene);
    ticks(3);
    auto selection = makeCounting();
    director().pushScene(selection->scene);
    ticks(10);
    tap();
    ticks(1);
    EXPECT_EQ(station->scheduled, 3);
    EXPECT_EQ(station->acted, 3);
    EXPECT_EQ(station->taps, 0);
    EXPECT_EQ(selection->taps, 1);
    EXPECT_FALSE(station->layer->isRunning());
    director().popScene();
    EXPECT_EQ(director().runningScene(), station->scene.get());
    ticks(2);
    tap();
    ticks(1);
    EXPECT_EQ(station->scheduled, 6);
    EXPECT_EQ(station->acted, 6);
    EXPECT_EQ(station->taps, 1);
}

TEST_F(DirectorTest, AFadeStartsTheNewSceneAtOnceIgnoresTapsAndFreesTheOldOnceItIsNoLongerShown) {
    bool oldGone = false;
    auto menu = makeCounting(&oldGone);
    director().runWithScene(menu->scene);
    Counting* oldRaw = menu.get();
    RefPtr<Scene> oldScene = std::move(menu->scene);
    ticks(1);
    auto next = makeCounting();
    director().replaceSceneWithFade(next->scene);
    EXPECT_EQ(director().runningScene(), next->scene.get());
    EXPECT_TRUE(next->layer->isRunning());
    oldScene.reset();
    for (int i = 0; i < 29; ++i) {
        tap();
        ticks(1);
        // The old scene is shown darkening for the first half of the 0.5 s fade, and goes after.
        if (i == 13) {
            EXPECT_FALSE(oldGone);
        }
        if (i == 15) {
            EXPECT_TRUE(oldGone);
        }
    }
    EXPECT_TRUE(director().isTransitioning());
    EXPECT_EQ(next->taps, 0);
    EXPECT_EQ(oldRaw->taps, 0);
    EXPECT_EQ(next->scheduled, 29); // its schedules and actions started with the fade
    tap();
    ticks(1); // the 30th tick ends the 0.5 s fade, after this tick's input was dropped
    EXPECT_FALSE(director().isTransitioning());
    EXPECT_EQ(next->taps, 0);
    tap();
    ticks(1);
    EXPECT_EQ(next->taps, 1);
}

TEST_F(DirectorTest, TheFadeDarkensTheOldSceneThenLightensTheNew) {
    auto& null = static_cast<NullRenderer&>(engine().renderer());
    auto a = makeCounting();
    a->layer->addChild(Sprite::createWithTexture(Texture::fromPixels({10, 10}, {})));
    director().runWithScene(a->scene);
    auto b = makeCounting();
    for (int i = 0; i < 3; ++i)
        b->layer->addChild(Sprite::createWithTexture(Texture::fromPixels({10, 10}, {})));
    director().replaceSceneWithFade(b->scene);
    // First half: one sprite and the cover; then one frame of the cover alone, the old scene gone
    // before it (its pictures go before the new scene's come); second half: three sprites and it.
    std::vector<std::size_t> frames;
    for (int i = 0; i < 29; ++i) {
        ticks(1);
        frames.push_back(null.lastFrame().triangles);
    }
    const auto middle = std::find(frames.begin(), frames.end(), 2u);
    ASSERT_NE(middle, frames.end());
    EXPECT_GE(middle - frames.begin(), 13);
    EXPECT_TRUE(std::all_of(frames.begin(), middle, [](std::size_t t) { return t == 2u + 2u; }));
    EXPECT_TRUE(std::all_of(middle + 1, frames.end(), [](std::size_t t) { return t == 6u + 2u; }));
    ticks(1); // done: no cover
    EXPECT_EQ(null.lastFrame().triangles, 6u);
}

TEST_F(DirectorTest, ReplacingEndsTheScenesPausedBeneathAndPopOfTheLastIsIgnored) {
    bool stationGone = false, selectionGone = false;
    auto station = makeCounting(&stationGone);
    director().runWithScene(std::move(station->scene));
    auto selection = makeCounting(&selectionGone);
    director().pushScene(std::move(selection->scene));
    EXPECT_EQ(director().stackSize(), 2u);
    auto next = makeCounting();
    director().replaceScene(next->scene);
    EXPECT_EQ(director().stackSize(), 1u);
    ticks(1);
    EXPECT_TRUE(stationGone);
    EXPECT_TRUE(selectionGone);
    director().popScene();
    EXPECT_EQ(director().runningScene(), next->scene.get());
}

TEST_F(DirectorTest, ASceneMayReplaceItselfFromItsOwnCall) {
    bool gone = false;
    auto a = makeCounting(&gone);
    auto b = makeCounting();
    Scene* bScene = b->scene.get();
    a->layer->runAction(CallFunc::create([this, &b] { director().replaceScene(std::move(b->scene)); }));
    director().runWithScene(std::move(a->scene));
    ticks(1);
    EXPECT_EQ(director().runningScene(), bScene);
    EXPECT_TRUE(gone);
}

TEST_F(DirectorTest, SchedulesKeepTheirCadenceAndCanBeCancelled) {
    Layer* layer = runScene();
    std::vector<int> fired;
    int tick = 0;
    layer->schedule([&](float) { fired.push_back(tick); }, 0.05f, "refresh");
    int once = 0;
    layer->scheduleOnce([&](float) { ++once; }, 0.1f, "once");
    for (tick = 1; tick <= 9; ++tick)
        ticks(1);
    EXPECT_EQ(fired, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(layer->isScheduled("once"));
    layer->unschedule("refresh");
    ticks(6);
    EXPECT_EQ(fired.size(), 3u);
    // Scheduling a key again replaces the schedule; a call may cancel its own schedule.
    int replaced = 0;
    layer->schedule([&](float) { replaced += 100; }, 0, "k");
    layer->schedule(
        [&](float) {
            ++replaced;
            layer->unschedule("k");
        },
        0, "k");
    ticks(3);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(engine().scheduler().count(), 0u);
}

TEST_F(DirectorTest, AScheduleMadeDuringTheUpdatePhaseStartsNextTick) {
    Layer* layer = runScene();
    int inner = 0;
    layer->scheduleOnce([&](float) { layer->schedule([&](float) { ++inner; }, 0, "inner"); }, 0, "outer");
    ticks(1);
    EXPECT_EQ(inner, 0);
    ticks(1);
    EXPECT_EQ(inner, 1);
}

struct MetricsCase {
    Size frame;
    float visibleHeight;
    Vec2 pixel, design;
};

void PrintTo(const MetricsCase& c, std::ostream* os) {
    *os << c.frame.width << "x" << c.frame.height << " frame";
}

class ScreenMetrics : public ::testing::TestWithParam<MetricsCase> {};

TEST_P(ScreenMetrics, TheDesignWidthFillsTheFrame) {
    const MetricsCase& c = GetParam();
    Director d(c.frame);
    EXPECT_FLOAT_EQ(d.visibleSize().width, 640);
    EXPECT_FLOAT_EQ(d.visibleSize().height, c.visibleHeight);
    EXPECT_EQ(d.visibleOrigin(), Vec2(0, 0));
    const Vec2 p = d.frameToDesign(c.pixel);
    EXPECT_NEAR(p.x, c.design.x, 1e-3f);
    EXPECT_NEAR(p.y, c.design.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Frames, ScreenMetrics,
                         ::testing::Values(MetricsCase{{640, 1136}, 1136, {0, 0}, {0, 1136}},
                                           MetricsCase{
                                               {1080, 1920}, 1137.7778f, {540, 960}, {320, 568.8889f}},
                                           MetricsCase{{768, 1024}, 853.3333f, {768, 1024}, {640, 0}},
                                           MetricsCase{{1440, 3200}, 1422.2222f, {0, 3200}, {0, 0}},
                                           MetricsCase{{720, 1080}, 960, {360, 540}, {320, 480}}));

} // namespace
