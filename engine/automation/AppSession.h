// One application driven headless, the way tests and automation scripts drive the game: start it
// on a chosen frame size and seed with recording backends, send taps, drags and keys through the
// real input path in design points, advance virtual time at 1/60 s, find nodes by what they show,
// and read what it stored, played, asked of the host and told in message boxes.
//
// Sections: options; running; time; input; looking; expectations; records.
//
// A session outlives its runs: launching again ends the run before and starts a fresh application
// on a fresh engine, while the settings store and the scripted host answers stay, as they would
// across a restart of the real program. The recorders (audio, host calls, message boxes) are new
// for each run.
//
//     kit::AppSession session({.frameSize = {640, 960}, .seed = 7, .resourceRoot = assets});
//     session.launch<AppDelegate>();
//     session.waitUntil([&] { return session.sceneName() == "SceneMenu"; }, 10);
//     session.tapPicture("gfx/SceneMenu/ButtonPlay1.png");
//     session.wait(0.6);
//     bool played = session.audio().timesPlayed("sfx/touch.ogg") == 1;
#pragma once

#include "engine/automation/AutomationHooks.h"
#include "engine/automation/CheckResult.h"
#include "engine/automation/NodeQuery.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

class Application;
class Engine;
class HeadlessLoop;
class Node;
class RecordingAudioEngine;
class RecordingHostBridge;
class RecordingMessageBox;
class Renderer;
class Scene;
class SettingsStore;

// Makes the application a run starts (a fresh object for every launch).
using AppFactory = std::function<std::unique_ptr<Application>()>;

// --- options ---

struct SessionOptions {
    Size frameSize{640, 1136};
    std::uint32_t seed = 1;
    // The folder resource paths ("gfx/BG.jpg") are found in.
    std::string resourceRoot = ".";
    // Opens the settings store of each run (a file-backed store reopened at every launch); empty =
    // one in-memory store, fresh for the session and kept across its launches.
    std::function<std::unique_ptr<SettingsStore>()> openStore{};
    // Makes the renderer of each run (offscreen runs); empty = the null renderer.
    std::function<std::unique_ptr<Renderer>()> makeRenderer{};
    // Whether the ticks of wait and waitUntil draw (through the null renderer unless another is
    // made, so drawing code runs). Taps and drags always draw their ticks.
    bool render = true;
};

// What expectNode looks for.
struct NodeExpectation {
    enum class State {
        Visible, // some visible node shows it (at the place, when one is given)
        Hidden,  // no visible node shows it (at the place): hidden, faded out, off screen or absent
        Absent,  // no node of the running scene shows it (at the place), visible or not
    };
    Showing what{};
    State state = State::Visible;
    std::optional<Vec2> at{}; // world (design) point the node's place (its box's centre) must be near
    float tolerance = 1;      // how near, in points, on each axis
};

class AppSession {
public:
    explicit AppSession(SessionOptions options = {});
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // The options the next launch uses (frame size, seed, ...); changing them affects no run
    // already started.
    SessionOptions& options() { return options_; }

    // --- running ---

    // Starts the application `makeApp` makes, after ending the run before (if any). False when the
    // application reports it cannot start (the run is ended again).
    bool launch(AppFactory makeApp);
    // Starts a default-constructed App; the application, or nullptr when it could not start.
    template <class App> App* launch() {
        // relaunch() calls the factory again later, so it must not point into this frame.
        const bool ok = launch([]() -> std::unique_ptr<Application> { return std::make_unique<App>(); });
        return ok ? static_cast<App*>(&app()) : nullptr;
    }
    // Starts the last application again, as a restart would (store kept). False without one.
    bool relaunch();
    // Ends the run: the engine is torn down, everything on the stage is released.
    void end();
    // True while a run is going (launched and not ended).
    bool isRunning() const { return loop_ != nullptr; }
    // The running application, engine and loop (a run must be going: asserted).
    Application& app();
    Engine& engine();
    HeadlessLoop& loop();

    // --- time ---

    // Whole ticks of 1/60 s in `seconds`, rounded; 0 for nothing, a negative or NaN, and at most
    // INT64_MAX (a wait of 1e300 s is a very long wait, not a wrapped-around one).
    static std::int64_t ticksIn(double seconds);
    // Advances virtual time by `seconds`, rounded to whole ticks of 1/60 s.
    void wait(double seconds);
    // Advances `n` ticks (none for n <= 0).
    void ticks(std::int64_t n);
    // Ticks until `condition` holds (checked before each tick), for at most `maxSeconds`; whether
    // it came to hold.
    bool waitUntil(const std::function<bool()>& condition, double maxSeconds);
    // Virtual seconds since launch.
    double time() const;

