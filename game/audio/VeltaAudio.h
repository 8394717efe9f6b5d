// The one place the game plays sound through. Sound names are paths under sfx/ without extension
// ("sfx/touch"); ".ogg" is added here. Keeps the music and effects switches in the settings store
// and knows the game's themes: "sfx/theme" for the menus, "sfx/gameplay<n>" for cooking and eating.
#pragma once

#include <string>
#include <string_view>

namespace kit {
class AudioEngine;
} // namespace kit

class VeltaAudio {
public:
    VeltaAudio() = delete;

    // Longest file name (name + ".ogg") the platform accepts; longer names are refused, not cut.
    static constexpr std::size_t MAX_FILE_NAME = 1023;

    static bool isMusicEnabled();
    static void setMusicEnabled(bool enabled);
    static bool isEffectEnabled();

    // Plays an effect once; its id, or -1 when effects are off or the name is unusable.
    static int playEffect(std::string_view name);
    // Plays an effect until it is stopped; its id, or -1 as above.
    static int playEffectLoop(std::string_view name);
    // Stops one effect; -1 and finished ids are harmless.
    static void stopEffect(int effectId);
    static void stopAllEffects();

    // Plays the background music; does not consult the music switch (callers do).
    static void playBackgroundMusic(std::string_view name, bool loop);
    static void stopBackgroundMusic();
    static bool isBackgroundMusicPlaying();

    // "sfx/theme" looping, when music is on and nothing is playing; a running track stays.
    static void playMainTheme();
    // With music on: stops the running track and loops "sfx/gameplay<n>".
    static void playGameThemeIndex(int n);
    // With music on: stops the running track and loops "sfx/gameplay<n>", n drawn from low-high.
    static void playGameThemeRandom(int low, int high);

    // The loudness the grown-ups' corner shows: 0 when the switch is off, else the stored level
    // (CustomVar::LEVEL_LOW … LEVEL_FULL).
    static int musicLevel();
    static int effectsLevel();
    // 0 turns the switch off (the music stops); 1-3 turns it on at that level (the main theme
    // starts when nothing plays) and applies the volume at once.
    static void setMusicLevel(int level);
    // 0 turns effects off (every effect asked for plays nothing); 1-3 on at that level.
    static void setEffectsLevel(int level);
    // The volume of a level: 0, 0.25, 0.5, 1.
    static float gainOf(int level);
    // Hands the stored levels to the audio engine (at launch and after every change).
    static void applyVolumes();
    // Pauses and resumes the music (a screen that wants quiet for a while).
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    // Pauses and resumes effects and music together (the app going to the background and back).
    static void pauseAll();
    static void resumeAll();

private:
    // The running engine's audio; silence between runs.
    static kit::AudioEngine& engine();
    static int playEffectFile(std::string_view name, bool loop);
    // name + ".ogg", or empty when the result would not fit the platform's limit.
    static std::string fileName(std::string_view name);
};
