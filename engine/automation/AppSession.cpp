/*
 * Builds an engine around recording backends, runs an application on it tick by tick, and answers
 * questions about the result. launch fills an EngineConfig, keeps plain pointers to the recorders
 * it hands over, and gives both application and config to a HeadlessLoop; nearly everything else
 * goes through that loop, so loop_ being set is what marks a run as going. Calls that need a run
 * assert it through requireRun, while the checks that need one report a failed CheckResult
 * instead. Node checks and taps share the same search over the running scene, and the store, hooks
 * and host answers live in the session rather than in the run.
 */
#include "engine/automation/AppSession.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/automation/SceneDump.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemorySettingsStore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace kit {

namespace {

// The engine owns its store; the session's store must outlive each run, so the engine gets a view.
class StoreView final : public SettingsStore {
public:
    explicit StoreView(SettingsStore& store) : store_(store) {}
    bool getBool(std::string_view key, bool def) const override { return store_.getBool(key, def); }
    std::int64_t getInt(std::string_view key, std::int64_t def) const override {
        return store_.getInt(key, def);
    }
    bool commit(const SettingsBatch& batch) override { return store_.commit(batch); }

private:
    // Borrowed, not owned. launch ends the old run before it resets store_, so a view is gone
    // before the store it refers to.
    SettingsStore& store_;
};

std::string formatPoint(Vec2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

// Lists at most `limit` items for a failure message and counts the rest: 14 items with the limit
// of 12 end in ", ... (2 more)".
std::string joined(const std::vector<std::string>& items, std::size_t limit = 12) {
    if (items.empty()) return "nothing";
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < limit; ++i)
        out += (i ? ", " : "") + items[i];
    if (items.size() > limit) out += ", ... (" + std::to_string(items.size() - limit) + " more)";
    return out;
}

std::optional<double> number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole text must be a finite number: "12px" stops at the p and is refused, as are "inf"
    // and "nan".
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// What the store holds under a key, as a script writes it: "true", "42", or "unset".
std::string storedValue(const SettingsStore& store, std::string_view key) {
    // A key of the other type, or none, answers the default: two defaults tell which holds.
    if (store.getBool(key, false) == store.getBool(key, true))
        return store.getBool(key, false) ? "true" : "false";
    // The same trick for integers: a stored 42 answers 42 to both calls, while an unwritten key
    // answers the two different extremes.
    const std::int64_t low = store.getInt(key, INT64_MIN), high = store.getInt(key, INT64_MAX);
    if (low == high) return std::to_string(low);
    return "unset";
}

} // namespace

AppSession::AppSession(SessionOptions options) : options_(std::move(options)) {}

AppSession::~AppSession() { end(); }

// --- running ---

bool AppSession::launch(AppFactory makeApp) {
    // Must come before the store is reset below, as the old engine still holds a view of it.
    end();
    makeApp_ = std::move(makeApp);
    // A file-backed store is closed and opened again, as a restarted program would find it.
    if (options_.openStore) store_.reset();
    SettingsStore& settings = store();

    EngineConfig config;
    config.frameSize = options_.frameSize;
    config.resourceRoot = options_.resourceRoot;
    config.seed = options_.seed;
    if (options_.makeRenderer) config.renderer = options_.makeRenderer();
    auto audio = std::make_unique<RecordingAudioEngine>();
    auto host = std::make_unique<RecordingHostBridge>();
    auto messages = std::make_unique<RecordingMessageBox>();
    // Taken before the moves below hand the recorders over to the config. The pointers hold only
    // as long as the run does, so end() clears them.
    audio_ = audio.get();
    host_ = host.get();
    messages_ = messages.get();
    // The recorder is new, so the answers kept in the session are replayed into it before the loop
    // launches; calls the application makes while starting already get them.
    if (hostDefault_) host->setDefaultAnswer(*hostDefault_);
    for (const auto& [call, answer] : hostAnswers_)
        host->setAnswer(call.first, call.second, answer);
    config.audio = std::move(audio);
    config.host = std::move(host);
    config.messageBox = std::move(messages);
    config.settings = std::make_unique<StoreView>(settings);

    // An empty factory and one that returns null are treated alike: the launch fails and end()
    // clears the recorder pointers set above.
    app_ = makeApp_ ? makeApp_() : nullptr;
    if (!app_) {
        logLine("automation", "no application to launch");
        end();
        return false;
    }
    // loop_ is set before the application starts, so a failed start is torn down by the same end()
    // as a finished run.
    loop_ = std::make_unique<HeadlessLoop>(*app_, std::move(config));
    if (!loop_->launch()) {
        end();
        return false;
    }
    return true;
}

