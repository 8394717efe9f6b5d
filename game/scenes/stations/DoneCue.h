// The cue of a finished dish where nothing else changes the way it looks (the oven after its bell,
// the pot once the boiled picture has come in): a small shower of sparkles over the food, again
// every 2.5 s, until stopped or the station leaves (it is an action of the station's layer). The
// sparkles follow the food as it moves. Nothing of the dish's state is touched.
#pragma once

namespace kit {
class Node;
} // namespace kit

class DoneCue {
public:
    DoneCue() = delete;

    static constexpr int ACTION_TAG = 4601;
    static constexpr float EVERY_SECONDS = 2.5f;

    // Starts (or restarts) the cue on `layer` over `food`, a node drawn in the layer; the sparkles
    // are added to the layer at `z`.
    static void start(kit::Node& layer, const kit::Node& food, int z);
    static void stop(kit::Node& layer);
    static bool isRunning(const kit::Node& layer);
};
