#include "scenes/stations/SceneMasakTeflon.h"

namespace {

// The inside of the pan, from the bottom of the bowl round its right side.
constexpr kit::Vec2 wall[] = {
    {350.617f, 164.099f}, {437.141f, 184.065f}, {443.796f, 200.039f}, {483.731f, 226.662f}, {526.328f, 269.258f},
    {570.255f, 326.498f}, {599.540f, 405.035f}, {603.534f, 494.221f}, {579.573f, 572.758f}, {550.288f, 627.336f},
    {507.692f, 675.257f}, {447.790f, 715.191f}, {378.571f, 740.483f}, {304.026f, 752.463f}, {212.178f, 728.503f},
    {141.627f, 692.561f}, {87.051f, 633.991f},  {36.466f, 535.488f},  {24.486f, 458.281f},  {49.779f, 338.478f},
    {101.693f, 249.292f}, {172.243f, 193.383f}, {264.092f, 164.099f},
};

constexpr VesselProp props[] = {
    {"gfx/BG2.jpg", {320, 426}, 0, VesselHeat::None},
    {"gfx/SceneMasakTeflon/Api.png", {320, 426}, 0, VesselHeat::FirePulse},
    {"gfx/SceneMasakTeflon/Teflon.png", {330, 380}, 0, VesselHeat::None},
};

// Oil bubbles round the rim, in the order they swell.
constexpr VesselBubble bubbles[] = {
    {{261, 256}, 1.0f}, {{165, 295}, 1.0f}, {{152, 318}, 0.5f}, {{131, 336}, 1.0f}, {{101, 417}, 0.8f},
    {{97, 502}, 1.0f},  {{101, 526}, 0.5f}, {{107, 476}, 0.8f}, {{243, 653}, 0.8f}, {{299, 679}, 0.8f},
    {{276, 668}, 1.0f}, {{311, 658}, 0.5f}, {{536, 507}, 1.0f}, {{517, 548}, 0.5f},
};

} // namespace

// The first station of every dish, so it is the one that points a newcomer at the tools first, and
// it stays frozen under a selection until an ingredient has been chosen.
const VesselTable SceneMasakTeflon::TABLE = {
    .toolCode = 1,
    .cooking = VesselCooking::Fry,
    .wall = wall,
    .props = props,
    .placeholderPicture = "gfx/BahanIkan1.png",
    .placeholderAt = {326, 458},
    .bubbles = bubbles,
    .steam = false,
    .steamAt = {},
    .loopSound = "sfx/minyak",
    .arrivalSound = "",
    .hint = VesselHint::FirstVisit,
    .eggStartFadesLate = true,
    .hidesPlaceholderWithoutIngredient = false,
    .unfreezesAfterPushOnlyWithIngredient = true,
};
