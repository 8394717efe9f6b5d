#include "GameTestDoubles.h"
#include "StandInScreens.h"

#include "host/VideoVar.h"

#include "engine/action/TimingActions.h"
#include "engine/input/KeyCode.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"

namespace {

class SceneFlowTest : public GameRunTest {
protected:
    SceneFlowTest() {
        // Registered before a test body runs, so a test may still swap one of them before start(),
        // as the one with the unbuildable menu does.
        registerStandIns<StandInMenu, StandInSetting, StandInPisau, StandInPanci, StandInPilihAlat,
                         StandInPurchaseCoin, StandInMakan, StandInDailyBonus>();
    }

    // Starts the game and goes on past the splash and the loading screen to the menu.
    void startAtMenu() {
        start();
        runUntilScreen("SceneMenu");
        loop->runSeconds(0.6, false); // the fade ends
        ASSERT_EQ(runningScreenName(), "SceneMenu");
    }
    // Puts a new screen on the stage at once (launching first when needed).
    void show(std::string_view name) {
        if (!loop) start();
        kit::Engine::get().director().replaceScene(Navigation::create(name));
        loop->runTicks(1, false);
    }
    kit::Director& director() { return kit::Engine::get().director(); }
    // Runs until `seconds` of virtual time have passed since launch.
    void runUntil(double seconds) {
        // Virtual time grows tick by tick and can carry rounding error. Half a tick of slack makes
        // the loop end on the tick nearest to the wanted time, not one tick late when the sum
        // falls a hair short.
        while (loop->engine().time() < seconds - kit::HeadlessLoop::kTick / 2)
            loop->runTicks(1, false);
    }
    int touchesPlayed() { return audio().timesPlayed("sfx/touch.ogg"); }
};

} // namespace

TEST_F(SceneFlowTest, SplashHandsOverToLoadingAt4Point7Seconds) {
    start();
    EXPECT_EQ(host().count(GlobalVar::CREATIVE_WRAPPER, "hideBanner"), 1);
    loop->pressKey(kit::KeyCode::Back); // the splash hears neither keys nor touches
    loop->tap({320, 480});
    runUntil(0.5);
    EXPECT_EQ(audio().timesPlayed("sfx/pirul_tagline.ogg"), 1);
    runUntil(4.7 - kit::HeadlessLoop::kTick);
    EXPECT_EQ(runningScreenName(), "SceneSplash");
    loop->runTicks(1, false);
    EXPECT_EQ(runningScreenName(), "SceneLoading");
    EXPECT_FALSE(director().isTransitioning()); // at once, no fade
}

TEST_F(SceneFlowTest, SplashTitleGrowsInOnlyAfterTheParticleBurst) {
    start();
    auto* splash = runningScreen();
    kit::Node* title = nullptr;
    for (kit::Node* n : splash->children()) {
        // The title is picked out by its place at 320, 320; moving it in the layout leaves the
        // pointer null, and the assertion below stops the test.
        if (n->positionX() == 320 && n->positionY() == 320) title = n;
    }
    ASSERT_NE(title, nullptr);
    auto burst = [&]() -> kit::ParticleSystem* {
        for (kit::Node* n : splash->children())
            if (auto* p = dynamic_cast<kit::ParticleSystem*>(n)) return p;
        return nullptr;
    };
    runUntil(2.9 - kit::HeadlessLoop::kTick);
    EXPECT_EQ(burst(), nullptr);
    runUntil(2.9 + 0.1); // the burst: the logo blossoms into flowers of its own picture
    ASSERT_NE(burst(), nullptr);
    EXPECT_GT(burst()->particleCount(), 0u);
    ASSERT_NE(burst()->texture(), nullptr);
    EXPECT_EQ(burst()->texture()->path(), "gfx/SceneSplash/LogoPirulGames.png");
    EXPECT_EQ(title->scale(), 0.0f);
    runUntil(3.5 - kit::HeadlessLoop::kTick);
    EXPECT_EQ(title->scale(), 0.0f);
    runUntil(3.5 + 0.25);
    EXPECT_GT(title->scale(), 0.5f);
    runUntil(4.0);
    EXPECT_FLOAT_EQ(title->scale(), 1.0f);
}

