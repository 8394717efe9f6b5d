// The page's host: analytics go to the page only, a link asks the grown-up question and opens
// only when the page later reports the right answer (a wrong one locks the question for a minute,
// cancelling locks nothing), and everything else is answered as on the desktop.
#include "SimulatedVideo.h"
#include "WebHostBridge.h"
#include "host/GlobalVar.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using desktop::GateQuestion;
using web::WebHostBridge;

// The class names the game's calls are addressed to; the host answers false for a class it does
// not know.
constexpr std::string_view kCreative = GlobalVar::CREATIVE_WRAPPER;
constexpr std::string_view kVideo = GlobalVar::VIDEO_WRAPPER;

struct WebHostFixture : ::testing::Test {
    // The question callback only records the question and returns nothing; the reply comes later
    // through answer(), as it would from a page. The settings give an address for rating only,
    // which leaves showMore without one.
    WebHostBridge host{
        desktop::HostSettings::parse("rate = https://example.com/rate\nvideo-available = no\n", "host.cfg"),
        video, [this](const GateQuestion& q) { asked.push_back(q); },
        [this](std::string_view e) { events.emplace_back(e); }, [this] { return now; }};

    // Needs at least one recorded question, since back() on an empty vector is undefined.
    int wrongAnswer() const { return asked.back().answer() + 1; }

    desktop::SimulatedVideo video;
    std::vector<GateQuestion> asked;
    std::vector<std::string> events;
    double now = 100;
};

TEST_F(WebHostFixture, AnalyticsGoToThePageOnly) {
    EXPECT_TRUE(host.callVoidString(kCreative, "logEvent", "SceneMenu"));
    EXPECT_EQ(events, std::vector<std::string>{"SceneMenu"});
}

TEST_F(WebHostFixture, ALinkOpensOnlyAfterTheRightAnswer) {
    EXPECT_FALSE(host.answer(7)) << "nothing was asked";
    ASSERT_TRUE(host.callVoid(kCreative, "showRate"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(host.isAsking());
    // True means the call was handled, not that a link opened: the pending question stays and no
    // second one is added.
    EXPECT_TRUE(host.callVoid(kCreative, "showRate"));
    EXPECT_EQ(asked.size(), 1u) << "one question at a time";
    // The right answer hands back the address for the page to open.
    EXPECT_EQ(host.answer(asked.back().answer()), std::optional<std::string>("https://example.com/rate"));
    EXPECT_FALSE(host.isAsking());
    // The first answer used up the pending question, so the same right number now yields nothing.
    EXPECT_FALSE(host.answer(asked.back().answer())) << "an answer counts once";
}

TEST_F(WebHostFixture, CancellingLocksNothingAWrongAnswerLocksAMinute) {
    host.callVoid(kCreative, "showRate");
    // An empty answer stands for cancelling; it ends the question, which lets the next request ask
    // at once.
    EXPECT_FALSE(host.answer(std::nullopt));
    host.callVoid(kCreative, "showRate");
    ASSERT_EQ(asked.size(), 2u) << "asked again at once after a cancel";
    EXPECT_FALSE(host.answer(wrongAnswer()));
    // The wrong answer came at 100, so the clock reads 159 here, still inside the minute, and 161
    // after the next step, when the host asks again.
    now += 59;
    host.callVoid(kCreative, "showRate");
    EXPECT_EQ(asked.size(), 2u) << "locked: not even asked";
    now += 2;
    host.callVoid(kCreative, "showRate");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_TRUE(host.answer(asked.back().answer()));
}

TEST_F(WebHostFixture, NoQuestionForALinkWithNoAddress) {
    // The call is still handled, but with no address to open there is nothing to ask about.
    EXPECT_TRUE(host.callVoid(kCreative, "showMore"));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(host.isAsking());
}

TEST_F(WebHostFixture, TheRestIsTheDesktopHosts) {
    EXPECT_TRUE(host.callVoid(kCreative, "hideBanner"));
    EXPECT_FALSE(host.callBool(kVideo, "isVideoAvailable")) << "host.cfg's video-available";
    // Playing does not depend on the availability answer: the video starts although the settings
    // say no.
    EXPECT_TRUE(host.callVoidString(kVideo, "playVideo", "1-1"));
    EXPECT_TRUE(video.isPlaying());
    // A known method name under an unknown class is refused, and no question is raised.
    EXPECT_FALSE(host.callVoid("com/example/Other", "showRate"));
    EXPECT_TRUE(asked.empty());
}

} // namespace
