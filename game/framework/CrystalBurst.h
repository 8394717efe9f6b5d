// The shower of crystals that greets a choice or a reward (the tool and ingredient selections, the
// monster's meal): the flower preset cut to a one-second burst of "gfx/ScenePilihAlat/Kristal1.png",
// each crystal living 1 s (+- 1 s) in the picture's own colours and fading out (never darkening),
// removed from its parent once every crystal has died.
#pragma once

#include "engine/base/Ref.h"

namespace kit {
class ParticleSystem;
} // namespace kit

class CrystalBurst {
public:
    CrystalBurst() = delete;

    enum class Flight {
        Tumbling, // spinning any way as they go, pulled down at 100 points/s^2
        Straight, // unspun, flying straight out
    };

    // A new burst of `count` crystals at `speed` points a second; the caller adjusts what else
    // differs, places and adds it.
    static kit::RefPtr<kit::ParticleSystem> create(int count, float speed, Flight flight);
};
