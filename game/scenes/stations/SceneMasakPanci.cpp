#include "scenes/stations/SceneMasakPanci.h"

namespace {

// The inside of the pot, from the bottom of the bowl round its left side.
constexpr kit::Vec2 wall[] = {
    {317.338f, 132.151f}, {176.237f, 173.417f}, {113.674f, 221.338f}, {64.421f, 274.584f}, {25.818f, 375.751f},
    {19.162f, 502.208f},  {67.083f, 594.058f},  {137.634f, 671.263f}, {222.827f, 717.853f}, {306.689f, 736.489f},
    {406.525f, 716.523f}, {481.069f, 673.925f}, {535.645f, 635.323f}, {592.884f, 559.448f}, {610.190f, 476.917f},
    {620.839f, 386.399f}, {602.202f, 325.166f}, {576.910f, 277.246f}, {536.976f, 231.987f}, {482.400f, 192.053f},
    {410.518f, 156.111f},
};

// The water lies over the piece (z 5), so the ingredient is seen through it.
constexpr VesselProp props[] = {
    {"gfx/BG2.jpg", {320, 426}, 0, VesselHeat::None},
    {"gfx/SceneMasakPanci/Api.png", {320, 426}, 0, VesselHeat::FirePulse},
    {"gfx/SceneMasakPanci/Panci.png", {319, 446}, 0, VesselHeat::None},
    {"gfx/SceneMasakPanci/Air.png", {319, 435}, 5, VesselHeat::WaterPulse},
};

} // namespace

const VesselTable SceneMasakPanci::TABLE = {
    .toolCode = 3,
    .cooking = VesselCooking::Boil,
    .wall = wall,
    .props = props,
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
