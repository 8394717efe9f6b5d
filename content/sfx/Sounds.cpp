// The sound jobs: every recipe is rendered, finished by its kind and encoded as Ogg Vorbis.
//
// Levels. Music sits at an average of -18 dBFS; an effect's loudest tenth of a second is set to
// -16 dBFS, so an effect stands out a little over the music without jumping out of it; loops
// that run under the music for a whole station (sizzle, bubbling) stay at an average of -21 dBFS.
#include "Content.h"
#include "sfx/OggVorbis.h"
#include "sfx/Recipes.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using namespace sfx;

constexpr float kMusicRms = 0.126f;      // -18 dBFS
constexpr float kEffectLoudest = 0.158f; // -16 dBFS over the loudest 100 ms
constexpr float kLoopRms = 0.089f;       // -21 dBFS
constexpr float kEffectPeak = 0.708f;    // -3 dBFS
constexpr float kVorbisQuality = 0.4f;

std::uint32_t hashName(const std::string& s) {
    std::uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

// Stateless, so it keeps a loop a loop: below the knee nothing changes, above it the level bends
// smoothly towards the ceiling instead of clipping.
float softLimit(float x) {
    constexpr float kKnee = 0.65f, kRange = 0.25f;
    float a = std::abs(x);
    if (a <= kKnee) return x;
    return std::copysign(kKnee + kRange * std::tanh((a - kKnee) / kRange), x);
}

void finish(SoundKind kind, std::vector<Buffer>& channels) {
    float peak = 0.0f, loudest = 0.0f;
    double energy = 0.0;
    size_t count = 0;
    for (Buffer& c : channels) {
        if (kind == SoundKind::Effect) {
            fadeEnds(c, 0.002, 0.015);
            // 5 ms of silence ahead of the attack, unnoticeable in play: the codec smears a sharp
            // attack a little backwards in time, and this keeps that smear off the first sample.
            c.insert(c.begin(), static_cast<size_t>(samplesFor(0.005)), 0.0f);
        }
        peak = std::max(peak, peakOf(c));
        loudest = std::max(loudest, maxWindowRms(c, 0.1));
        float r = rmsOf(c);
        energy += static_cast<double>(r) * r * static_cast<double>(c.size());
        count += c.size();
    }
    float rms = count ? static_cast<float>(std::sqrt(energy / static_cast<double>(count))) : 0.0f;
    if (peak <= 0.0f) recipeError("a silent sound");
    float gain = 1.0f;
    switch (kind) {
    case SoundKind::Effect:
        gain = std::min(kEffectLoudest / loudest, kEffectPeak / peak);
        break;
    case SoundKind::Loop:
        gain = std::min(kLoopRms / rms, kEffectPeak / peak);
        break;
    case SoundKind::Music:
        gain = kMusicRms / rms;
        break;
    }
    for (Buffer& c : channels) {
        scale(c, gain);
        if (kind == SoundKind::Music)
            for (float& x : c)
                x = softLimit(x);
    }
}

} // namespace

void addSounds(Jobs& jobs) {
    std::vector<SoundRecipe> recipes;
    addMusicRecipes(recipes); // the longest jobs first, so they do not finish last
    addInterfaceRecipes(recipes);
    addKitchenRecipes(recipes);
    addMonsterRecipes(recipes);
    for (SoundRecipe& recipe : recipes) {
        std::string path = "sfx/" + recipe.name + ".ogg";
        jobs.push_back({path, [path, recipe = std::move(recipe)](Sink& sink) {
                            Noise noise(hashName(recipe.name));
                            std::vector<Buffer> channels = recipe.render(noise);
                            finish(recipe.kind, channels);
                            sink.write(path, encodeOggVorbis(channels, kVorbisQuality, hashName(path)));
                        }});
    }
}

} // namespace content
