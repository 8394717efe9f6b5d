// The one random-number generator of a run: the standard 32-bit Mersenne Twister, seeded once at
// start (tests and scripts choose the seed). Every random choice of the game and the engine draws
// from it, so a seed replays a run exactly.
#pragma once

#include <cstdint>
#include <random>

namespace kit {

class Random {
public:
    // The standard default seed of std::mt19937.
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    explicit Random(std::uint32_t seed = kDefaultSeed) : engine_(seed) {}

    // Restarts the sequence from a seed.
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // The generator itself, for std distributions.
    std::mt19937& engine() { return engine_; }
    // One raw 32-bit draw.
    std::uint32_t next() { return static_cast<std::uint32_t>(engine_()); }
    // A uniform integer in [low, high] (inclusive) by rejection, free of modulo bias.
    // low > high is answered with low.
    int uniformInt(int low, int high);
    // A uniform float in [low, high).
    float uniformFloat(float low, float high);
    // A uniform float in [-1, 1), the variance draw of particle emitters.
    float minusOneToOne() { return uniformFloat(-1.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

} // namespace kit
