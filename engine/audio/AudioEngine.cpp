/*
 * Numbers effects from one process-wide counter and limits volumes.
 */
#include "engine/audio/AudioEngine.h"

#include <atomic>
#include <cmath>

namespace kit {

EffectId nextEffectId() {
    static std::atomic<EffectId> last{0};
    return ++last;
}

float clampVolume(float volume) {
    // Tested first because fmax would turn NaN into 0, which is silence.
    if (std::isnan(volume)) return 1;
    return std::fmin(std::fmax(volume, 0.0f), 1.0f);
}

} // namespace kit
