#include "scenes/stations/SceneMasakTeflon.h"

#include "scenes/stations/VesselShapes.h"

namespace {

constexpr VesselProp PROPS[] = {
    {"gfx/BG2.jpg", {320, 426}, 0, VesselHeat::None},
    {"gfx/SceneMasakTeflon/Api.png", {320, 426}, 0, VesselHeat::FirePulse},
    {"gfx/SceneMasakTeflon/Teflon.png", {330, 380}, 0, VesselHeat::None},
};

} // namespace

// The first station of every dish, so it is the one that points a newcomer at the tools first, and
// it stays frozen under a selection until an ingredient has been chosen.
const VesselTable SceneMasakTeflon::TABLE = {
    .toolCode = 1,
    .cooking = VesselCooking::Fry,
    .wall = VesselShapes::PAN_WALL,
    .props = PROPS,
    .placeholderPicture = "gfx/BahanIkan1.png",
    .placeholderAt = {326, 458},
    .bubbles = VesselShapes::PAN_BUBBLES,
    .steam = false,
    .steamAt = {},
    .loopSound = "sfx/minyak",
    .arrivalSound = "",
    .hint = VesselHint::FirstVisit,
    .eggStartFadesLate = true,
    .hidesPlaceholderWithoutIngredient = false,
    .unfreezesAfterPushOnlyWithIngredient = true,
};
