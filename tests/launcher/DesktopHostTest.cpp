// The desktop host: analytics stay in a local file, links open only behind the grown-up question
// and only for web and mail addresses, ads do nothing, and a rewarded video is an overlay of a few
// seconds that then reports its key to the game.
#include "AnalyticsLog.h"
#include "DesktopHostBridge.h"
#include "SimulatedVideo.h"
#include "support/MenuIsUp.h"

#include "app/AppDelegate.h"
#include "app/Navigation.h"
#include "framework/SceneLayer.h"
#include "host/GlobalVar.h"
#include "host/GrownUpGate.h"
#include "host/VideoVar.h"
#include "scenes/menus/SceneGrownUps.h"
#include "scenes/menus/SceneSetting.h"
#include "state/CustomVar.h"

#include "backends/LogCapture.h"
#include "backends/TempDir.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using desktop::AnalyticsLog;
using desktop::DesktopHostBridge;
using desktop::GateQuestion;
using desktop::HostSettings;
using desktop::ParentalGate;
using desktop::SimulatedVideo;

// Tests the desktop host from its parts up to the whole: the analytics log on temporary files, the
// bridge with a scripted grown-up and a recording opener, the simulated video on a bare engine,
// and finally the bridge inside the headless game. Requests enter the bridge as a class name and a
// method name, and these constants are the two class names it answers to. The video is driven from
// outside the engine, so whoever ticks the engine must then call its update. Tests that run the
// whole game reset its static variables before and after, since those outlive the engine.
constexpr std::string_view kCreative = GlobalVar::CREATIVE_WRAPPER;
constexpr std::string_view kVideo = GlobalVar::VIDEO_WRAPPER;

// A missing file gives no lines rather than an error, so tests check the count before they index.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(AnalyticsLog, OneLinePerEventWithItsTime) {
    TempDir dir;
    AnalyticsLog log(dir.file("analytics.log"));
    EXPECT_TRUE(log.record("SceneSplash"));
    // The newline would split the event in two and the control character would spoil the line;
    // each comes out as one question mark.
    EXPECT_TRUE(log.record("Scene\nMenu\x01"));
    const auto lines = linesOf(log.path());
    ASSERT_EQ(lines.size(), 2u);
    // "2024-05-01T09:30:12Z SceneSplash"
    EXPECT_EQ(lines[0].size(), 20u + 1 + 11);
    // The date fills positions 0 to 9, so T is at 10. The whole time takes 20 characters and a
    // space, which is why the event's name starts at 21 throughout these tests.
    EXPECT_EQ(lines[0][10], 'T');
    EXPECT_EQ(lines[0].substr(21), "SceneSplash");
    EXPECT_EQ(lines[1].substr(21), "Scene?Menu?") << "nothing breaks the one-line format";
}

TEST(AnalyticsLog, StartsAgainPastItsLimitKeepingOneOldFile) {
    TempDir dir;
    // Each line here is 20 + 1 + 6 characters and a newline, 28 bytes, so ten events come to 280
    // and must pass the limit of 100.
    AnalyticsLog log(dir.file("analytics.log"), 100);
    for (int i = 0; i < 10; ++i)
        log.record("Event" + std::to_string(i));
    EXPECT_TRUE(std::filesystem::exists(dir.file("analytics.log.1")));
    // The allowance of 40 leaves room for one more 28-byte line written before the limit is
    // noticed.
    EXPECT_LE(std::filesystem::file_size(dir.file("analytics.log")), 100u + 40);
    // The newest event must be in the current file, not in the one moved aside.
    EXPECT_EQ(linesOf(dir.file("analytics.log")).back().substr(21), "Event9");
}

TEST(AnalyticsLog, AnUnwritableFileIsLoggedOnceAndNothingElse) {
    // Installed before the log is used, so that its one message is caught.
    LogCapture capture;
    AnalyticsLog log("/nonexistent-folder/analytics.log");
    // Each failed record still answers false; only the message is held back the second time.
    EXPECT_FALSE(log.record("SceneMenu"));
    EXPECT_FALSE(log.record("SceneMenu"));
    EXPECT_EQ(capture.count("cannot write analytics"), 1);
}

