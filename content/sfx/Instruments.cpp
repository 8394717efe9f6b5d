#include "sfx/Instruments.h"

#include <algorithm>
#include <cmath>

namespace content::sfx {

// The tail is cut with a short fade so it never ends on a step.
Buffer partials(double hz, double seconds, double attack, double tau, std::initializer_list<Partial> list) {
    Buffer out(static_cast<size_t>(samplesFor(seconds)), 0.0f);
    size_t attackSamples = std::min(out.size(), static_cast<size_t>(samplesFor(attack)));
    for (const Partial& p : list) {
        double f = hz * p.ratio;
        if (f > 0.45 * kRate) continue;
        // A rotating phasor and a running decay factor: music renders thousands of these notes,
        // and this avoids a sin and an exp per sample.
        double w = kTwoPi * f / kRate;
        double cw = std::cos(w), sw = std::sin(w);
        double re = 1.0, im = 0.0;
        double level = p.amp;
        double decay = std::exp(-1.0 / (kRate * tau * p.tauScale));
        for (size_t i = 0; i < out.size(); ++i) {
            float a =
                i < attackSamples ? ramp(static_cast<double>(i), static_cast<double>(attackSamples)) : 1.0f;
            out[i] += static_cast<float>(level * im) * a;
            double nre = re * cw - im * sw;
            im = re * sw + im * cw;
            re = nre;
            level *= decay;
        }
    }
    fadeEnds(out, 0.0, std::min(0.02, seconds / 4));
    return out;
}

namespace {

// A short filtered-noise burst: the sound of a mallet or a stick meeting its target.
void addClick(Buffer& out, Noise& noise, double centre, double seconds, float amp) {
    Biquad band(Biquad::Type::BandPass, centre, 1.2);
    long n = std::min<long>(samplesFor(seconds), static_cast<long>(out.size()));
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        out[static_cast<size_t>(i)] += amp * band.process(noise.next()) * strike(t, 0.0005, seconds / 4);
    }
}

// Noise through a fixed band with a struck envelope: the shape of most drum hits.
Buffer noiseHit(Noise& noise, double seconds, Biquad::Type type, double freq, double q, double tau,
                float amp) {
    Buffer out(static_cast<size_t>(samplesFor(seconds)), 0.0f);
    Biquad f(type, freq, q);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] = amp * f.process(noise.next()) * strike(t, 0.0008, tau);
    }
    fadeEnds(out, 0.0, 0.01);
    return out;
}

} // namespace

Buffer marimba(double hz, double hold, Noise& noise) {
    // Low bars ring longer than high ones; the fourth partial (about 3.9 times the pitch) gives
    // the wooden colour and dies quickly.
    double tau = std::clamp(0.45 * std::sqrt(262.0 / hz), 0.07, 0.6);
    double seconds = std::min(5.0 * tau, std::max(hold, 0.0) + 4.0 * tau);
    Buffer out =
        partials(hz, seconds, 0.0015, tau, {{1.0, 1.0, 1.0}, {3.93, 0.30, 0.22}, {10.2, 0.07, 0.08}});
    addClick(out, noise, std::min(3.0 * hz, 6000.0), 0.008, 0.12f);
    return out;
}

Buffer glockenspiel(double hz, double hold, Noise& noise) {
    Buffer out = partials(hz, 1.4, 0.001, 0.45,
                          {{1.0, 1.0, 1.0}, {2.71, 0.35, 0.4}, {5.1, 0.14, 0.18}, {8.2, 0.05, 0.08}});
    addClick(out, noise, 7000.0, 0.004, 0.08f);
    return out;
}

Buffer bell(double hz, double seconds, double ringTau) {
    return partials(
        hz, seconds, 0.001, ringTau,
        {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.7}, {2.76, 0.35, 0.5}, {5.40, 0.18, 0.25}, {8.93, 0.08, 0.12}});
}

Buffer pluck(double hz, double hold, Noise& noise) {
    // Karplus-Strong: a burst of soft noise circulating in a delay one period long; averaging
    // neighbours loses the highs a little more on every pass, as a real string does. After the
    // hold the string is damped by the hand.
    size_t period = static_cast<size_t>(std::max(2L, std::lround(kRate / hz - 0.5)));
    double seconds = std::max(hold, 0.05) + 0.25;
    size_t n = static_cast<size_t>(samplesFor(seconds));
    Buffer ring(period);
    // A soft pick: the burst is filtered twice, so the string starts warm rather than wiry.
    OnePole soft(1800.0), softer(1800.0);
    for (float& x : ring)
        x = 2.0f * softer.process(soft.process(noise.next()));
    Buffer out(n, 0.0f);
    size_t pos = 0;
    long holdSamples = samplesFor(hold);
    for (size_t i = 0; i < n; ++i) {
        size_t nextPos = pos + 1 == period ? 0 : pos + 1;
        float y = ring[pos];
        double keep = static_cast<long>(i) < holdSamples ? 0.996 : 0.95;
        ring[pos] = static_cast<float>(keep * 0.5 * (ring[pos] + ring[nextPos]));
        out[i] = y;
        pos = nextPos;
    }
    fadeEnds(out, 0.001, 0.03);
    return out;
}