TEST_F(SceneFlowTest, EveryScreenReportsItsClassNameOnce) {
    startAtMenu();
    std::vector<std::string> logged;
    for (const kit::HostCall& c : host().calls()) {
        if (c.method == "logEvent") logged.push_back(c.argument);
    }
    EXPECT_EQ(logged, (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu"}));
}

TEST_F(SceneFlowTest, LoadingStartsItsFadeToTheMenu1Point15SecondsAfterOpening) {
    start();
    runUntilScreen("SceneLoading");
    loop->pressKey(kit::KeyCode::Back); // no effect while loading
    loop->runSeconds(1.15 - kit::HeadlessLoop::kTick, false);
    EXPECT_EQ(runningScreenName(), "SceneLoading");
    EXPECT_FALSE(director().isTransitioning());
    loop->runTicks(1, false);
    EXPECT_TRUE(director().isTransitioning());
    EXPECT_EQ(runningScreenName(), "SceneMenu");
    EXPECT_EQ(StandInMenu::log.built, 1);
}

TEST_F(SceneFlowTest, WhenTheMenuCannotBeBuiltLoadingStaysFrozenWhereItIs) {
    // The factory gives a null scene. Three seconds is well beyond the 1.15 s at which loading
    // tries to leave, so the attempt has been made and the screen must still be there, frozen.
    Navigation::setStandIn("SceneMenu", [] { return kit::RefPtr<kit::Scene>(); });
    start();
    runUntilScreen("SceneLoading");
    loop->runSeconds(3, false);
    EXPECT_EQ(runningScreenName(), "SceneLoading");
    EXPECT_TRUE(runningScreen()->frozen());
}

TEST_F(SceneFlowTest, ADoubleTapLeavesTheScreenOnce) {
    StandInSetting::closingDelay = 0.5f; // a closing that takes time, as the selection screens' do
    show("SceneSetting");
    int clicks = touchesPlayed();
    float y = 426 + CustomVar::jarakY;
    loop->tap({320, y});
    // Six ticks are well inside the half second of closing, so the second tap meets a screen that
    // is already leaving but still on the stage.
    loop->runTicks(6, false);
    loop->tap({320, y});
    loop->runSeconds(1.0, false);
    EXPECT_EQ(StandInSetting::log.buttonPresses, 2);
    EXPECT_EQ(touchesPlayed(), clicks + 1); // the frozen second press plays no click either
    EXPECT_EQ(StandInMenu::log.built, 1);
    EXPECT_EQ(runningScreenName(), "SceneMenu");
}

TEST_F(SceneFlowTest, ATouchThatBeginsWhileFrozenDeliversNothingFurther) {
    StandInSetting::openingDelay = 1.0f;
    show("SceneSetting");
    loop->touchDown({100, 100});
    loop->runTicks(2, false);
    // Two ticks and this second outlast the one-second opening delay, so the finger lifts on a
    // screen that accepts touches. What counts is the state when the touch began.
    loop->runSeconds(1.0, false); // unfrozen while the finger is still down
    loop->touchUp({100, 100});
    loop->runTicks(1, false);
    EXPECT_EQ(StandInSetting::log.touchesEnded, 0);

    // A whole tap on the unfrozen screen is heard, which shows that the zero above came from the
    // early touch and not from a deaf screen.
    loop->tap({100, 100});
    loop->runTicks(1, false);
    EXPECT_EQ(StandInSetting::log.touchesEnded, 1);
}

TEST_F(SceneFlowTest, LeavingStopsEveryEffectButNotTheMusic) {
    show("SceneSetting");
    VeltaAudio::playBackgroundMusic("sfx/theme", true);
    VeltaAudio::playEffectLoop("sfx/mendidih");
    loop->pressKey(kit::KeyCode::Back);
    loop->runTicks(1, false);
    EXPECT_TRUE(audio().playingLoops().empty());
    EXPECT_EQ(audio().music(), "sfx/theme.ogg");
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(SceneFlowTest, InterstitialsArePacedOverFiveMenuOpenings) {
    startAtMenu();
    std::vector<int> asked;
    for (int opening = 1;; ++opening) {
        // The count is cumulative, so it exceeds the number of noted openings only when this
        // opening asked again. Opening 2 raises it to 1 against 0 noted; 3 and 4 leave 1 against
        // 1; opening 5 makes it 2 against 1.
        if (host().count(GlobalVar::CREATIVE_WRAPPER, "showInterstitial") > static_cast<int>(asked.size())) {
            asked.push_back(opening);
        }
        if (opening == 5) break;
        loop->pressKey(kit::KeyCode::Back); // menu -> settings
        loop->runSeconds(0.6, false);
        ASSERT_EQ(runningScreenName(), "SceneSetting");
        loop->pressKey(kit::KeyCode::Back); // settings -> menu
        loop->runSeconds(0.6, false);
        ASSERT_EQ(runningScreenName(), "SceneMenu");
    }
    EXPECT_EQ(StandInMenu::log.built, 5);
    EXPECT_EQ(asked, (std::vector<int>{2, 5}));
}

TEST_F(SceneFlowTest, AWatchedVideoOpensThePanelOfAScreenThatWaitsForIt) {
    start();
    VideoVar::jniUnlock("1-1"); // the splash does not wait for videos
    EXPECT_TRUE(store().getBool("1-1", false));

    show("SceneMenu");
    VideoVar::jniUnlock("1-1");
    EXPECT_EQ(StandInMenu::log.panelsShown, 1);
    VideoVar::jniUnlock("7-3"); // a key nobody asked for is still stored and still opens it
    EXPECT_TRUE(store().getBool("7-3", false));
    EXPECT_EQ(StandInMenu::log.panelsShown, 2);

    show("SceneDailyBonus"); // has a panel of its own, but opens it on a timer instead
    VideoVar::jniUnlock("1-1");
    EXPECT_EQ(StandInMenu::log.panelsShown, 2);
}

TEST_F(SceneFlowTest, TenCoinsCountUpOneStepPerCall) {
    show("SceneSetting");
    SceneLayer* screen = runningScreen();
    // The counter is taken to be the last child; a node added after it would make the cast fail or
    // find another label.
    auto* counter = dynamic_cast<kit::Label*>(screen->children().back());
    ASSERT_NE(counter, nullptr);
    CustomVar::Koin = 150;
    std::vector<kit::RefPtr<kit::Action>> steps;
    for (int i = 0; i < 10; ++i) {
        steps.push_back(kit::DelayTime::create(0.1f));
        steps.push_back(kit::CallFunc::create([screen] { screen->addKoin(); }));
    }
    screen->runAction(kit::Sequence::create(std::move(steps)));
    std::vector<std::string> shown;
    for (int tick = 0; tick < 80; ++tick) {
        loop->runTicks(1, false);
        // Notes a text only when it differs from the one before, so a skipped coin would show up
        // as a gap in the list. It begins with 9999, which the label held before the first call.
        if (shown.empty() || shown.back() != counter->text()) shown.push_back(counter->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"9999", "151", "152", "153", "154", "155", "156", "157", "158",
                                               "159", "160"}));
    EXPECT_EQ(CustomVar::Koin, 160);

    // With countUp off the same call steps the other way, from 160 to 159.
    screen->countUp = false;
    screen->addKoin();
    EXPECT_EQ(counter->text(), "159");
}
