// The audio engine: one music track and any number of sound effects.
// Effect ids are unique for the life of the process and never reused; stopping an unknown or -1
// id is harmless; a missing file is heard as nothing. Backends: MixerAudioEngine (SDL2_mixer),
// RecordingAudioEngine (tests: keeps what was played), a silent one when no device exists.
#pragma once

#include <string>
#include <string_view>

namespace kit {

using EffectId = long long; // -1 = none

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    // Starts `path` (relative to the resource root, with its extension) as the only music track.
    virtual void playMusic(std::string_view path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while music is playing and not paused.
    virtual bool isMusicPlaying() const = 0;
    // Plays an effect; returns its id, or -1 when it could not be started.
    virtual EffectId playEffect(std::string_view path, bool loop = false) = 0;
    // Stops one effect; harmless for ids that are finished, unknown or -1.
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;
    // Pauses and resumes effects and music together (background and foreground).
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    // The loudness of the music and of every effect, each from 0 (silent) to 1 (as the file was
    // made, the default); values outside are clamped. Applies at once to what plays and to what
    // starts later.
    virtual void setVolumes(float music, float effects) = 0;
    // Called once per frame on the game thread, for backends that keep house between frames.
    virtual void update() {}
};

// The next effect id of the process (1, 2, 3...): every backend takes its ids here, so an id is
// never handed out twice, even by two engines. Thread-safe.
EffectId nextEffectId();

// A volume clamped to 0-1 (NaN reads as 1, the default loudness).
float clampVolume(float volume);

} // namespace kit
