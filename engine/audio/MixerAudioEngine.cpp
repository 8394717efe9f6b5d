// MixerAudioEngine: the AudioEngine over SDL2_mixer 2.6.
// Implements: one music track (streamed, looping or once; its data kept for a replay), effects on
// MixerAudioEngine::kChannels channels with process-unique ids paired to their channel, stop one,
// stop all, pause and resume of effects and music together, effect sounds decoded once and cached
// by path, unreadable files logged once and heard as nothing, no device answered by the silent
// engine.
// Does not implement: volume, panning, pitch, fades, effects beyond the channel count (they are
// not started), releasing cached effect sounds before the engine closes.
#include "engine/audio/MixerAudioEngine.h"

#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <cmath>
#include <utility>

namespace kit {

namespace {

// SDL_mixer has one mixer per process; a second engine would close it under the first.
std::atomic<bool> mixerInUse{false};

std::unique_ptr<AudioEngine> silent(std::string_view why) {
    logLine("audio", std::string(why) + "; playing without sound");
    return std::make_unique<SilentAudioEngine>();
}

} // namespace

std::unique_ptr<AudioEngine> MixerAudioEngine::open(std::string resourceRoot) {
    if (mixerInUse.exchange(true)) return silent("an audio engine is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        mixerInUse = false;
        return silent(std::string("no audio device (") + SDL_GetError() + ")");
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        logLine("audio", std::string("no Ogg Vorbis decoder: ") + Mix_GetError());
    // 1024 frames at 44.1 kHz is about 23 ms: short enough for a tap's sound to feel immediate.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = std::string("cannot open the audio device (") + Mix_GetError() + ")";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerInUse = false;
        return silent(why);
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<AudioEngine>(new MixerAudioEngine(std::move(resourceRoot)));
}

MixerAudioEngine::MixerAudioEngine(std::string resourceRoot) : root_(std::move(resourceRoot)) {
    channelIds_.fill(-1);
}

MixerAudioEngine::~MixerAudioEngine() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerInUse = false;
}

void MixerAudioEngine::logUnreadable(std::string_view path) const {
    if (root_.exists(path))
        logOnce("audio", "cannot read " + std::string(path) + " (" + Mix_GetError() + ")");
    else
        logOnce("audio", "missing " + std::string(path));
}

Mix_Chunk* MixerAudioEngine::chunk(std::string_view path) {
    auto it = chunks_.find(std::string(path));
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(root_.fullPath(path).c_str());
    if (!c) logUnreadable(path);
    chunks_.emplace(std::string(path), c);
    return c;
}

void MixerAudioEngine::playMusic(std::string_view path, bool loop) {
    Mix_HaltMusic();
    musicPaused_ = false;
    if (path != musicPath_) {
        if (music_) Mix_FreeMusic(music_);
        musicPath_ = path;
        music_ = Mix_LoadMUS(root_.fullPath(path).c_str());
        if (!music_) logUnreadable(path);
    }
    if (!music_) return;
    // Mix_PlayMusic counts plays, not repeats: 1 is once, -1 forever.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        logOnce("audio", "cannot play " + musicPath_ + " (" + Mix_GetError() + ")");
        return;
    }
    if (allPaused_) Mix_PauseMusic();
}

void MixerAudioEngine::stopMusic() {
    Mix_HaltMusic();
    musicPaused_ = false;
}

void MixerAudioEngine::pauseMusic() {
    musicPaused_ = true;
    Mix_PauseMusic();
}

void MixerAudioEngine::resumeMusic() {
    musicPaused_ = false;
    if (!allPaused_) Mix_ResumeMusic();
}

bool MixerAudioEngine::isMusicPlaying() const {
    // Mix_PlayingMusic counts a paused track as playing.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

EffectId MixerAudioEngine::playEffect(std::string_view path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (!c) return -1;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        if (!std::exchange(busyLogged_, true))
            logLine("audio", "all " + std::to_string(kChannels) +
                                 " channels busy; effects are dropped until one ends");
        return -1;
    }
    if (allPaused_) Mix_Pause(channel);
    EffectId id = nextEffectId();
    channelIds_[static_cast<size_t>(channel)] = id;
    return id;
}

void MixerAudioEngine::stopEffect(EffectId id) {
    if (id < 0) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelIds_[static_cast<size_t>(channel)] != id) continue;
        // The channel still belongs to this effect; if it has ended meanwhile this halts nothing.
        Mix_HaltChannel(channel);
        channelIds_[static_cast<size_t>(channel)] = -1;
        return;
    }
}

void MixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    channelIds_.fill(-1);
}

void MixerAudioEngine::pauseAll() {
    allPaused_ = true;
    Mix_Pause(-1); // channels only
    Mix_PauseMusic();
}

void MixerAudioEngine::resumeAll() {
    allPaused_ = false;
    Mix_Resume(-1);
    if (!musicPaused_) Mix_ResumeMusic();
}

void MixerAudioEngine::setVolumes(float music, float effects) {
    Mix_VolumeMusic(static_cast<int>(std::lround(clampVolume(music) * MIX_MAX_VOLUME)));
    Mix_Volume(-1, static_cast<int>(std::lround(clampVolume(effects) * MIX_MAX_VOLUME))); // every channel
}

} // namespace kit