TEST(AnalyticsLog, CountsTheLinesOfBothFilesAndErasesThem) {
    TempDir dir;
    AnalyticsLog log(dir.file("analytics.log"), 100);
    EXPECT_EQ(log.lineCount(), 0) << "nothing written yet";
    for (int i = 0; i < 10; ++i)
        log.record("Event" + std::to_string(i));
    ASSERT_TRUE(std::filesystem::exists(dir.file("analytics.log.1")));
    // Compared with the files and not with ten: only one old file is kept, so the earliest of the
    // 280 bytes are already gone.
    EXPECT_EQ(log.lineCount(), static_cast<int>(linesOf(dir.file("analytics.log")).size() +
                                                linesOf(dir.file("analytics.log.1")).size()));
    EXPECT_TRUE(log.erase());
    EXPECT_FALSE(std::filesystem::exists(dir.file("analytics.log")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("analytics.log.1")));
    EXPECT_EQ(log.lineCount(), 0);
    EXPECT_TRUE(log.record("SceneMenu")) << "the log goes on after an erase";
    EXPECT_EQ(log.lineCount(), 1);
}

// A desktop host with a scripted grown-up and an address opener that only records.
class DesktopHost : public ::testing::Test {
protected:
    // Close stands for dismissing the question without an answer, which the gate treats
    // differently from a wrong sum.
    enum class Reply { Right, Wrong, Close };

    // Each call builds a new bridge with a new gate and destroys the one before, so a reference
    // from an earlier call is no longer valid. A test that makes several calls on one host keeps
    // the reference. The analytics file, the video and the recording lists are shared by all
    // bridges of a test.
    DesktopHostBridge& host(HostSettings settings = {}) {
        bridge_ = std::make_unique<DesktopHostBridge>(
            std::move(settings), AnalyticsLog(dir.file("analytics.log")),
            ParentalGate([this](const GateQuestion& q) -> std::optional<int> {
                ++asked;
                if (reply == Reply::Close) return std::nullopt;
                // One less than the sum is certain to be wrong, whatever the question was.
                return reply == Reply::Right ? q.answer() : q.answer() - 1;
            }),
            [this](const std::string& address) {
                // Records the address and reports success, so no browser or mail program is
                // started by a test.
                opened.push_back(address);
                return true;
            },
            video);
        return *bridge_;
    }

    static HostSettings withLinks(std::map<std::string, std::string, std::less<>> links) {
        HostSettings s;
        s.links = std::move(links);
        return s;
    }

    TempDir dir;
    LogCapture log;
    Reply reply = Reply::Right;
    int asked = 0;
    std::vector<std::string> opened;
    std::vector<std::string> finished;
    // Plays for three seconds and puts the key in finished instead of reporting to the game.
    SimulatedVideo video{3, [this](const std::string& key) { finished.push_back(key); }};

private:
    // Declared last so that it is destroyed first, before the video and the lists that its
    // callbacks refer to.
    std::unique_ptr<DesktopHostBridge> bridge_;
};

TEST_F(DesktopHost, AnalyticsGoToTheLocalFile) {
    EXPECT_TRUE(host().callVoidString(kCreative, "logEvent", "SceneMenu"));
    const auto lines = linesOf(dir.file("analytics.log"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(21), "SceneMenu");
}

TEST_F(DesktopHost, EveryLinkOpensItsAddressBehindTheQuestion) {
    auto& h = host(withLinks({{"rate", "https://example.com/rate"},
                              {"more", "https://example.com/more"},
                              {"mail", "mailto:hello@example.com"},
                              {"facebook", "https://example.com/fb"},
                              {"twitter", "https://example.com/tw"}}));
    for (const char* method : {"showRate", "showMore", "showMail", "showFacebook", "showTwitter"})
        EXPECT_TRUE(h.callVoid(kCreative, method)) << method;
    // Five links, five questions: a right answer opens one address and does not carry over to the
    // next.
    EXPECT_EQ(asked, 5);
    // The order is that of the calls above, not the sorted order of the map.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/rate", "https://example.com/more",
                                                "mailto:hello@example.com", "https://example.com/fb",
                                                "https://example.com/tw"}));
}

TEST_F(DesktopHost, AWrongOrNoAnswerOpensNothing) {
    auto& h = host(withLinks({{"rate", "https://example.com/rate"}}));
    // Closing the question must not lock it: the wrong answer that follows is still asked for.
    reply = Reply::Close;
    h.callVoid(kCreative, "showRate");
    reply = Reply::Wrong;
    h.callVoid(kCreative, "showRate");
    reply = Reply::Right;
    h.callVoid(kCreative, "showRate"); // locked for a minute after the wrong answer
    EXPECT_TRUE(opened.empty());
    // Two and not three: the closed and the wrong attempts were asked, while the last, which would
    // have been right, was stopped by the lock.
    EXPECT_EQ(asked, 2);
    EXPECT_GE(log.count("showRate: the grown-up question was not answered"), 2) << log.all();
}