    // --- input (design points, y up; each is delivered by the ticks it runs) ---

    // Finger down and up at one point, delivered by one tick.
    void tap(Vec2 point);
    // Down at the first point, moves along the others over `seconds`, up at the last.
    void drag(std::span<const Vec2> points, double seconds);
    void drag(std::initializer_list<Vec2> points, double seconds) {
        drag(std::span<const Vec2>(points.begin(), points.size()), seconds);
    }
    // One finger held across calls: put down, moved, lifted; each delivered by one tick. What a
    // screen shows while a button is held can be looked at between them.
    void touchDown(Vec2 point);
    void touchMove(Vec2 point);
    void touchUp(Vec2 point);
    // A key pressed and released, delivered by one tick (6 = back).
    void key(int keyCode);
    void back();
    // The application goes to the background and comes back (ticks stop meanwhile).
    void enterBackground();
    void enterForeground();
    // Taps the centre of the topmost visible node showing `what`; fails, tapping nothing, when
    // no visible node shows it.
    CheckResult tap(const Showing& what);
    CheckResult tapPicture(std::string_view path) { return tap(Showing::picture(std::string(path))); }
    CheckResult tapText(std::string_view text) { return tap(Showing::text(std::string(text))); }

    // --- looking ---

    // The scene on the stage, or nullptr.
    Scene* runningScene() const;
    // The running screen's name: the hooks' answer when the application set one; otherwise the
    // class of the running scene, or, for a plain scene, of its first child (the screen's layer).
    // "(none)" without a running scene.
    std::string sceneName() const;
    // The visible area in world (design) points.
    Rect screen() const;
    // Visible nodes of the running scene showing `what`, topmost first.
    std::vector<Node*> find(const Showing& what) const;
    // Every node of the running scene showing `what`, visible or not, topmost first.
    std::vector<Node*> findAll(const Showing& what) const;
    // The topmost visible node showing `what`, or nullptr.
    Node* findTopmost(const Showing& what) const;
    // The running scene's tree as JSON text (kinds, classes, transforms, looks, pictures, texts).
    std::string dumpScene() const;

    // --- expectations ---

    CheckResult expectNode(const NodeExpectation& expectation) const;
    CheckResult expectScene(std::string_view name) const;
    // `value` is "true"/"false" for a boolean, an integer, or "unset" for a key never written.
    CheckResult expectStore(std::string_view key, std::string_view value) const;
    // A hook variable's value; numbers compare by value ("2" holds for "2.0").
    CheckResult expectVariable(std::string_view name, std::string_view value) const;
    // No picture the run loaded was missing or unreadable, nor reported undecodable by the renderer.
    CheckResult expectNoMissingPictures() const;

    // --- records ---

    // The recorders of the current run (a run must be going).
    RecordingAudioEngine& audio();
    RecordingHostBridge& host();
    RecordingMessageBox& messages();
    // The settings store (opened at first use when the session has not launched yet).
    SettingsStore& store();
    // Paths of the effects and music tracks started in this run, oldest first.
    std::vector<std::string> soundsPlayed() const;
    // What the host answers callBool(classPath, method) from now on, in this run and the next ones.
    void setHostAnswer(std::string_view classPath, std::string_view method, bool answer);
    // What the host answers for boolean methods without a scripted answer.
    void setHostDefaultAnswer(bool answer);

    // The application's variables, commands, screen names and screenshots.
    AutomationHooks& hooks() { return hooks_; }
    const AutomationHooks& hooks() const { return hooks_; }

private:
    void requireRun(const char* what) const;
    // One event of the held finger, delivered by one tick.
    void touch(void (HeadlessLoop::*event)(Vec2, int), Vec2 point, const char* what);
    SettingsStore& openedStore() const;

    SessionOptions options_;
    AutomationHooks hooks_;
    AppFactory makeApp_;
    mutable std::unique_ptr<SettingsStore> store_; // opened at first use
    std::map<std::pair<std::string, std::string>, bool> hostAnswers_;
    std::optional<bool> hostDefault_;
    // The run: the application outlives the loop that drives it.
    std::unique_ptr<Application> app_;
    std::unique_ptr<HeadlessLoop> loop_;
    RecordingAudioEngine* audio_ = nullptr;
    RecordingHostBridge* host_ = nullptr;
    RecordingMessageBox* messages_ = nullptr;
};

} // namespace kit
