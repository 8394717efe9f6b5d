#include "Launcher.h"

#include "AssetLocator.h"
#include "DesktopHostBridge.h"
#include "GameAutomation.h"
#include "HostedWindow.h"
#include "SdlDesktop.h"
#include "SimulatedVideo.h"

#include "app/AppDelegate.h"

#include "engine/audio/DeferredAudioEngine.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppRunner.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/platform/SdlMessageBox.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/SdlImage.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <system_error>

namespace desktop {

namespace {

namespace fs = std::filesystem;
using Mode = LaunchOptions::Mode;

constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;
// Scripts lay the game out on the design frame unless told otherwise.
constexpr kit::Size kScriptFrame{640, 1136};

int fail(const std::string& message) {
    std::cerr << "tumbrelo: " << message << "\n";
    return kFailed;
}

std::string join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out.empty() ? "nowhere" : out;
}

// The folder --save names, made when missing; empty (with the reason) when it cannot be used.
std::string prepareFolder(const std::string& folder, std::string& why) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        why = ec ? ec.message() : "not a folder";
        return {};
    }
    return folder;
}

std::string inFolder(const std::string& folder, std::string_view name) {
    return (fs::path(folder) / name).string();
}

kit::SdlWindow::Options windowOptions(const LaunchOptions& o, bool offscreen, kit::Size fallback) {
    kit::SdlWindow::Options w;
    const kit::Size frame = o.frame.value_or(fallback);
    w.width = static_cast<int>(frame.width);
    w.height = static_cast<int>(frame.height);
    if (offscreen) {
        w.videoDriver = "offscreen";
        w.vsync = false;
        w.frameInRenderer = true; // screenshots read the renderer's frame
    }
    return w;
}

// Shows the running engine's frame, at its own proportions, in the middle of the window's
// drawable: a script may launch the game on another frame than the window was opened with.
void fitViewport(const kit::SdlWindow& window, kit::Renderer& renderer, kit::Size frame) {
    auto* gles = dynamic_cast<kit::Gles2Renderer*>(&renderer);
    if (!gles || frame.width <= 0 || frame.height <= 0) return;
    const kit::SdlWindow::Surface& s = window.surface();
    const double scale = std::min(s.width / frame.width, s.height / frame.height);
    const int w = std::clamp(static_cast<int>(std::lround(frame.width * scale)), 1, s.width);
    const int h = std::clamp(static_cast<int>(std::lround(frame.height * scale)), 1, s.height);
    gles->setViewport(s.width, s.height, (s.width - w) / 2, (s.height - h) / 2, w, h);
}

// How many of the drawable's pixels show one design point: the frame's width (the design width)
// fills the fitted view's width.
float pixelsPerPoint(const kit::SdlWindow::Surface& surface) {
    return static_cast<float>(surface.viewWidth) / kit::Director::kDesignWidth;
}

kit::CheckResult saveScreenshot(const kit::SdlWindow& window, const std::string& path) {
    kit::Engine* engine = kit::Engine::current();
    if (!engine) return kit::CheckResult::fail("no application is running to take a screenshot of");
    fitViewport(window, engine->renderer(), engine->director().frameSize());
    // The screen as it stands: right after a launch no tick has drawn it yet, and drawing moves no
    // time, so a frame drawn now is the one the next tick would have shown first.
    engine->render();
    if (!kit::saveFrameAsPng(engine->renderer(), path))
        return kit::CheckResult::fail("cannot save the screenshot " + path);
    return kit::CheckResult::pass();
}

