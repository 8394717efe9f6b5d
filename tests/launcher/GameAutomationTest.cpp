// The game's hooks in scripts: its variables, the host's reports a script plays, the calendar, and
// a relaunch that starts the game as a new process would.
#include "GameAutomation.h"

#include "state/CustomVar.h"

#include "engine/automation/AppSession.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// These tests play short text scripts against a freshly made game and judge them by exit status
// and report text. The fixture's run() wires the game factory and its script hooks into the script
// runner, so commands such as expect-var and set-today reach the game. The last test drives an
// AppSession directly instead, because it has to change CustomVar between two launches. CustomVar
// is state shared by the whole process, so the fixture resets its clock afterwards.
class GameScript : public ::testing::Test {
protected:
    ~GameScript() override { CustomVar::setClock({}); }

    kit::ScriptResult run(const std::string& text) {
        kit::ScriptOptions options;
        options.session.resourceRoot = TUMBRELO_ASSETS;
        options.makeApp = &desktop::makeFreshGame;
        options.installHooks = &desktop::installGameAutomation;
        options.report = &report;
        return kit::runScript(text, "game.txt", options);
    }

    // The runner writes here through a pointer, and a test that runs several scripts gathers their
    // text in one stream.
    std::ostringstream report;
};

TEST_F(GameScript, ReadsTheGamesVariablesAndPlaysTheHostsReports) {
    const auto result = run(R"(
launch
expect-var jarakY 142
expect-var selectedBahan -1
wait-scene SceneMenu 30
wait 3
expect-var frozen false
expect-var nextScene 0
expect-var interstitialCounter 1
finish-video 1-1
expect-store 1-1 true
banner-loaded no
expect-var bannerAdsLoaded false
banner-loaded yes
expect-var bannerAdsLoaded true
video-available yes
expect-var panelMode 0
)");
    EXPECT_EQ(result.exitStatus(), 0) << report.str();
}

TEST_F(GameScript, MisusedCommandsFailWithTheirLine) {
    const auto result = run("finish-video 1-1\n"
                            "launch\n"
                            "set-today 2023-02-29\n");
    EXPECT_NE(result.exitStatus(), 0);
    EXPECT_NE(report.str().find("game.txt:1:"), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("launch first"), std::string::npos) << report.str();
}

TEST_F(GameScript, SetsTheDayTheGameSees) {
    EXPECT_EQ(run("set-today 2024-02-29\n").exitStatus(), 0) << report.str();
    const CalendarDate today = CustomVar::today();
    EXPECT_EQ(today.year, 2024);
    EXPECT_EQ(today.month, 2);
    EXPECT_EQ(today.day, 29);
    // One broken rule apiece: month 13, a 31st of April, a two-digit year, slashes, and a letter
    // after the digit.
    for (const char* bad : {"2024-13-01", "2024-04-31", "24-01-01", "2024/01/01", "2024-01-0x"}) {
        EXPECT_NE(run(std::string("set-today ") + bad + "\n").exitStatus(), 0) << bad;
    }
}

TEST(GameAutomation, ARelaunchStartsFromTheLaunchValues) {
    kit::AppSession session({.resourceRoot = TUMBRELO_ASSETS});
    desktop::installGameAutomation(session.hooks());
    ASSERT_TRUE(session.launch(&desktop::makeFreshGame));
    session.wait(0.5);
    // Both values must differ from the launch values, or the checks after the relaunch would pass
    // without any reset.
    CustomVar::selectedBahan = 4;
    CustomVar::isFried = true;
    ASSERT_TRUE(session.relaunch());
    EXPECT_EQ(session.hooks().variable("selectedBahan"), "-1");
    EXPECT_EQ(session.hooks().variable("isFried"), "false");
    session.end();
    EXPECT_EQ(session.hooks().variable("frozen"), "none") << "no screen without a run";
}

} // namespace
