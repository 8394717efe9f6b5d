// The tumbrelo program as a user runs it: help, a refused command line, no display, a headless
// script and its exit status, progress kept with --save, and pictures of the screen offscreen and
// in a real window under Xvfb.
#include "backends/TempDir.h"

#include "engine/render/SdlImage.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>

namespace {

// These tests start the built program in a child process and judge it by what a user would see:
// its exit status, its printed text and the files it leaves. Each run goes through tumbrelo(),
// which returns an Outcome, and scripts are first written into a temporary folder that lasts as
// long as the test. Pictures are loaded back and checked for size and variety of colour. The
// status stays -1 when the program could not be started or did not exit normally.
struct Outcome {
    int status = -1;
    std::string output; // standard output and error together
};

// Runs the program through the shell with `arguments` (and `environment` before it).
Outcome tumbrelo(const std::string& arguments, const std::string& environment = "") {
    // The quotes keep a program path with spaces in one piece, while the arguments are left for
    // the shell to split. The environment text goes first, so it can be a wrapping command such as
    // env or xvfb-run as well as an assignment. 2>&1 puts error messages into the same pipe.
    const std::string command = environment + " '" TUMBRELO_EXE "' " + arguments + " 2>&1";
    Outcome run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    // fread gives 0 once the program has closed its end, so the loop drains the output before
    // pclose waits for the exit. Closing first could cut off a program that is still writing.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    // pclose returns a wait status, not the exit code: an exit with 2 has to be unpacked by
    // WEXITSTATUS, which is meaningful only after a normal exit.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string write(const TempDir& dir, const std::string& name, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // path is handed to a run.
    std::ofstream(dir.file(name)) << text;
    return dir.file(name);
}

// A picture that shows something: more than a handful of distinct colours.
void expectAPicture(const std::string& path, int width, int height) {
    std::string error;
    const kit::RgbaImage image = kit::loadImagePremultiplied(path, error);
    ASSERT_FALSE(image.empty()) << path << ": " << error;
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    std::set<std::uint32_t> colours;
    // Looks at one pixel in 97, four bytes each, and stops early at 50 colours. A 270x480 picture
    // has 129600 pixels, so at most 1337 are read. The stride does not divide the row width, so
    // the samples move across the columns from row to row.
    for (std::size_t i = 0; i + 3 < image.pixels.size() && colours.size() < 50; i += 4 * 97)
        colours.insert(image.pixels[i] | image.pixels[i + 1] << 8 | image.pixels[i + 2] << 16);
    // A screen cleared to one colour gives a count of 1, far below the 20 wanted. Alpha is left
    // out of the packed value, so differences in transparency alone do not count.
    EXPECT_GE(colours.size(), 20u) << path << " looks blank";
}

TEST(LauncherProgram, HelpListsTheWaysToRun) {
    const Outcome run = tumbrelo("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run.output, "Usage: tumbrelo")) << run.output;
    EXPECT_TRUE(contains(run.output, "--offscreen"));
}

TEST(LauncherProgram, ABadCommandLineIsOneLineAndStatusTwo) {
    const Outcome run = tumbrelo("--fulscreen");
    EXPECT_EQ(run.status, 2);
    // Comparing the whole output, not a part of it, proves that nothing else is printed before or
    // after the refusal.
    EXPECT_EQ(run.output, "tumbrelo: unknown option --fulscreen (see --help)\n");
}

TEST(LauncherProgram, WithoutADisplayItSaysSoAndNamesOffscreen) {
    TempDir dir;
    // Removing both variables hides any display the tests themselves run under, so the result is
    // the same on a desktop and on a build machine.
    const Outcome run = tumbrelo("--save " + dir.path(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.output, "no display")) << run.output;
    EXPECT_TRUE(contains(run.output, "--offscreen")) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST(LauncherProgram, NamedContentThatIsNotThereStopsTheRun) {
    TempDir dir;
    // The script is valid, so the failure can come only from the named folder, and the message
    // must repeat that folder.
    const Outcome run =
        tumbrelo("--assets " + dir.file("none") + " --headless --script " + write(dir, "s.txt", "launch\n"));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.output, "no game content in " + dir.file("none"))) << run.output;
}

TEST(LauncherProgram, AHeadlessScriptReturnsItsStatus) {
    TempDir dir;
    const std::string good = write(dir, "good.txt",
                                   "launch seed 3\n"
                                   "expect-scene SceneSplash\n"
                                   "expect-host CreativeWrapper.logEvent SceneSplash\n"
                                   "wait-scene SceneLoading 10\n");
    const Outcome passed = tumbrelo("--headless --script " + good);
    EXPECT_EQ(passed.status, 0) << passed.output;
    EXPECT_TRUE(contains(passed.output, "all held")) << passed.output;

    const std::string bad = write(dir, "bad.txt",
                                  "launch\n"
                                  "expect-scene SceneNowhere\n"
                                  "expect-scene SceneSplash\n");
    const Outcome failed = tumbrelo("--headless --script " + bad);
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(contains(failed.output, bad + ":2:")) << failed.output;
    EXPECT_FALSE(contains(failed.output, bad + ":3:")) << failed.output;

    const Outcome missing = tumbrelo("--headless --script " + dir.file("missing.txt"));
    EXPECT_EQ(missing.status, 1);
}

TEST(LauncherProgram, OddScriptsAreRefusedWithAReasonAtOnce) {
    TempDir dir;
    struct Case {
        std::string script; // the --script argument
        std::string says;
    };
    // The first two are not usable as scripts at all: a folder, and a device that never reaches
    // its end, so reading has to stop at the size limit. The others hold numbers beyond what is
    // accepted, for example 40000000 seconds against a limit of 86400, and must be refused without
    // waiting.
    const Case cases[] = {
        {dir.path(), dir.path() + ": is a folder, not a script"},
        {"/dev/zero", "/dev/zero: is larger than 16 MiB; not a script"},
        {write(dir, "long-wait.txt", "launch\nwait 40000000\n"),
         ":2: wait: takes one number of seconds, 0 to 86400"},
        {write(dir, "huge-wait.txt", "launch\nwait 1e300\n"), ":2: wait: takes one number of seconds"},
        {write(dir, "huge-limit.txt", "launch\nwait-scene SceneMenu 1e12\n"),
         ":2: wait-scene: the limit is a number"},
    };
    for (const Case& c : cases) {
        const Outcome run = tumbrelo("--headless --script " + c.script);
        EXPECT_EQ(run.status, 1) << c.script << "\n" << run.output;
        EXPECT_TRUE(contains(run.output, c.says)) << run.output;
        EXPECT_FALSE(contains(run.output, "all held")) << run.output;
    }
}

TEST(LauncherProgram, ScriptsKeepProgressOnlyWhereTheyAreTold) {
    TempDir dir;
    // The first script earns the stored value and checks it; the second only checks it, so it can
    // pass only if an earlier run left the value behind.
    const std::string watch = write(dir, "watch.txt", "launch\nfinish-video 1-1\nexpect-store 1-1 true\n");
    const std::string check = write(dir, "check.txt", "launch\nexpect-store 1-1 true\n");
    // The order matters: this run fills the save folder, the next reads it in a new process, and
    // the last does without it.
    EXPECT_EQ(tumbrelo("--script " + watch + " --save " + dir.file("save")).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("save/settings.db")));
    const Outcome kept = tumbrelo("--script " + check + " --save " + dir.file("save"));
    EXPECT_EQ(kept.status, 0) << kept.output;
    const Outcome fresh = tumbrelo("--script " + check);
    EXPECT_EQ(fresh.status, 1) << "without --save a script starts from a fresh store\n" << fresh.output;
}