TEST_F(DesktopHost, WithoutAnAddressItSaysWhereToSetOne) {
    host().callVoid(kCreative, "showMore");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(asked, 0) << "no question for nothing to open";
    EXPECT_EQ(log.count("showMore: no address set"), 1) << log.all();
    // The message has to name the settings file, so the reader knows where an address goes.
    EXPECT_EQ(log.count("host.cfg"), 1);
}

TEST_F(DesktopHost, AnAddressOtherThanWebOrMailIsNeverOpened) {
    // Settings made in code, past the file's own check.
    auto& h = host(withLinks({{"rate", "file:///etc/passwd"}, {"more", "javascript:alert(1)"}}));
    h.callVoid(kCreative, "showRate");
    h.callVoid(kCreative, "showMore");
    EXPECT_TRUE(opened.empty());
    // The address is checked before the question, so a grown-up is not asked about something that
    // will be refused anyway.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(log.count("refused to open"), 2);
}

TEST_F(DesktopHost, AdsDoNothingAndSaySoOnce) {
    auto& h = host();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(h.callVoid(kCreative, "hideBanner"));
        EXPECT_TRUE(h.callVoid(kCreative, "showInterstitial"));
        EXPECT_TRUE(h.callVoid(kCreative, "showCloseAdsMust"));
    }
    // Nine calls but three messages, one for each method. The calls still answer true, since the
    // host knows them.
    EXPECT_EQ(log.count("no ads on the desktop"), 3) << log.all();
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopHost, WhatAPhoneHostLacksAnswersFalse) {
    auto& h = host();
    EXPECT_FALSE(h.callVoid(kCreative, "showSomethingElse"));
    // The method name is a known one; the class alone makes this call unknown.
    EXPECT_FALSE(h.callVoid("com/example/Other", "hideBanner"));
    EXPECT_FALSE(h.callBool(kCreative, "hideBanner")) << "a known name with another signature";
    EXPECT_FALSE(h.callVoidString(kCreative, "hideBanner", "x"));
    // playVideo takes the key of the video, so the form without an argument is another signature
    // and is refused.
    EXPECT_FALSE(h.callVoid(kVideo, "playVideo"));
}

TEST_F(DesktopHost, VideoAvailabilityFollowsTheSettingAndAPlayingVideo) {
    HostSettings off;
    off.videoAvailable = false;
    // This bridge is replaced by the next call to host, which goes back to the default settings.
    EXPECT_FALSE(host(off).callBool(kVideo, "isVideoAvailable"));

    auto& h = host();
    EXPECT_TRUE(h.callBool(kVideo, "isVideoAvailable"));
    EXPECT_TRUE(h.callVoidString(kVideo, "playVideo", "1-1"));
    EXPECT_TRUE(video.isPlaying());
    EXPECT_FALSE(h.callBool(kVideo, "isVideoAvailable")) << "one video at a time";
    // True says that the method is known, not that a second video started: the request is dropped
    // with the log line checked below.
    EXPECT_TRUE(h.callVoidString(kVideo, "playVideo", "1-2"));
    EXPECT_EQ(log.count("while a video plays; ignored"), 1);
    video.stop();
}

// A bare engine on the generated content, with one plain scene running.
class VideoOnStage : public ::testing::Test {
protected:
    // Runs one frame before the test body, so every test begins after a full tick and update.
    VideoOnStage() {
        kit::EngineConfig config;
        config.resourceRoot = TUMBRELO_ASSETS;
        engine = std::make_unique<kit::Engine>(std::move(config));
        engine->director().runWithScene(kit::Scene::create());
        step();
    }
    ~VideoOnStage() override {
        // The overlay is a child of a scene in this engine, so the video is stopped while the
        // engine still exists.
        video.stop();
        engine.reset();
    }
    // One frame as the launcher runs it: the tick, then the host's turn.
    void step() {
        // The order matters: update comes after the tick, so it sees the scene and the game time
        // of the frame just run.
        engine->tick(1.0 / 60);
        video.update(*engine);
    }
    void stepSeconds(double s) {
        // Adding 0.5 rounds to the nearest frame, since a product such as 2.9 * 60 may fall just
        // under 174 and would lose a frame when cut to an int.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i)
            step();
    }

    std::unique_ptr<kit::Engine> engine;
    std::vector<std::string> finished;
    SimulatedVideo video{3, [this](const std::string& key) { finished.push_back(key); }};
};

