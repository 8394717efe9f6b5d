// MixerAudioEngine: the AudioEngine over SDL2_mixer 2.6.
// Implements: one music track (streamed, looping or once; its data kept for a replay), effects on
// MixerAudioEngine::kChannels channels with process-unique ids paired to their channel, stop one,
// stop all, pause and resume of effects and music together, effect sounds decoded once and cached
// by path, unreadable files logged once and heard as nothing, no device (or no SDL_mixer library,
// opened with the first device) answered by the silent engine.
// Does not implement: volume, panning, pitch, fades, effects beyond the channel count (they are
// not started), releasing cached effect sounds before the engine closes.
#include "engine/audio/MixerAudioEngine.h"

#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace kit {

namespace {

// SDL_mixer has one mixer per process; a second engine would close it under the first.
std::atomic<bool> mixerInUse{false};

// The mixer's functions. Natively the library is opened when the sound device first opens: it and
// the decoders it brings (some sixty libraries, a few megabytes resident) stay out of a run that
// never plays a sound, such as a script. The web build links it in.
struct MixerCalls {
    int (*init)(int);
    void (*quit)();
    int (*openAudio)(int, Uint16, int, int);
    void (*closeAudio)();
    int (*allocateChannels)(int);
    Mix_Chunk* (*loadWav)(const char*);
    void (*freeChunk)(Mix_Chunk*);
    Mix_Music* (*loadMusic)(const char*);
    void (*freeMusic)(Mix_Music*);
    int (*playChannel)(int, Mix_Chunk*, int);
    int (*haltChannel)(int);
    void (*pause)(int);
    void (*resume)(int);
    int (*volume)(int, int);
    int (*playMusic)(Mix_Music*, int);
    int (*haltMusic)();
    void (*pauseMusic)();
    void (*resumeMusic)();
    int (*playingMusic)();
    int (*pausedMusic)();
    int (*volumeMusic)(int);
};

#ifdef __EMSCRIPTEN__
const MixerCalls* loadMixer(std::string&) {
    static const MixerCalls calls{
        Mix_Init,        Mix_Quit,       Mix_OpenAudio,   Mix_CloseAudio,   Mix_AllocateChannels,
        Mix_LoadWAV,     Mix_FreeChunk,  Mix_LoadMUS,     Mix_FreeMusic,    Mix_PlayChannel,
        Mix_HaltChannel, Mix_Pause,      Mix_Resume,      Mix_Volume,       Mix_PlayMusic,
        Mix_HaltMusic,   Mix_PauseMusic, Mix_ResumeMusic, Mix_PlayingMusic, Mix_PausedMusic,
        Mix_VolumeMusic};
    return &calls;
}
#else
#if defined(_WIN32)
constexpr const char* kMixerLibrary = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
#endif

// Looks each function up by name; false (with the missing name in `why`) when one is not there.
template <class F> bool lookUp(void* library, const char* name, F& to, std::string& why) {
    to = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!to && why.empty()) why = std::string("no ") + name + " in " + kMixerLibrary;
    return to != nullptr;
}

// The library stays loaded once opened (SDL_mixer's decoders keep state of their own).
const MixerCalls* loadMixer(std::string& why) {
    static std::mutex mutex;
    static std::optional<MixerCalls> calls;
    static std::string failure;
    std::lock_guard lock(mutex);
    if (calls) return &*calls;
    if (!failure.empty()) {
        why = failure;
        return nullptr;
    }
    void* library = SDL_LoadObject(kMixerLibrary);
    if (!library) {
        failure = std::string("cannot load ") + kMixerLibrary + " (" + SDL_GetError() + ")";
        why = failure;
        return nullptr;
    }
    MixerCalls c{};
    bool ok = lookUp(library, "Mix_Init", c.init, failure);
    ok &= lookUp(library, "Mix_Quit", c.quit, failure);
    ok &= lookUp(library, "Mix_OpenAudio", c.openAudio, failure);
    ok &= lookUp(library, "Mix_CloseAudio", c.closeAudio, failure);
    ok &= lookUp(library, "Mix_AllocateChannels", c.allocateChannels, failure);
    ok &= lookUp(library, "Mix_LoadWAV", c.loadWav, failure);
    ok &= lookUp(library, "Mix_FreeChunk", c.freeChunk, failure);
    ok &= lookUp(library, "Mix_LoadMUS", c.loadMusic, failure);
    ok &= lookUp(library, "Mix_FreeMusic", c.freeMusic, failure);
    ok &= lookUp(library, "Mix_PlayChannel", c.playChannel, failure);
    ok &= lookUp(library, "Mix_HaltChannel", c.haltChannel, failure);
    ok &= lookUp(library, "Mix_Pause", c.pause, failure);
    ok &= lookUp(library, "Mix_Resume", c.resume, failure);
    ok &= lookUp(library, "Mix_Volume", c.volume, failure);
    ok &= lookUp(library, "Mix_PlayMusic", c.playMusic, failure);
    ok &= lookUp(library, "Mix_HaltMusic", c.haltMusic, failure);
    ok &= lookUp(library, "Mix_PauseMusic", c.pauseMusic, failure);
    ok &= lookUp(library, "Mix_ResumeMusic", c.resumeMusic, failure);
    ok &= lookUp(library, "Mix_PlayingMusic", c.playingMusic, failure);
    ok &= lookUp(library, "Mix_PausedMusic", c.pausedMusic, failure);
    ok &= lookUp(library, "Mix_VolumeMusic", c.volumeMusic, failure);
    if (!ok) {
        SDL_UnloadObject(library);
        why = failure;
        return nullptr;
    }
    calls = c;
    return &*calls;
}
#endif

