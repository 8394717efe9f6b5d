// The engine's sample driven through the harness: the fade, the push and pop, the drag with its
// actions, the schedule, and what a restart keeps.
#include "SampleFixture.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "sample/SampleGame.h"
#include "support/StoreFolder.h"

using kit::Vec2;

namespace {

// Plays the sample application through taps, drags and waits, then checks its scenes, variables,
// store, sounds and pictures. A test launches a screen, acts on it and waits long enough for the
// fade or action it started, so the waits depend on the sample's own timings. The later tests
// launch again on the same harness to see what outlives a run, and what remains after a launch
// that did not succeed.
constexpr const char* kPlay = "gfx/sample/Play.png";
constexpr const char* kGear = "gfx/sample/Gear.png";
constexpr const char* kGift = "gfx/sample/Gift.png";
constexpr const char* kApple = "gfx/sample/Apple.png";

} // namespace

TEST_F(SampleTest, PlayFadesToTheGameAndInputDuringTheFadeIsIgnored) {
    start();
    ASSERT_TRUE(h.tapPicture(kPlay));
    // The director already names the new scene while the fade is still running.
    EXPECT_TRUE(h.expectScene("SampleGame"));
    EXPECT_TRUE(h.engine().director().isTransitioning());
    // A drag of the apple into the basket while the fade runs reaches nobody.
    h.drag({{320, 700}, {320, 220}}, 0.2);
    h.wait(0.5);
    EXPECT_FALSE(h.engine().director().isTransitioning());
    EXPECT_TRUE(h.expectVariable("dropped", "0"));
    EXPECT_TRUE(h.showsPicture(kApple, sample::SampleGame::kAppleStart));
    // A size of 1 shows that the game replaced the menu, where the settings in the next test are
    // pushed on top.
    EXPECT_EQ(h.engine().director().stackSize(), 1u);
}

TEST_F(SampleTest, SettingsArePushedOverTheMenuAndPoppedByCloseOrBack) {
    start();
    const std::function<void()> leaveSettings[] = {
        [&] { ASSERT_TRUE(h.tapPicture("gfx/sample/Close.png")); },
        [&] { h.back(); },
    };
    // Either way out ends on the menu with a stack of 1, which is the state the next round starts
    // from.
    for (const auto& leave : leaveSettings) {
        ASSERT_TRUE(h.tapPicture(kGear));
        EXPECT_TRUE(h.expectScene("SampleSettings"));
        EXPECT_EQ(h.engine().director().stackSize(), 2u);
        EXPECT_TRUE(h.hidesPicture(kPlay)); // the menu beneath is not on the stage
        leave();
        EXPECT_TRUE(h.expectScene("SampleMenu"));
        EXPECT_EQ(h.engine().director().stackSize(), 1u);
        EXPECT_TRUE(h.showsPicture(kPlay, {320, 480}));
    }
    EXPECT_EQ(h.audio().timesPlayed("sfx/sample/click.ogg"), 3); // gear, close, gear
}

TEST_F(SampleTest, AnAppleBesideTheBasketSpringsBackAndOneOnItCounts) {
    start("SampleGame");
    h.drag({{320, 700}, {520, 600}}, 0.3);
    // Leaves time for the apple to travel back before its place is compared.
    h.wait(0.5);
    EXPECT_TRUE(h.showsPicture(kApple, sample::SampleGame::kAppleStart, 0.5f));
    EXPECT_TRUE(h.expectVariable("dropped", "0"));

    h.drag({{320, 700}, {320, 450}, {320, 220}}, 0.5);
    h.wait(0.3); // slid into the basket; it fades from here
    EXPECT_TRUE(h.expectVariable("dropped", "1"));
    EXPECT_TRUE(h.expectStore(sample::kApplesKey, "1"));
    EXPECT_EQ(h.audio().timesPlayed("sfx/sample/drop.ogg"), 1);
    EXPECT_TRUE(h.showsText("Dropped 1"));
    // The apple must be gone 0.6 s after the drag and back at its start after 1.1 s, so longer
    // actions in the game need longer waits here.
    h.wait(0.3);
    EXPECT_TRUE(h.hidesPicture(kApple));
    h.wait(0.5);
    EXPECT_TRUE(h.showsPicture(kApple, sample::SampleGame::kAppleStart));
}