bool AppSession::relaunch() {
    if (!makeApp_) return false;
    // makeApp_ survives end() and a failed launch, so a relaunch is possible after either.
    AppFactory make = makeApp_;
    return launch(std::move(make));
}

void AppSession::end() {
    // The engine goes first: its scenes may still call into the application while they leave.
    loop_.reset();
    app_.reset();
    // The recorders went with the loop. Null pointers here let soundsPlayed and the host answer
    // setters tell that no run is going.
    audio_ = nullptr;
    host_ = nullptr;
    messages_ = nullptr;
}

void AppSession::requireRun(const char* what) const {
    // Logged before the assertion so that the output names the call that was made without a run.
    if (!loop_) logLine("automation", std::string(what) + " needs a running application");
    KIT_ASSERT(loop_ != nullptr);
}

Application& AppSession::app() {
    requireRun("app()");
    return *app_;
}

Engine& AppSession::engine() {
    requireRun("engine()");
    return loop_->engine();
}

HeadlessLoop& AppSession::loop() {
    requireRun("loop()");
    return *loop_;
}

// --- time ---

std::int64_t AppSession::ticksIn(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(seconds > 0)) return 0;
    // At 1/60 s a tick, 0.6 s gives 36 ticks; 0.01 s is 0.6 of a tick and rounds up to 1, 0.008 s
    // is 0.48 and rounds down to 0.
    const double ticks = std::round(seconds / HeadlessLoop::kTick);
    // 2^63 is the first double past INT64_MAX.
    return ticks >= 9223372036854775808.0 ? INT64_MAX : static_cast<std::int64_t>(ticks);
}

void AppSession::wait(double seconds) { ticks(ticksIn(seconds)); }

void AppSession::ticks(std::int64_t n) {
    requireRun("ticks");
    while (n > 0) {
        // runTicks is given an int, so a longer wait is cut into pieces: 3000000000 ticks run as
        // 2147483647 and then 852516353.
        const int step = static_cast<int>(std::min<std::int64_t>(n, INT_MAX));
        loop_->runTicks(step, options_.render);
        n -= step;
    }
}

bool AppSession::waitUntil(const std::function<bool()>& condition, double maxSeconds) {
    requireRun("waitUntil");
    const std::int64_t limit = ticksIn(maxSeconds);
    for (std::int64_t i = 0; i < limit; ++i) {
        if (condition()) return true;
        loop_->runTicks(1, options_.render);
    }
    // Looks once more after the last tick, whose effect the loop has not checked. With a limit of
    // 0.05 s that makes 3 ticks and up to 4 checks; with 0 the condition is checked once and no
    // tick runs.
    return condition();
}

double AppSession::time() const { return loop_ ? loop_->engine().time() : 0.0; }

// --- input ---

void AppSession::tap(Vec2 point) {
    requireRun("tap");
    loop_->tap(point);
}

void AppSession::drag(std::span<const Vec2> points, double seconds) {
    requireRun("drag");
    loop_->drag(points, seconds);
}

// Shared by the three held-finger calls, which differ only in the loop method they pass. Each
// gives the same second argument, 0, so a down, its moves and its up belong together.
void AppSession::touch(void (HeadlessLoop::*event)(Vec2, int), Vec2 point, const char* what) {
    requireRun(what);
    (loop_.get()->*event)(point, 0);
    ticks(1);
}

void AppSession::touchDown(Vec2 point) { touch(&HeadlessLoop::touchDown, point, "touchDown"); }
void AppSession::touchMove(Vec2 point) { touch(&HeadlessLoop::touchMove, point, "touchMove"); }
void AppSession::touchUp(Vec2 point) { touch(&HeadlessLoop::touchUp, point, "touchUp"); }

void AppSession::key(int keyCode) {
    requireRun("key");
    loop_->pressKey(keyCode);
    ticks(1);
}

void AppSession::back() { key(KeyCode::Back); }

void AppSession::enterBackground() {
    requireRun("enterBackground");
    loop_->enterBackground();
}

void AppSession::enterForeground() {
    requireRun("enterForeground");
    loop_->enterForeground();
}