int runScript(const LaunchOptions& o, const std::string& assets) {
    kit::ScriptOptions script;
    script.session.resourceRoot = assets;
    script.session.frameSize = o.frame.value_or(kScriptFrame);
    if (o.seed) script.session.seed = *o.seed;
    // A script never touches the player's own progress: it keeps its store in memory, or in the
    // folder it was given.
    if (o.save) {
        std::string why;
        const std::string folder = prepareFolder(*o.save, why);
        if (folder.empty()) return fail("cannot keep progress in " + *o.save + " (" + why + ")");
        const std::string path = inFolder(folder, "settings.db");
        script.session.openStore = [path] { return std::make_unique<kit::SqliteSettingsStore>(path); };
    }
    script.makeApp = &makeFreshGame;

    std::unique_ptr<kit::SdlWindow> window; // outlives every run of the script (their renderers use it)
    if (o.mode == Mode::Offscreen) {
        std::string error;
        window = kit::SdlWindow::open(windowOptions(o, true, script.session.frameSize), error);
        if (!window) return fail("cannot draw offscreen (" + error + ")");
        script.session.makeRenderer = [w = window.get()]() -> std::unique_ptr<kit::Renderer> {
            return w->createRenderer();
        };
    }
    script.installHooks = [w = window.get()](kit::AutomationHooks& hooks) {
        installGameAutomation(hooks);
        if (w) hooks.setScreenshot([w](const std::string& path) { return saveScreenshot(*w, path); });
    };
    return kit::runScriptFile(*o.script, script).exitStatus();
}

// Where progress and the host's files are kept: --save, else the per-user data folder. Empty
// when there is none (the run then keeps progress in memory, and says so).
std::string dataFolderFor(const LaunchOptions& o, std::string& why) {
    if (o.save) return prepareFolder(*o.save, why);
    std::string folder = sdlDataFolder();
    if (folder.empty()) why = "no per-user data folder";
    return folder;
}

// The desktop host over the data folder's files; `dialogParent` null when no dialog may be shown.
std::unique_ptr<DesktopHostBridge> desktopHost(const std::string& data, SDL_Window* dialogParent,
                                               SimulatedVideo& video) {
    ParentalGate::Ask ask = [dialogParent](const GateQuestion& q) {
        return askWithSdlDialog(dialogParent, q);
    };
    if (!dialogParent) {
        ask = [](const GateQuestion&) -> std::optional<int> {
            kit::logLine("host", "no grown-up question in an unattended run; nothing opened");
            return std::nullopt;
        };
    }
    HostSettings settings =
        data.empty() ? HostSettings{} : HostSettings::load(inFolder(data, HostSettings::kFileName));
    AnalyticsLog analytics(data.empty() ? std::string() : inFolder(data, AnalyticsLog::kFileName));
    return std::make_unique<DesktopHostBridge>(std::move(settings), std::move(analytics),
                                               ParentalGate(std::move(ask)), &openAddressWithSdl, video);
}

// The progress store of a data folder (in memory without one), opened on another thread.
std::future<std::unique_ptr<kit::SettingsStore>> openStoreAside(const std::string& data) {
    return std::async(std::launch::async, [data]() -> std::unique_ptr<kit::SettingsStore> {
        if (data.empty()) return std::make_unique<kit::MemorySettingsStore>();
        return std::make_unique<kit::SqliteSettingsStore>(inFolder(data, "settings.db"));
    });
}