// The functions of the open mixer: only an open engine calls them, and it exists only once they
// were found.
const MixerCalls& mix() {
    std::string ignored;
    return *loadMixer(ignored);
}

std::unique_ptr<AudioEngine> silent(std::string_view why) {
    logLine("audio", std::string(why) + "; playing without sound");
    return std::make_unique<SilentAudioEngine>();
}

} // namespace

std::unique_ptr<AudioEngine> MixerAudioEngine::open(std::string resourceRoot) {
    if (mixerInUse.exchange(true)) return silent("an audio engine is already open");
    std::string why;
    if (!loadMixer(why)) {
        mixerInUse = false;
        return silent(why);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        mixerInUse = false;
        return silent(std::string("no audio device (") + SDL_GetError() + ")");
    }
    if ((mix().init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        logLine("audio", std::string("no Ogg Vorbis decoder: ") + Mix_GetError());
    // 1024 frames at 44.1 kHz is about 23 ms: short enough for a tap's sound to feel immediate.
    if (mix().openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = std::string("cannot open the audio device (") + Mix_GetError() + ")";
        mix().quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerInUse = false;
        return silent(why);
    }
    mix().allocateChannels(kChannels);
    return std::unique_ptr<AudioEngine>(new MixerAudioEngine(std::move(resourceRoot)));
}

MixerAudioEngine::MixerAudioEngine(std::string resourceRoot) : root_(std::move(resourceRoot)) {
    channelIds_.fill(-1);
}

MixerAudioEngine::~MixerAudioEngine() {
    mix().haltChannel(-1);
    mix().haltMusic();
    if (music_) mix().freeMusic(music_);
    for (auto& [path, c] : chunks_)
        if (c) mix().freeChunk(c);
    mix().closeAudio();
    mix().quit();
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
    Mix_Chunk* c = mix().loadWav(root_.fullPath(path).c_str());
    if (!c) logUnreadable(path);
    chunks_.emplace(std::string(path), c);
    return c;
}

void MixerAudioEngine::playMusic(std::string_view path, bool loop) {
    mix().haltMusic();
    musicPaused_ = false;
    if (path != musicPath_) {
        if (music_) mix().freeMusic(music_);
        musicPath_ = path;
        music_ = mix().loadMusic(root_.fullPath(path).c_str());
        if (!music_) logUnreadable(path);
    }
    if (!music_) return;
    // Mix_PlayMusic counts plays, not repeats: 1 is once, -1 forever.
    if (mix().playMusic(music_, loop ? -1 : 1) != 0) {
        logOnce("audio", "cannot play " + musicPath_ + " (" + Mix_GetError() + ")");
        return;
    }
    if (allPaused_) mix().pauseMusic();
}

void MixerAudioEngine::stopMusic() {
    mix().haltMusic();
    musicPaused_ = false;
}

void MixerAudioEngine::pauseMusic() {
    musicPaused_ = true;
    mix().pauseMusic();
}

void MixerAudioEngine::resumeMusic() {
    musicPaused_ = false;
    if (!allPaused_) mix().resumeMusic();
}

bool MixerAudioEngine::isMusicPlaying() const {
    // Mix_PlayingMusic counts a paused track as playing.
    return mix().playingMusic() != 0 && mix().pausedMusic() == 0;
}

EffectId MixerAudioEngine::playEffect(std::string_view path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (!c) return -1;
    int channel = mix().playChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        if (!std::exchange(busyLogged_, true))
            logLine("audio", "all " + std::to_string(kChannels) +
                                 " channels busy; effects are dropped until one ends");
        return -1;
    }
    if (allPaused_) mix().pause(channel);
    EffectId id = nextEffectId();
    channelIds_[static_cast<size_t>(channel)] = id;
    return id;
}

void MixerAudioEngine::stopEffect(EffectId id) {
    if (id < 0) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelIds_[static_cast<size_t>(channel)] != id) continue;
        // The channel still belongs to this effect; if it has ended meanwhile this halts nothing.
        mix().haltChannel(channel);
        channelIds_[static_cast<size_t>(channel)] = -1;
        return;
    }
}

void MixerAudioEngine::stopAllEffects() {
    mix().haltChannel(-1);
    channelIds_.fill(-1);
}

void MixerAudioEngine::pauseAll() {
    allPaused_ = true;
    mix().pause(-1); // channels only
    mix().pauseMusic();
}

void MixerAudioEngine::resumeAll() {
    allPaused_ = false;
    mix().resume(-1);
    if (!musicPaused_) mix().resumeMusic();
}

void MixerAudioEngine::setVolumes(float music, float effects) {
    mix().volumeMusic(static_cast<int>(std::lround(clampVolume(music) * MIX_MAX_VOLUME)));
    mix().volume(-1, static_cast<int>(std::lround(clampVolume(effects) * MIX_MAX_VOLUME))); // every channel
}

} // namespace kit
