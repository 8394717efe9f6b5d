// The script runner on the sample: what it reports, where, and when it stops.
#include "SampleFixture.h"
#include "engine/automation/ScriptRunner.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// Holds the options and the report that the script tests share. The constructor sets up the sample
// application and its hooks, and a test may replace an option before calling run(). The runner
// writes what it finds into the report, and reported() searches that text.
class ScriptTest : public ::testing::Test {
protected:
    ScriptTest() {
        options.session.resourceRoot = sampleAssets();
        options.makeApp = sampleApp();
        options.installHooks = sample::installSampleHooks;
        // The options keep only the address of the fixture's own stream, so text from several runs
        // in one test gathers in the same report.
        options.report = &report;
    }

    // The name t.txt stands in for a file name and opens the report's lines, so a failure on the
    // script's third line reads "t.txt:3: ...".
    kit::ScriptResult run(std::string_view text) { return kit::runScript(text, "t.txt", options); }
    // Searches the whole gathered report, not only the last run's part. A test that runs several
    // scripts and looks for similar text must empty the report between them, or an earlier run's
    // line would satisfy the check.
    bool reported(std::string_view what) const { return report.str().find(what) != std::string::npos; }

    kit::ScriptOptions options;
    std::ostringstream report;
};

} // namespace

TEST(ScriptParse, WordsQuotesAndComments) {
    std::vector<std::string> errors;
    const auto lines = kit::parseScript("# a comment\n"
                                        "\n"
                                        "  tap  10 20   # trailing comment\r\n"
                                        "expect-node text \"Say \\\"hi\\\" # now\" hidden\n"
                                        "expect-message \"\"\n"
                                        "tap-text \"unclosed\n"
                                        "back",
                                        errors);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].line, 3);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"tap", "10", "20"}));
    EXPECT_EQ(lines[1].words,
              (std::vector<std::string>{"expect-node", "text", "Say \"hi\" # now", "hidden"}));
    // Empty quotes still make a word, so a command can be given an empty text as its argument.
    EXPECT_EQ(lines[2].words, (std::vector<std::string>{"expect-message", ""}));
    EXPECT_EQ(lines[3].line, 7);
    EXPECT_EQ(errors, (std::vector<std::string>{"6: unclosed quote"}));
}

TEST_F(ScriptTest, EveryFailedExpectationIsReportedWithItsLineAndTheScriptGoesOn) {
    const auto result = run("launch\n"
                            "expect-scene SampleMenu\n"
                            "expect-scene SampleGame\n"
                            "expect-node text \"Apples 0\"\n"
                            "expect-store sampleApples 7\n");
    EXPECT_EQ(result.exitStatus(), 1);
    EXPECT_EQ(result.failures, 2);
    EXPECT_EQ(result.commands, 5);
    EXPECT_FALSE(result.stopped);
    EXPECT_TRUE(reported("t.txt:3: expect-scene: the running screen is SampleMenu, not SampleGame"))
        << report.str();
    EXPECT_TRUE(reported("t.txt:5: expect-store: store sampleApples is unset, not 7")) << report.str();
}

TEST_F(ScriptTest, AScriptWhoseExpectationsAllHoldExitsZero) {
    const auto result = run("launch\nexpect-scene SampleMenu\nexpect-no-missing-pictures\n");
    EXPECT_EQ(result.exitStatus(), 0) << report.str();
    EXPECT_TRUE(reported("t.txt: all held (3 commands)"));
}

// A tap is a step, not an expectation: when it cannot be carried out, what follows has lost its
// footing, so the run ends there.
TEST_F(ScriptTest, AFailedStepEndsTheScript) {
    const auto result = run("launch\n"
                            "tap-picture gfx/sample/Nowhere.png\n"
                            "expect-scene SampleGame\n");
    EXPECT_EQ(result.exitStatus(), 1);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.commands, 2);
    EXPECT_TRUE(
        reported("t.txt:2: tap-picture: no visible node shows picture gfx/sample/Nowhere.png; visible: "))
        << report.str();
    EXPECT_TRUE(reported("gfx/sample/Play.png")) << "the report lists what was visible";
    EXPECT_FALSE(reported("t.txt:3:"));
}

