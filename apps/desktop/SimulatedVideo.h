// The desktop's rewarded video: there is no video service, so playing one shows a short overlay
// over the running screen for a few seconds of game time and then reports the video as watched,
// with the key it was started with, on the game thread (as a phone's host would).
// The launcher calls update() between frames; time stops while the game is in the background.
#pragma once

#include "VideoOverlay.h"

#include <functional>
#include <string>

namespace kit {
class Engine;
}

namespace desktop {

class SimulatedVideo {
public:
    static constexpr double kDefaultSeconds = 3;
    // Told the key when the video has played to its end; by default the game's host callback.
    using Finished = std::function<void(const std::string& key)>;

    explicit SimulatedVideo(double seconds = kDefaultSeconds, Finished finished = {});
    SimulatedVideo(const SimulatedVideo&) = delete;
    SimulatedVideo& operator=(const SimulatedVideo&) = delete;

    // Starts a video for `key`; false (and nothing changes) while one is playing.
    bool start(std::string key);
    bool isPlaying() const { return playing_; }
    double seconds() const { return seconds_; }

    // Advances to the engine's time: keeps the overlay over whichever scene runs and, once the
    // video has played for its length, takes the overlay away and reports the key.
    void update(kit::Engine& engine);
    // Ends a video without reporting it and lets go of the overlay. Call before the engine goes.
    void stop();

    // The overlay while a video plays, else nullptr.
    VideoOverlay* overlay() const { return overlay_.get(); }

private:
    double seconds_;
    Finished finished_;
    bool playing_ = false;
    bool clockStarted_ = false;
    double elapsed_ = 0;
    double lastTime_ = 0;
    std::string key_;
    kit::RefPtr<VideoOverlay> overlay_;
};

} // namespace desktop
