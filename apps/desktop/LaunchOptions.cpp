/*
 * Turns the argument list into a LaunchOptions or one error line. parseLaunchOptions loops over an
 * ArgReader, which hands out names and values from one shared position, and stores each value once
 * it is checked. The mode is settled and the combination checked only after the last argument, so
 * there the order of options does not matter. The first problem ends parsing, and so does a help
 * option.
 */
#include "LaunchOptions.h"

#include "engine/base/ParseNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace desktop {

namespace {

constexpr int kMinFrameSide = 16;
constexpr int kMaxFrameSide = 8192;
// 86400 seconds; parseSeconds accepts both ends of the range from 0 to this.
constexpr double kMaxScreenshotSeconds = 24 * 60 * 60;

using kit::parseNumber;

// Splits at the first x of either case: "405x720" gives 405 and 720. `out` is written only when
// both sides are within the limits, ends included.
bool parseFrame(std::string_view text, kit::Size& out) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w < kMinFrameSide || h < kMinFrameSide || w > kMaxFrameSide || h > kMaxFrameSide) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// `out` may already hold a refused number when this returns false, so read it only after true.
bool parseSeconds(std::string_view text, double& out) {
    // from_chars for double accepts "inf" and "nan": both are refused below.
    if (!parseNumber(text, out)) return false;
    return std::isfinite(out) && out >= 0 && out <= kMaxScreenshotSeconds;
}

// Walks the arguments, handing out option values from "--name=value" or the next argument.
class ArgReader {
public:
    explicit ArgReader(std::span<const std::string> args) : args_(args) {}

    bool done() const { return next_ >= args_.size(); }

    // Takes the next argument; splits "--name=value" into name and a pending value.
    std::string_view take() {
        // The caller checks done() first, since the index is not checked here.
        std::string_view arg = args_[next_++];
        hasInline_ = false;
        inline_ = {};
        if (arg.starts_with("--")) {
            // Only the first '=' splits: "--save=a=b" gives the name "--save" and the value "a=b".
            // "--seed=" leaves an empty value, which hasInline_ tells apart from no value at all.
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                hasInline_ = true;
                inline_ = arg.substr(eq + 1);
                return arg.substr(0, eq);
            }
        }
        return arg;
    }

    // The option's value: the part after '=', or the next argument. False when there is none.
    bool value(std::string_view& out) {
        if (hasInline_) {
            // The inline part is handed out once, so a second call moves on to the next argument:
            // "--screenshot-after=5 shot.png" yields "5", then "shot.png".
            hasInline_ = false;
            out = inline_;
            return true;
        }
        if (done()) return false;
        out = args_[next_++];
        return true;
    }

    // True when "--name=value" left a value that a flag did not take.
    bool hasUnusedValue() const { return hasInline_; }

private:
    // Borrowed: the views from take() and value() point into these strings, which must outlive
    // them.
    std::span<const std::string> args_;
    std::size_t next_ = 0;
    // Plain members rather than an optional: GCC 12 misreads an optional string_view here as
    // possibly uninitialised at -O3.
    bool hasInline_ = false;
    std::string_view inline_;
};

// Returns an empty string when the options fit together. It may also change the mode, and does so
// first, so that the checks below see the final one: "--script FILE" alone becomes headless and
// passes.
std::string checkCombination(LaunchOptions& o) {
    using Mode = LaunchOptions::Mode;
    if (o.script && o.mode == Mode::Window) o.mode = Mode::Headless; // scripts never open a window
    // Comes before the headless check: a script given without --offscreen has just been made
    // headless, and the next message would blame a mode the user never asked for.
    if (o.screenshot && o.script) return "a script takes its screenshots with its own screenshot command";
    if (o.screenshot && o.mode == Mode::Headless)
        return "a headless run draws nothing: take screenshots with --offscreen or in a window";
    if (o.mode == Mode::Headless && !o.script)
        return "--headless needs --script FILE: a run with no window and no script has nothing to do";
    if (o.mode == Mode::Offscreen && !o.script && !o.screenshot)
        return "--offscreen shows nothing: give --script FILE or --screenshot-after SECONDS PATH";
    return {};
}

} // namespace

