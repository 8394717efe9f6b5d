/*
 * Starts the game and quiets it while it is in the background. Launch derives a content scale and
 * a vertical layer offset from the frame size, then has Navigation build the first scene for the
 * Director to run. The background and foreground calls work as a pair: musicPausedByApp carries
 * over whether music has to be resumed.
 */
#include "app/AppDelegate.h"

#include "app/Navigation.h"
#include "audio/VeltaAudio.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "framework/GrownUpOptions.h"
#include "scenes/menus/SceneSplash.h"
#include "state/CustomVar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr kit::Size DESIGN{kit::Director::kDesignWidth, kit::Director::kDesignHeight};

float scaleOf(kit::Size resolution) {
    return std::min(resolution.height / DESIGN.height, resolution.width / DESIGN.width);
}

} // namespace

int AppDelegate::visibleHeightFor(kit::Size frameSize) {
    if (frameSize.width <= 0 || frameSize.height <= 0) return static_cast<int>(DESIGN.height);
    // Whole pixels in integers, so a 16:9 frame lands on 1136 exactly instead of 1136.0001.
    auto w = static_cast<std::int64_t>(std::lround(frameSize.width));
    auto h = static_cast<std::int64_t>(std::lround(frameSize.height));
    auto designWidth = static_cast<std::int64_t>(DESIGN.width);
    // Adding w - 1 before the integer division rounds any remainder up to a whole point.
    return static_cast<int>((h * designWidth + w - 1) / w);
}

int AppDelegate::jarakYFor(int visibleHeight) { return static_cast<int>(54 + (visibleHeight - 960) * 0.5); }

float AppDelegate::contentScaleFor(kit::Size frameSize) {
    if (frameSize.height > MEDIUM_RESOLUTION.height) return scaleOf(LARGE_RESOLUTION);
    if (frameSize.height > SMALL_RESOLUTION.height) return scaleOf(MEDIUM_RESOLUTION);
    return scaleOf(SMALL_RESOLUTION);
}

bool AppDelegate::didFinishLaunching() {
    kit::Director& director = kit::Engine::get().director();
    kit::Size frame = director.frameSize();
    contentScaleFactor = contentScaleFor(frame);
    // Set before the first scene is built, so a scene that lays itself out by the offset finds it
    // ready.
    CustomVar::jarakY = jarakYFor(visibleHeightFor(frame));
    GrownUpOptions::applyAtLaunch();

    kit::RefPtr<kit::Scene> first = Navigation::create("SceneSplash");
    if (!first) {
        kit::logLine("app", "the first screen could not be built");
        return false;
    }
    director.runWithScene(std::move(first));
    return true;
}

std::vector<std::string> AppDelegate::picturesShownFirst() const { return SceneSplash::picturesShownFirst(); }

void AppDelegate::didEnterBackground() {
    // Asked before pauseAll, so pausing cannot colour the answer. The flag is not cleared here: a
    // second call that finds the music already paused keeps the need to resume.
    bool musicPlaying = VeltaAudio::isBackgroundMusicPlaying();
    VeltaAudio::pauseAll();
    if (musicPlaying) {
        musicPausedByApp = true;
        VeltaAudio::pauseBackgroundMusic();
    }
}

void AppDelegate::willEnterForeground() {
    VeltaAudio::resumeAll();
    if (musicPausedByApp) {
        musicPausedByApp = false;
        VeltaAudio::resumeBackgroundMusic();
    }
}
