/*
 * Playback calls do two things here: they update a small state (current track, two pause flags,
 * the map of running loops) and append an event to one log through record(). The queries read one
 * or the other: isMusicPlaying and playingLoops look at the state, timesPlayed counts in the log.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>

namespace kit {

void RecordingAudioEngine::record(AudioEvent::Kind kind, std::string_view path, bool loop, EffectId id) {
    events_.push_back(AudioEvent{kind, std::string(path), loop, id});
}

void RecordingAudioEngine::playMusic(std::string_view path, bool loop) {
    music_ = path;
    // A new track starts unpaused even when the one before was paused. allPaused_ is left alone,
    // so a track started after pauseAll counts as playing only once resumeAll has run.
    musicPaused_ = false;
    record(AudioEvent::Kind::MusicPlayed, path, loop);
}

void RecordingAudioEngine::stopMusic() {
    music_.clear();
    musicPaused_ = false;
    record(AudioEvent::Kind::MusicStopped);
}

void RecordingAudioEngine::pauseMusic() {
    // With no track there is nothing to pause, so the flag stays as it was, yet the call is still
    // logged.
    if (!music_.empty()) musicPaused_ = true;
    record(AudioEvent::Kind::MusicPaused);
}

void RecordingAudioEngine::resumeMusic() {
    musicPaused_ = false;
    record(AudioEvent::Kind::MusicResumed);
}

bool RecordingAudioEngine::isMusicPlaying() const { return !music_.empty() && !musicPaused_ && !allPaused_; }

EffectId RecordingAudioEngine::playEffect(std::string_view path, bool loop) {
    EffectId id = nextEffectId();
    if (loop) loops_.emplace(id, std::string(path));
    record(AudioEvent::Kind::EffectStarted, path, loop, id);
    return id;
}

void RecordingAudioEngine::stopEffect(EffectId id) {
    // Erasing an id that is not in the map, such as that of a one-shot effect, changes nothing.
    loops_.erase(id);
    record(AudioEvent::Kind::EffectStopped, {}, false, id);
}

void RecordingAudioEngine::stopAllEffects() {
    loops_.clear();
    record(AudioEvent::Kind::AllEffectsStopped);
}

void RecordingAudioEngine::pauseAll() {
    allPaused_ = true;
    record(AudioEvent::Kind::AllPaused);
}

void RecordingAudioEngine::resumeAll() {
    allPaused_ = false;
    record(AudioEvent::Kind::AllResumed);
}

void RecordingAudioEngine::setVolumes(float music, float effects) {
    musicVolume_ = clampVolume(music);
    effectsVolume_ = clampVolume(effects);
}

int RecordingAudioEngine::timesPlayed(std::string_view path) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        // Music started from the same path is a MusicPlayed event and is not counted.
        return e.kind == AudioEvent::Kind::EffectStarted && e.path == path;
    }));
}

std::vector<std::string> RecordingAudioEngine::playingLoops() const {
    std::vector<std::string> paths;
    for (const auto& [id, path] : loops_)
        paths.push_back(path);
    return paths;
}

} // namespace kit
