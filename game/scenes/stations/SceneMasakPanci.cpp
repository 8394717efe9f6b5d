/*
 * Supplies the pot station as data alone: a table of pictures, wall, steam and sounds that the
 * constructor hands to VesselStation, with no behaviour of its own added here.
 */
#include "scenes/stations/SceneMasakPanci.h"

#include "scenes/stations/VesselShapes.h"

namespace {

// The water lies over the piece (z 5), so the ingredient is seen through it.
constexpr VesselProp PROPS[] = {
    {"gfx/BG2.jpg", {320, 426}, 0, VesselHeat::None},
    {"gfx/SceneMasakPanci/Api.png", {320, 426}, 0, VesselHeat::FirePulse},
    {"gfx/SceneMasakPanci/Panci.png", {319, 446}, 0, VesselHeat::None},
    {"gfx/SceneMasakPanci/Air.png", {319, 435}, 5, VesselHeat::WaterPulse},
};

} // namespace

// The wall is the same outline SceneMasakPisau::setUpPot raises around cut pieces, so reshaping it
// alters both pots. The steam point repeats the position of Panci.png in PROPS; move the two
// together. Designated initialisers must stay in VesselTable's declaration order.
const VesselTable SceneMasakPanci::TABLE = {
    .toolCode = 3,
    .cooking = VesselCooking::Boil,
    .wall = VesselShapes::POT_WALL,
    .props = PROPS,
    .placeholderPicture = "gfx/BahanBuahKiwano1.png",
    .placeholderAt = {318, 437},
    .bubbles = {},
    .steam = true,
    .steamAt = {319, 446},
    .loopSound = "sfx/mendidih",
    .arrivalSound = "sfx/panci",
    .hint = VesselHint::IngredientAfterTools,
    .eggStartFadesLate = false,
    .hidesPlaceholderWithoutIngredient = true,
    .unfreezesAfterPushOnlyWithIngredient = false,
};