TEST_F(SampleTest, TheClockCountsWholeSecondsOnScreen) {
    start("SampleGame");
    // Stops halfway between two ticks, so small rounding in the frame steps cannot turn the 2 into
    // 1 or 3.
    h.wait(2.5);
    EXPECT_TRUE(h.expectVariable("seconds", "2"));
    EXPECT_TRUE(h.showsText("Time 2"));
    EXPECT_TRUE(h.hidesText("Time 3"));
}

TEST_F(SampleTest, ARestartKeepsTheStoreAndTheHostAnswersButNotTheRecords) {
    h.setHostAnswer(sample::kHostClass, "isBonusReady", true);
    start();
    ASSERT_TRUE(h.tapPicture(kGift));
    ASSERT_EQ(h.messages().messages().size(), 1u);
    EXPECT_EQ(h.messages().messages()[0].text, "You got 5 apples!");

    ASSERT_TRUE(h.relaunch());
    EXPECT_TRUE(h.showsText("Apples 5"));
    EXPECT_TRUE(h.messages().messages().empty());
    // The second gift is granted because the host answer set before the first launch still holds:
    // 5 + 5 = 10.
    ASSERT_TRUE(h.tapPicture(kGift));
    EXPECT_TRUE(h.expectStore(sample::kApplesKey, "10"));
}

TEST_F(SampleTest, OnlyWhatIsOnScreenCanBeTapped) {
    struct Case {
        kit::Size frame;
        bool gearOnScreen; // the gear sits at y 820-900
    };
    // At a height of 800 the gear's lower bound of 820 is already past the frame, while 960 still
    // holds it up to 900.
    for (const Case& c : {Case{{640, 1136}, true}, Case{{640, 960}, true}, Case{{640, 800}, false}}) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        // The size is set before start() because the launch is what applies it.
        h.options().frameSize = c.frame;
        start();
        EXPECT_EQ(static_cast<bool>(h.showsPicture(kGear)), c.gearOnScreen);
        const ::testing::AssertionResult tapped = h.tapPicture(kGear);
        EXPECT_EQ(static_cast<bool>(tapped), c.gearOnScreen) << tapped.message();
        EXPECT_EQ(h.sceneName(), c.gearOnScreen ? "SampleSettings" : "SampleMenu");
        if (!c.gearOnScreen) {
            EXPECT_NE(std::string(tapped.message()).find("off screen"), std::string::npos);
        }
    }
}

TEST(SampleFileStore, AFileStoreIsOpenedAgainAtEachLaunchAndHoldsWhatTheRunWrote) {
    TempDir dir;
    kit::test::AppHarness h(
        {.resourceRoot = sampleAssets(), .openStore = kit::test::storeInFolder(dir.path())});
    // Written before the first launch; the one apple dropped below makes it 3.
    ASSERT_TRUE(h.store().setInt(sample::kApplesKey, 2));
    ASSERT_TRUE(h.launch(sampleApp("SampleGame")));
    h.drag({{320, 700}, {320, 220}}, 0.3);
    h.wait(0.5);
    ASSERT_TRUE(h.expectStore(sample::kApplesKey, "3"));

    ASSERT_TRUE(h.launch(sampleApp("SampleMenu")));
    EXPECT_TRUE(h.showsText("Apples 3"));
    // The run is ended before the test opens the file with a store of its own.
    h.end();
    EXPECT_EQ(kit::SqliteSettingsStore(dir.file("settings.db")).getInt(sample::kApplesKey, 0), 3);
}

TEST_F(SampleTest, AnAppThatCannotStartLeavesNoRunBehind) {
    start();
    // The unsuccessful launch also ends the run that start() began.
    EXPECT_FALSE(h.launch(sampleApp("SampleNowhere")));
    EXPECT_FALSE(h.isRunning());
    // Relaunch repeats the latest factory, not the last one that worked.
    EXPECT_FALSE(h.relaunch()); // the same factory, the same answer
    EXPECT_EQ(h.sceneName(), "(none)");
    EXPECT_TRUE(h.find(kit::Showing::picture(kPlay)).empty());
    start();
    EXPECT_TRUE(h.expectScene("SampleMenu"));
}
