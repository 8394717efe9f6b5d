// An audio engine whose device is opened when it is first needed: by the first music or sound, or
// when its owner calls open() (the launcher does so once the first frame is shown, so that opening
// the device, tens of milliseconds with a real one and more when none answers, does not hold up
// that frame). The volumes and an all-paused state set before are handed to the opened engine;
// calls that stop or pause what plays do nothing before, since nothing plays.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <functional>
#include <memory>

namespace kit {

class DeferredAudioEngine final : public AudioEngine {
public:
    // `open` makes the real engine (it may answer a silent one); it is called at most once.
    explicit DeferredAudioEngine(std::function<std::unique_ptr<AudioEngine>()> open);

    // Opens the device now if it is not open yet.
    void open() { opened(); }
    bool isOpen() const { return engine_ != nullptr; }

    void playMusic(std::string_view path, bool loop) override { opened().playMusic(path, loop); }
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return engine_ && engine_->isMusicPlaying(); }
    EffectId playEffect(std::string_view path, bool loop = false) override {
        return opened().playEffect(path, loop);
    }
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;
    void setVolumes(float music, float effects) override;
    void update() override;

private:
    AudioEngine& opened();

    std::function<std::unique_ptr<AudioEngine>()> open_;
    std::unique_ptr<AudioEngine> engine_;
    float music_ = 1, effects_ = 1;
    bool volumesSet_ = false;
    bool allPaused_ = false;
};

} // namespace kit
