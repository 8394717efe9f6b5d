// The question before leaving: the exit button ends the app at once (the engine is asked to stop
// and the sound engine is silenced), once however often it is pressed; the review button asks the
// host for the rating page and stays; the close button and the back key fade back to the menu once.
#include "DishScreenFixture.h"

#include "host/GlobalVar.h"

#include "engine/platform/RecordingHostBridge.h"

namespace {

constexpr kit::Vec2 kReview{320, 131};
constexpr kit::Vec2 kClose{565, 425};

class SceneExitTest : public DishScreenFixture {
protected:
    void openQuestion() {
        open("SceneExit");
        h.host().clearCalls();
        h.wait(1.0);
    }
    // The exit button rests at the top left, above the raised layer's content.
    kit::Vec2 exitButton() const { return {100, static_cast<float>(CustomVar::jarakY) + 804}; }
    bool ending() { return h.engine().director().isEndRequested(); }
    int built(std::string_view screen) {
        int n = 0;
        for (const kit::HostCall& c : h.host().calls())
            n += c.method == "logEvent" && c.argument == screen;
        return n;
    }
};

} // namespace

TEST_F(SceneExitTest, ExitEndsTheAppOnceAndSilencesIt) {
    openQuestion();
    VeltaAudio::playBackgroundMusic("sfx/theme", true);
    VeltaAudio::playEffectLoop("sfx/mendidih");
    ASSERT_FALSE(ending());
    tap(exitButton());
    EXPECT_TRUE(ending());
    EXPECT_EQ(played("sfx/touch"), 1);
    EXPECT_FALSE(h.audio().isMusicPlaying());
    EXPECT_TRUE(h.audio().playingLoops().empty());

    // Whatever still arrives before the engine stops starts nothing: no second click, no fade.
    tap(exitButton());
    h.back();
    tap(kReview);
    h.wait(0.6);
    EXPECT_EQ(played("sfx/touch"), 1);
    EXPECT_EQ(h.sceneName(), "SceneExit");
    EXPECT_EQ(h.host().count(GlobalVar::CREATIVE_WRAPPER, "showRate"), 0);
}

TEST_F(SceneExitTest, ReviewAsksForTheRatingPageAndStays) {
    openQuestion();
    tap(kReview);
    EXPECT_EQ(h.host().count(GlobalVar::CREATIVE_WRAPPER, "showRate"), 1);
    EXPECT_EQ(played("sfx/touch"), 1);
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneExit");
    EXPECT_FALSE(ending());
    EXPECT_FALSE(runningScreen()->frozen());
}

// The way to stay: the close button (false) or the back key (true).
class SceneExitStayTest : public SceneExitTest, public ::testing::WithParamInterface<bool> {
protected:
    void press() {
        if (GetParam())
            h.back();
        else
            tap(kClose);
    }
};

TEST_P(SceneExitStayTest, RefusingReturnsToTheMenuOnceWithOneClick) {
    openQuestion();
    press();
    press();
    tap(exitButton()); // the fade has begun: leaving the app now is no longer on offer
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneMenu");
    EXPECT_EQ(built("SceneMenu"), 1);
    EXPECT_EQ(played("sfx/touch"), 1);
    EXPECT_FALSE(ending());
}

INSTANTIATE_TEST_SUITE_P(Ways, SceneExitStayTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BackKey" : "CloseButton"; });

TEST_F(SceneExitTest, TheClosingButtonGrowsInAndAnswersAtOnce) {
    open("SceneExit");
    EXPECT_FALSE(runningScreen()->frozen());
    h.wait(0.3); // the close button is still growing; the exit button has not appeared yet
    kit::Node* exit = button("gfx/SceneExit/ButtonExit1.png");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->scaleX(), 0.0f);
    tap(exitButton());
    EXPECT_FALSE(ending()) << "an exit button not shown yet cannot be pressed";
    tap(kClose);
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneMenu");
}

TEST_F(SceneExitTest, TheMenusBackKeyAsksAndAskingAgainComesBack) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(h.waitForScene("SceneMenu", 10));
    h.wait(2.0);
    for (int round = 0; round < 2; ++round) {
        h.back();
        ASSERT_TRUE(h.waitForScene("SceneExit", 1)) << "round " << round;
        h.wait(1.0);
        EXPECT_TRUE(h.showsPicture("gfx/SceneExit/Panel.png", world({320, 228})));
        h.back();
        ASSERT_TRUE(h.waitForScene("SceneMenu", 1)) << "round " << round;
        h.wait(0.6);
    }
    EXPECT_EQ(built("SceneExit"), 2);
    EXPECT_FALSE(ending());
}