TEST_F(VideoOnStage, ShowsOverTheRunningSceneThenReportsItsKeyOnce) {
    ASSERT_TRUE(video.start("1-1"));
    step();
    ASSERT_NE(video.overlay(), nullptr);
    // The overlay hangs on the running scene itself, at a fixed z-order of its own.
    EXPECT_EQ(video.overlay()->parent(), engine->director().runningScene());
    EXPECT_EQ(video.overlay()->localZOrder(), desktop::VideoOverlay::kZOrder);

    // With the step above this makes 175 frames, about 2.92 seconds, just short of the three. The
    // next 12 frames bring it to about 3.12, past the end.
    stepSeconds(2.9);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(video.isPlaying());
    stepSeconds(0.2);
    EXPECT_EQ(finished, std::vector<std::string>{"1-1"});
    EXPECT_FALSE(video.isPlaying());
    EXPECT_EQ(video.overlay(), nullptr);
    EXPECT_EQ(engine->director().runningScene()->childCount(), 0u) << "the overlay is gone";
    // Longer than a whole video, so a second report of the same key would show up.
    stepSeconds(5);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(VideoOnStage, FollowsTheScreenWhenItChanges) {
    video.start("1-1");
    step();
    auto next = kit::Scene::create();
    // The overlay belonged to the old scene; the next step must hang it on the new one, or the
    // video would vanish with the scene it started on.
    engine->director().replaceScene(next);
    step();
    ASSERT_NE(video.overlay(), nullptr);
    EXPECT_EQ(video.overlay()->parent(), next.get());
}

TEST_F(VideoOnStage, PlaysOnGameTimeOnly) {
    video.start("1-1");
    // At 60 frames a second this many updates would be over 16 seconds, far more than the video
    // lasts, so counting updates instead of game time would end it here.
    for (int i = 0; i < 1000; ++i)
        video.update(*engine); // frames pumped, but no tick: the background
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(video.isPlaying());
}

// The whole way through the game: the menu asks for a video, the desktop host plays it and the
// game stores the watched key when the host reports it.
TEST(DesktopHostWithTheGame, AWatchedVideoIsStoredByTheGame) {
    CustomVar::resetWorkingVariables();
    GlobalVar::resetRunState();
    TempDir dir;
    // Declared before the loop, so it outlives the bridge that refers to it.
    SimulatedVideo video; // reports through the game's own host callbacks
    kit::EngineConfig config;
    config.resourceRoot = TUMBRELO_ASSETS;
    config.settings = std::make_unique<kit::MemorySettingsStore>();
    config.host = std::make_unique<DesktopHostBridge>(
        HostSettings{}, AnalyticsLog(dir.file("analytics.log")),
        ParentalGate([](const GateQuestion&) { return std::optional<int>(); }),
        [](const std::string&) { return false; }, video);
    AppDelegate app;
    {
        kit::HeadlessLoop loop(app, std::move(config));
        ASSERT_TRUE(loop.launch());
        // The headless loop knows nothing of the video, so each frame has to update it after the
        // tick, as the launcher does.
        auto step = [&] {
            loop.runTicks(1, false);
            video.update(loop.engine());
        };
        auto menuIsUp = [&] { return tumbrelo_test::menuIsUp(loop.engine()); };
        // At most 30 seconds of game time, so a menu that never appears fails the assertion below
        // instead of hanging the test.
        for (int i = 0; i < 60 * 30 && !menuIsUp(); ++i)
            step();
        ASSERT_TRUE(menuIsUp());
        // The game logs the screens it enters, so the last line shows that the events passed
        // through this host.
        EXPECT_EQ(linesOf(dir.file("analytics.log")).back().substr(21), "SceneMenu");

        ASSERT_TRUE(VideoVar::jniIsVideoAvailable());
        // The kind of reward and the number together make the key, "1-1", that the settings are
        // asked for below.
        VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1);
        ASSERT_TRUE(video.isPlaying());
        // The limit of four seconds keeps a video that never ends from running the test forever.
        for (int i = 0; i < 60 * 4 && video.isPlaying(); ++i)
            step();
        EXPECT_FALSE(video.isPlaying());
        step(); // the host's report is taken on the game thread at the next frame
        EXPECT_TRUE(loop.engine().settings().getBool("1-1", false));
        // Stopped inside this block, while the loop's engine and its scenes still exist.
        video.stop();
    }
    CustomVar::resetWorkingVariables();
    GlobalVar::resetRunState();
}

