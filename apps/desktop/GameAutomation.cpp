#include "GameAutomation.h"

#include "app/AppDelegate.h"
#include "framework/GrownUpOptions.h"
#include "framework/SceneLayer.h"
#include "framework/SceneTags.h"
#include "host/GlobalVar.h"
#include "host/GrownUpGate.h"
#include "host/HostCallbacks.h"
#include "state/CustomVar.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/automation/AppSession.h"
#include "engine/automation/AutomationHooks.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

namespace desktop {

namespace {

using Args = std::span<const std::string>;

std::string text(bool value) { return value ? "true" : "false"; }
std::string text(int value) { return std::to_string(value); }

// The running screen, when it is one of the game's.
const SceneLayer* runningScreen() {
    kit::Engine* engine = kit::Engine::current();
    kit::Scene* scene = engine ? engine->director().runningScene() : nullptr;
    return scene ? dynamic_cast<const SceneLayer*>(scene->childByTag(SCENE_LAYER_TAG)) : nullptr;
}

template <class Read> kit::AutomationHooks::Variable ofScreen(Read read) {
    return [read] {
        const SceneLayer* screen = runningScreen();
        return screen ? text(read(*screen)) : std::string("none");
    };
}

bool readInt(std::string_view s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// A single "yes" or "no".
std::optional<bool> readYesNo(Args args) {
    if (args.size() != 1 || (args[0] != "yes" && args[0] != "no")) return std::nullopt;
    return args[0] == "yes";
}

// "2024-05-01" as a calendar date, checked for a real day.
std::optional<CalendarDate> readDate(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    CalendarDate d;
    if (!readInt(s.substr(0, 4), d.year) || !readInt(s.substr(5, 2), d.month) ||
        !readInt(s.substr(8, 2), d.day))
        return std::nullopt;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > kDays[d.month - 1]) return std::nullopt;
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    if (d.month == 2 && d.day == 29 && !leap) return std::nullopt;
    return d;
}

// The volumes the recording audio engine was last given ("none" for another engine).
template <class Read> kit::AutomationHooks::Variable ofRecordedAudio(Read read) {
    return [read] {
        kit::Engine* engine = kit::Engine::current();
        auto* audio = engine ? dynamic_cast<const kit::RecordingAudioEngine*>(&engine->audio()) : nullptr;
        return audio ? std::to_string(read(*audio)) : std::string("none");
    };
}

// Live particles of every particle system on the running scene.
std::size_t liveParticles(const kit::Node& node) {
    std::size_t count = 0;
    if (auto* system = dynamic_cast<const kit::ParticleSystem*>(&node)) count += system->particleCount();
    for (const auto& child : node.children())
        count += liveParticles(*child);
    return count;
}

std::optional<std::size_t> runningParticles() {
    kit::Engine* engine = kit::Engine::current();
    kit::Scene* scene = engine ? engine->director().runningScene() : nullptr;
    if (!scene) return std::nullopt;
    return liveParticles(*scene);
}

} // namespace

void installGameAutomation(kit::AutomationHooks& hooks) {
    // The working variables, by the game's own names.
    hooks.addVariable("Koin", [] { return text(CustomVar::Koin); });
    hooks.addVariable("selectedAlat", [] { return text(CustomVar::selectedAlat); });
    hooks.addVariable("pilihanAlat", [] { return text(CustomVar::pilihanAlat); });
    hooks.addVariable("selectedBahan", [] { return text(CustomVar::selectedBahan); });
    hooks.addVariable("isChop", [] { return text(CustomVar::isChop); });
    hooks.addVariable("isFried", [] { return text(CustomVar::isFried); });
    hooks.addVariable("isChopFried", [] { return text(CustomVar::isChopFried); });
    hooks.addVariable("isSliced", [] { return text(CustomVar::isSliced); });
    hooks.addVariable("selectedMonster", [] { return text(CustomVar::selectedMonster); });
    hooks.addVariable("jenisMonster", [] { return text(CustomVar::jenisMonster); });
    hooks.addVariable("CALLER_SCENE", [] { return text(CustomVar::CALLER_SCENE); });
    hooks.addVariable("jarakY", [] { return text(CustomVar::jarakY); });
    hooks.addVariable("randomGetBonus", [] { return text(CustomVar::randomGetBonus); });
    hooks.addVariable("processingCode", [] { return text(CustomVar::processingCode()); });
    hooks.addVariable("interstitialCounter", [] { return text(GlobalVar::interstitialCounter); });
    hooks.addVariable("bannerAdsLoaded", [] { return text(GlobalVar::bannerAdsLoaded); });
    // The game asked the engine to end (the exit screen's exit button): a window closes after this frame.
    hooks.addVariable("ended", [] {
        kit::Engine* engine = kit::Engine::current();
        return text(engine && engine->director().isEndRequested());
    });
    // The running screen's lifecycle ("none" when no screen of the game runs).
    hooks.addVariable("frozen", ofScreen([](const SceneLayer& s) { return s.frozen(); }));
    hooks.addVariable("nextScene", ofScreen([](const SceneLayer& s) { return s.nextScene; }));
    hooks.addVariable("panelMode", ofScreen([](const SceneLayer& s) { return s.panelMode; }));

    // The host's reports, delivered as the host would: queued for the game thread, and taken by
    // the tick the command runs.
    hooks.addStep("finish-video", "finish-video KEY", [](kit::AppSession& session, Args args) {
        if (args.size() != 1) return kit::CheckResult::fail("finish-video takes the video's key (1-1)");
        if (!session.isRunning())
            return kit::CheckResult::fail("finish-video needs a running game (launch first)");
        HostCallbacks::onVideoFinished(args[0]);
        session.ticks(1);
        return kit::CheckResult::pass();
    });
    hooks.addStep("banner-loaded", "banner-loaded yes|no", [](kit::AppSession& session, Args args) {
        const std::optional<bool> loaded = readYesNo(args);
        if (!loaded) return kit::CheckResult::fail("banner-loaded takes yes or no");
        if (!session.isRunning())
            return kit::CheckResult::fail("banner-loaded needs a running game (launch first)");
        if (*loaded)
            HostCallbacks::onBannerAdsLoaded();
        else
            HostCallbacks::onBannerAdsFailedToLoad();
        session.ticks(1);
        return kit::CheckResult::pass();
    });
    // Shorthand for host-answer com/veltaworks/wrapper/VideoWrapper.isVideoAvailable yes|no.
    hooks.addStep("video-available", "video-available yes|no", [](kit::AppSession& session, Args args) {
        const std::optional<bool> available = readYesNo(args);
        if (!available) return kit::CheckResult::fail("video-available takes yes or no");
        session.setHostAnswer(GlobalVar::VIDEO_WRAPPER, "isVideoAvailable", *available);
        return kit::CheckResult::pass();
    });
    // The grown-ups' options at work: the volumes the audio engine was given, the particles alive
    // now, and the play counted towards the break reminder.
    hooks.addVariable("musicVolume",
                      ofRecordedAudio([](const kit::RecordingAudioEngine& a) { return a.musicVolume(); }));
    hooks.addVariable("effectsVolume",
                      ofRecordedAudio([](const kit::RecordingAudioEngine& a) { return a.effectsVolume(); }));
    hooks.addVariable("particles", [] {
        const std::optional<std::size_t> n = runningParticles();
        return n ? std::to_string(*n) : std::string("none");
    });
    hooks.addVariable("breakDue", [] { return text(GrownUpOptions::isBreakDue()); });
    // What the renderer holds for pictures now: bytes of uploaded texels, and the pictures cached.
    hooks.addVariable("textureBytes", [] {
        kit::Engine* engine = kit::Engine::current();
        return engine ? std::to_string(engine->renderer().residentTextureBytes()) : std::string("none");
    });
    hooks.addVariable("textures", [] {
        kit::Engine* engine = kit::Engine::current();
        return engine ? std::to_string(engine->textures().size()) : std::string("none");
    });
    hooks.addExpectation("expect-particles", "expect-particles MIN MAX", [](kit::AppSession& s, Args args) {
        int low = 0, high = 0;
        if (args.size() != 2 || !readInt(args[0], low) || !readInt(args[1], high) || low < 0 || low > high)
            return kit::CheckResult::fail("expect-particles takes two counts, MIN and MAX");
        if (!s.isRunning())
            return kit::CheckResult::fail("expect-particles needs a running game (launch first)");
        const std::size_t n = runningParticles().value_or(0);
        if (n < static_cast<std::size_t>(low) || n > static_cast<std::size_t>(high))
            return kit::CheckResult::fail(std::to_string(n) + " particles alive, not " + args[0] + "-" +
                                          args[1]);
        return kit::CheckResult::pass();
    });
    // The scripted grown-up: answers the gate's question the game is waiting for, as a host would
    // (right, wrong, or walked away without answering), taken by the tick the command runs.
    hooks.addStep("grown-up", "grown-up right|wrong|away", [](kit::AppSession& session, Args args) {
        if (args.size() != 1 || (args[0] != "right" && args[0] != "wrong" && args[0] != "away"))
            return kit::CheckResult::fail("grown-up takes right, wrong or away");
        if (!session.isRunning())
            return kit::CheckResult::fail("grown-up needs a running game (launch first)");
        const std::string request = GrownUpGate::awaited();
        if (request.empty()) return kit::CheckResult::fail("the game is not waiting for a grown-up's answer");
        HostCallbacks::onGrownUpAnswered(request, args[0] == "right");
        session.ticks(1);
        return kit::CheckResult::pass();
    });
    // The host's count of the analytics lines it keeps (a script's host keeps none of its own).
    hooks.addStep("analytics-lines", "analytics-lines N", [](kit::AppSession& session, Args args) {
        int lines = 0;
        if (args.size() != 1 || !readInt(args[0], lines) || lines < 0)
            return kit::CheckResult::fail("analytics-lines takes a count (0 or more)");
        if (!session.isRunning())
            return kit::CheckResult::fail("analytics-lines needs a running game (launch first)");
        HostCallbacks::onAnalyticsCounted(lines);
        session.ticks(1);
        return kit::CheckResult::pass();
    });
    // How long a minute of the break reminder's interval lasts, so a script sees it come soon.
    hooks.addStep("break-minute", "break-minute SECONDS", [](kit::AppSession&, Args args) {
        char* end = nullptr;
        const double seconds = args.size() == 1 ? std::strtod(args[0].c_str(), &end) : 0;
        if (args.size() != 1 || end != args[0].c_str() + args[0].size() || !(seconds > 0))
            return kit::CheckResult::fail("break-minute takes a number of seconds above 0");
        GrownUpOptions::setSecondsPerMinute(seconds);
        return kit::CheckResult::pass();
    });
    hooks.addStep("set-today", "set-today YYYY-MM-DD", [](kit::AppSession&, Args args) {
        const std::optional<CalendarDate> date = args.size() == 1 ? readDate(args[0]) : std::nullopt;
        if (!date) return kit::CheckResult::fail("set-today takes a date such as 2024-05-01");
        CustomVar::setClock([d = *date] { return d; });
        return kit::CheckResult::pass();
    });
}

std::unique_ptr<kit::Application> makeFreshGame() {
    CustomVar::resetWorkingVariables();
    GlobalVar::resetRunState();
    return std::make_unique<AppDelegate>();
}

} // namespace desktop
