// The audio engine used when there is no sound device: every call is accepted and nothing is
// heard. No effect is started, so playEffect answers -1.
#pragma once

#include "engine/audio/AudioEngine.h"

namespace kit {

class SilentAudioEngine final : public AudioEngine {
public:
    void playMusic(std::string_view, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    EffectId playEffect(std::string_view, bool = false) override { return -1; }
    void stopEffect(EffectId) override {}
    void stopAllEffects() override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void setVolumes(float, float) override {}
};

} // namespace kit
