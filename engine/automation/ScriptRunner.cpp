/*
 * Runs automation scripts: text is split into numbered lines of words, each line is checked
 * against a built-in or application command, and only a script without mistakes is executed.
 * Execution drives one AppSession, launching the application when a command needs it and nothing
 * is running. A failed step ends the script, while a failed expectation is counted and the script
 * goes on. The built-in table ties each command to an argument check and a runner method; the
 * method reads its arguments without testing them again, so the check has to come first.
 * Expectations on sounds, host calls and messages move through the records with cursors.
 */
#include "engine/automation/ScriptRunner.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/ParseNumber.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/storage/SettingsStore.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

namespace kit {

// Sections: splitting lines; reading arguments; the runner; the built-in commands; running.

// --- splitting lines ---

std::vector<ScriptLine> parseScript(std::string_view text, std::vector<std::string>& errors) {
    std::vector<ScriptLine> lines;
    int number = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        // Without a further newline find gives npos, which min turns into the end of the text, so
        // the last line needs no newline of its own.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view raw = text.substr(at, end - at);
        at = end + 1;
        ++number;
        // Takes off the carriage return of a Windows line ending, which would otherwise stick to
        // the last word.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        ScriptLine line{number, {}};
        std::size_t i = 0;
        bool bad = false;
        while (i < raw.size()) {
            const char c = raw[i];
            if (c == ' ' || c == '\t') {
                ++i;
                continue;
            }
            // A '#' starts a comment only where a word could begin; in a#b it is part of the word.
            if (c == '#') break; // a comment runs to the end of the line
            std::string word;
            if (c == '"') {
                // A quoted word keeps its spaces and '#'; \" and \\ stand for themselves.
                ++i;
                bool closed = false;
                while (i < raw.size()) {
                    // A backslash before any other character is kept as written, so "a\n" in a
                    // script stays a, backslash, n.
                    if (raw[i] == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
                        word += raw[i + 1];
                        i += 2;
                    } else if (raw[i] == '"') {
                        closed = true;
                        ++i;
                        break;
                    } else {
                        word += raw[i++];
                    }
                }
                if (!closed) {
                    // The message begins with the line number because the runner puts only the
                    // script's name and a colon in front of it.
                    errors.push_back(std::to_string(number) + ": unclosed quote");
                    bad = true;
                    break;
                }
            } else {
                // Only a blank ends an unquoted word, so a quote in its middle is an ordinary
                // character. After a closing quote a new word starts: "a"b gives two words, a and
                // b.
                while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t')
                    word += raw[i++];
            }
            line.words.push_back(std::move(word));
        }
        // Blank and comment lines are dropped, so each returned line has at least one word. A
        // quoted "" counts as a word, which is how a script passes an empty argument.
        if (!bad && !line.words.empty()) lines.push_back(std::move(line));
        // Stops after the piece that reached the end of the text; when the text ends in a newline,
        // that piece is an empty line.
        if (end == text.size()) break;
    }
    return lines;
}

