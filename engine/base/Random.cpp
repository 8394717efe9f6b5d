#include "engine/base/Random.h"

namespace kit {

int Random::uniformInt(int low, int high) {
    if (high <= low) return low;
    // The span counted in unsigned 32-bit arithmetic; 0 means the full 32-bit range.
    const std::uint32_t span = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low) + 1u;
    if (span == 0) return static_cast<int>(static_cast<std::uint32_t>(low) + next());
    const std::uint32_t scale = 0xFFFFFFFFu / span;
    const std::uint32_t limit = scale * span;
    std::uint32_t draw;
    do {
        draw = next();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::uint32_t>(low) + draw / scale);
}

float Random::uniformFloat(float low, float high) {
    // 24 random bits give every representable step of a float in [0, 1).
    const float unit = static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
    return low + (high - low) * unit;
}

} // namespace kit