ParsedOptions parseLaunchOptions(std::span<const std::string> args) {
    using Mode = LaunchOptions::Mode;
    ParsedOptions result;
    LaunchOptions& o = result.options;
    bool headless = false, offscreen = false;
    ArgReader reader(args);

    // Returns a copy of the result, in which options read before the failure remain beside the
    // error; callers look at ok() first.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    while (!reader.done()) {
        const std::string_view name = reader.take();
        const std::string shown(name);

        if (name == "--help" || name == "-h") {
            // Returns before the mode and combination checks, so "--headless --help" succeeds
            // without a script. A bad option earlier on the line has already failed.
            o.help = true;
            return result; // nothing else matters
        }
        if (name == "--headless" || name == "--offscreen") {
            // Refuses "--headless=no", which would otherwise switch the flag on.
            if (reader.hasUnusedValue()) return fail(shown + " takes no value");
            (name == "--headless" ? headless : offscreen) = true;
            continue;
        }

        // The options that take one value (the screenshot's second one is read below).
        std::string_view value;
        // Keep this list in step with the chain below: a name added only here would reach the
        // final else and be read as --screenshot-after.
        if (name == "--script" || name == "--assets" || name == "--save" || name == "--frame" ||
            name == "--seed" || name == "--screenshot-after") {
            if (!reader.value(value) || value.empty()) return fail(shown + " needs a value (see --help)");
        } else {
            return fail("unknown option " + shown + " (see --help)");
        }

        if (name == "--script") {
            // A repeated option overwrites the earlier value, so the last one counts; the other
            // valued options behave the same.
            o.script = std::string(value);
        } else if (name == "--assets") {
            o.assets = std::string(value);
        } else if (name == "--save") {
            o.save = std::string(value);
        } else if (name == "--frame") {
            kit::Size frame;
            if (!parseFrame(value, frame))
                return fail("--frame wants WIDTHxHEIGHT in pixels, each " + std::to_string(kMinFrameSide) +
                            "-" + std::to_string(kMaxFrameSide) + " (for example 405x720), not " +
                            std::string(value));
            o.frame = frame;
        } else if (name == "--seed") {
            std::uint32_t seed = 0;
            if (!parseNumber(value, seed))
                return fail("--seed wants a whole number from 0 to 4294967295, not " + std::string(value));
            // Seed 0 counts as given, because the optional tells it from no seed.
            o.seed = seed;
        } else { // --screenshot-after SECONDS PATH
            LaunchOptions::Screenshot shot;
            if (!parseSeconds(value, shot.seconds))
                return fail("--screenshot-after wants SECONDS (0 or more) then PATH, not " +
                            std::string(value));
            std::string_view path;
            // This second value() call takes the argument after SECONDS, in either spelling of the
            // option.
            if (!reader.value(path) || path.empty())
                return fail("--screenshot-after needs a PATH after its SECONDS");
            shot.path = std::string(path);
            o.screenshot = std::move(shot);
        }
    }

    // The two flags are collected apart and turned into a mode only here; writing o.mode in the
    // loop would let the later flag win unnoticed.
    if (headless && offscreen) return fail("choose one of --headless and --offscreen");
    o.mode = headless ? Mode::Headless : offscreen ? Mode::Offscreen : Mode::Window;
    if (auto problem = checkCombination(o); !problem.empty()) return fail(std::move(problem));
    return result;
}

// Written by hand: a new option needs its line here too, and the frame defaults repeat the sizes
// set in Launcher.cpp.
std::string usageText() {
    return R"(Usage: tumbrelo [OPTIONS]

Plays Tumbrelo in a window. Progress is kept in your data folder
(~/.local/share/tumbrelo/ on Linux) unless --save says otherwise.

Options:
  --headless                 no window and no drawing, on a virtual clock (needs --script)
  --offscreen                draw without a display, through SDL's offscreen driver
                             (needs --script or --screenshot-after)
  --script FILE              run an automation script and exit with its status
                             (0 when every expectation held); headless unless --offscreen
  --assets DIR               the game's content folder (found by itself when left out)
  --save DIR                 keep progress and the host's files in DIR instead
                             (scripts keep progress in memory unless --save is given)
  --frame WxH                the frame in pixels (window default 405x720, scripts 640x1136)
  --seed N                   the random seed, to replay a run exactly
  --screenshot-after SECONDS PATH
                             save a PNG of the screen after SECONDS of play, then quit
  -h, --help                 show this text

Keys: F11 toggles fullscreen; Escape or Backspace is the back key.
Exit status: 0 on success, 1 when the game or a script failed, 2 for a bad command line.
)";
}

} // namespace desktop
