// The command line: what each way of asking runs, and a clear refusal for what cannot run.
#include "LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using desktop::LaunchOptions;
using desktop::parseLaunchOptions;
using Mode = LaunchOptions::Mode;

// These tests hand argument lists to parseLaunchOptions and check either the options it returns or
// the error it gives. This helper lets a test write its arguments as a braced list, without the
// program name. Accepted command lines are checked field by field; refused ones form a table whose
// rows pair the arguments with a piece of the expected message. A final test holds the usage text
// to the options it must mention.
desktop::ParsedOptions parse(std::vector<std::string> args) { return parseLaunchOptions(args); }

TEST(LaunchOptions, NothingMeansAWindow) {
    auto p = parse({});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.mode, Mode::Window);
    EXPECT_FALSE(p.options.automated());
}

TEST(LaunchOptions, ReadsEveryValue) {
    // Values are given both as a separate word and after an equals sign, and --screenshot-after
    // takes two words, the seconds and the path. The seed is the largest that fits 32 unsigned
    // bits.
    auto p = parse({"--offscreen", "--assets", "/a", "--save=/s", "--frame", "720x1280", "--seed=4294967295",
                    "--screenshot-after", "2.5", "shot.png"});
    ASSERT_TRUE(p.ok()) << p.error;
    const LaunchOptions& o = p.options;
    EXPECT_EQ(o.mode, Mode::Offscreen);
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.save, "/s");
    // The frame is optional, so it must be known to be present before the lines below dereference
    // it.
    ASSERT_TRUE(o.frame);
    EXPECT_EQ(o.frame->width, 720);
    EXPECT_EQ(o.frame->height, 1280);
    EXPECT_EQ(o.seed, 4294967295u);
    ASSERT_TRUE(o.screenshot);
    EXPECT_DOUBLE_EQ(o.screenshot->seconds, 2.5);
    EXPECT_EQ(o.screenshot->path, "shot.png");
    EXPECT_TRUE(o.automated());
}

TEST(LaunchOptions, AScriptRunsHeadlessUnlessOffscreen) {
    // Without a mode, --script alone selects headless. The last of these cases puts --offscreen
    // after the script to show that the order does not matter.
    EXPECT_EQ(parse({"--script", "a.txt"}).options.mode, Mode::Headless);
    EXPECT_EQ(parse({"--headless", "--script", "a.txt"}).options.mode, Mode::Headless);
    EXPECT_EQ(parse({"--script", "a.txt", "--offscreen"}).options.mode, Mode::Offscreen);
}

TEST(LaunchOptions, HelpEndsTheCommandLine) {
    auto p = parse({"--bogus", "--help"});
    // The bad option comes first and is reported: help is only honoured when reached.
    EXPECT_FALSE(p.ok());
    // Reading stops at -h, so --bogus is never reached. It also skips the rule that --headless
    // needs a script, which would otherwise refuse this line.
    p = parse({"--headless", "-h", "--bogus"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.options.help);
}

struct Refusal {
    const char* name;
    std::vector<std::string> args;
    const char* says; // part of the error
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // the raw bytes of the struct.
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class LaunchOptionsRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(LaunchOptionsRefusal, SaysWhy) {
    auto p = parse(GetParam().args);
    ASSERT_FALSE(p.ok());
    EXPECT_NE(p.error.find(GetParam().says), std::string::npos) << p.error;
    // The launcher prints the error as a single line, so the message itself must not contain a
    // line break.
    EXPECT_EQ(p.error.find('\n'), std::string::npos) << "one line: " << p.error;
}

// The rows run from single words that cannot be read, through values just out of range (4294967296
// is one more than the largest seed), to options that are valid alone but clash together. The
// names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    LaunchOptions, LaunchOptionsRefusal,
    ::testing::Values(
        Refusal{"UnknownOption", {"--fullscreen"}, "unknown option --fullscreen"},
        Refusal{"StrayWord", {"play"}, "unknown option play"},
        Refusal{"MissingValue", {"--script"}, "--script needs a value"},
        Refusal{"EmptyValue", {"--save="}, "--save needs a value"},
        Refusal{"FlagWithValue", {"--headless=yes", "--script", "a"}, "takes no value"},
        Refusal{"FrameWithoutX", {"--frame", "720"}, "WIDTHxHEIGHT"},
        Refusal{"FrameTooSmall", {"--frame", "0x100"}, "WIDTHxHEIGHT"},
        Refusal{"FrameTooLarge", {"--frame", "100x100000"}, "WIDTHxHEIGHT"},
        Refusal{"FrameNotNumbers", {"--frame", "axb"}, "WIDTHxHEIGHT"},
        Refusal{"NegativeSeed", {"--seed", "-1"}, "--seed wants a whole number"},
        Refusal{"SeedTooLarge", {"--seed", "4294967296"}, "--seed wants a whole number"},
        Refusal{"SeedWithJunk", {"--seed", "7x"}, "--seed wants a whole number"},
        Refusal{"ScreenshotNegative", {"--screenshot-after", "-1", "a.png"}, "SECONDS"},
        Refusal{"ScreenshotNotANumber", {"--screenshot-after", "nan", "a.png"}, "SECONDS"},
        Refusal{"ScreenshotWithoutPath", {"--screenshot-after", "2"}, "needs a PATH"},
        Refusal{"BothModes", {"--headless", "--offscreen", "--script", "a"}, "choose one"},
        Refusal{"HeadlessAlone", {"--headless"}, "--headless needs --script"},
        Refusal{"OffscreenAlone", {"--offscreen"}, "--offscreen shows nothing"},
        Refusal{"HeadlessScreenshot", {"--headless", "--screenshot-after", "1", "a.png"}, "draws nothing"},
        Refusal{"ScriptAndScreenshot",
                {"--script", "a", "--screenshot-after", "1", "a.png"},
                "its own screenshot"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(LaunchOptions, UsageNamesEveryOption) {
    const std::string usage = desktop::usageText();
    for (const char* option : {"--headless", "--offscreen", "--script", "--assets", "--save", "--frame",
                               "--seed", "--screenshot-after", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
