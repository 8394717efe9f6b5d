// Interface sounds: bright and woody (marimba, blips, little chimes), short, so a child hears at
// once that a tap did something.
#include "sfx/Instruments.h"
#include "sfx/Recipes.h"

#include <cmath>

namespace content::sfx {

namespace {

double hz(const char* note) { return midiToHz(noteNumber(note)); }

// Notes of one instrument struck one after the other, `gap` seconds apart.
Buffer arpeggio(const Instrument& instrument, std::initializer_list<const char*> notes, double gap,
                Noise& noise, float gainStep = 1.0f) {
    Buffer out;
    double t = 0.0;
    float g = 1.0f;
    for (const char* n : notes) {
        mixAt(out, instrument(hz(n), 0.1, noise), samplesFor(t), g);
        t += gap;
        g *= gainStep;
    }
    return out;
}

// A coin: two quick bright bell strikes a fourth apart.
Buffer coin(double base, Noise& noise) {
    Buffer out = bell(base, 0.3, 0.07);
    mixAt(out, bell(base * 4.0 / 3.0, 0.35, 0.09), samplesFor(0.045), 0.9f);
    return out;
}

// One pair of hands: a few milliseconds of noise in a band that differs from hand to hand.
Buffer handClap(Noise& noise) {
    double centre = noise.uniform(900.0, 2000.0);
    double tau = noise.uniform(0.008, 0.016);
    return noiseBand(
        noise, 0.09, 1.1, [=](double) { return centre; },
        [=](double t) { return ramp(t, 0.0015) * std::exp(-t / tau); });
}

} // namespace

void addInterfaceRecipes(std::vector<SoundRecipe>& out) {
    out.push_back({"touch", SoundKind::Effect, [](Noise& noise) {
                       Buffer b = marimba(hz("C6"), 0.1, noise);
                       mixAt(b, marimba(hz("G6"), 0.1, noise), samplesFor(0.025), 0.45f);
                       trim(b, 0.2, 0.08);
                       return mono(b);
                   }});

    // A panel dropping into place: a falling run over a soft rush of air.
    out.push_back({"moveDown", SoundKind::Effect, [](Noise& noise) {
                       Buffer b = noiseBand(
                           noise, 0.4, 1.5, [](double t) { return 2600.0 * std::pow(0.25, t / 0.4); },
                           [](double t) { return 0.35 * std::sin(kPi * t / 0.4); });
                       mixAt(b, arpeggio(marimba, {"G5", "E5", "C5"}, 0.07, noise, 0.9f), samplesFor(0.05));
                       trim(b, 0.55, 0.25);
                       return mono(b);
                   }});

    out.push_back({"title", SoundKind::Effect, [](Noise& noise) {
                       Buffer b = arpeggio(marimba, {"C5", "E5", "G5", "C6"}, 0.075, noise);
                       trim(b, 0.75, 0.35);
                       return mono(b);
                   }});

    // The mascot poked: a springy boing that wobbles as it rises, and a little pop to start it.
    out.push_back({"chara_menu", SoundKind::Effect, [](Noise& noise) {
                       Buffer b(static_cast<size_t>(samplesFor(0.5)));
                       Osc osc(Wave::Triangle);
                       for (size_t i = 0; i < b.size(); ++i) {
                           double t = static_cast<double>(i) / kRate;
                           double wobble = 1.0 + 0.12 * std::exp(-t / 0.15) * std::sin(2 * kPi * 14.0 * t);
                           double f = 260.0 * std::pow(2.2, std::min(t / 0.3, 1.0)) * wobble;
                           b[i] = osc.next(f) * strike(t, 0.01, 0.18);
                       }
                       mixAt(b, marimba(hz("C6"), 0.05, noise), 0, 0.5f);
                       trim(b, 0.5, 0.1);
                       return mono(b);
                   }});

    // Coins pouring into the purse, about as long as the counter takes to count them.
    out.push_back({"koin_banyak2", SoundKind::Effect, [](Noise& noise) {
                       static const double kPitches[] = {1568.0, 1760.0, 1976.0, 2093.0, 2349.0};
                       Buffer b;
                       double t = 0.0;
                       for (int i = 0; i < 11; ++i) {
                           double base = kPitches[static_cast<int>(noise.uniform(0.0, 5.0))];
                           mixAt(b, coin(base, noise), samplesFor(t), static_cast<float>(1.0 - 0.04 * i));
                           t += noise.uniform(0.065, 0.1);
                       }
                       trim(b, 1.15, 0.2);
                       return mono(b);
                   }});

    // A short round of applause: many hands, thick at first, thinning out.
    out.push_back({"tepuk_tangan1", SoundKind::Effect, [](Noise& noise) {
                       Buffer b(static_cast<size_t>(samplesFor(1.3)), 0.0f);
                       for (int hands = 0; hands < 9; ++hands) {
                           double t = noise.uniform(0.0, 0.06);
                           while (t < 1.1) {
                               float g = static_cast<float>(noise.uniform(0.5, 1.0) * (1.0 - 0.6 * t / 1.1));
                               mixAt(b, handClap(noise), samplesFor(t), g);
                               t += noise.uniform(0.11, 0.17);
                           }
                       }
                       trim(b, 1.3, 0.35);
                       return mono(b);
                   }});

    // The wheel's pointer flicking over the pegs: one click every 0.25 s, as the pointer swings.
    out.push_back({"gear", SoundKind::Loop, [](Noise& noise) {
                       Buffer loop(static_cast<size_t>(samplesFor(1.0)), 0.0f);
                       for (int i = 0; i < 4; ++i) {
                           double pitch = i % 2 ? 1700.0 : 1900.0;
                           mixWrapped(loop, woodblock(pitch, 0.0, noise), samplesFor(0.25 * i));
                           Buffer tick = noiseBand(
                               noise, 0.02, 1.0, [](double) { return 4500.0; },
                               [](double t) { return ramp(t, 0.0005) * std::exp(-t / 0.003); });
                           mixWrapped(loop, tick, samplesFor(0.25 * i), 0.6f);
                       }
                       return mono(loop);
                   }});

    // An ingredient picked: a rising sparkle.
    out.push_back({"cring2", SoundKind::Effect, [](Noise& noise) {
                       Buffer b = arpeggio(glockenspiel, {"E6", "G#6", "B6", "E7"}, 0.05, noise, 0.85f);
                       trim(b, 0.75, 0.25);
                       return mono(b);
                   }});

    // A purchase: a quick twinkle.
    out.push_back({"blink", SoundKind::Effect, [](Noise& noise) {
                       Buffer b = arpeggio(glockenspiel, {"B6", "E7"}, 0.08, noise);
                       Buffer shimmer = chirp(Wave::Sine, 3000.0, 5200.0, 0.3,
                                              [](double t) { return 0.15 * std::sin(kPi * t / 0.3); });
                       mixAt(b, shimmer, samplesFor(0.05));
                       trim(b, 0.5, 0.2);
                       return mono(b);
                   }});

    // The maker's jingle under the splash logo: a four-note call, an answer, and a chord that
    // rings out as the logo bursts.
    out.push_back({"pirul_tagline", SoundKind::Effect, [](Noise& noise) {
                       Buffer b = arpeggio(marimba, {"G5", "C6", "E6", "D6"}, 0.16, noise);
                       mixAt(b, arpeggio(marimba, {"B5", "G5"}, 0.16, noise, 0.9f), samplesFor(0.8));
                       for (const char* n : {"C5", "E5", "G5", "C6"})
                           mixAt(b, marimba(hz(n), 0.6, noise), samplesFor(1.2), 0.55f);
                       mixAt(b, bass(hz("C3"), 0.6, noise), samplesFor(1.2), 0.8f);
                       mixAt(b, glockenspiel(hz("C7"), 0.5, noise), samplesFor(1.25), 0.35f);
                       trim(b, 2.3, 0.5);
                       return mono(b);
                   }});
}

} // namespace content::sfx
