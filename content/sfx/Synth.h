// The synthesiser's building blocks: seeded noise, oscillators, envelopes, filters and the buffer
// operations every sound recipe is made of. Everything is mono float at one sample rate; music
// pairs two buffers. Nothing here reads a clock or an unseeded source, so a recipe renders the
// same samples on every run.
#pragma once

#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace content::sfx {

constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

// Samples in `seconds`, rounded to the nearest sample.
long samplesFor(double seconds);

// Fails loudly on a recipe's own mistake (a bad pattern, a note name that does not exist).
[[noreturn]] void recipeError(const std::string& message);

// Uniform white noise and random choices from a fixed seed (mt19937 is specified bit for bit).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : rng_(seed) {}
    float next();                         // in [-1, 1)
    double uniform(double lo, double hi); // in [lo, hi)
private:
    std::mt19937 rng_;
};

enum class Wave { Sine, Triangle, Saw, Square };

// An oscillator that keeps its phase, so a gliding frequency stays continuous. Saw and square are
// band-limited (polyBLEP) so high notes do not alias into hiss.
class Osc {
public:
    explicit Osc(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}
    float next(double freq);

private:
    Wave wave_;
    double phase_;
};

// Attack from silence, then exponential decay with time constant `tau`: the shape of every struck
// or plucked note. The attack is a raised cosine so even a 1 ms attack does not click.
float strike(double t, double attack, double tau);

// Attack, decay to `sustain`, hold until `hold`, then release to exactly zero.
struct Adsr {
    double attack, decay, sustain, release;
    float level(double t, double hold) const;
};

// A raised-cosine ramp from 0 at `t = 0` to 1 at `t = length`.
float ramp(double t, double length);

// Second-order filter (the usual cookbook biquads). Coefficients can be changed while it runs,
// which is how sweeps are made: the state carries over.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass };
    Biquad(Type type, double freq, double q);
    void set(double freq, double q);
    float process(float x);

private:
    Type type_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole smoother, for slow control signals (random wobbles, level followers).
class OnePole {
public:
    explicit OnePole(double cutoff);
    float process(float x);

private:
    double a_;
    double y_ = 0;
};

// Adds `src` into `dst` starting at sample `at`, growing `dst` as needed.
void mixAt(Buffer& dst, const Buffer& src, long at, float gain = 1.0f);
// Adds `src` into the circular buffer `loop` starting at `at`; what runs past the end wraps to the
// start, which is how a loop keeps every tail and joins its last sample to its first.
void mixWrapped(Buffer& loop, const Buffer& src, long at, float gain = 1.0f);

// Runs a stateful per-sample process over a loop so that its output loops too: one pass warms the
// process up on the loop's own end, the second pass is kept.
template <class Step> void processLoop(Buffer& loop, Step&& step) {
    for (float x : loop)
        step(x);
    for (float& x : loop)
        x = step(x);
}

// Fades the first `in` and last `out` seconds with raised-cosine ramps.
void fadeEnds(Buffer& b, double in, double out);
void scale(Buffer& b, float gain);
void appendSilence(Buffer& b, double seconds);
// Cuts (or pads) `b` to `seconds`, fading out its last `fadeOut` seconds.
void trim(Buffer& b, double seconds, double fadeOut);

float peakOf(const Buffer& b);
float rmsOf(const Buffer& b);
// The loudest RMS over any window of `window` seconds (hop of a quarter window); for a sound
// shorter than the window, its whole RMS over the window length.
float maxWindowRms(const Buffer& b, double window);

double midiToHz(double note);
// A note name such as "C4", "F#3" or "Bb5" as a MIDI number (C4 = 60).
int noteNumber(const std::string& name);

} // namespace content::sfx
