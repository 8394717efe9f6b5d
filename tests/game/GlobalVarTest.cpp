/*
 * Checks the traffic between the game and its host, in both directions, along with the random
 * numbers and the way the game exits. Each test gets fresh static state and an engine built on
 * recording backends, calls a wrapper or callback, and then reads `host`, `store` or `audio` to
 * see what arrived. No application runs here, so callbacks that arrive from the host wait in a
 * queue until the test itself calls kit::runPostedWork.
 */
#include "GameTestDoubles.h"

#include "host/HostCallbacks.h"
#include "host/VideoVar.h"

#include "engine/core/Director.h"
#include "engine/platform/HostBridge.h"

#include <climits>
#include <map>

using GlobalVarTest = GameStateTest;

// The second opening makes the first request and every third one after it makes another. Eleven
// openings end exactly on the fourth request, and the count starts from the launch state the
// fixture restored.
TEST_F(GlobalVarTest, InterstitialsArePacedOverMenuOpenings) {
    std::vector<int> requested;
    for (int opening = 1; opening <= 11; ++opening) {
        host.clearCalls();
        GlobalVar::jniShowInterstitialAds();
        if (!host.calls().empty()) {
            EXPECT_EQ(describeCalls(host), std::vector<std::string>{"CreativeWrapper.showInterstitial"});
            requested.push_back(opening);
        }
    }
    EXPECT_EQ(requested, (std::vector<int>{2, 5, 8, 11}));
}

TEST_F(GlobalVarTest, WrappersCallTheHostMethods) {
    struct Case {
        void (*call)();
        const char* expected;
        const char* signature;
    };
    // Lambdas without captures convert to plain function pointers, so wrappers that need arguments
    // fit the same table as those that take none.
    const Case cases[] = {
        {GlobalVar::jniHideBannerAds, "CreativeWrapper.hideBanner", "()V"},
        {GlobalVar::jniShowCloseAdsMust, "CreativeWrapper.showCloseAdsMust", "()V"},
        {GlobalVar::jniShowRate, "CreativeWrapper.showRate", "()V"},
        {GlobalVar::jniShowMore, "CreativeWrapper.showMore", "()V"},
        {GlobalVar::jniShowMail, "CreativeWrapper.showMail", "()V"},
        {GlobalVar::jniShowFB, "CreativeWrapper.showFacebook", "()V"},
        {GlobalVar::jniShowTwitter, "CreativeWrapper.showTwitter", "()V"},
        {[] { GlobalVar::jniLogEvent("SceneMenu"); }, "CreativeWrapper.logEvent(SceneMenu)",
         "(Ljava/lang/String;)V"},
        {[] { VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1); }, "VideoWrapper.playVideo(1-1)",
         "(Ljava/lang/String;)V"},
        {[] { VideoVar::jniIsVideoAvailable(); }, "VideoWrapper.isVideoAvailable", "()Z"},
    };
    for (const Case& c : cases) {
        host.clearCalls();
        c.call();
        EXPECT_EQ(describeCalls(host), std::vector<std::string>{c.expected});
        ASSERT_EQ(host.calls().size(), 1u);
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // prefix test. describeCalls drops the package, which is why it is checked separately.
        EXPECT_EQ(host.calls()[0].classPath.rfind("com/veltaworks/wrapper/", 0), 0u);
        EXPECT_EQ(host.calls()[0].signature, c.signature) << c.expected;
    }
}

TEST_F(GlobalVarTest, VideoAvailabilityIsTheHostsAnswerAndFalseWithoutAHost) {
    setVideoAvailable(true);
    EXPECT_TRUE(VideoVar::jniIsVideoAvailable());
    setVideoAvailable(false);
    EXPECT_FALSE(VideoVar::jniIsVideoAvailable());

    // The old engine goes first: assigning the new one directly would construct it while the old
    // one was still alive.
    engine.reset();
    kit::EngineConfig withoutWrappers;
    withoutWrappers.host = std::make_unique<AbsentHostBridge>();
    engine = std::make_unique<kit::Engine>(std::move(withoutWrappers));
    // False here because the call itself fails, not because a host answered no.
    EXPECT_FALSE(VideoVar::jniIsVideoAvailable());
    GlobalVar::jniHideBannerAds(); // skipped, no harm
    VideoVar::jniPlayVideo(1, 1);

    engine.reset(); // between runs there is no host at all
    EXPECT_FALSE(VideoVar::jniIsVideoAvailable());
    GlobalVar::jniLogEvent("SceneSplash");
}

