/*
 * Keeps one process-wide set of effect limits, bounding each value as it is stored.
 */
#include "engine/base/Calm.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

Calm current;

float factor(float value) {
    // The negated test also catches NaN, which fails every comparison: NaN, 0 and -2 all give
    // 0.05, while 3 is cut to 1.
    if (!(value > 0)) return 0.05f; // never a standstill: nothing may freeze mid-way
    return std::min(value, 1.0f);
}

} // namespace

const Calm& calm() { return current; }

void setCalm(const Calm& settings) {
    current.particleRate = factor(settings.particleRate);
    current.particleSpeed = factor(settings.particleSpeed);
    current.hopHeight = std::isnan(settings.hopHeight) ? 1.0f : std::clamp(settings.hopHeight, 0.0f, 1.0f);
    current.maxBlinksPerSecond = settings.maxBlinksPerSecond > 0 ? settings.maxBlinksPerSecond : 0;
}

} // namespace kit
