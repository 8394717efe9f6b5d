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

private:
    // The running engine's audio; silence between runs.
    static kit::AudioEngine& engine();
    static int playEffectFile(std::string_view name, bool loop);
    // name + ".ogg", or empty when the result would not fit the platform's limit.
    static std::string fileName(std::string_view name);
};
