// tumbrelo in a web page: the game on the browser's animation frames, drawn with WebGL, its sound
// through Web Audio (started by the first touch, as browsers require), progress in the browser's
// lasting storage, and the page's host. web/tumbrelo-page.js is the page's side: it mounts the
// storage and reads host.cfg before main runs, loads the content packs, and shows the grown-up
// question.
#include "HostSettings.h"
#include "HostedWindow.h"
#include "SimulatedVideo.h"
#include "WebHostBridge.h"
#include "app/AppDelegate.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/automation/NodeQuery.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/AppRunner.h"
#include "engine/platform/EmscriptenMainLoop.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/NotifyingSettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"

#include <cstdio>
#include <emscripten/emscripten.h>
#include <memory>
#include <string>

// --- the page's side (web/tumbrelo-page.js defines Module.tumbrelo) ----------------------------

EM_JS(int, page_frame_width, (), { return Module.tumbrelo.frameWidth(); });
EM_JS(int, page_frame_height, (), { return Module.tumbrelo.frameHeight(); });
EM_JS(void, page_keep_storage, (), { Module.tumbrelo.keepStorage(); });
EM_JS(void, page_analytics, (const char* event), { Module.tumbrelo.analytics(UTF8ToString(event)); });
EM_JS(void, page_ask_grown_up, (const char* text, const char* choices),
      { Module.tumbrelo.askGrownUp(UTF8ToString(text), UTF8ToString(choices)); });
EM_JS(void, page_notice, (const char* text, const char* title),
      { Module.tumbrelo.notice(UTF8ToString(text), UTF8ToString(title)); });
EM_JS(void, page_first_frame, (), { Module.tumbrelo.firstFrame(); });
EM_JS(void, page_ended, (int status), { Module.tumbrelo.ended(status); });

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kStore = "/data/settings.db";
constexpr const char* kHostSettings = "/host.cfg";

// Everything the page runs on, for the rest of the page's life (the browser calls the frames).
struct WebGame {
    std::unique_ptr<kit::SdlWindow> window;
    desktop::SimulatedVideo video;
    std::unique_ptr<kit::Engine> engine;
    AppDelegate app;
    std::unique_ptr<kit::AppRunner> runner;
    std::unique_ptr<desktop::HostedWindow> hosted;
    web::WebHostBridge* host = nullptr;
};

WebGame* game = nullptr;
std::string answerText; // what the last exported call answered (valid until the next one)

// The game's notices, shown by the page over the game without stopping it.
class PageMessageBox final : public kit::MessageBox {
public:
    void show(std::string_view text, std::string_view title) override {
        page_notice(std::string(text).c_str(), std::string(title).c_str());
    }
};

void askGrownUp(const desktop::GateQuestion& question) {
    std::string choices;
    for (int c : question.choices)
        choices += (choices.empty() ? "" : " ") + std::to_string(c);
    page_ask_grown_up(question.text().c_str(), choices.c_str());
}

} // namespace

