#include "SimulatedVideo.h"

#include "host/HostCallbacks.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace desktop {

SimulatedVideo::SimulatedVideo(double seconds, Finished finished)
    : seconds_(seconds), finished_(std::move(finished)) {
    if (!finished_) finished_ = [](const std::string& key) { HostCallbacks::onVideoFinished(key); };
}

bool SimulatedVideo::start(std::string key) {
    if (playing_) {
        kit::logLine("host", "playVideo(" + key + ") while a video plays; ignored");
        return false;
    }
    playing_ = true;
    clockStarted_ = false;
    elapsed_ = 0;
    key_ = std::move(key);
    kit::logLine("host", "rewarded video " + key_ + " (simulated, " +
                             std::to_string(static_cast<int>(seconds_)) + " s)");
    return true;
}

void SimulatedVideo::update(kit::Engine& engine) {
    if (!playing_) return;
    // Game time, not the wall clock: it stands still in the background, as a paused video would.
    const double now = engine.time();
    if (clockStarted_) {
        elapsed_ += std::max(0.0, now - lastTime_);
    } else if (engine.input().isTouchDown()) {
        // The video covers the game from now on: a finger already down will not be lifted for it.
        engine.input().cancelTouch();
    }
    clockStarted_ = true;
    lastTime_ = now;

    if (elapsed_ >= seconds_) {
        const std::string key = key_;
        stop();
        finished_(key);
        return;
    }

    kit::Scene* scene = engine.director().runningScene();
    if (!overlay_) overlay_ = VideoOverlay::create(engine.director().visibleSize());
    // The screen may have changed under the video (a timed step of the screen): follow it.
    if (scene && overlay_->parent() != scene) {
        overlay_->removeFromParent();
        scene->addChild(overlay_, VideoOverlay::kZOrder);
    }
    overlay_->setProgress(seconds_ - elapsed_, elapsed_ / seconds_);
}

void SimulatedVideo::stop() {
    playing_ = false;
    key_.clear();
    if (overlay_) {
        overlay_->removeFromParent();
        overlay_ = nullptr;
    }
}

} // namespace desktop
