// What the game's core tests stand on: an engine made of the recording backends (memory store,
// recording audio, recording host bridge, recording message box), with the game's static state
// put back to its launch values; and, for whole runs, the real application driven through the
// harness (kit::test::AppHarness), the same session the screen fixtures and the scripts use.
#pragma once

#include "app/AppDelegate.h"
#include "app/Navigation.h"
#include "audio/VeltaAudio.h"
#include "framework/GrownUpOptions.h"
#include "framework/SceneLayer.h"
#include "host/GlobalVar.h"
#include "state/CustomVar.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Calm.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/render/Renderer.h" // EngineConfig owns a renderer: moving one needs the full type
#include "engine/storage/MemorySettingsStore.h"

#include "support/AppHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A host without the wrapper classes: every lookup fails.
class AbsentHostBridge final : public kit::HostBridge {
public:
    bool callVoid(std::string_view, std::string_view) override { return false; }
    bool callVoidString(std::string_view, std::string_view, std::string_view) override { return false; }
    bool callBool(std::string_view, std::string_view) override { return false; }
};

// "Class.method" or "Class.method(argument)" for each recorded call, the class without its package.
inline std::vector<std::string> describeCalls(const kit::RecordingHostBridge& host) {
    std::vector<std::string> out;
    for (const kit::HostCall& c : host.calls()) {
        std::string s = c.classPath.substr(c.classPath.rfind('/') + 1) + "." + c.method;
        if (c.signature == "(Ljava/lang/String;)V") s += "(" + c.argument + ")";
        out.push_back(s);
    }
    return out;
}

// The recording backends of one run; `config()` hands them to the engine, the references stay.
class RecordingBackends {
public:
    kit::EngineConfig config(kit::Size frame = {640, 1136}) {
        kit::EngineConfig c;
        c.frameSize = frame;
        c.seed = 12345;
        c.resourceRoot = TUMBRELO_ASSETS;
        c.settings = std::move(ownStore_);
        c.audio = std::move(ownAudio_);
        c.host = std::move(ownHost_);
        c.messageBox = std::move(ownMessages_);
        return c;
    }

private:
    std::unique_ptr<kit::MemorySettingsStore> ownStore_ = std::make_unique<kit::MemorySettingsStore>();
    std::unique_ptr<kit::RecordingAudioEngine> ownAudio_ = std::make_unique<kit::RecordingAudioEngine>();
    std::unique_ptr<kit::RecordingHostBridge> ownHost_ = std::make_unique<kit::RecordingHostBridge>();
    std::unique_ptr<kit::RecordingMessageBox> ownMessages_ = std::make_unique<kit::RecordingMessageBox>();

public:
    kit::MemorySettingsStore& store = *ownStore_;
    kit::RecordingAudioEngine& audio = *ownAudio_;
    kit::RecordingHostBridge& host = *ownHost_;
    kit::RecordingMessageBox& messages = *ownMessages_;

    void setVideoAvailable(bool available) {
        host.setAnswer(GlobalVar::VIDEO_WRAPPER, "isVideoAvailable", available);
    }
};

inline void resetGameState() {
    CustomVar::resetWorkingVariables();
    kit::setCalm({});
    GrownUpOptions::setSecondsPerMinute(60);
    CustomVar::setClock({});
    GlobalVar::resetRunState();
    Navigation::clearStandIns();
}

// The game's services on an engine that runs no application.
class GameStateTest : public ::testing::Test, public RecordingBackends {
protected:
    GameStateTest() {
        resetGameState();
        CustomVar::setClock([this] { return date; });
    }
    ~GameStateTest() override { resetGameState(); }

    CalendarDate date{2016, 5, 17}; // "today" for the daily bonus

    std::unique_ptr<kit::Engine> engine = std::make_unique<kit::Engine>(config());
};

// The ways out of a station: its corner buttons and the back key.
enum class WayOut { Home, BackKey, Next, Alat, Bahan };

// The screen on the stage, or nullptr.
inline SceneLayer* runningScreen() {
    kit::Scene* scene = kit::Engine::get().director().runningScene();
    return scene ? dynamic_cast<SceneLayer*>(scene->childByTag(SCENE_LAYER_TAG)) : nullptr;
}

inline std::string runningScreenName() {
    SceneLayer* screen = runningScreen();
    return screen ? std::string(screen->className()) : std::string("(none)");
}

// The real application launched headless on a frame of the given size, through the same session
// the harness and the automation scripts drive (one way to run the game, send input and find
// nodes). `loop` is the running loop once `start` has launched; the recorders are this run's.
class GameRunTest : public ::testing::Test {
protected:
    GameRunTest() { resetGameState(); }
    ~GameRunTest() override {
        h.end();
        resetGameState();
    }

    static kit::SessionOptions sessionOptions(kit::Size frame = {640, 1136}) {
        kit::SessionOptions o;
        o.frameSize = frame;
        o.seed = 12345;
        o.resourceRoot = TUMBRELO_ASSETS;
        return o;
    }

    // Launches the game on the session's frame (640 x 1136 unless a fixture chose another), or on
    // `frame`.
    void start() {
        loop = nullptr;
        ASSERT_TRUE(h.launchApp<AppDelegate>());
        loop = &h.loop();
    }
    void start(kit::Size frame) {
        h.options().frameSize = frame;
        start();
    }
    // Puts the named screen on the stage at once, as the road from another screen would open it
    // (without the fade), and runs one tick.
    void showScreen(std::string_view name) {
        kit::RefPtr<kit::Scene> scene = Navigation::create(name);
        ASSERT_NE(scene, nullptr) << name;
        h.engine().director().replaceScene(scene);
        h.ticks(1);
    }
    // Runs until the named screen is on the stage (at most `limit` seconds); the seconds it took.
    double runUntilScreen(const std::string& name, double limit = 10) {
        double t = 0;
        while (runningScreenName() != name && t < limit) {
            loop->runTicks(1, false);
            t += kit::HeadlessLoop::kTick;
        }
        return t;
    }

    // What the host answers whether a rewarded video is there, from now on (before or after start).
    void setVideoAvailable(bool available) {
        h.setHostAnswer(GlobalVar::VIDEO_WRAPPER, "isVideoAvailable", available);
    }

    AppDelegate& app() { return static_cast<AppDelegate&>(h.app()); }
    kit::RecordingAudioEngine& audio() { return h.audio(); }
    kit::RecordingHostBridge& host() { return h.host(); }
    kit::RecordingMessageBox& messages() { return h.messages(); }
    kit::SettingsStore& store() { return h.store(); }

    kit::test::AppHarness h{sessionOptions()};
    kit::HeadlessLoop* loop = nullptr;
};