// The grown-ups' corner through the game on the desktop host: the settings page's padlock asks the
// host's sum question; a wrong answer opens nothing and locks the question, a right one opens the
// corner, which shows and erases the analytics lines kept in the data folder.
class DesktopHostGrownUps : public ::testing::Test {
protected:
    DesktopHostGrownUps() {
        CustomVar::resetWorkingVariables();
        GlobalVar::resetRunState();
        kit::EngineConfig config;
        config.resourceRoot = TUMBRELO_ASSETS;
        config.settings = std::make_unique<kit::MemorySettingsStore>();
        config.host = std::make_unique<DesktopHostBridge>(
            HostSettings{}, AnalyticsLog(dir.file("analytics.log")),
            ParentalGate(
                [this](const GateQuestion& q) -> std::optional<int> {
                    ++asked;
                    // One more than the sum, so it is wrong whatever the question was; right is
                    // read at each question, so a test can change it midway.
                    return right ? q.answer() : q.answer() + 1;
                },
                [this] { return clock; }),
            [](const std::string&) { return false; }, video);
        loop = std::make_unique<kit::HeadlessLoop>(app, std::move(config));
    }
    ~DesktopHostGrownUps() override {
        // The game goes before the statics are reset, so nothing it does while closing can leave
        // them changed.
        loop.reset();
        CustomVar::resetWorkingVariables();
        GlobalVar::resetRunState();
    }

    // Null when there is no running scene or it has no SceneLayer under the tag, so callers test
    // it or know the screen is settled.
    SceneLayer* screen() {
        kit::Scene* s = loop->engine().director().runningScene();
        return s ? dynamic_cast<SceneLayer*>(s->childByTag(SCENE_LAYER_TAG)) : nullptr;
    }
    bool settledOn(std::string_view name) {
        for (int i = 0; i < 60 * 30; ++i) {
            // The name alone is not enough: the screen counts as reached only when no transition
            // is running, so the next press meets a settled screen.
            if (screen() && screen()->className() == name && !loop->engine().director().isTransitioning())
                return true;
            loop->runTicks(1, false);
        }
        return false;
    }
    // Calls the button's handler directly, without a touch, and works only on the settings page;
    // anywhere else the assertion fails.
    void pressPadlock() {
        auto* setting = dynamic_cast<SceneSetting*>(screen());
        ASSERT_NE(setting, nullptr);
        setting->ButtonGrownUpsCallback();
        loop->runTicks(2, false); // the answer is taken at the next frame
    }

    TempDir dir;
    SimulatedVideo video;
    AppDelegate app;
    std::unique_ptr<kit::HeadlessLoop> loop;
    bool right = false;
    int asked = 0;
    // The time in seconds that the gate reads. Tests move it by hand, so the lock of a minute
    // passes without waiting.
    double clock = 0;
};

TEST_F(DesktopHostGrownUps, AWrongAnswerOpensNothingAndARightOneOpensTheCorner) {
    ASSERT_TRUE(loop->launch());
    ASSERT_TRUE(settledOn("SceneMenu"));
    // Entry 0 of the menu leads to the settings page, where the padlock is.
    ASSERT_TRUE(Navigation::go("SceneMenu", 0));
    ASSERT_TRUE(settledOn("SceneSetting"));

    pressPadlock();
    EXPECT_EQ(asked, 1);
    // Another second of frames, so a change of screen that began late would be noticed.
    loop->runTicks(60, false);
    EXPECT_EQ(screen()->className(), "SceneSetting");
    right = true;
    pressPadlock(); // locked for a minute after the wrong answer: not even asked
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(screen()->className(), "SceneSetting");

    // The wrong answer was given at 0, so 61 is just past the minute and the question is asked
    // again.
    clock = 61;
    pressPadlock();
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(settledOn("SceneGrownUps"));
    loop->runTicks(2, false);
    // Counted from the file itself, to check the number that the corner shows against what is
    // really stored.
    const int kept = static_cast<int>(linesOf(dir.file("analytics.log")).size());
    EXPECT_GE(kept, 5) << "splash, loading, menu, settings, corner";
    EXPECT_EQ(GrownUpGate::analyticsLines, kept);

    dynamic_cast<SceneGrownUps*>(screen())->ButtonEraseCallback();
    loop->runTicks(2, false);
    // The number shown and the file go together: after the press the corner shows none, and no log
    // file is left.
    EXPECT_EQ(GrownUpGate::analyticsLines, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("analytics.log")));
}

} // namespace