extern "C" {

// The browser's back gesture: the back key, pressed and released.
EMSCRIPTEN_KEEPALIVE void tumbrelo_back() {
    if (!game || !game->runner) return;
    game->runner->key(kit::KeyCode::Back, true);
    game->runner->key(kit::KeyCode::Back, false);
}

// The grown-up question's dialog closed: `picked` is the answer tapped, unless `cancelled`. The
// address to open in a new tab, or "" when nothing opens.
EMSCRIPTEN_KEEPALIVE const char* tumbrelo_grown_up_answered(int picked, int cancelled) {
    answerText.clear();
    if (game && game->host) {
        const std::optional<std::string> address =
            game->host->answer(cancelled ? std::nullopt : std::optional<int>(picked));
        if (address) answerText = *address;
    }
    return answerText.c_str();
}

// --- looking at the running game from outside (the browser test): read only -------------------

// The running screen's name.
EMSCRIPTEN_KEEPALIVE const char* tumbrelo_probe_screen() {
    kit::Engine* engine = kit::Engine::current();
    answerText = engine ? kit::screenNameOf(engine->director().runningScene()) : "(none)";
    return answerText.c_str();
}

// A stored integer.
EMSCRIPTEN_KEEPALIVE int tumbrelo_probe_stored_int(const char* key, int def) {
    kit::Engine* engine = kit::Engine::current();
    return engine ? engine->settings().getInt(key, def) : def;
}

// A stored yes/no: 1 or 0, or -1 when it was never written (or holds a number).
EMSCRIPTEN_KEEPALIVE int tumbrelo_probe_stored_bool(const char* key) {
    kit::Engine* engine = kit::Engine::current();
    if (!engine) return -1;
    const bool a = engine->settings().getBool(key, false), b = engine->settings().getBool(key, true);
    return a != b ? -1 : (a ? 1 : 0);
}

// Where a finger must go to tap the topmost visible node showing a picture, in frame pixels from
// the top-left ("x y"); "" when no visible node shows it. A design point gives its frame pixel
// with the picture "" and the point's coordinates.
EMSCRIPTEN_KEEPALIVE const char* tumbrelo_probe_frame_point(const char* picture, float x, float y) {
    answerText.clear();
    kit::Engine* engine = kit::Engine::current();
    if (!engine) return answerText.c_str();
    kit::Director& director = engine->director();
    kit::Vec2 design{x, y};
    if (picture && *picture) {
        kit::Node* scene = director.runningScene();
        const kit::Rect screen{director.visibleOrigin(), director.visibleSize()};
        const auto found = scene ? kit::findShowing(*scene, kit::Showing::picture(picture), screen)
                                 : std::vector<kit::Node*>{};
        if (found.empty()) return answerText.c_str();
        design = kit::worldCenter(*found.front());
    }
    const float perPixel = director.designPerPixel();
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", design.x / perPixel,
                  (director.visibleSize().height - design.y) / perPixel);
    answerText = text;
    return answerText.c_str();
}

// How many distinct pictures the run could not load.
EMSCRIPTEN_KEEPALIVE int tumbrelo_probe_missing_pictures() {
    kit::Engine* engine = kit::Engine::current();
    return engine ? static_cast<int>(engine->textures().missingPaths().size()) : -1;
}

} // extern "C"

int main() {
    game = new WebGame();
    kit::SdlWindow::Options options;
    options.width = page_frame_width();
    options.height = page_frame_height();
    // The browser paces the frames; the window must never wait itself.
    options.vsync = false;
    options.frameInterval = 0;
    std::string error;
    game->window = kit::SdlWindow::open(options, error);
    if (!game->window) {
        kit::logLine("web", "cannot draw in this browser (" + error + ")");
        page_ended(1);
        return 1;
    }

    kit::EngineConfig config;
    config.frameSize = game->window->frameSize();
    config.resourceRoot = kAssets;
    config.renderer = game->window->createRenderer();
    config.audio = kit::MixerAudioEngine::open(kAssets);
    // Each committed write is copied to the browser's lasting storage at once.
    config.settings = std::make_unique<kit::NotifyingSettingsStore>(
        std::make_unique<kit::SqliteSettingsStore>(kStore), [] { page_keep_storage(); });
    auto host = std::make_unique<web::WebHostBridge>(
        desktop::HostSettings::load(kHostSettings), game->video, &askGrownUp,
        [](std::string_view event) { page_analytics(std::string(event).c_str()); });
    game->host = host.get();
    config.host = std::move(host);
    config.messageBox = std::make_unique<PageMessageBox>();

    game->engine = std::make_unique<kit::Engine>(std::move(config));
    game->runner = std::make_unique<kit::AppRunner>(*game->engine, game->app);
    game->hosted = std::make_unique<desktop::HostedWindow>(
        *game->window,
        [](kit::WindowEvents&) {
            game->video.update(*game->engine);
            static bool drawn = false;
            if (!drawn && game->engine->frameCount() > 0) {
                drawn = true;
                page_first_frame();
            }
        },
        [] { return game->video.isPlaying() || (game->host && game->host->isAsking()); });
    kit::runEmscriptenMainLoop(*game->hosted, *game->runner, [](int status) { page_ended(status); });
    return 0;
}