TEST_F(GlobalVarTest, GetRandomStaysInBoundsAndIsRoughlyUniform) {
    std::map<int, int> counts;
    const int draws = 12000;
    for (int i = 0; i < draws; ++i)
        counts[GlobalVar::getRandom(0, 11)]++;
    // Twelve distinct values from 0 to 11 show that both bounds are inclusive. Each is expected
    // 12000 / 12 = 1000 times, with a tolerance of 250.
    ASSERT_EQ(counts.size(), 12u);
    EXPECT_EQ(counts.begin()->first, 0);
    EXPECT_EQ(counts.rbegin()->first, 11);
    for (auto [value, n] : counts)
        EXPECT_NEAR(n, draws / 12, draws / 12 / 4) << value;

    int negative = 0, positive = 0;
    for (int i = 0; i < 1000; ++i) {
        int v = GlobalVar::getRandom(-25, 25);
        ASSERT_GE(v, -25);
        ASSERT_LE(v, 25);
        negative += v < 0;
        positive += v > 0;
    }
    // 25 of the 51 values lie on each side of zero, so about 490 of the 1000 draws should fall on
    // each; zero counts for neither.
    EXPECT_GT(negative, 400);
    EXPECT_GT(positive, 400);

    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(GlobalVar::getRandom(5, 5), 5);
}

TEST_F(GlobalVarTest, GetRandomHandlesTheExtremeRanges) {
    // An upper bound of INT_MAX leaves no room to add one to it in an int.
    for (int i = 0; i < 100; ++i)
        ASSERT_GE(GlobalVar::getRandom(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        // This range holds 2^32 values, a count that does not fit in 32 bits.
        int v = GlobalVar::getRandom(INT_MIN, INT_MAX); // the full 32-bit range
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST_F(GlobalVarTest, GetRandomReplaysFromTheSharedSeed) {
    std::vector<int> first, second;
    // getRandom draws from the engine's generator, so any other draw between seeding and the loop
    // would shift the sequence.
    engine->random().seed(7);
    for (int i = 0; i < 20; ++i)
        first.push_back(GlobalVar::getRandom(0, 100));
    engine->random().seed(7);
    for (int i = 0; i < 20; ++i)
        second.push_back(GlobalVar::getRandom(0, 100));
    EXPECT_EQ(first, second);
}

TEST_F(GlobalVarTest, HostCallbacksAreTakenOnTheGameThread) {
    // Empties the queue first, so that the later run takes only the callbacks made below.
    kit::runPostedWork();
    HostCallbacks::onBannerAdsFailedToLoad();
    {
        // The key is overwritten before the queued work runs, so "1-1" can reach the store only if
        // the callback kept its own copy.
        std::string key = "1-1";
        HostCallbacks::onVideoFinished(key);
        key = "garbage"; // the JNI side releases its characters right after the call
    }
    EXPECT_TRUE(GlobalVar::bannerAdsLoaded);
    EXPECT_FALSE(store.find("1-1").has_value());

    kit::runPostedWork();
    EXPECT_FALSE(GlobalVar::bannerAdsLoaded);
    EXPECT_TRUE(store.getBool("1-1", false));
    EXPECT_FALSE(store.find("garbage").has_value());

    HostCallbacks::onBannerAdsLoaded();
    kit::runPostedWork();
    EXPECT_TRUE(GlobalVar::bannerAdsLoaded);
}

TEST_F(GlobalVarTest, ExitSilencesEverythingAndEndsTheEngine) {
    // Music and a looping effect are both started so that the silence checked below is a real
    // change.
    VeltaAudio::playBackgroundMusic("sfx/theme", true);
    VeltaAudio::playEffectLoop("sfx/minyak");
    GlobalVar::jniExitApp();
    EXPECT_TRUE(engine->director().isEndRequested());
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.playingLoops().empty());
    EXPECT_TRUE(host.calls().empty()); // leaving is the game's own business, not the host's
}
