#include "engine/core/Engine.h"

#include "engine/action/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/ResourceRoot.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SettingsStore.h"

#include <random>
#include <string>

namespace kit {

namespace {

Engine* gCurrent = nullptr;

// Stand-ins for a run without a host or a dialog: the host answers nothing (every call "not
// found"), the message box writes to the log.
class AbsentHostBridge final : public HostBridge {
public:
    bool callVoid(std::string_view, std::string_view) override { return false; }
    bool callVoidString(std::string_view, std::string_view, std::string_view) override { return false; }
    bool callBool(std::string_view, std::string_view) override { return false; }
};

class LogMessageBox final : public MessageBox {
public:
    void show(std::string_view text, std::string_view title) override {
        std::string line(title);
        line += ": ";
        line += text;
        logLine("platform", line);
    }
};

std::uint32_t entropySeed() {
    std::random_device device;
    return device();
}

} // namespace

Engine::Engine(EngineConfig config)
    : renderer_(std::move(config.renderer)), audio_(std::move(config.audio)),
      settings_(std::move(config.settings)), host_(std::move(config.host)),
      messageBox_(std::move(config.messageBox)),
      resources_(std::make_unique<ResourceRoot>(config.resourceRoot)),
      random_(config.seed ? *config.seed : entropySeed()) {
    KIT_ASSERT(gCurrent == nullptr);
    gCurrent = this;
    if (!renderer_) renderer_ = std::make_unique<NullRenderer>();
    if (!audio_) audio_ = std::make_unique<SilentAudioEngine>();
    if (!settings_) settings_ = std::make_unique<MemorySettingsStore>();
    if (!host_) host_ = std::make_unique<AbsentHostBridge>();
    if (!messageBox_) messageBox_ = std::make_unique<LogMessageBox>();
    textures_ = std::make_unique<TextureCache>(*resources_);
    skeletons_ = std::make_unique<SkeletonDataCache>(*resources_);
    scheduler_ = std::make_unique<Scheduler>();
    actions_ = std::make_unique<ActionManager>();
    director_ = std::make_unique<Director>(config.frameSize);
    input_ = std::make_unique<InputDispatcher>(*director_);
    // The frame's pixels show the design width: a host whose screen scales the frame later says so.
    textures_->setPixelsPerPoint(config.frameSize.width / Director::kDesignWidth);
}

Engine::~Engine() {
    // Scenes leave first, while every service they use still exists; then what they released.
    director_->clear();
    drainReleases();
    director_.reset();
    drainReleases();
    discardPostedWork();
    // Nodes or textures a test still holds find no engine from here on, and leave it alone.
    gCurrent = nullptr;
    input_.reset();
    actions_.reset();
    scheduler_.reset();
    textures_.reset();
    skeletons_.reset();
}

Engine& Engine::get() {
    KIT_ASSERT(gCurrent != nullptr);
    return *gCurrent;
}

Engine* Engine::current() { return gCurrent; }

void Engine::setRenderer(std::unique_ptr<Renderer> renderer) {
    if (!renderer) renderer = std::make_unique<NullRenderer>();
    if (renderer_) textures_->forgetUploads(*renderer_);
    renderer_ = std::move(renderer);
}

void Engine::setAudio(std::unique_ptr<AudioEngine> audio) {
    if (!audio) audio = std::make_unique<SilentAudioEngine>();
    audio_ = std::move(audio);
}

void Engine::releaseLater(Ref* object) {
    if (object) releases_.emplace_back(object);
}

void Engine::drainReleases() {
    // Freeing may release more (a scene frees its nodes); loop until nothing is left.
    while (!releases_.empty()) {
        std::vector<RefPtr<Ref>> batch;
        batch.swap(releases_);
        batch.clear();
    }
}

void Engine::step(double dt) {
    runPostedWork();
    input_->deliverQueued();
    scheduler_->update(dt);
    actions_->update(dt);
    if (Scene* scene = director_->runningScene()) {
        RefPtr<Scene> keep(scene);
        scene->stepPhysics(static_cast<float>(dt));
    }
    director_->advanceTransition(dt);
    drainReleases();
    audio_->update();
    ++frames_;
    time_ += dt;
}

void Engine::tick(double dt) {
    step(dt);
    render();
}

void Engine::tickWithoutRender(double dt) { step(dt); }

void Engine::render() { director_->drawScene(*renderer_); }

} // namespace kit