int runGame(const LaunchOptions& o, const std::string& assets) {
    const bool offscreen = o.mode == Mode::Offscreen;
    if (!offscreen && !hasDisplay())
        return fail("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                    "use --offscreen to run without one");

    std::string why;
    const std::string data = dataFolderFor(o, why);
    if (data.empty() && o.save) return fail("cannot keep progress in " + *o.save + " (" + why + ")");
    if (data.empty())
        kit::logLine("launcher", why + ": progress is kept only until the game closes");
    else
        kit::logLine("launcher", "progress is kept in " + inFolder(data, "settings.db"));

    // Opening the window loads the drawing driver, most of the wait for the first frame. Meanwhile
    // other threads check and open the progress store and decode the first screen's pictures:
    // neither needs the GL context. Pictures decoded for another frame than the window ends up with
    // (a sharp screen) are left unused and decoded again when drawn.
    AppDelegate app;
    const kit::SdlWindow::Options shape = windowOptions(o, offscreen, {405, 720});
    std::unique_ptr<kit::PicturesAhead> firstPictures = kit::PicturesAhead::forResources(
        assets, static_cast<float>(shape.width) / kit::Director::kDesignWidth, app.picturesShownFirst());
    std::future<std::unique_ptr<kit::SettingsStore>> store = openStoreAside(data);

    std::string error;
    std::unique_ptr<kit::SdlWindow> window = kit::SdlWindow::open(shape, error);
    if (!window) {
        if (offscreen) return fail("cannot draw offscreen (" + error + ")");
        return fail("cannot open a window (" + error + "); use --offscreen to run without a display");
    }

    // Nobody answers a dialog in an unattended run: notices go to the log, and the grown-up
    // question counts as not answered.
    const bool unattended = o.automated() || offscreen;
    SimulatedVideo video; // stopped, and its overlay let go, before the engine goes
    kit::EngineConfig config;
    config.frameSize = window->frameSize();
    config.resourceRoot = assets;
    config.seed = o.seed;
    config.renderer = window->createRenderer();
    // The sound device opens after the first frame (or at the first sound, if that comes sooner).
    auto audio =
        std::make_unique<kit::DeferredAudioEngine>([assets] { return kit::MixerAudioEngine::open(assets); });
    kit::DeferredAudioEngine* deferredAudio = audio.get();
    config.audio = std::move(audio);
    config.settings = store.get();
    config.host = desktopHost(data, unattended ? nullptr : window->handle(), video);
    if (unattended)
        config.messageBox = std::make_unique<kit::RecordingMessageBox>();
    else
        config.messageBox = std::make_unique<kit::SdlMessageBox>(window->handle());

    auto engine = std::make_unique<kit::Engine>(std::move(config));
    kit::AppRunner runner(*engine, app);

    int status = 0;
    bool shotTaken = false;
    HostedWindow hosted(
        *window,
        [&](kit::WindowEvents& events) {
            // A window made fullscreen on a large screen shows the frame bigger: sharper pictures then.
            engine->textures().setPixelsPerPoint(pixelsPerPoint(window->surface()));
            if (engine->frameCount() > 0) {
                firstPictures.reset(); // what the first frame left is freed
                deferredAudio->open();
            }
            video.update(*engine);
            if (!o.screenshot || shotTaken || engine->frameCount() == 0 ||
                engine->time() < o.screenshot->seconds)
                return;
            shotTaken = true;
            if (kit::saveFrameAsPng(engine->renderer(), o.screenshot->path))
                std::cout << "tumbrelo: saved " << o.screenshot->path << "\n";
            else
                status = fail("cannot save the screenshot " + o.screenshot->path);
            events.quitRequested();
        },
        [&] { return video.isPlaying(); });

    const int loopStatus = kit::runMainLoop(hosted, runner);
    video.stop();
    engine.reset(); // before the window: the renderer needs its GL context
    window.reset();
    return loopStatus != 0 ? loopStatus : status;
}

} // namespace

bool hasDisplay() {
#if defined(__linux__) || defined(__FreeBSD__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
#else
    return true; // elsewhere the desktop is always there; a failed window still says so
#endif
}

int runLauncher(const LaunchOptions& options, const LaunchPlaces& places) {
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    const AssetSearch search =
        locateAssets(options.assets.value_or(""), places.buildAssets, places.executable);
    if (search.folder.empty()) {
        if (options.assets)
            return fail("no game content in " + *options.assets + " (it should hold fonts/ and gfx/)");
        return fail("cannot find the game's content (looked in " + join(search.tried) +
                    "); build it with tools/play, or name its folder with --assets DIR");
    }
    if (options.script) return runScript(options, search.folder);
    return runGame(options, search.folder);
}

int launcherMain(std::span<const std::string> args, const LaunchPlaces& places) {
    const ParsedOptions parsed = parseLaunchOptions(args);
    if (!parsed.ok()) {
        std::cerr << "tumbrelo: " << parsed.error << "\n";
        return kBadCommandLine;
    }
    return runLauncher(parsed.options, places);
}

} // namespace desktop
