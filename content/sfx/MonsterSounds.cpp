// The six monsters' voices. Every monster says the same four things in its own voice: a hum when
// poked or idle, a chomp rhythm while it chews, a rising giggle when it likes the food and a low
// grumble when it does not. The hum and the giggle are also played looping during a reaction, so
// they end with a breath of silence that keeps the repeats apart.
#include "sfx/Recipes.h"
#include "sfx/Voice.h"

#include <string>

namespace content::sfx {

namespace {

struct Monster {
    int number; // the sound files' number: monster index + 1
    Voice voice;
};

// Clubpon, Domon, Gigon, Yumble, Onpong, Montan: pitch follows size, timbre the character.
const Monster kMonsters[] = {
    {1, {230.0, Wave::Saw, 1.0, 0.05, 0.10, 0.015}},      // one big eye, horns: bright and buzzy
    {2, {175.0, Wave::Square, 0.9, 0.08, 0.05, 0.02}},    // floppy ears: hollow and nasal
    {3, {118.0, Wave::Saw, 0.8, 0.10, 0.35, 0.01}},       // tall with big teeth: deep and growly
    {4, {400.0, Wave::Triangle, 1.3, 0.04, 0.0, 0.025}},  // small and round: high and sweet
    {5, {300.0, Wave::Saw, 1.15, 0.05, 0.0, 0.02}},       // wide mouth: cheerful and open
    {6, {145.0, Wave::Triangle, 0.85, 0.06, 0.15, 0.03}}, // big belly: round and wobbly
};

Buffer hum(const Voice& v, Noise& noise) {
    Buffer b = speak(
        v, {{0.0, 0.34, 1.0, 1.15, Vowel::M, Vowel::M}, {0.42, 0.4, 1.2, 0.95, Vowel::M, Vowel::O, 0.9f}},
        noise);
    appendSilence(b, 0.3);
    return b;
}

Buffer chomp(const Voice& v, Noise& noise) {
    // "Nyam" six times, over the first half of the chewing: the mouth opens and shuts, and each
    // shut crunches.
    constexpr int kChomps = 6;
    std::vector<Syllable> s;
    for (int i = 0; i < kChomps; ++i) {
        double ratio = i % 2 ? 0.92 : 1.0;
        s.push_back(
            {0.36 * i, 0.22, ratio, ratio * 0.95, Vowel::A, Vowel::M, i == kChomps - 1 ? 0.8f : 1.0f});
    }
    Buffer b = speak(v, s, noise);
    for (int i = 0; i < kChomps; ++i) {
        Buffer crunch(static_cast<size_t>(samplesFor(0.05)));
        Biquad band(Biquad::Type::BandPass, 2200.0, 0.9);
        for (size_t k = 0; k < crunch.size(); ++k) {
            double t = static_cast<double>(k) / kRate;
            crunch[k] = band.process(noise.next()) * strike(t, 0.001, 0.012);
        }
        mixAt(b, crunch, samplesFor(0.36 * i + 0.2), 0.9f);
    }
    return b;
}

Buffer giggle(const Voice& v, Noise& noise) {
    // "Hi-hi-hi-hi-hiii": quick syllables climbing, the last one held and sliding up.
    std::vector<Syllable> s;
    double t = 0.0;
    for (int i = 0; i < 5; ++i) {
        double ratio = 1.3 + 0.14 * i;
        s.push_back({t, 0.085, ratio, ratio * 1.05, Vowel::I, Vowel::E, 0.85f});
        t += 0.125;
    }
    s.push_back({t, 0.28, 2.0, 2.5, Vowel::I, Vowel::I});
    Buffer b = speak(v, s, noise);
    appendSilence(b, 0.3);
    return b;
}

Buffer grumble(const Voice& v, Noise& noise) {
    // "Grrr-mph": low and rough, falling.
    Voice rough = v;
    rough.rasp = std::max(0.6, v.rasp);
    rough.breath = v.breath + 0.1;
    return speak(
        rough,
        {{0.0, 0.55, 0.62, 0.5, Vowel::O, Vowel::U}, {0.62, 0.28, 0.55, 0.45, Vowel::M, Vowel::M, 0.8f}},
        noise);
}

} // namespace

void addMonsterRecipes(std::vector<SoundRecipe>& out) {
    for (const Monster& m : kMonsters) {
        std::string prefix = "monster" + std::to_string(m.number) + "_";
        Voice v = m.voice;
        out.push_back({prefix + "idle", SoundKind::Effect, [v](Noise& n) { return mono(hum(v, n)); }});
        out.push_back({prefix + "makan", SoundKind::Effect, [v](Noise& n) { return mono(chomp(v, n)); }});
        out.push_back({prefix + "senang", SoundKind::Effect, [v](Noise& n) { return mono(giggle(v, n)); }});
        out.push_back({prefix + "marah", SoundKind::Effect, [v](Noise& n) { return mono(grumble(v, n)); }});
    }
}

} // namespace content::sfx
