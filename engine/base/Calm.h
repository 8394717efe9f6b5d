// How lively effects may be, for every effect of the run at once. A player who needs a calmer
// screen gets fewer and slower particles, lower hops and no blinking faster than a set rate; the
// defaults change nothing. Effects read it when they run: ParticleSystem (emission, pool, speed),
// JumpBy (hop height), Blink (blinks per second). Process-wide, set on the game thread.
#pragma once

namespace kit {

struct Calm {
    // Particles: the emission rate and the most alive at once, times this (0-1).
    float particleRate = 1;
    // Particles: their motion slowed by this factor (0-1): speed times it, accelerations times
    // its square, lives divided by it, so each particle takes the same path, only more slowly.
    float particleSpeed = 1;
    // Hops (JumpBy, JumpTo): their heights times this; where they land does not change.
    float hopHeight = 1;
    // Blinks per second a Blink may make at most; 0 for no limit.
    float maxBlinksPerSecond = 0;

    bool isDefault() const {
        return particleRate == 1 && particleSpeed == 1 && hopHeight == 1 && maxBlinksPerSecond == 0;
    }
};

const Calm& calm();
// Factors are clamped to (0, 1]; a negative blink limit reads as none.
void setCalm(const Calm& settings);

} // namespace kit