TEST(LauncherProgram, OffscreenItShowsTheSplashAndKeepsItsFiles) {
    TempDir dir;
    const Outcome run = tumbrelo("--offscreen --frame 270x480 --save " + dir.file("data") +
                                 " --screenshot-after 1 " + dir.file("splash.png"));
    ASSERT_EQ(run.status, 0) << run.output;
    expectAPicture(dir.file("splash.png"), 270, 480);
    // The log's first line must be the splash scene, which shows that screens are recorded from
    // the start of the run.
    std::ifstream analytics(dir.file("data/analytics.log"));
    std::string line;
    std::getline(analytics, line);
    EXPECT_TRUE(contains(line, " SceneSplash")) << line;
    EXPECT_TRUE(std::filesystem::exists(dir.file("data/settings.db")));
}

struct ShotCase {
    const char* name;
    const char* before; // the script's lines between the launch and the screenshot
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class OffscreenScriptShot : public testing::TestWithParam<ShotCase> {};

// Taken a second in, or right after the launch, before any tick has drawn the screen.
TEST_P(OffscreenScriptShot, TakesTheScreenAtTheScriptsOwnFrame) {
    TempDir dir;
    // For the second case the script reads: launch frame 640x960, wait-scene SceneSplash,
    // screenshot, expect-scene SceneSplash. The size comes from the launch line, not from a
    // --frame option, and the last line confirms that the picture was taken while the splash was
    // still up.
    const std::string script = write(dir, "shot.txt",
                                     std::string("launch frame 640x960\n") + GetParam().before +
                                         "screenshot " + dir.file("shot.png") +
                                         "\n"
                                         "expect-scene SceneSplash\n");
    const Outcome run = tumbrelo("--offscreen --script " + script);
    ASSERT_EQ(run.status, 0) << run.output;
    expectAPicture(dir.file("shot.png"), 640, 960);
}

INSTANTIATE_TEST_SUITE_P(LauncherProgram, OffscreenScriptShot,
                         testing::Values(ShotCase{"AfterASecond", "wait 1\n"},
                                         ShotCase{"BeforeTheFirstFrame", "wait-scene SceneSplash\n"}),
                         [](const testing::TestParamInfo<ShotCase>& info) { return info.param.name; });

TEST(LauncherProgram, InAWindowUnderXvfb) {
    // The shell's command -v gives a nonzero status when xvfb-run is not found, and the test is
    // then skipped instead of failing on machines without it.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const Outcome run =
        tumbrelo("--save " + dir.file("data") + " --screenshot-after 1 " + dir.file("window.png"),
                 "xvfb-run -a -s '-screen 0 800x800x24'");
    ASSERT_EQ(run.status, 0) << run.output;
    // No --frame is given, so this is the window's own size on an 800x800 screen: 720 high and 720
    // * 9 / 16 = 405 wide.
    expectAPicture(dir.file("window.png"), 405, 720);
}

} // namespace
