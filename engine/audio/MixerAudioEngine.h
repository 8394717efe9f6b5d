// The audio engine over SDL2_mixer: music streamed from its file, effects decoded once and cached
// by path, played on a fixed set of mixer channels. Only one can be open in a process (the mixer
// is global); open() hands out a silent engine when there is no device or one is already open.
#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/platform/ResourceRoot.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;
struct _Mix_Music;

namespace kit {

class MixerAudioEngine final : public AudioEngine {
public:
    // Effects that can sound at once; one more is not started (and answers -1).
    static constexpr int kChannels = 32;

    // Opens the default audio device (SDL_AUDIODRIVER chooses the driver) and returns the mixer
    // engine, or a silent engine, with one log line, when no device can be opened. Natively the
    // SDL_mixer library itself is loaded here, the first time: a process that never opens a device
    // never maps it. Paths given to the engine are relative to `resourceRoot`.
    static std::unique_ptr<AudioEngine> open(std::string resourceRoot);

    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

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

private:
    explicit MixerAudioEngine(std::string resourceRoot);
    Mix_Chunk* chunk(std::string_view path);
    void logUnreadable(std::string_view path) const;

    ResourceRoot root_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_; // nullptr: tried and unreadable
    // The id of the effect last started on each channel. SDL reuses a channel as soon as its sound
    // ends, and only we start sounds, so an id that is no longer here has finished.
    std::array<EffectId, kChannels> channelIds_{};
    _Mix_Music* music_ = nullptr; // the current track's data, kept after a stop for a replay
    std::string musicPath_;
    bool musicPaused_ = false; // by pauseMusic; resumeAll leaves it paused
    bool allPaused_ = false;
    bool busyLogged_ = false; // the first effect dropped for want of a channel was logged   // between
                              // pauseAll and resumeAll: new sounds start paused
};

} // namespace kit