Buffer bass(double hz, double hold, Noise& noise) {
    Adsr env{0.005, 0.25, 0.55, 0.07};
    size_t n = static_cast<size_t>(samplesFor(hold + env.release));
    Buffer out(n);
    Osc saw(Wave::Saw), sub(Wave::Sine);
    Biquad lp(Biquad::Type::LowPass, 800.0, 0.9);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        if (i % 32 == 0) lp.set(280.0 + 900.0 * std::exp(-t / 0.08), 0.9);
        float s = 0.45f * saw.next(hz) + 0.8f * sub.next(hz);
        out[i] = lp.process(s) * env.level(t, hold);
    }
    return out;
}

Buffer flute(double hz, double hold, Noise& noise) {
    Adsr env{0.025, 0.12, 0.8, 0.09};
    size_t n = static_cast<size_t>(samplesFor(hold + env.release));
    Buffer out(n);
    Osc tri(Wave::Triangle), oct(Wave::Sine);
    Biquad breath(Biquad::Type::BandPass, hz * 2.0, 2.0);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Vibrato comes in after the note has settled, as a player's does.
        double vib = 1.0 + 0.004 * ramp(t - 0.15, 0.2) * std::sin(kTwoPi * 5.2 * t);
        float s = tri.next(hz * vib) + 0.25f * oct.next(2.0 * hz * vib) + 0.6f * breath.process(noise.next());
        out[i] = 0.7f * s * env.level(t, hold);
    }
    return out;
}

Buffer chip(double hz, double hold, Noise& noise) {
    Adsr env{0.004, 0.1, 0.5, 0.05};
    size_t n = static_cast<size_t>(samplesFor(hold + env.release));
    Buffer out(n);
    Osc sq(Wave::Square);
    Biquad lp(Biquad::Type::LowPass, 3200.0, 0.7);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] = 0.5f * lp.process(sq.next(hz)) * env.level(t, hold);
    }
    return out;
}

Buffer kick(double, double, Noise& noise) {
    Buffer out(static_cast<size_t>(samplesFor(0.35)));
    Osc body(Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = 48.0 + 120.0 * std::exp(-t / 0.03);
        out[i] = body.next(f) * strike(t, 0.001, 0.11);
    }
    addClick(out, noise, 2500.0, 0.006, 0.25f);
    fadeEnds(out, 0.0, 0.02);
    return out;
}

Buffer snare(double, double, Noise& noise) {
    Buffer out = noiseHit(noise, 0.3, Biquad::Type::BandPass, 2200.0, 0.6, 0.07, 1.4f);
    Osc tone(Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] += 0.5f * tone.next(190.0 - 30.0 * t) * strike(t, 0.001, 0.05);
    }
    return out;
}

Buffer hat(double, double, Noise& noise) {
    return noiseHit(noise, 0.08, Biquad::Type::HighPass, 7500.0, 0.7, 0.018, 0.9f);
}

Buffer openHat(double, double, Noise& noise) {
    return noiseHit(noise, 0.35, Biquad::Type::HighPass, 7000.0, 0.7, 0.09, 0.7f);
}

Buffer clap(double, double, Noise& noise) {
    // Several hands a few milliseconds apart, then the short room tail.
    Buffer out(static_cast<size_t>(samplesFor(0.25)), 0.0f);
    for (int k = 0; k < 3; ++k) {
        Buffer burst = noiseHit(noise, k == 2 ? 0.2 : 0.012, Biquad::Type::BandPass, 1300.0, 1.0,
                                k == 2 ? 0.05 : 0.004, 1.5f);
        mixAt(out, burst, samplesFor(0.011 * k));
    }
    trim(out, 0.25, 0.02);
    return out;
}

Buffer shaker(double, double, Noise& noise) {
    Buffer out(static_cast<size_t>(samplesFor(0.1)));
    Biquad band(Biquad::Type::BandPass, 6500.0, 1.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] =
            0.9f * band.process(noise.next()) * ramp(t, 0.012) * static_cast<float>(std::exp(-t / 0.025));
    }
    fadeEnds(out, 0.0, 0.01);
    return out;
}

Buffer woodblock(double hz, double, Noise& noise) {
    double f = hz > 0 ? hz : 900.0;
    Buffer out = partials(f, 0.12, 0.0008, 0.025, {{1.0, 1.0, 1.0}, {1.52, 0.5, 0.6}, {2.9, 0.2, 0.3}});
    addClick(out, noise, 3000.0, 0.004, 0.2f);
    return out;
}

Buffer chirp(Wave wave, double from, double to, double seconds, const std::function<double(double)>& env) {
    Buffer out(static_cast<size_t>(samplesFor(seconds)));
    Osc osc(wave);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] = osc.next(from * std::pow(to / from, t / seconds)) * static_cast<float>(env(t));
    }
    return out;
}

Buffer noiseBand(Noise& noise, double seconds, double q, const std::function<double(double)>& centre,
                 const std::function<double(double)>& env) {
    Buffer out(static_cast<size_t>(samplesFor(seconds)));
    Biquad band(Biquad::Type::BandPass, centre(0.0), q);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        if (i % 32 == 0) band.set(centre(t), q);
        out[i] = band.process(noise.next()) * static_cast<float>(env(t));
    }
    return out;
}

} // namespace content::sfx
