// Where a part waits out of sight before it flies in: above the top of the visible area, which on a
// tall phone is far higher than on the 1136-point design screen. Parked at a fixed height, a part
// peeks in from the top of a tall frame; measured from the visible top it never does.
#pragma once

namespace kit {
class Node;
} // namespace kit

class OutOfSight {
public:
    OutOfSight() = delete;

    // How far `node` (on the stage, at the place it flies to) must rise for the whole of its box to
    // be above the visible top: at least `atLeast` points, so the flight keeps its look on ordinary
    // frames, and more on frames tall enough to see that far.
    static float liftAboveTop(const kit::Node& node, float atLeast);
};
