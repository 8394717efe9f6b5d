// Every sound the game plays, as a recipe: a name under sfx/ and a function that renders it.
// How a sound is finished (ends faded, level set) depends only on its kind, so the recipes
// concentrate on what they sound like.
#pragma once

#include "sfx/Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace content::sfx {

enum class SoundKind {
    Effect, // played once: ends faded, level set by its loudest moment
    Loop,   // an effect played looping: its last sample joins its first, level set by its average
    Music,  // a looping stereo track: the level every effect is measured against
};

struct SoundRecipe {
    std::string name; // under sfx/, without extension
    SoundKind kind;
    // One buffer per channel; seeded from the name, so every run renders the same samples.
    std::function<std::vector<Buffer>(Noise& noise)> render;
};

inline std::vector<Buffer> mono(Buffer b) { return {std::move(b)}; }

void addInterfaceRecipes(std::vector<SoundRecipe>& out);
void addKitchenRecipes(std::vector<SoundRecipe>& out);
void addMonsterRecipes(std::vector<SoundRecipe>& out);
void addMusicRecipes(std::vector<SoundRecipe>& out);

} // namespace content::sfx