TEST_F(ScriptTest, MistakesAreReportedBeforeAnythingRuns) {
    const std::string dump =
        (std::filesystem::temp_directory_path() / "tumbrelo-never-written.json").string();
    // A file left by an earlier run would make the later existence check fail for the wrong
    // reason. Removing a file that is not there is no error.
    std::filesystem::remove(dump);
    const auto result = run("dump " + dump +
                            "\n"
                            "wait soon\n"
                            "tapp 10 20\n"
                            "expect-node picture gfx/a.png somewhere\n"
                            "drag 1 2 3 4 over\n"
                            "touch-up 320\n");
    EXPECT_EQ(result.exitStatus(), 1);
    EXPECT_EQ(result.commands, 0);
    EXPECT_FALSE(std::filesystem::exists(dump));
    for (const char* line : {"t.txt:2: wait:", "t.txt:3: tapp: unknown command",
                             "t.txt:4: expect-node:", "t.txt:5: drag:", "t.txt:6: touch-up:"})
        EXPECT_TRUE(reported(line)) << line << "\n" << report.str();
}

TEST_F(ScriptTest, RecordsAreExpectedInOrderEachRecordOnce) {
    struct Case {
        const char* script;
        // Script lines, counted from 1, on which a failure must be reported; empty when the whole
        // script must hold.
        std::vector<int> failingLines;
    };
    const Case cases[] = {
        // One click was played: a second expectation of it fails.
        {"launch\ntap-picture gfx/sample/Gear.png\nexpect-sound sfx/sample/click.ogg\nexpect-sound "
         "sfx/sample/click.ogg\n",
         {4}},
        // The menu logged before the settings page; expecting them the other way round fails.
        {"launch\ntap-picture gfx/sample/Gear.png\nexpect-host SampleHost.logEvent SampleSettings\n"
         "expect-host sample/SampleHost.logEvent SampleMenu\n",
         {4}},
        {"launch\ntap-picture gfx/sample/Gear.png\nexpect-host sample/SampleHost.logEvent SampleMenu\n"
         "expect-host SampleHost.logEvent SampleSettings\nexpect-no-host SampleHost.logEvent\n",
         {}},
        // What was consumed no longer counts against expect-no-sound.
        {"launch\ntap-picture gfx/sample/Gear.png\nexpect-no-sound sfx/sample/click.ogg\n"
         "expect-sound sfx/sample/click.ogg\nexpect-no-sound sfx/sample/click.ogg\n",
         {3}},
        {"launch\ntap-picture gfx/sample/Gift.png\nexpect-message \"You got 5 apples!\"\nexpect-message \"No "
         "bonus yet\"\n"
         "expect-message \"No bonus yet\"\n",
         {3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        report.str("");
        const auto result = run(c.script);
        // The count and the line checks work together: the loop shows that the listed lines
        // failed, and the equal count shows that no others did.
        EXPECT_EQ(result.failures, static_cast<int>(c.failingLines.size())) << report.str();
        for (int line : c.failingLines)
            EXPECT_TRUE(reported("t.txt:" + std::to_string(line) + ": ")) << report.str();
    }
}

// The touch stays down between commands, so the wait passes with the apple held at 320 450 and
// dropped still 0. Only after the release at 320 220 and a further 0.3 seconds must dropped and
// the stored apples both be 1.
TEST_F(ScriptTest, AFingerHeldAcrossStepsIsSeenBetweenThem) {
    const auto result = run("launch\n"
                            "open SampleGame\n"
                            "touch-down 320 700\n"
                            "touch-move 320 450\n"
                            "wait 0.5\n" // held: the apple stays with the finger, nothing is dropped yet
                            "expect-node picture gfx/sample/Apple.png visible at 320 450\n"
                            "expect-var dropped 0\n"
                            "touch-move 320 220\n"
                            "touch-up 320 220\n"
                            "wait 0.3\n"
                            "expect-var dropped 1\n"
                            "expect-store sampleApples 1\n");
    EXPECT_EQ(result.exitStatus(), 0) << report.str();
    EXPECT_EQ(result.commands, 12);
}

// The origin is taken once, when the command runs, and does not follow the picture. The apple
// starts at 320 700; after the move by 0 -250 it is still found at 0 -250, which the screen's own
// origin gives as 320 450.
TEST_F(ScriptTest, PointsAreMeasuredFromTheOriginPictureUntilTheScreenIsTheOriginAgain) {
    const auto result = run("launch\n"
                            "open SampleGame\n"
                            "origin picture gfx/sample/Apple.png\n"
                            "touch-down 0 0\n"
                            "touch-move 0 -250\n"
                            "expect-node picture gfx/sample/Apple.png visible at 0 -250\n"
                            "origin screen\n"
                            "expect-node picture gfx/sample/Apple.png visible at 320 450\n"
                            "touch-up 320 450\n"
                            "origin picture gfx/sample/Nowhere.png\n"
                            "expect-scene SampleGame\n");
    EXPECT_EQ(result.failures, 1) << report.str();
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(reported("t.txt:10: origin: no visible node shows picture gfx/sample/Nowhere.png"))
        << report.str();
}

// A stored boolean and a stored integer do not match each other, even for true and 1 or 0 and
// false. A stored 0 also differs from a key that was not set.
TEST_F(ScriptTest, StoredValuesCompareByType) {
    struct Case {
        // The value to store first, or null to leave the key unset.
        const char* set;
        const char* expected;
        bool holds;
    };
    const Case cases[] = {
        {"true", "true", true},   {"true", "1", false},  {"1", "true", false},
        {"1", "1", true},         {"-4", "-4", true},    {"0", "false", false},
        {nullptr, "unset", true}, {nullptr, "0", false}, {"0", "unset", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.set ? c.set : "(nothing)") << " vs " << c.expected);
        // With a null value the script is the expectation alone. The "unset" case comes after runs
        // that stored k and still must hold, so a run may not see values stored by the one before.
        const std::string script = (c.set ? std::string("store-set k ") + c.set + "\n" : std::string()) +
                                   "expect-store k " + c.expected + "\n";
        EXPECT_EQ(run(script).exitStatus() == 0, c.holds);
    }
}

TEST_F(ScriptTest, TheApplicationsCommandsRunAsStepsOrExpectationsAndNeverLaunch) {
    // This takes the place of the hooks set by the fixture, so the sample's own are installed
    // again before the two expectations are added.
    options.installHooks = [](kit::AutomationHooks& hooks) {
        sample::installSampleHooks(hooks);
        hooks.addExpectation("expect-not-launched", "expect-not-launched", [](kit::AppSession& s, auto) {
            return s.isRunning() ? kit::CheckResult::fail("launched") : kit::CheckResult::pass();
        });
        hooks.addExpectation("expect-even-apples", "expect-even-apples", [](kit::AppSession& s, auto) {
            return s.store().getInt(sample::kApplesKey, 0) % 2 == 0 ? kit::CheckResult::pass()
                                                                    : kit::CheckResult::fail("odd");
        });
    };
    auto result = run("bonus-ready yes\n"
                      "expect-not-launched\n"
                      "launch\n"
                      "open SampleGame\n"
                      "expect-var seconds 0\n"
                      "store-set sampleApples 1\n"
                      "expect-even-apples\n"
                      "expect-var nonsense 1\n"
                      "open SampleNowhere\n"
                      "expect-scene SampleGame\n");
    EXPECT_EQ(result.failures, 3) << report.str();
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(reported("t.txt:7: expect-even-apples: odd"));
    EXPECT_TRUE(reported("t.txt:8: expect-var: no variable nonsense; there are: dropped, seconds"));
    EXPECT_TRUE(reported("t.txt:9: open: no screen SampleNowhere"));
    EXPECT_FALSE(reported("t.txt:10:"));
}

TEST_F(ScriptTest, ScreenshotsAreANoticeWithoutARendererAndGoThroughTheHookWithOne) {
    // With no screenshot hook set the command is skipped with a notice and does not fail, so the
    // same script can also run where nothing is drawn.
    EXPECT_EQ(run("screenshot a.png\n").exitStatus(), 0);
    EXPECT_TRUE(reported("t.txt:1: screenshot a.png skipped")) << report.str();

    std::vector<std::string> taken;
    options.installHooks = [&](kit::AutomationHooks& hooks) {
        hooks.setScreenshot([&](const std::string& path) {
            // The path is recorded before the result is chosen, so bad.png appears in the list
            // although its screenshot fails.
            taken.push_back(path);
            return path == "bad.png" ? kit::CheckResult::fail("cannot write bad.png")
                                     : kit::CheckResult::pass();
        });
    };
    const auto result = run("screenshot menu.png\nscreenshot bad.png\nexpect-scene SampleMenu\n");
    EXPECT_EQ(taken, (std::vector<std::string>{"menu.png", "bad.png"}));
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(reported("t.txt:2: screenshot: cannot write bad.png"));
}

TEST_F(ScriptTest, DumpWritesTheRunningScreenAsJson) {
    TempDir dir;
    const std::string path = dir.file("menu.json");
    // The frame size is fixed here because the visible area checked below depends on it. The
    // assertion ends the test if the dump failed, as there would be nothing to parse.
    ASSERT_EQ(run("launch frame 640x960\ndump " + path + "\n").exitStatus(), 0) << report.str();
    std::ifstream file(path);
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line checks before any field is read.
    const nlohmann::json dump = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["screen"], "SampleMenu");
    EXPECT_EQ(dump["visibleArea"], nlohmann::json::array({0.0, 0.0, 640.0, 960.0}));
    const nlohmann::json& layer = dump["tree"]["children"][0];
    EXPECT_EQ(layer["class"], "SampleMenu");
    EXPECT_EQ(layer["tag"], 1);
    bool sawTitle = false;
    // Children without a text read as an empty string here, so nodes of other kinds can stand
    // beside the title.
    for (const auto& child : layer["children"])
        sawTitle = sawTitle || child.value("text", "") == "Sample kitchen";
    EXPECT_TRUE(sawTitle);
}

