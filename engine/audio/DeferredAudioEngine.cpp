/*
 * Forwards audio calls to an engine that is created on demand. Until then, volumes and the
 * all-paused flag are kept here; afterwards the real engine alone holds that state and the copies
 * here are no longer updated.
 */
#include "engine/audio/DeferredAudioEngine.h"

#include "engine/audio/SilentAudioEngine.h"

#include <utility>

namespace kit {

DeferredAudioEngine::DeferredAudioEngine(std::function<std::unique_ptr<AudioEngine>()> open)
    : open_(std::move(open)) {}

AudioEngine& DeferredAudioEngine::opened() {
    if (engine_) return *engine_;
    engine_ = open_ ? open_() : nullptr;
    // The fallback keeps engine_ non-null from here on, so open_ is not tried again after a
    // failure.
    if (!engine_) engine_ = std::make_unique<SilentAudioEngine>();
    // Both settings are applied before the caller gets the engine, so the very first sound already
    // obeys them. Volumes never set leave the engine's own defaults alone.
    if (volumesSet_) engine_->setVolumes(music_, effects_);
    if (allPaused_) engine_->pauseAll();
    return *engine_;
}

void DeferredAudioEngine::stopMusic() {
    if (engine_) engine_->stopMusic();
}

void DeferredAudioEngine::pauseMusic() {
    if (engine_) engine_->pauseMusic();
}

void DeferredAudioEngine::resumeMusic() {
    if (engine_) engine_->resumeMusic();
}

void DeferredAudioEngine::stopEffect(EffectId id) {
    if (engine_) engine_->stopEffect(id);
}

void DeferredAudioEngine::stopAllEffects() {
    if (engine_) engine_->stopAllEffects();
}

void DeferredAudioEngine::pauseAll() {
    if (engine_)
        engine_->pauseAll();
    else
        allPaused_ = true;
}

void DeferredAudioEngine::resumeAll() {
    if (engine_)
        engine_->resumeAll();
    else
        allPaused_ = false;
}

void DeferredAudioEngine::setVolumes(float music, float effects) {
    if (engine_) {
        engine_->setVolumes(music, effects);
        return;
    }
    music_ = music, effects_ = effects;
    volumesSet_ = true;
}

void DeferredAudioEngine::update() {
    if (engine_) engine_->update();
}

} // namespace kit
