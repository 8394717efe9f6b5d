// Runs automation scripts: plain text, one command per line, `#` starts a comment. Every failed
// expectation is reported as "FILE:LINE: message"; a failed step (a tap on a picture nobody
// shows, a launch that fails) is reported the same way and ends the script, since what follows
// depends on it. The commands are described in docs/automation.md.
//
// The launcher runs a script with
//
//     kit::ScriptOptions options;
//     options.session.resourceRoot = assets;          // and frame size, seed, store, renderer
//     options.makeApp = [] { return std::make_unique<AppDelegate>(); };
//     options.installHooks = installGameAutomation;   // the game's variables and commands
//     return kit::runScriptFile(path, options).exitStatus();  // 0 when all held
#pragma once

#include "engine/automation/AppSession.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct ScriptOptions {
    // The defaults of `launch` (frame size, seed, resources, store, renderer).
    SessionOptions session;
    // The application every launch starts.
    AppFactory makeApp;
    // Adds the application's variables, commands, screen names and screenshots to the session.
    std::function<void(AutomationHooks&)> installHooks;
    // Where the report goes (failures, notices, the summary); nullptr = standard error.
    std::ostream* report = nullptr;
};

// One command of a script: its words (quoted words keep their spaces) and its line.
struct ScriptLine {
    int line = 0;
    std::vector<std::string> words;
};

// The outcome of a run.
struct ScriptResult {
    int commands = 0;     // commands run
    int failures = 0;     // failed expectations and steps
    bool stopped = false; // a failed step (or a script that could not be read) ended it early
    // The process exit status: 0 when every expectation held.
    int exitStatus() const { return failures == 0 && !stopped ? 0 : 1; }
};

// Splits a script into commands. Lines that cannot be split (an unclosed quote) are reported in
// `errors` as "LINE: message".
std::vector<ScriptLine> parseScript(std::string_view text, std::vector<std::string>& errors);

// Runs a script's text; `name` prefixes its report lines ("journeys/menu.txt:12: ...").
ScriptResult runScript(std::string_view text, std::string_view name, const ScriptOptions& options);
// Reads and runs a script file; a file that cannot be read is reported and counts as a failure.
ScriptResult runScriptFile(const std::string& path, const ScriptOptions& options);

} // namespace kit
