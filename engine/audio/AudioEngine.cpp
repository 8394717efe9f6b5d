#include "engine/audio/AudioEngine.h"

#include <atomic>

namespace kit {

EffectId nextEffectId() {
    static std::atomic<EffectId> last{0};
    return ++last;
}

} // namespace kit
