/*
 * Renders each syllable sample by sample into its own buffer and adds these at their start times
 * into one output. Within a syllable the source feeds two moving band-passes and a low-pass hum in
 * parallel, and the mouth's opening blends between them before the envelope. Syllables share only
 * the noise generator, so their order affects the breath.
 */
#include "sfx/Voice.h"

#include <algorithm>
#include <cmath>

namespace content::sfx {

namespace {

struct Formants {
    double f1, f2, open; // open 0: closed mouth (hum), 1: fully through the formants
};

Formants formantsOf(Vowel v) {
    switch (v) {
    case Vowel::A:
        return {800, 1250, 1.0};
    case Vowel::E:
        return {500, 1900, 1.0};
    case Vowel::I:
        return {320, 2400, 1.0};
    case Vowel::O:
        return {500, 850, 1.0};
    case Vowel::U:
        return {330, 750, 0.9};
    case Vowel::M:
        return {280, 1100, 0.0};
    }
    return {500, 1500, 1.0};
}

double mixd(double a, double b, double k) { return a + (b - a) * k; }

Buffer syllable(const Voice& voice, const Syllable& s, Noise& noise) {
    // The release is rendered after the syllable's length, so it can overlap the next one; a 0.09
    // s syllable gets 0.03 s.
    const double release = std::min(0.05, s.length / 3);
    const size_t n = static_cast<size_t>(samplesFor(s.length + release));
    Buffer out(n);
    Osc source(voice.wave), sub(Wave::Sine);
    const Formants a = formantsOf(s.from), b = formantsOf(s.to);
    Biquad f1(Biquad::Type::BandPass, a.f1 * voice.formant, 5.0);
    Biquad f2(Biquad::Type::BandPass, a.f2 * voice.formant, 7.0);
    Biquad hum(Biquad::Type::LowPass, 450.0 * voice.formant, 0.8);
    Adsr env{0.012, 0.1, 0.85, release};
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double k = std::clamp(t / s.length, 0.0, 1.0);
        double smooth = k * k * (3.0 - 2.0 * k);
        // Interpolating by ratio makes the glide even in musical steps: from 1 to 2 the midpoint
        // is about 1.41. Both ends must be positive.
        double ratio = s.pitchFrom * std::pow(s.pitchTo / s.pitchFrom, smooth);
        double hz = voice.pitch * ratio * (1.0 + voice.vibrato * std::sin(kTwoPi * 6.0 * t));
        // Refreshing the coefficients every 32 samples, about 0.7 ms, spares the trigonometry on
        // the samples between.
        if (i % 32 == 0) {
            f1.set(mixd(a.f1, b.f1, smooth) * voice.formant, 5.0);
            f2.set(mixd(a.f2, b.f2, smooth) * voice.formant, 7.0);
        }
        double open = mixd(a.open, b.open, smooth);
        float src = source.next(hz) + static_cast<float>(voice.breath) * noise.next();
        float rough = 1.0f - static_cast<float>(voice.rasp * 0.5 * (1.0 + std::sin(kTwoPi * 29.0 * t)));
        src = src * rough + static_cast<float>(voice.rasp * 0.6) * sub.next(hz / 2);
        // Band-pass filters have unit gain at their centre, so the formants need a lift to match
        // the hum's loudness.
        float vowel = 2.2f * f1.process(src) + 1.4f * f2.process(src);
        // All three filters run even when the blend ignores some, so their state is current when
        // the mouth moves.
        float closed = hum.process(src);
        out[i] = s.level * static_cast<float>(open * vowel + (1.0 - open) * closed) * env.level(t, s.length);
    }
    return out;
}

} // namespace

Buffer speak(const Voice& voice, const std::vector<Syllable>& syllables, Noise& noise) {
    Buffer out;
    for (const Syllable& s : syllables)
        mixAt(out, syllable(voice, s, noise), samplesFor(s.start));
    // An empty list yields just this silence.
    appendSilence(out, 0.03);
    return out;
}

} // namespace content::sfx
