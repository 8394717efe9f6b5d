// The ten coins that fly into the coin counter when coins are won: coin k appears at a start point
// stepped by k, waits 0.1 k s (after a common delay), then shrinks to 0.1 while it moves onto the
// counter in 0.1 s, and hides.
#pragma once

#include "engine/base/Geometry.h"

#include <array>

namespace kit {
class Node;
class Sprite;
} // namespace kit

class FlyingCoins {
public:
    static constexpr int COUNT = 10;

    // Adds the ten hidden coins ("gfx/Coin.png") to `layer`, coin k at (320, 426 + 5k), z-order `z`.
    void build(kit::Node* layer, int z = 5);
    // Flies them: coin k starts at `start` + (0, stepY * k) with scale `startScale`, waits
    // firstDelay + 0.1 k s, then moves to `target` while scaling to 0.1 over 0.1 s, and hides.
    void fly(kit::Vec2 target, kit::Vec2 start = {320, 426}, float stepY = -10, float firstDelay = 0,
             float startScale = 1.0f);

    kit::Sprite* coin(int k) const { return coins_[static_cast<std::size_t>(k)]; }

private:
    std::array<kit::Sprite*, COUNT> coins_{};
};
