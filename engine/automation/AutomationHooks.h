// What an application adds to automation: named variables a script or a test can read
// (`expect-var coins 120`), named commands and expectations of its own (`finish-video 1-1`), how
// the running screen is named (`expect-scene SceneMenu`) and how a screenshot is taken (the
// renderer backend's part). One table serves the C++ harness and the script runner alike.
#pragma once

#include "engine/automation/CheckResult.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class AppSession;

class AutomationHooks {
public:
    using Variable = std::function<std::string()>;
    // Runs with the session (to tap, wait, script host answers...) and the words after the
    // command's name; answers whether it held (or could be done). A script does not launch the
    // app for these: a handler that needs a run checks session.isRunning().
    using Handler = std::function<CheckResult(AppSession& session, std::span<const std::string> args)>;
    using SceneName = std::function<std::string()>;
    using Screenshot = std::function<CheckResult(const std::string& path)>;

    // Whether a failed command stops a script (a step the rest depends on) or lets it go on (an
    // expectation: every failed one is reported).
    enum class Kind { Step, Expectation };

    struct Command {
        Kind kind = Kind::Step;
        Handler run;
        std::string usage; // "finish-video KEY", shown when the command is misused
    };

    // Adds (or replaces) a variable read by `expect-var NAME VALUE` and by tests.
    void addVariable(std::string name, Variable read);
    // Adds (or replaces) a script command: a step (input, host answers, set-ups).
    void addStep(std::string name, std::string usage, Handler run);
    // Adds (or replaces) a script command that checks something.
    void addExpectation(std::string name, std::string usage, Handler run);
    // Names the running screen for `expect-scene`; the default is the class of the running
    // scene's content (see AppSession::sceneName).
    void setSceneName(SceneName name) { sceneName_ = std::move(name); }
    // Takes screenshots (offscreen runs); without it `screenshot` is skipped with a notice.
    void setScreenshot(Screenshot take) { screenshot_ = std::move(take); }

    // The variable's value now, or nothing when no such variable exists.
    std::optional<std::string> variable(std::string_view name) const;
    // Names of the variables, sorted (for messages).
    std::vector<std::string> variableNames() const;
    // The command of that name, or nullptr.
    const Command* command(std::string_view name) const;
    const SceneName& sceneName() const { return sceneName_; }
    const Screenshot& screenshot() const { return screenshot_; }

private:
    std::map<std::string, Variable, std::less<>> variables_;
    std::map<std::string, Command, std::less<>> commands_;
    SceneName sceneName_;
    Screenshot screenshot_;
};

} // namespace kit
