// An audio engine that plays nothing and keeps every call, for tests and headless runs.
// A recording has no clock, so a one-shot effect counts as finished once started; a looping
// effect plays until it is stopped.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <map>
#include <string>
#include <vector>

namespace kit {

struct AudioEvent {
    enum class Kind {
        EffectStarted, // path, loop, id
        EffectStopped, // id (also recorded for ids that were not playing)
        AllEffectsStopped,
        MusicPlayed, // path, loop
        MusicStopped,
        MusicPaused,
        MusicResumed,
        AllPaused,
        AllResumed,
    };
    Kind kind;
    std::string path;
    bool loop = false;
    EffectId id = -1;
};

class RecordingAudioEngine final : public AudioEngine {
public:
    void playMusic(std::string_view path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    EffectId playEffect(std::string_view path, bool loop = false) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;
    void setVolumes(float music, float effects) override;

    // Every call so far, oldest first.
    const std::vector<AudioEvent>& events() const { return events_; }
    // Forgets the recorded calls (the playing state stays).
    void clearEvents() { events_.clear(); }
    // How many times an effect with this path was started.
    int timesPlayed(std::string_view path) const;
    // Paths of the looping effects started and not stopped yet, in start order.
    std::vector<std::string> playingLoops() const;
    // The path of the current music track, empty when none has been played or it was stopped.
    const std::string& music() const { return music_; }
    // True between pauseAll and resumeAll.
    bool allPaused() const { return allPaused_; }
    // The volumes last set (clamped), 1 until set. Kept as state, not as events: the records of
    // what was played stay as they were for runs that never change the volume.
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

private:
    void record(AudioEvent::Kind kind, std::string_view path = {}, bool loop = false, EffectId id = -1);

    std::vector<AudioEvent> events_;
    std::map<EffectId, std::string> loops_; // ids increase, so the map keeps start order
    std::string music_;
    bool musicPaused_ = false; // by pauseMusic; pauseAll/resumeAll leave it as it is
    bool allPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace kit
