// Points between the engine and Chipmunk, which the physics classes pass back and forth. In a
// namespace of their own so that they never clash (through argument lookup on Vec2) with a caller's
// own helpers of the same name.
#pragma once

#include "engine/base/Geometry.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

namespace kit::chipmunk {

// The point as Chipmunk's vector.
inline cpVect toCp(Vec2 v) { return cpv(v.x, v.y); }
// Chipmunk's vector as a point.
inline Vec2 fromCp(cpVect v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }
// True when neither coordinate is infinite or NaN: only such points may reach Chipmunk.
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

} // namespace kit::chipmunk
