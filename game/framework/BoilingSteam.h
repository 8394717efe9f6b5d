// The steam over boiling water, shared by the pot station and serving from the pot: the flower
// preset turned into an endless cloud of 20 puffs a second, each living up to 2 s and brightening
// as it goes, added over what is beneath.
#pragma once

#include "engine/base/Ref.h"

#include <string_view>

namespace kit {
class ParticleSystem;
} // namespace kit

class BoilingSteam {
public:
    BoilingSteam() = delete;

    // A new steam effect with the given puff picture; the caller places, scales and adds it.
    static kit::RefPtr<kit::ParticleSystem> create(std::string_view texture);
};
