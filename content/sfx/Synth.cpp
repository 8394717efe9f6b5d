/*
 * Turns recipe parameters into samples: generators and filters advance one sample per call,
 * envelopes are plain functions of time in seconds, and the buffer functions mix, trim and measure
 * finished pieces. Oscillators, noise and filters carry state between calls, so samples must be
 * requested in time order, with a separate object for each independent signal.
 */
#include "sfx/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace content::sfx {

namespace {

// Correction that removes the step of a saw or square at phase 0 (dt = phase increment).
double polyBlep(double t, double dt) {
    // Just after the step the result rises from -1 to 0, so a saw at phase 0 becomes -1 + 1 = 0,
    // the middle of its jump. With dt = 0 neither branch runs, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

long samplesFor(double seconds) { return std::lround(seconds * kRate); }

void recipeError(const std::string& message) {
    std::fprintf(stderr, "[content] sound recipe error: %s\n", message.c_str());
    std::abort();
}

float Noise::next() { return static_cast<float>(uniform(-1.0, 1.0)); }

// Each call draws exactly one number, so adding or reordering calls shifts the values that later
// calls get from the same seed.
double Noise::uniform(double lo, double hi) {
    // 32 random bits mapped by hand: the standard distributions may differ between libraries.
    return lo + (hi - lo) * (static_cast<double>(rng_()) / 4294967296.0);
}

float Osc::next(double freq) {
    // The upper limit is half the sample rate; it also keeps the step small enough that one
    // subtraction below brings the phase back under 1.
    double dt = std::clamp(freq / kRate, 0.0, 0.5);
    double p = phase_;
    double v = 0.0;
    switch (wave_) {
    case Wave::Sine:
        v = std::sin(kTwoPi * p);
        break;
    case Wave::Triangle:
        v = 1.0 - 4.0 * std::abs(p - 0.5);
        break;
    case Wave::Saw:
        v = 2.0 * p - 1.0 - polyBlep(p, dt);
        break;
    case Wave::Square:
        // The square also steps down at phase 0.5, so the second correction is shifted by half a
        // cycle and subtracted.
        v = (p < 0.5 ? 1.0 : -1.0) + polyBlep(p, dt) - polyBlep(std::fmod(p + 0.5, 1.0), dt);
        break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(v);
}

float ramp(double t, double length) {
    if (t <= 0.0) return 0.0f;
    // Also catches a zero length, so the division below never sees one.
    if (t >= length) return 1.0f;
    return static_cast<float>(0.5 - 0.5 * std::cos(kPi * t / length));
}

float strike(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    // The decay runs from t = 0, not from the end of the attack: with attack 0.01 and tau 0.1 the
    // level at 0.01 is exp(-0.1), about 0.90.
    return ramp(t, attack) * static_cast<float>(std::exp(-t / tau));
}

float Adsr::level(double t, double hold) const {
    auto held = [&](double u) -> double {
        if (u < attack) return ramp(u, attack);
        return sustain + (1.0 - sustain) * std::exp(-5.0 * (u - attack) / std::max(decay, 1e-4));
    };
    if (t < 0.0) return 0.0f;
    if (t < hold) return static_cast<float>(held(t));
    double r = (t - hold) / std::max(release, 1e-4);
    if (r >= 1.0) return 0.0f;
    // The release starts from the level reached at `hold`, even mid-attack: attack 0.1 and hold
    // 0.05 give 0.5, and halfway through the release 0.5 * 0.25 = 0.125.
    return static_cast<float>(held(hold) * (1.0 - r) * (1.0 - r));
}

Biquad::Biquad(Type type, double freq, double q) : type_(type) { set(freq, q); }

void Biquad::set(double freq, double q) {
    double w = kTwoPi * std::clamp(freq, 10.0, 0.45 * kRate) / kRate;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    double a0 = 1.0 + alpha;
    switch (type_) {
    case Type::LowPass:
        b0_ = (1.0 - c) / 2.0;
        b1_ = 1.0 - c;
        b2_ = b0_;
        break;
    case Type::HighPass:
        b0_ = (1.0 + c) / 2.0;
        b1_ = -(1.0 + c);
        b2_ = b0_;
        break;
    case Type::BandPass: // unit gain at the centre
        b0_ = alpha;
        b1_ = 0.0;
        b2_ = -alpha;
        break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must shift first, or x2_ and y2_ would receive the current sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

OnePole::OnePole(double cutoff) : a_(1.0 - std::exp(-kTwoPi * cutoff / kRate)) {}

float OnePole::process(float x) {
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
}

void mixAt(Buffer& dst, const Buffer& src, long at, float gain) {
    if (at < 0) recipeError("mixAt before the start");
    size_t start = static_cast<size_t>(at);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i)
        dst[start + i] += gain * src[i];
}

void mixWrapped(Buffer& loop, const Buffer& src, long at, float gain) {
    if (loop.empty()) recipeError("mixWrapped into an empty loop");
    long n = static_cast<long>(loop.size());
    // C++ remainders keep the sign, so n is added before the second one: at = -3 with n = 10 gives
    // 7.
    long pos = ((at % n) + n) % n;
    for (float s : src) {
        loop[static_cast<size_t>(pos)] += gain * s;
        if (++pos == n) pos = 0;
    }
}

void fadeEnds(Buffer& b, double in, double out) {
    long n = static_cast<long>(b.size());
    long fin = std::min(samplesFor(in), n);
    long fout = std::min(samplesFor(out), n);
    for (long i = 0; i < fin; ++i)
        b[static_cast<size_t>(i)] *= ramp(static_cast<double>(i), static_cast<double>(fin));
    for (long i = 0; i < fout; ++i)
        b[static_cast<size_t>(n - 1 - i)] *= ramp(static_cast<double>(i), static_cast<double>(fout));
}

void scale(Buffer& b, float gain) {
    for (float& x : b)
        x *= gain;
}

void appendSilence(Buffer& b, double seconds) {
    b.resize(b.size() + static_cast<size_t>(samplesFor(seconds)), 0.0f);
}

void trim(Buffer& b, double seconds, double fadeOut) {
    b.resize(static_cast<size_t>(samplesFor(seconds)), 0.0f);
    // Fading follows the resize, so after padding it falls on the new end, which may be only
    // silence.
    fadeEnds(b, 0.0, fadeOut);
}

float peakOf(const Buffer& b) {
    float p = 0.0f;
    for (float x : b)
        p = std::max(p, std::abs(x));
    return p;
}

float rmsOf(const Buffer& b) {
    if (b.empty()) return 0.0f;
    double sum = 0.0;
    for (float x : b)
        sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b.size())));
}

float maxWindowRms(const Buffer& b, double window) {
    size_t w = static_cast<size_t>(std::max(1L, samplesFor(window)));
    // Dividing by w instead of the size counts the missing part as silence: a constant 1 filling
    // half a window gives about 0.71.
    if (b.size() <= w) {
        double sum = 0.0;
        for (float x : b)
            sum += static_cast<double>(x) * x;
        return static_cast<float>(std::sqrt(sum / static_cast<double>(w)));
    }
    size_t hop = std::max<size_t>(1, w / 4);
    double best = 0.0;
    for (size_t start = 0; start + w <= b.size(); start += hop) {
        double sum = 0.0;
        for (size_t i = start; i < start + w; ++i)
            sum += static_cast<double>(b[i]) * b[i];
        best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(best / static_cast<double>(w)));
}

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

int noteNumber(const std::string& name) {
    static constexpr int kOffsets[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') recipeError("bad note name '" + name + "'");
    int n = kOffsets[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++n;
        ++i;
    } else if (name[i] == 'b') {
        --n;
        ++i;
    }
    // Exactly one octave digit must remain; the length test comes first, so "C#" fails before its
    // missing digit is looked at.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') recipeError("bad note name '" + name + "'");
    // Bb5 gives 11 - 1 + 12 * 6 = 82; Cb4 gives 59, the same as B3.
    return n + 12 * (name[i] - '0' + 1);
}

} // namespace content::sfx