// No line has been read, so the report names the path alone, without a line number.
TEST_F(ScriptTest, AnUnreadableScriptFails) {
    const auto result = kit::runScriptFile("/nonexistent/script.txt", options);
    EXPECT_EQ(result.exitStatus(), 1);
    EXPECT_TRUE(reported("/nonexistent/script.txt: cannot read the script"));
}

// The limit is one day, 86400 seconds, and 86400.5 is already refused. Ticks are held to it as
// well: at 60 a second, 2147483647 ticks are about 414 days.
TEST_F(ScriptTest, TimesBeyondADayAreRefusedBeforeAnythingRuns) {
    // Each once wrapped round through a 32-bit tick count: advanced nothing, or timed out at once.
    const char* lines[] = {"wait 40000000",         "wait 1e300",
                           "wait 86400.5",          "wait-scene SampleGame 1e12",
                           "wait-ticks 2147483647", "drag 1 2 3 4 over 1e9"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        report.str("");
        const auto result = run(std::string("launch\n") + line + "\n");
        EXPECT_EQ(result.exitStatus(), 1);
        EXPECT_EQ(result.commands, 0);
        EXPECT_TRUE(reported("t.txt:2: ")) << report.str();
    }
}

// Time becomes ticks at 60 a second, so 40000000 seconds give 2400000000, more than a signed
// 32-bit count can hold. Half a tick becomes 1, negative times and NaN become 0, and times too
// large for 64 bits stop at INT64_MAX.
TEST_F(SampleTest, LongWaitsCountTheirTicksWithoutWrappingRound) {
    struct Case {
        double seconds;
        std::int64_t ticks;
    };
    const Case cases[] = {{0, 0},
                          {-1, 0},
                          {std::nan(""), 0},
                          {0.5 / 60, 1},
                          {40000000, 2400000000},
                          {1e12, 60000000000000},
                          {1e300, INT64_MAX},
                          {INFINITY, INT64_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(kit::AppSession::ticksIn(c.seconds), c.ticks) << c.seconds;

    // A limit far past 2^31 ticks still waits for what comes at once.
    start();
    // The limit of 1e12 seconds is 60000000000000 ticks, but the wait ends as soon as the
    // condition holds, just after 0.05 seconds. A limit that wrapped round could run out before
    // that.
    EXPECT_TRUE(h.waitUntil([&] { return h.time() > 0.05; }, 1e12));
}

// Both paths can exist and still be no script. /dev/zero has no end, so reading has to stop at the
// 16 MiB limit instead of waiting for the end of the file.
TEST_F(ScriptTest, AFolderOrAnEndlessFileIsNoScript) {
    TempDir dir;
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {{dir.path(), "is a folder, not a script"},
                          {"/dev/zero", "is larger than 16 MiB; not a script"}};
    for (const Case& c : cases) {
        // The report is emptied so that the search below sees only the current path's message.
        report.str("");
        const auto result = kit::runScriptFile(c.path, options);
        EXPECT_EQ(result.exitStatus(), 1) << c.path;
        EXPECT_TRUE(reported(c.path + ": " + c.why)) << report.str();
    }
}
