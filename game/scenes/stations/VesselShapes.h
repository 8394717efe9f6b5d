// The insides of the pot and the pan, the pan's oil bubbles, and how food takes its cooked size:
// shared by the pot and pan stations and by the knife station, which turns into either for its cut
// pieces. Points are layer points of
// a layer raised by jarakY (the knife station, whose layer stays put, adds jarakY itself).
#pragma once

#include "scenes/stations/VesselStation.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstddef>

namespace kit {
class Action;
class Node;
} // namespace kit

namespace VesselShapes {

// The inside of the pot, from the bottom of the bowl round its left side; closed last to first.
inline constexpr kit::Vec2 POT_WALL[] = {
    {317.338f, 132.151f}, {176.237f, 173.417f}, {113.674f, 221.338f}, {64.421f, 274.584f},
    {25.818f, 375.751f},  {19.162f, 502.208f},  {67.083f, 594.058f},  {137.634f, 671.263f},
    {222.827f, 717.853f}, {306.689f, 736.489f}, {406.525f, 716.523f}, {481.069f, 673.925f},
    {535.645f, 635.323f}, {592.884f, 559.448f}, {610.190f, 476.917f}, {620.839f, 386.399f},
    {602.202f, 325.166f}, {576.910f, 277.246f}, {536.976f, 231.987f}, {482.400f, 192.053f},
    {410.518f, 156.111f},
};

// The inside of the pan, from the bottom of the bowl round its right side; closed last to first.
inline constexpr kit::Vec2 PAN_WALL[] = {
    {350.617f, 164.099f}, {437.141f, 184.065f}, {443.796f, 200.039f}, {483.731f, 226.662f},
    {526.328f, 269.258f}, {570.255f, 326.498f}, {599.540f, 405.035f}, {603.534f, 494.221f},
    {579.573f, 572.758f}, {550.288f, 627.336f}, {507.692f, 675.257f}, {447.790f, 715.191f},
    {378.571f, 740.483f}, {304.026f, 752.463f}, {212.178f, 728.503f}, {141.627f, 692.561f},
    {87.051f, 633.991f},  {36.466f, 535.488f},  {24.486f, 458.281f},  {49.779f, 338.478f},
    {101.693f, 249.292f}, {172.243f, 193.383f}, {264.092f, 164.099f},
};

// Oil bubbles round the pan's rim, in the order they swell.
inline constexpr VesselBubble PAN_BUBBLES[] = {
    {{261, 256}, 1.0f}, {{165, 295}, 1.0f}, {{152, 318}, 0.5f}, {{131, 336}, 1.0f}, {{101, 417}, 0.8f},
    {{97, 502}, 1.0f},  {{101, 526}, 0.5f}, {{107, 476}, 0.8f}, {{243, 653}, 0.8f}, {{299, 679}, 0.8f},
    {{276, 668}, 1.0f}, {{311, 658}, 0.5f}, {{536, 507}, 1.0f}, {{517, 548}, 0.5f},
};

// Starts bubble number n (0 first) swelling to `scale` and shrinking away, and jittering, for ever.
void startOilBubble(kit::Node& bubble, std::size_t n, float scale);

// Food reads as one piece cooking only while its raw and its cooked picture show one outline: a
// raw picture at 1.0 fading over a fried one at 0.7 showed two octopuses for seconds. So once the
// piece has settled in the vessel the one picture takes the other's size, easing, from 0.5 s to 3 s
// into the heat, well before the fade has got far. The fade keeps its own times.
inline constexpr float SIZE_MATCH_DELAY = 0.5f;
inline constexpr float SIZE_MATCH_SECONDS = 2.5f;
// The scaling to `scale` on that schedule, for the node to run.
kit::RefPtr<kit::Action> takeCookedSize(float scale);

} // namespace VesselShapes