namespace {

// --- reading arguments ---

std::optional<double> toNumber(std::string_view s) {
    double v = 0;
    // Infinities and NaN are refused here, so the range checks of the callers compare ordinary
    // numbers.
    if (!parseNumber(s, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The longest stretch of virtual time one command may ask for: a virtual day. A longer one is a
// typo (or a script that would run for hours), and is refused before anything runs.
constexpr double kMaxSeconds = 86400;
// A day at 60 ticks a second: 86400 * 60 = 5184000, the bound checkTicks quotes in its message.
constexpr int kMaxTicks = 86400 * 60;

// Seconds from 0 to kMaxSeconds.
std::optional<double> toSeconds(std::string_view s) {
    std::optional<double> v = toNumber(s);
    if (!v || *v < 0 || *v > kMaxSeconds) return std::nullopt;
    return v;
}

std::optional<int> toInt(std::string_view s) {
    int v = 0;
    // from_chars takes no leading blank or plus sign and reports overflow through ec. Comparing
    // end with the end of the input refuses leftovers, so "12x" and "1.5" are not integers.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<std::int64_t> toInt64(std::string_view s) {
    std::int64_t v = 0;
    // Same strictness as toInt, with the range of a 64-bit value.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<bool> toYesNo(std::string_view s) {
    if (s == "yes" || s == "true") return true;
    if (s == "no" || s == "false") return false;
    return std::nullopt;
}

// "640x1136" as a frame size.
std::optional<Size> toFrame(std::string_view s) {
    const std::size_t x = s.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    // "640x1136" splits at the first x into 640 and 1136. In "640x1136x2" the second part is
    // "1136x2", which toInt refuses.
    const std::optional<int> w = toInt(s.substr(0, x)), h = toInt(s.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return Size{static_cast<float>(*w), static_cast<float>(*h)};
}

// "±5", "+-5" or "5".
std::optional<double> toTolerance(std::string_view s) {
    // The sign takes more than one byte in UTF-8, so its length is taken from the literal instead
    // of being counted as one character.
    if (s.starts_with("±"))
        s.remove_prefix(std::string_view("±").size());
    else if (s.starts_with("+-"))
        s.remove_prefix(2);
    std::optional<double> v = toNumber(s);
    if (!v || *v < 0) return std::nullopt;
    return v;
}

// "Class.method": the class is a full path ("com/acme/Host") or its last part ("Host").
struct HostCallPattern {
    // A missing argument matches a call with any argument; one that is given, even an empty one,
    // has to be equal.
    std::string classPart;
    std::string method;
    std::optional<std::string> argument;

    bool matches(const HostCall& call) const {
        // "Host" matches com/acme/Host but not com/acme/MyHost, because the character before the
        // suffix must be a slash. The size comparison comes first so that the index of that
        // character cannot fall below zero.
        if (call.method != method) return false;
        const bool classMatches =
            call.classPath == classPart ||
            (call.classPath.size() > classPart.size() && call.classPath.ends_with(classPart) &&
             call.classPath[call.classPath.size() - classPart.size() - 1] == '/');
        return classMatches && (!argument || call.argument == *argument);
    }
    std::string describe() const {
        return classPart + "." + method + (argument ? "(" + *argument + ")" : std::string());
    }
};

std::optional<HostCallPattern> toHostCall(std::span<const std::string> args) {
    if (args.empty() || args.size() > 2) return std::nullopt;
    // The last dot separates class from method, and both sides must have text: ".show" and "Host."
    // are refused.
    const std::size_t dot = args[0].rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == args[0].size()) return std::nullopt;
    HostCallPattern p{args[0].substr(0, dot), args[0].substr(dot + 1), std::nullopt};
    if (args.size() == 2) p.argument = args[1];
    return p;
}

std::string describeCall(const HostCall& call) {
    // The argument is shown only for methods that take one string and return nothing, as their JNI
    // signature tells; other calls print as class and method alone.
    return call.classPath + "." + call.method +
           (call.signature == "(Ljava/lang/String;)V" ? "(" + call.argument + ")" : "");
}

std::string joinedTail(const std::vector<std::string>& items, std::size_t from) {
    if (from >= items.size()) return "nothing";
    std::string out;
    // Lists at most the last 12 items. With 20 items and from = 3 there are 17 left, so first is 8
    // and the text is "... " followed by items 8 to 19.
    const std::size_t first = items.size() - from > 12 ? items.size() - 12 : from;
    if (first > from) out = "... ";
    for (std::size_t i = first; i < items.size(); ++i)
        out += (i > first ? ", " : "") + items[i];
    return out;
}

// --- the runner ---

class Runner;
using Args = std::span<const std::string>;

// One row of the command table. The check must refuse every argument list that run could not read,
// since run dereferences the parsed values directly.
struct Builtin {
    std::string_view name;
    std::string_view usage;
    AutomationHooks::Kind kind;
    bool needsRun;
    // Checks the arguments before anything runs: empty when they are fine.
    std::string (*check)(Args args);
    CheckResult (Runner::*run)(Args args);
};

// Declared ahead because Runner::run looks commands up, while the table itself needs Runner's
// methods and so comes after the class.
const Builtin* findBuiltin(std::string_view name);

class Runner {
public:
    // Keeps a reference to the options and to the report stream, so both must outlive the runner.
    // The report goes to std::cerr when the options name no stream.
    Runner(std::string_view name, const ScriptOptions& options)
        : name_(name), options_(options), out_(options.report ? *options.report : std::cerr),
          session_(options.session) {
        // The application's hooks go in before any line is checked; otherwise its own commands
        // would be reported as unknown.
        if (options_.installHooks) options_.installHooks(session_.hooks());
    }

    ScriptResult run(std::string_view text);

    // Built-in commands.
    CheckResult launch(Args args);
    CheckResult wait(Args args);
    CheckResult waitTicks(Args args);
    CheckResult waitScene(Args args);
    CheckResult tap(Args args);
    CheckResult tapPicture(Args args);
    CheckResult tapText(Args args);
    CheckResult drag(Args args);
    CheckResult touchDown(Args args);
    CheckResult touchMove(Args args);
    CheckResult touchUp(Args args);
    CheckResult origin(Args args);
    CheckResult back(Args args);
    CheckResult key(Args args);
    CheckResult background(Args args);
    CheckResult foreground(Args args);
    CheckResult hostAnswer(Args args);
    CheckResult hostDefault(Args args);
    CheckResult storeSet(Args args);
    CheckResult expectScene(Args args);
    CheckResult expectStore(Args args);
    CheckResult expectVar(Args args);
    CheckResult expectHost(Args args);
    CheckResult expectNoHost(Args args);
    CheckResult expectSound(Args args);
    CheckResult expectNoSound(Args args);
    CheckResult expectMessage(Args args);
    CheckResult expectNode(Args args);
    CheckResult expectNoMissingPictures(Args args);
    CheckResult screenshot(Args args);
    CheckResult dump(Args args);

private:
    void report(int line, std::string_view command, std::string_view message) {
        out_ << name_ << ":" << line << ": " << command << ": " << message << "\n";
    }
    bool startRun();
    std::vector<std::string> hostCalls();
    std::vector<std::string> messageTexts();

    std::string name_;
    const ScriptOptions& options_;
    std::ostream& out_;
    AppSession session_;
    // The script line being run, kept for commands that write a notice of their own, as screenshot
    // does.
    int line_ = 0;
    // Where the points of input commands and of expect-node's place are measured from (origin).
    Vec2 origin_{};
    // Where the ordered expectations go on looking in this run's records.
    std::size_t soundCursor_ = 0, hostCursor_ = 0, messageCursor_ = 0;
};

// Every launch, asked for or implied, goes through here. Cursors and origin are reset first, so
// places reached in an earlier run do not carry over into the new one.
bool Runner::startRun() {
    soundCursor_ = hostCursor_ = messageCursor_ = 0;
    origin_ = {};
    return session_.launch(options_.makeApp);
}

// One text per recorded call, in the same order, so hostCursor_ is a valid position in this list
// as well.
std::vector<std::string> Runner::hostCalls() {
    std::vector<std::string> out;
    for (const HostCall& call : session_.host().calls())
        out.push_back(describeCall(call));
    return out;
}

// Keeps the order of the records, so that messageCursor_ fits this list too.
std::vector<std::string> Runner::messageTexts() {
    std::vector<std::string> out;
    for (const ShownMessage& m : session_.messages().messages())
        out.push_back("\"" + m.text + "\"");
    return out;
}

ScriptResult Runner::run(std::string_view text) {
    ScriptResult result;
    std::vector<std::string> errors;
    // Quoting mistakes join the same error list as the argument mistakes below, so one pass
    // reports them all together.
    const std::vector<ScriptLine> lines = parseScript(text, errors);
    for (const std::string& e : errors)
        out_ << name_ << ":" << e << "\n";
    // Every command is known and its arguments read before anything runs, so a mistake near the
    // end of a long journey is found at once.
    for (const ScriptLine& line : lines) {
        // front() relies on parseScript dropping lines without words. For a command that stands
        // alone, the argument span is empty.
        const std::string& command = line.words.front();
        const Args args(line.words.data() + 1, line.words.size() - 1);
        // Built-ins are looked up first here and in the run loop, so an application command of the
        // same name is not reached.
        if (const Builtin* b = findBuiltin(command)) {
            if (std::string why = b->check(args); !why.empty()) {
                // Only the number of entries is used later; the full text goes out through report
                // at once.
                errors.push_back(why);
                report(line.line, command, why + " (usage: " + std::string(b->usage) + ")");
            }
        } else if (!session_.hooks().command(command)) {
            errors.push_back(command);
            report(line.line, command, "unknown command");
        }
    }
    if (!errors.empty()) {
        // Each mistake counts as a failure, while the number of commands stays 0 because none was
        // run.
        result.failures = static_cast<int>(errors.size());
        result.stopped = true;
        out_ << name_ << ": not run: " << errors.size() << " mistake(s) in the script\n";
        return result;
    }

    for (const ScriptLine& line : lines) {
        line_ = line.line;
        const std::string& command = line.words.front();
        const Args args(line.words.data() + 1, line.words.size() - 1);
        const Builtin* b = findBuiltin(command);
        // The hook is found again because the first pass accepted the name and AutomationHooks
        // offers no way to remove a command.
        const AutomationHooks::Command* hook = b ? nullptr : session_.hooks().command(command);
        const AutomationHooks::Kind kind = b ? b->kind : hook->kind;
        // Counted before the command runs, so the total includes the one that fails or that cannot
        // get the application started.
        ++result.commands;
        // Built-in commands that look at or act on the app start it with the defaults when no
        // launch came first. The application's own commands run as they are: some set the scene
        // for a launch (a host answer, today's date), and those that need a run check for one.
        if (b && b->needsRun && !session_.isRunning() && !startRun()) {
            report(line.line, command, "the application could not start");
            ++result.failures;
            result.stopped = true;
            break;
        }
        // Built-ins are member functions called on this runner; application handlers get the
        // session instead and see neither the origin nor the cursors.
        const CheckResult outcome = b ? (this->*(b->run))(args) : hook->run(session_, args);
        if (outcome.passed) continue;
        ++result.failures;
        report(line.line, command, outcome.message);
        // With a failed expectation on one line and a failed tap-picture on the next, both are
        // reported, failures is 2, and the script ends at the tap.
        if (kind == AutomationHooks::Kind::Step) {
            out_ << name_ << ":" << line.line << ": stopped: the steps after this one depend on it\n";
            result.stopped = true;
            break;
        }
    }
    if (result.failures == 0)
        out_ << name_ << ": all held (" << result.commands << " commands)\n";
    else
        out_ << name_ << ": " << result.failures << " failed (" << result.commands << " commands run)\n";
    return result;
}

// --- the built-in commands ---

std::string none(Args args) { return args.empty() ? "" : "takes no arguments"; }

std::string oneWord(Args args) { return args.size() == 1 ? "" : "takes one argument"; }

std::string twoWords(Args args) { return args.size() == 2 ? "" : "takes two arguments"; }

std::string oneNumber(Args args) {
    // Shared by commands that take only a duration; the bounds in the message are those of
    // toSeconds.
    if (args.size() != 1 || !toSeconds(args[0])) return "takes one number of seconds, 0 to 86400";
    return "";
}

// Reads the words in pairs, so "frame 640x1136 seed 7" is checked at i = 0 and i = 2. No words at
// all is fine, and the pairs may come in either order.
std::string checkLaunch(Args args) {
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return "\"" + args[i] + "\" needs a value";
        if (args[i] == "frame" && toFrame(args[i + 1])) continue;
        // Negative seeds are refused because launch converts the value to an unsigned 32-bit
        // number.
        if (args[i] == "seed" && toInt(args[i + 1]) && *toInt(args[i + 1]) >= 0) continue;
        return "cannot read \"" + args[i] + " " + args[i + 1] + "\"";
    }
    return "";
}

CheckResult Runner::launch(Args args) {
    // Values go into the session's options before startRun, as the launch comes last. When a
    // setting is written twice, the later pair wins.
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "frame") session_.options().frameSize = *toFrame(args[i + 1]);
        if (args[i] == "seed") session_.options().seed = static_cast<std::uint32_t>(*toInt(args[i + 1]));
    }
    if (!startRun()) return CheckResult::fail("the application could not start");
    return CheckResult::pass();
}

CheckResult Runner::wait(Args args) {
    // toNumber is enough here, as oneNumber has already held the value to the range of toSeconds.
    session_.wait(*toNumber(args[0]));
    return CheckResult::pass();
}

std::string checkTicks(Args args) {
    // The size test stands first, so args[0] is read only when it exists, and toInt is
    // dereferenced only after it has succeeded.
    if (args.size() != 1 || !toInt(args[0]) || *toInt(args[0]) < 0 || *toInt(args[0]) > kMaxTicks)
        return "takes a whole number of ticks, 0 to 5184000 (a day)";
    return "";
}

CheckResult Runner::waitTicks(Args args) {
    session_.ticks(*toInt(args[0]));
    return CheckResult::pass();
}

std::string checkWaitScene(Args args) {
    if (args.empty() || args.size() > 2) return "takes a screen name and at most one number";
    if (args.size() == 2 && !toSeconds(args[1])) return "the limit is a number of seconds, 0 to 86400";
    return "";
}

CheckResult Runner::waitScene(Args args) {
    // Without a limit the wait gives up after 30 seconds.
    const double limit = args.size() == 2 ? *toNumber(args[1]) : 30.0;
    // The screen name is asked for anew each time the condition is evaluated. On failure the name
    // is read once more, so the message tells which screen was there at the end.
    if (session_.waitUntil([&] { return session_.sceneName() == args[0]; }, limit))
        return CheckResult::pass();
    std::ostringstream s;
    s << "after " << limit << " s the running screen is " << session_.sceneName() << ", not " << args[0];
    return CheckResult::fail(s.str());
}

std::string checkPoint(Args args) {
    if (args.size() != 2 || !toNumber(args[0]) || !toNumber(args[1])) return "takes X and Y";
    return "";
}

// The point of arguments checkPoint accepted.
Vec2 toPoint(Args args) {
    // Dereferences both numbers without a test, so the arguments must have passed checkPoint or
    // checkDrag.
    return {static_cast<float>(*toNumber(args[0])), static_cast<float>(*toNumber(args[1]))};
}

CheckResult Runner::tap(Args args) {
    // Points are relative to the origin: with the origin at (160, 240), "tap 10 -5" touches (170,
    // 235).
    session_.tap(origin_ + toPoint(args));
    return CheckResult::pass();
}

CheckResult Runner::tapPicture(Args args) { return session_.tapPicture(args[0]); }

CheckResult Runner::tapText(Args args) { return session_.tapText(args[0]); }

std::string checkDrag(Args args) {
    // Six words are the least: two points of two numbers each, the word "over" and the duration.
    if (args.size() < 6 || args[args.size() - 2] != "over") return "takes X1 Y1 X2 Y2 ... over SECONDS";
    // All words but the last two are coordinates, so an odd count means that a point lacks its X
    // or Y.
    const std::size_t coordinates = args.size() - 2;
    if (coordinates % 2 != 0) return "the points need an X and a Y each";
    for (std::size_t i = 0; i < coordinates; ++i)
        if (!toNumber(args[i])) return "cannot read \"" + args[i] + "\" as a coordinate";
    if (!toSeconds(args.back())) return "the duration is a number of seconds, 0 to 86400";
    return "";
}

CheckResult Runner::drag(Args args) {
    std::vector<Vec2> points;
    // For "10 20 30 40 over 0.5" the size is 6, so i takes 0 and 2 and gives (10, 20) and (30,
    // 40). The bound keeps "over" and the duration out of the points.
    for (std::size_t i = 0; i + 1 < args.size() - 2; i += 2)
        points.push_back(origin_ + toPoint(args.subspan(i, 2)));
    session_.drag(points, *toNumber(args.back()));
    return CheckResult::pass();
}

CheckResult Runner::touchDown(Args args) {
    // Down, move and up are separate commands, so a script can put waits or expectations between
    // them while the finger is held. Each adds the origin that holds at that moment.
    session_.touchDown(origin_ + toPoint(args));
    return CheckResult::pass();
}

CheckResult Runner::touchMove(Args args) {
    session_.touchMove(origin_ + toPoint(args));
    return CheckResult::pass();
}

CheckResult Runner::touchUp(Args args) {
    session_.touchUp(origin_ + toPoint(args));
    return CheckResult::pass();
}

// origin picture PATH | origin text TEXT | origin screen
std::string checkOrigin(Args args) {
    if (args.size() == 1 && args[0] == "screen") return "";
    if (args.size() == 2 && (args[0] == "picture" || args[0] == "text")) return "";
    return "takes picture PATH, text TEXT or screen";
}

// Points written after it are measured from the centre of the topmost visible node showing the
// picture or text, where it stands now, so a journey's touches follow a screen laid out lower or
// higher on another frame. "screen" measures from the visible area's lower-left again.
CheckResult Runner::origin(Args args) {
    if (args[0] == "screen") {
        origin_ = {};
        return CheckResult::pass();
    }
    const Showing what = args[0] == "picture" ? Showing::picture(args[1]) : Showing::text(args[1]);
    // A hidden node does not serve as an origin: the search goes through the session and a miss
    // ends the script, since later points would be measured from the wrong place.
    const Node* node = session_.findTopmost(what);
    if (!node) return CheckResult::fail("no visible node shows " + what.describe());
    // The centre is stored as a plain point, so a node that moves afterwards does not take the
    // origin with it; the script has to ask for the origin again.
    origin_ = worldCenter(*node);
    return CheckResult::pass();
}

CheckResult Runner::back(Args) {
    session_.back();
    return CheckResult::pass();
}

// Any whole number in the range of an int is accepted as a key code, negative ones included.
std::string checkKey(Args args) { return args.size() == 1 && toInt(args[0]) ? "" : "takes a key code"; }

CheckResult Runner::key(Args args) {
    session_.key(*toInt(args[0]));
    return CheckResult::pass();
}

CheckResult Runner::background(Args) {
    session_.enterBackground();
    return CheckResult::pass();
}

CheckResult Runner::foreground(Args) {
    session_.enterForeground();
    return CheckResult::pass();
}

std::string checkHostAnswer(Args args) {
    if (args.size() != 2 || !toYesNo(args[1])) return "takes Class.method and yes or no";
    // Only the first word is handed over; given both, toHostCall would take the yes or no for the
    // argument of the call.
    if (!toHostCall(args.first(1))) return "the call is Class.method";
    return "";
}

CheckResult Runner::hostAnswer(Args args) {
    const HostCallPattern call = *toHostCall(args.first(1));
    // The class may be a full path or just its last part, as toHostCall splits at the last dot and
    // leaves the slashes alone.
    session_.setHostAnswer(call.classPart, call.method, *toYesNo(args[1]));
    return CheckResult::pass();
}

std::string checkYesNo(Args args) { return args.size() == 1 && toYesNo(args[0]) ? "" : "takes yes or no"; }

CheckResult Runner::hostDefault(Args args) {
    session_.setHostDefaultAnswer(*toYesNo(args[0]));
    return CheckResult::pass();
}

std::string checkStoreSet(Args args) {
    if (args.size() != 2) return "takes a key and a value";
    // Checked before the run, so storeSet can dereference toInt64 for whatever is not true or
    // false.
    if (args[1] != "true" && args[1] != "false" && !toInt64(args[1]))
        return "the value is true, false or a 64-bit integer";
    return "";
}

CheckResult Runner::storeSet(Args args) {
    SettingsStore& store = session_.store();
    // The words true and false are written as booleans and the rest as integers, so "1" is stored
    // as the number 1 and not as true.
    const bool ok = args[1] == "true" || args[1] == "false" ? store.setBool(args[0], args[1] == "true")
                                                            : store.setInt(args[0], *toInt64(args[1]));
    return ok ? CheckResult::pass() : CheckResult::fail("the store refused the write");
}

CheckResult Runner::expectScene(Args args) { return session_.expectScene(args[0]); }

// twoWords checks only the count, so the expected value is passed on as text and interpreted by
// the session.
CheckResult Runner::expectStore(Args args) { return session_.expectStore(args[0], args[1]); }

CheckResult Runner::expectVar(Args args) { return session_.expectVariable(args[0], args[1]); }

std::string checkHostCall(Args args) {
    return toHostCall(args) ? "" : "takes Class.method and optionally its argument";
}

CheckResult Runner::expectHost(Args args) {
    // checkHostCall uses the same parser, so the pattern is there by the time the command runs.
    const HostCallPattern pattern = *toHostCall(args);
    const std::vector<HostCall>& calls = session_.host().calls();
    // The search starts after the last matched call and skips calls that do not match. With calls
    // A, B, C, expecting B moves the cursor to 2; expecting A then fails, and expecting C still
    // holds.
    for (std::size_t i = hostCursor_; i < calls.size(); ++i) {
        if (pattern.matches(calls[i])) {
            // The cursor moves only on a match, so a failed expectation leaves the later ones
            // looking from the same place.
            hostCursor_ = i + 1;
            return CheckResult::pass();
        }
    }
    return CheckResult::fail("no call " + pattern.describe() +
                             " since the last one expected; calls: " + joinedTail(hostCalls(), hostCursor_));
}

CheckResult Runner::expectNoHost(Args args) {
    const HostCallPattern pattern = *toHostCall(args);
    const std::vector<HostCall>& calls = session_.host().calls();
    // Looks only at calls after the last expected one and leaves the cursor alone, so several such
    // checks in a row cover the same stretch. An earlier call of the same name does not count
    // against it.
    for (std::size_t i = hostCursor_; i < calls.size(); ++i) {
        if (pattern.matches(calls[i]))
            return CheckResult::fail("the host was called: " + describeCall(calls[i]));
    }
    return CheckResult::pass();
}

CheckResult Runner::expectSound(Args args) {
    const std::vector<std::string> sounds = session_.soundsPlayed();
    // Works like expectHost with a cursor of its own, so the order of sounds is checked apart from
    // that of host calls and messages.
    for (std::size_t i = soundCursor_; i < sounds.size(); ++i) {
        if (sounds[i] == args[0]) {
            soundCursor_ = i + 1;
            return CheckResult::pass();
        }
    }
    return CheckResult::fail(args[0] + " was not played since the last sound expected; played: " +
                             joinedTail(sounds, soundCursor_));
}

CheckResult Runner::expectNoSound(Args args) {
    const std::vector<std::string> sounds = session_.soundsPlayed();
    // Covers only the sounds after the last one expected; to cover a whole run, it has to stand
    // before any expect-sound of that run.
    for (std::size_t i = soundCursor_; i < sounds.size(); ++i) {
        if (sounds[i] == args[0]) return CheckResult::fail(args[0] + " was played");
    }
    return CheckResult::pass();
}

CheckResult Runner::expectMessage(Args args) {
    const std::vector<ShownMessage>& shown = session_.messages().messages();
    // The text must be equal in full. The same message shown twice can be expected twice, as each
    // match moves the cursor past one record.
    for (std::size_t i = messageCursor_; i < shown.size(); ++i) {
        if (shown[i].text == args[0]) {
            messageCursor_ = i + 1;
            return CheckResult::pass();
        }
    }
    return CheckResult::fail("no message \"" + args[0] + "\" since the last one expected; shown: " +
                             joinedTail(messageTexts(), messageCursor_));
}

// expect-node picture|text VALUE [visible|hidden|absent] [at X Y [±TOL]]
std::optional<NodeExpectation> toNodeExpectation(Args args, std::string& why) {
    // Gives nothing and fills why when the words do not fit. For "picture gfx/X.png hidden at 10
    // 20 ±2", i goes from 2 to 3 after the state, to 6 after the place and to 7, the word count,
    // after the tolerance.
    if (args.size() < 2 || (args[0] != "picture" && args[0] != "text")) {
        why = "starts with picture or text and the value";
        return std::nullopt;
    }
    NodeExpectation e;
    e.what = args[0] == "picture" ? Showing::picture(args[1]) : Showing::text(args[1]);
    std::size_t i = 2;
    // The state may be left out, in which case e.state keeps its default and the next word has to
    // be "at".
    if (i < args.size() && args[i] != "at") {
        if (args[i] == "visible")
            e.state = NodeExpectation::State::Visible;
        else if (args[i] == "hidden")
            e.state = NodeExpectation::State::Hidden;
        else if (args[i] == "absent")
            e.state = NodeExpectation::State::Absent;
        else {
            why = "\"" + args[i] + "\" is not visible, hidden or absent";
            return std::nullopt;
        }
        ++i;
    }
    if (i < args.size()) {
        // With "at" as word i, both i + 1 and i + 2 must exist, so i + 2 is compared with the
        // count before either number is read.
        if (args[i] != "at" || i + 2 >= args.size() || !toNumber(args[i + 1]) || !toNumber(args[i + 2])) {
            why = "the place is \"at X Y\"";
            return std::nullopt;
        }
        e.at = Vec2{static_cast<float>(*toNumber(args[i + 1])), static_cast<float>(*toNumber(args[i + 2]))};
        i += 3;
        if (i < args.size()) {
            const std::optional<double> tolerance = toTolerance(args[i]);
            if (!tolerance) {
                why = "cannot read the tolerance \"" + args[i] + "\"";
                return std::nullopt;
            }
            // Set only when a tolerance is written; otherwise the default of NodeExpectation
            // stands.
            e.tolerance = static_cast<float>(*tolerance);
            ++i;
        }
    }
    // Words left over after a complete expectation are a mistake rather than being ignored, so a
    // misplaced word shows up before the run.
    if (i != args.size()) {
        why = "unexpected \"" + args[i] + "\"";
        return std::nullopt;
    }
    return e;
}

std::string checkNode(Args args) {
    // Runs the same parser as expectNode, so whatever passes the check can be read again when the
    // command runs.
    std::string why;
    return toNodeExpectation(args, why) ? "" : why;
}

CheckResult Runner::expectNode(Args args) {
    std::string why;
    NodeExpectation e = *toNodeExpectation(args, why);
    // The place is moved by the origin only now, because the origin is not known while the script
    // is being checked.
    if (e.at) e.at = origin_ + *e.at;
    return session_.expectNode(e);
}

CheckResult Runner::expectNoMissingPictures(Args) { return session_.expectNoMissingPictures(); }

CheckResult Runner::screenshot(Args args) {
    // An empty function means that the application set no way to take screenshots.
    if (!session_.hooks().screenshot()) {
        // A notice, not a failure: the same journey runs headless in CI and offscreen for pictures.
        out_ << name_ << ":" << line_ << ": screenshot " << args[0]
             << " skipped: headless runs draw nothing (run with --offscreen)\n";
        return CheckResult::pass();
    }
    return session_.hooks().screenshot()(args[0]);
}

CheckResult Runner::dump(Args args) {
    // An existing file is replaced, not appended to.
    std::ofstream file(args[0], std::ios::trunc);
    file << session_.dumpScene() << "\n";
    // Closing flushes what is still buffered, so the test below also catches a write that fails
    // only at the end, such as on a full disk.
    file.close();
    if (!file) return CheckResult::fail("cannot write " + args[0]);
    return CheckResult::pass();
}

using Kind = AutomationHooks::Kind;

// Each row gives name, usage, kind, whether a run is needed, check and method. launch,
// host-answer, host-default, store-set and expect-store need no run, so they can stand before the
// first launch and prepare or inspect its state. A new command has to pair its method with a check
// that covers every value the method dereferences.
constexpr Builtin kBuiltins[] = {
    {"launch", "launch [frame WxH] [seed N]", Kind::Step, false, &checkLaunch, &Runner::launch},
    {"wait", "wait SECONDS", Kind::Step, true, &oneNumber, &Runner::wait},
    {"wait-ticks", "wait-ticks N", Kind::Step, true, &checkTicks, &Runner::waitTicks},
    {"wait-scene", "wait-scene NAME [SECONDS]", Kind::Step, true, &checkWaitScene, &Runner::waitScene},
    {"tap", "tap X Y", Kind::Step, true, &checkPoint, &Runner::tap},
    {"tap-picture", "tap-picture PATH", Kind::Step, true, &oneWord, &Runner::tapPicture},
    {"tap-text", "tap-text TEXT", Kind::Step, true, &oneWord, &Runner::tapText},
    {"drag", "drag X1 Y1 X2 Y2 ... over SECONDS", Kind::Step, true, &checkDrag, &Runner::drag},
    {"touch-down", "touch-down X Y", Kind::Step, true, &checkPoint, &Runner::touchDown},
    {"touch-move", "touch-move X Y", Kind::Step, true, &checkPoint, &Runner::touchMove},
    {"touch-up", "touch-up X Y", Kind::Step, true, &checkPoint, &Runner::touchUp},
    {"origin", "origin picture PATH|text TEXT|screen", Kind::Step, true, &checkOrigin, &Runner::origin},
    {"back", "back", Kind::Step, true, &none, &Runner::back},
    {"key", "key CODE", Kind::Step, true, &checkKey, &Runner::key},
    {"background", "background", Kind::Step, true, &none, &Runner::background},
    {"foreground", "foreground", Kind::Step, true, &none, &Runner::foreground},
    {"host-answer", "host-answer Class.method yes|no", Kind::Step, false, &checkHostAnswer,
     &Runner::hostAnswer},
    {"host-default", "host-default yes|no", Kind::Step, false, &checkYesNo, &Runner::hostDefault},
    {"store-set", "store-set KEY true|false|INTEGER", Kind::Step, false, &checkStoreSet, &Runner::storeSet},
    {"expect-scene", "expect-scene NAME", Kind::Expectation, true, &oneWord, &Runner::expectScene},
    {"expect-store", "expect-store KEY true|false|INTEGER|unset", Kind::Expectation, false, &twoWords,
     &Runner::expectStore},
    {"expect-var", "expect-var NAME VALUE", Kind::Expectation, true, &twoWords, &Runner::expectVar},
    {"expect-host", "expect-host Class.method [ARGUMENT]", Kind::Expectation, true, &checkHostCall,
     &Runner::expectHost},
    {"expect-no-host", "expect-no-host Class.method [ARGUMENT]", Kind::Expectation, true, &checkHostCall,
     &Runner::expectNoHost},
    {"expect-sound", "expect-sound PATH", Kind::Expectation, true, &oneWord, &Runner::expectSound},
    {"expect-no-sound", "expect-no-sound PATH", Kind::Expectation, true, &oneWord, &Runner::expectNoSound},
    {"expect-message", "expect-message TEXT", Kind::Expectation, true, &oneWord, &Runner::expectMessage},
    {"expect-node", "expect-node picture|text VALUE [visible|hidden|absent] [at X Y [±TOL]]",
     Kind::Expectation, true, &checkNode, &Runner::expectNode},
    {"expect-no-missing-pictures", "expect-no-missing-pictures", Kind::Expectation, true, &none,
     &Runner::expectNoMissingPictures},
    {"screenshot", "screenshot PATH", Kind::Step, true, &oneWord, &Runner::screenshot},
    {"dump", "dump PATH", Kind::Step, true, &oneWord, &Runner::dump},
};

const Builtin* findBuiltin(std::string_view name) {
    // A linear search over a short table; the pointer stays valid for the whole program because
    // the table is static.
    for (const Builtin& b : kBuiltins) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

} // namespace

// --- running ---

ScriptResult runScript(std::string_view text, std::string_view name, const ScriptOptions& options) {
    // Each script gets a runner and a session of its own, so cursors, origin and launch options do
    // not pass from one script to the next.
    Runner runner(name, options);
    return runner.run(text);
}

ScriptResult runScriptFile(const std::string& path, const ScriptOptions& options) {
    // A script is a text file: a folder, an endless device (/dev/zero) or a huge file is refused
    // with a reason rather than run as an empty script or read until memory runs out.
    constexpr std::size_t kMaxScriptBytes = 16 << 20;
    // Reports the reason and answers as for a script that could not run: one failure, stopped, no
    // commands.
    auto refuse = [&](const std::string& why) {
        (options.report ? *options.report : std::cerr) << path << ": " << why << "\n";
        ScriptResult result;
        result.failures = 1;
        result.stopped = true;
        return result;
    };
    std::error_code ec;
    // The overload with an error code does not throw; a path that does not exist is no folder and
    // is refused when it cannot be opened below.
    if (std::filesystem::is_directory(path, ec)) return refuse("is a folder, not a script");
    // Binary mode keeps the bytes as they are on each platform; parseScript takes off carriage
    // returns itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) return refuse("cannot read the script");
    std::string text;
    char buffer[64 * 1024];
    // The last read usually comes up short and reports failure although it delivered bytes, so
    // gcount is asked too. A file of 100000 bytes gives 65536, then 34464, then 0, which ends the
    // loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
        // Tested after each chunk, so an endless source is dropped once it passes 16777216 bytes,
        // with at most one 64 KiB chunk read beyond the limit.
        if (text.size() > kMaxScriptBytes) return refuse("is larger than 16 MiB; not a script");
    }
    // Reaching the end sets the end and fail flags but not bad, so only a real read error is
    // refused here.
    if (file.bad()) return refuse("cannot read the script");
    return runScript(text, path, options);
}

} // namespace kit