CheckResult AppSession::tap(const Showing& what) {
    if (!loop_) return CheckResult::fail("no application is running");
    Node* node = findTopmost(what);
    if (!node) {
        std::string why = "no visible node shows " + what.describe();
        // The visible search has just found nothing, so whatever the full search finds is hidden
        // or off screen. The count tells a wrong path or text from a node that is there but not
        // showing.
        if (const std::size_t hidden = findAll(what).size(); hidden > 0)
            why += " (" + std::to_string(hidden) + " hidden or off screen)";
        Scene* scene = runningScene();
        return CheckResult::fail(
            why +
            "; visible: " + joined(scene ? visibleContent(*scene, screen()) : std::vector<std::string>{}));
    }
    tap(worldCenter(*node));
    return CheckResult::pass();
}

// --- looking ---

Scene* AppSession::runningScene() const {
    return loop_ ? loop_->engine().director().runningScene() : nullptr;
}

std::string AppSession::sceneName() const {
    // The first call fetches the hook, which may be empty; the second pair of parentheses runs it.
    if (hooks_.sceneName()) return hooks_.sceneName()();
    return screenNameOf(runningScene());
}

Rect AppSession::screen() const {
    // An empty rectangle without a run; the searches do no work then, as there is no scene either.
    if (!loop_) return {};
    Director& director = loop_->engine().director();
    return Rect{director.visibleOrigin(), director.visibleSize()};
}

std::vector<Node*> AppSession::find(const Showing& what) const {
    Scene* scene = runningScene();
    // The last argument asks for visible nodes only; findAll passes false.
    return scene ? findShowing(*scene, what, screen(), true) : std::vector<Node*>{};
}

std::vector<Node*> AppSession::findAll(const Showing& what) const {
    Scene* scene = runningScene();
    return scene ? findShowing(*scene, what, screen(), false) : std::vector<Node*>{};
}

Node* AppSession::findTopmost(const Showing& what) const {
    std::vector<Node*> found = find(what);
    return found.empty() ? nullptr : found.front();
}

std::string AppSession::dumpScene() const {
    Scene* scene = runningScene();
    if (!scene) return "{\"screen\": \"(none)\"}";
    return dumpScreen(*scene, screen(), sceneName(), time());
}

// --- expectations ---

CheckResult AppSession::expectNode(const NodeExpectation& e) const {
    if (!loop_) return CheckResult::fail("no application is running");
    using State = NodeExpectation::State;
    // Only Absent has to look at hidden nodes too. For Hidden, a node that is faded out or off
    // screen never becomes a candidate, so it cannot fail the check.
    std::vector<Node*> candidates = e.state == State::Absent ? findAll(e.what) : find(e.what);
    std::vector<Node*> matching;
    for (Node* node : candidates) {
        const Vec2 p = worldCenter(*node);
        // The tolerance is per axis and inclusive: with 1 point around (100, 200), a centre at
        // (101, 199) matches and one at (101.5, 200) does not. Without a place, every candidate
        // matches.
        if (!e.at || (std::abs(p.x - e.at->x) <= e.tolerance && std::abs(p.y - e.at->y) <= e.tolerance))
            matching.push_back(node);
    }
    const std::string where = e.at ? " at " + formatPoint(*e.at) : "";
    const auto places = [&](const std::vector<Node*>& nodes) {
        std::vector<std::string> out;
        for (Node* node : nodes)
            out.push_back(formatPoint(worldCenter(*node)));
        return joined(out);
    };
    if (e.state == State::Visible) {
        if (!matching.empty()) return CheckResult::pass();
        // The node is visible but elsewhere, so the message gives its real places instead of the
        // list of everything visible.
        if (!candidates.empty())
            return CheckResult::fail("no visible node shows " + e.what.describe() + where +
                                     "; it is visible at " + places(candidates));
        const std::size_t hidden = findAll(e.what).size();
        Scene* scene = runningScene();
        return CheckResult::fail(
            "no visible node shows " + e.what.describe() +
            (hidden ? " (" + std::to_string(hidden) + " hidden or off screen)" : std::string()) +
            "; visible: " + joined(scene ? visibleContent(*scene, screen()) : std::vector<std::string>{}));
    }
    // Hidden and Absent both pass when nothing matches; they differ only in the candidates
    // searched above.
    if (matching.empty()) return CheckResult::pass();
    return CheckResult::fail(
        std::string(e.state == State::Hidden ? "a visible node shows " : "a node shows ") +
        e.what.describe() + where + ", at " + places(matching));
}

