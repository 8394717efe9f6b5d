/*
 * Plays effects and music through the running engine's audio, guided by the player's stored
 * switches and levels. Names are given without an extension and become file names in one place.
 * Each channel keeps its on/off switch apart from its level, so switching off does not lose the
 * level.
 */
#include "audio/VeltaAudio.h"

#include "host/GlobalVar.h"
#include "state/CustomVar.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"

#include <climits>

namespace {

constexpr std::string_view EXTENSION = ".ogg";

} // namespace

bool VeltaAudio::isMusicEnabled() { return CustomVar::store().getBool("MUSIC", true); }

void VeltaAudio::setMusicEnabled(bool enabled) { CustomVar::store().setBool("MUSIC", enabled); }

bool VeltaAudio::isEffectEnabled() { return CustomVar::store().getBool("EFFECT", true); }

int VeltaAudio::playEffect(std::string_view name) { return playEffectFile(name, false); }

int VeltaAudio::playEffectLoop(std::string_view name) { return playEffectFile(name, true); }

// Returns the effect's id, or -1 when effects are off, the name is too long or the start failed.
// stopEffect ignores negative ids, so callers can hand back a -1 unchecked.
int VeltaAudio::playEffectFile(std::string_view name, bool loop) {
    if (!isEffectEnabled()) return -1;
    std::string file = fileName(name);
    if (file.empty()) return -1;
    kit::EffectId id = engine().playEffect(file, loop);
    // The game keeps ids in ints; an id past that range could be confused with another, so it is
    // treated like a failed start (the engine's ids count up from 1 and never get there in practice).
    if (id < 0 || id > INT_MAX) return -1;
    return static_cast<int>(id);
}

void VeltaAudio::stopEffect(int effectId) {
    if (effectId < 0) return;
    engine().stopEffect(effectId);
}

void VeltaAudio::stopAllEffects() { engine().stopAllEffects(); }

// Does not look at the music switch; the theme methods below check it before they call this.
void VeltaAudio::playBackgroundMusic(std::string_view name, bool loop) {
    std::string file = fileName(name);
    if (file.empty()) return;
    engine().playMusic(file, loop);
}

void VeltaAudio::stopBackgroundMusic() { engine().stopMusic(); }

bool VeltaAudio::isBackgroundMusicPlaying() { return engine().isMusicPlaying(); }

void VeltaAudio::playMainTheme() {
    if (isBackgroundMusicPlaying() || !isMusicEnabled()) return;
    playBackgroundMusic("sfx/theme", true);
}

// Stops and starts even if the same theme is playing, unlike playMainTheme, which leaves running
// music alone.
void VeltaAudio::playGameThemeIndex(int n) {
    if (!isMusicEnabled()) return;
    stopBackgroundMusic();
    playBackgroundMusic("sfx/gameplay" + std::to_string(n), true);
}

void VeltaAudio::playGameThemeRandom(int low, int high) {
    if (!isMusicEnabled()) return;
    stopBackgroundMusic();
    playBackgroundMusic("sfx/gameplay" + std::to_string(GlobalVar::getRandom(low, high)), true);
}

int VeltaAudio::musicLevel() { return isMusicEnabled() ? CustomVar::getMusicLevel() : 0; }

int VeltaAudio::effectsLevel() { return isEffectEnabled() ? CustomVar::getEffectsLevel() : 0; }

void VeltaAudio::setMusicLevel(int level) {
    if (level < 0 || level > CustomVar::LEVEL_FULL) return;
    // Zero only turns the switch off; the stored level stays as it was, while musicLevel reports
    // 0.
    if (level == 0) {
        setMusicEnabled(false);
        stopBackgroundMusic();
        return;
    }
    CustomVar::setMusicLevel(level);
    // Must come before playMainTheme, which returns at once while music is disabled.
    setMusicEnabled(true);
    applyVolumes();
    playMainTheme();
}

void VeltaAudio::setEffectsLevel(int level) {
    if (level < 0 || level > CustomVar::LEVEL_FULL) return;
    if (level == 0) {
        CustomVar::store().setBool("EFFECT", false);
        stopAllEffects();
        return;
    }
    CustomVar::setEffectsLevel(level);
    CustomVar::store().setBool("EFFECT", true);
    applyVolumes();
}

// Level 2 gives 0.5; a level out of range plays at full gain. GAINS needs an entry for each level
// up to LEVEL_FULL.
float VeltaAudio::gainOf(int level) {
    static constexpr float GAINS[] = {0.0f, 0.25f, 0.5f, 1.0f};
    return level >= 0 && level <= CustomVar::LEVEL_FULL ? GAINS[level] : 1.0f;
}

// Sends both gains together from the stored levels, whatever the switches say.
void VeltaAudio::applyVolumes() {
    engine().setVolumes(gainOf(CustomVar::getMusicLevel()), gainOf(CustomVar::getEffectsLevel()));
}

void VeltaAudio::pauseBackgroundMusic() { engine().pauseMusic(); }

void VeltaAudio::resumeBackgroundMusic() { engine().resumeMusic(); }

void VeltaAudio::pauseAll() { engine().pauseAll(); }

void VeltaAudio::resumeAll() { engine().resumeAll(); }

std::string VeltaAudio::fileName(std::string_view name) {
    // The limit counts the extension too, so the name itself has four characters fewer.
    if (name.size() + EXTENSION.size() > MAX_FILE_NAME) {
        kit::logOnce("audio",
                     "sound name too long (" + std::to_string(name.size()) + " characters); not played");
        return {};
    }
    std::string file;
    file.reserve(name.size() + EXTENSION.size());
    file.append(name).append(EXTENSION);
    return file;
}

// With no engine running, calls go to one shared silent engine, so callers need no null check.
kit::AudioEngine& VeltaAudio::engine() {
    if (kit::Engine* running = kit::Engine::current()) return running->audio();
    static kit::SilentAudioEngine silent;
    return silent;
}
