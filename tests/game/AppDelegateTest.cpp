/*
 * Checks the app's screen arithmetic and what it does at launch and when it moves to the
 * background and back. The AppMetrics cases call static functions with plain sizes and need no
 * running app. The other tests launch the app through the fixture, move it on through `loop`, and
 * then look at the running screen, the app's music flag and the events kept by the recording audio
 * engine.
 */
#include "GameTestDoubles.h"

#include <cmath>

namespace {

using Kind = kit::AudioEvent::Kind;

int countEvents(const kit::RecordingAudioEngine& audio, Kind kind) {
    int n = 0;
    for (auto& e : audio.events())
        n += e.kind == kind;
    return n;
}

} // namespace

TEST(AppMetrics, JarakYCentresTheLayoutOnEveryScreenHeight) {
    struct Case {
        int visibleHeight;
        int jarakY;
    };
    // The values follow (height - 852) / 2 in integer division, which cuts towards zero: 1137
    // gives 142, and 801 gives -25 rather than -26.
    const Case cases[] = {{960, 54}, {1136, 142}, {1137, 142}, {1138, 143}, {854, 1}, {801, -25}};
    for (const Case& c : cases) {
        EXPECT_EQ(AppDelegate::jarakYFor(c.visibleHeight), c.jarakY) << c.visibleHeight;
    }
}

TEST(AppMetrics, VisibleHeightIsRoundedUpToAWholePoint) {
    // Heights are measured with the screen's width taken as 640: a 320 x 480 frame gives 480 * 640
    // / 320 = 960.
    EXPECT_EQ(AppDelegate::visibleHeightFor({640, 1136}), 1136);
    EXPECT_EQ(AppDelegate::visibleHeightFor({1080, 1920}), 1138); // 1137.8
    EXPECT_EQ(AppDelegate::visibleHeightFor({1440, 2560}), 1138);
    EXPECT_EQ(AppDelegate::visibleHeightFor({768, 1024}), 854); // 853.3
    EXPECT_EQ(AppDelegate::visibleHeightFor({320, 480}), 960);
    EXPECT_EQ(AppDelegate::visibleHeightFor({0, 0}), 1136); // no surface yet: the design height
}

TEST(AppMetrics, ContentScaleIsOneOnEveryScreen) {
    for (kit::Size frame :
         {kit::Size{320, 480}, kit::Size{640, 1136}, kit::Size{1080, 1920}, kit::Size{2048, 2732}}) {
        EXPECT_EQ(AppDelegate::contentScaleFor(frame), 1.0f);
    }
}

class AppDelegateTest : public GameRunTest {};

TEST_F(AppDelegateTest, LaunchSetsTheOffsetAndRunsTheSplash) {
    struct Case {
        kit::Size frame;
        int jarakY;
    };
    for (const Case& c :
         {Case{{640, 960}, 54}, Case{{640, 1136}, 142}, Case{{1080, 1920}, 143}, Case{{640, 801}, -25}}) {
        // CustomVar::jarakY is static and outlives a launch, so the earlier run is ended and the
        // state reset before each screen.
        h.end();
        resetGameState();
        kit::test::AppHarness fresh(sessionOptions(c.frame)); // a fresh install on each screen
        AppDelegate* app = fresh.launch<AppDelegate>();
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(CustomVar::jarakY, c.jarakY);
        EXPECT_EQ(app->contentScaleFactor, 1.0f);
        ASSERT_EQ(runningScreenName(), "SceneSplash");
        // The splash is raised by the offset less 54: 0 at height 960, 88 at 1136 and -79 at 801.
        EXPECT_EQ(runningScreen()->positionY(), c.jarakY - 54);
    }
}

TEST_F(AppDelegateTest, TheLayersCentreLandsOnTheScreensCentre) {
    start({640, 1136});
    loop->runSeconds(4.8, false); // on to the loading screen, raised by jarakY
    ASSERT_EQ(runningScreenName(), "SceneLoading");
    // 426 is half of the 852 in the offset's arithmetic: raised by 142 it lands on 568, half of
    // 1136.
    kit::Vec2 centre = runningScreen()->convertToWorldSpace({320, 426});
    EXPECT_FLOAT_EQ(centre.y, 1136 / 2.0f);
}

TEST_F(AppDelegateTest, BackgroundPausesPlayingMusicAndForegroundResumesItOnce) {
    start();
    VeltaAudio::playBackgroundMusic("sfx/theme", true);
    loop->enterBackground();
    // The flag records that the app itself paused the music, which is what entitles it to resume
    // it later.
    EXPECT_TRUE(app().musicPausedByApp);
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_TRUE(audio().allPaused());

    loop->enterForeground();
    EXPECT_FALSE(app().musicPausedByApp);
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_EQ(countEvents(audio(), Kind::MusicResumed), 1);

    // A second foreground report, straight to the app, changes nothing more.
    app().willEnterForeground();
    EXPECT_EQ(countEvents(audio(), Kind::MusicResumed), 1);
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(AppDelegateTest, MusicThatWasOffStaysOffAfterTheBackground) {
    start();
    VeltaAudio::playBackgroundMusic("sfx/theme", true);
    VeltaAudio::stopBackgroundMusic(); // the menu's toggle switched it off
    loop->enterBackground();
    // Nothing was playing, so the flag stays false and the return has no music to resume. The
    // general pause must still be lifted, as the last check shows.
    EXPECT_FALSE(app().musicPausedByApp);
    loop->enterForeground();
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(countEvents(audio(), Kind::MusicResumed), 0);
    EXPECT_FALSE(audio().allPaused());
}
