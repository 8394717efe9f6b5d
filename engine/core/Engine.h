// The services of one run, owned by one object: director, scheduler, action manager, input
// dispatcher, renderer, audio, settings store, host bridge, message box, resource root, random
// generator, texture cache and skeleton data cache. One Engine exists at a time; it can be torn
// down and made anew in the same process (each test starts fresh). Engine::get() reaches it from
// anywhere in the game.
//
// One tick, in this order: run work posted from other threads; deliver queued input; run per-frame
// updates and timed schedules; run actions; step the running scene's world; finish a due fade and
// free what left the stage; update audio; render.
#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/base/Geometry.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SettingsStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class ActionManager;
class Director;
class InputDispatcher;
class ResourceRoot;
class Scheduler;
class SkeletonDataCache;
class TextureCache;

// What a run is made with; every backend left empty gets its headless stand-in (the null renderer,
// silent audio, an in-memory store, a host that answers nothing, a message box that logs).
struct EngineConfig {
    Size frameSize{640, 1136};
    std::string resourceRoot = ".";
    // The random seed; none = seeded from the system's entropy.
    std::optional<std::uint32_t> seed;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<AudioEngine> audio;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<HostBridge> host;
    std::unique_ptr<MessageBox> messageBox;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The engine of this run (asserted to exist).
    static Engine& get();
    // The engine of this run, or nullptr between runs.
    static Engine* current();

    Director& director() { return *director_; }
    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actions() { return *actions_; }
    InputDispatcher& input() { return *input_; }
    Renderer& renderer() { return *renderer_; }
    AudioEngine& audio() { return *audio_; }
    SettingsStore& settings() { return *settings_; }
    HostBridge& host() { return *host_; }
    MessageBox& messageBox() { return *messageBox_; }
    ResourceRoot& resources() { return *resources_; }
    Random& random() { return random_; }
    TextureCache& textures() { return *textures_; }
    // Skeleton data read this run, by resource paths (read once, shared by every node).
    SkeletonDataCache& skeletons() { return *skeletons_; }

    // Replaces a backend mid-run (best before the first scene runs: labels keep the texts the old
    // renderer rasterised). The old renderer forgets the cached pictures' uploads before it goes.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    void setAudio(std::unique_ptr<AudioEngine> audio);

    // Runs one tick of dt seconds (render included).
    void tick(double dt);
    // Runs one tick without rendering (headless runs that draw only when asked).
    void tickWithoutRender(double dt);
    // Draws the running scene once.
    void render();

    // Ticks run so far, and the virtual time they add up to.
    std::uint64_t frameCount() const { return frames_; }
    double time() const { return time_; }

    // Keeps an object alive until the end of the tick (nodes and scenes that left the stage).
    void releaseLater(Ref* object);
    // Frees what was kept by releaseLater (the tick does this after stepping the world).
    void drainReleases();

private:
    void step(double dt);

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<HostBridge> host_;
    std::unique_ptr<MessageBox> messageBox_;
    std::unique_ptr<ResourceRoot> resources_;
    Random random_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SkeletonDataCache> skeletons_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<InputDispatcher> input_;
    std::unique_ptr<Director> director_;
    std::vector<RefPtr<Ref>> releases_;
    std::uint64_t frames_ = 0;
    double time_ = 0;
};

} // namespace kit
