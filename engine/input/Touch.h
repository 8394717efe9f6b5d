// One finger on the screen, in world (design) points: y up, origin at the visible area's lower-left.
#pragma once

#include "engine/base/Geometry.h"

namespace kit {

struct Touch {
    int id = 0;
    Vec2 location;         // where the finger is now
    Vec2 previousLocation; // where it was at the previous event of this touch
    Vec2 startLocation;    // where it began

    // Movement since the previous event.
    Vec2 delta() const { return location - previousLocation; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

} // namespace kit