CheckResult AppSession::expectScene(std::string_view name) const {
    const std::string running = sceneName();
    if (running == name) return CheckResult::pass();
    return CheckResult::fail("the running screen is " + running + ", not " + std::string(name));
}

CheckResult AppSession::expectStore(std::string_view key, std::string_view value) const {
    // Refuses a malformed expectation first, so that a slip such as "True" is reported as such and
    // not as a wrong value in the store.
    if (value != "true" && value != "false" && value != "unset" && !number(value))
        return CheckResult::fail("a stored value is true, false, an integer or unset, not \"" +
                                 std::string(value) + "\"");
    // Needs no run: the store is opened here if nothing has used it yet.
    const std::string stored = storedValue(openedStore(), key);
    const std::optional<double> want = number(value), have = number(stored);
    // Numbers compare by value, so "042" holds for a stored 42. "true", "false" and "unset" are no
    // numbers and must match as text.
    if (stored == value || (want && have && *want == *have)) return CheckResult::pass();
    return CheckResult::fail("store " + std::string(key) + " is " + stored + ", not " + std::string(value));
}

CheckResult AppSession::expectVariable(std::string_view name, std::string_view value) const {
    const std::optional<std::string> actual = hooks_.variable(name);
    if (!actual)
        return CheckResult::fail("no variable " + std::string(name) +
                                 "; there are: " + joined(hooks_.variableNames(), 40));
    const std::optional<double> want = number(value), have = number(*actual);
    // The allowed difference grows with the expected value but never drops below 1e-6: expecting
    // 2000000 allows 2, expecting 0.5 allows 0.000001.
    if (*actual == value ||
        (want && have && std::abs(*want - *have) <= 1e-6 * std::max(1.0, std::abs(*want))))
        return CheckResult::pass();
    return CheckResult::fail(std::string(name) + " is " + *actual + ", not " + std::string(value));
}

CheckResult AppSession::expectNoMissingPictures() const {
    if (!loop_) return CheckResult::fail("no application is running");
    const TextureCache& textures = loop_->engine().textures();
    std::vector<std::string> missing = textures.missingPaths();
    // Files that were found but could not be decoded join the same list, marked so the message
    // tells the two cases apart.
    for (const std::string& path : textures.undecodablePaths())
        missing.push_back(path + " (cannot decode)");
    if (missing.empty()) return CheckResult::pass();
    return CheckResult::fail(std::to_string(missing.size()) + " missing picture(s): " + joined(missing));
}

// --- records ---

RecordingAudioEngine& AppSession::audio() {
    requireRun("audio()");
    return *audio_;
}

RecordingHostBridge& AppSession::host() {
    requireRun("host()");
    return *host_;
}

RecordingMessageBox& AppSession::messages() {
    requireRun("messages()");
    return *messages_;
}

SettingsStore& AppSession::store() { return openedStore(); }

// Const so that expectStore can use it; store_ is mutable for this reason. An opener that returns
// null falls back to a store in memory, so the reference returned always has an object behind it.
SettingsStore& AppSession::openedStore() const {
    if (!store_) {
        if (options_.openStore) store_ = options_.openStore();
        if (!store_) store_ = std::make_unique<MemorySettingsStore>();
    }
    return *store_;
}

// Reads the event log, so clearing the recorder's events empties this list too. Without a run it
// is empty, where audio() would assert.
std::vector<std::string> AppSession::soundsPlayed() const {
    std::vector<std::string> out;
    if (!audio_) return out;
    for (const AudioEvent& e : audio_->events()) {
        if (e.kind == AudioEvent::Kind::EffectStarted || e.kind == AudioEvent::Kind::MusicPlayed)
            out.push_back(e.path);
    }
    return out;
}

void AppSession::setHostAnswer(std::string_view classPath, std::string_view method, bool answer) {
    // Kept in the session for later launches and, when a run is going, passed on to its recorder
    // at once. Setting the same method again replaces the earlier answer.
    hostAnswers_[{std::string(classPath), std::string(method)}] = answer;
    if (host_) host_->setAnswer(classPath, method, answer);
}

void AppSession::setHostDefaultAnswer(bool answer) {
    // Stays unset until first called, in which case launch leaves the recorder's own default in
    // place.
    hostDefault_ = answer;
    if (host_) host_->setDefaultAnswer(answer);
}

} // namespace kit
