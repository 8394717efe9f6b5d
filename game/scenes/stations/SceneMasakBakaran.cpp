#include "scenes/stations/SceneMasakBakaran.h"

namespace {

// The grate seen at a slant: its floor rises from the lower left to the right.
constexpr kit::Vec2 WALL[] = {
    {517.010f, 744.475f}, {3.188f, 460.943f},   {1.858f, 459.611f},   {4.520f, 247.960f},
    {96.369f, 116.177f},  {632.819f, 425.003f}, {626.163f, 580.746f},
};

// The grate is drawn over the embers, which glow through it.
constexpr VesselProp PROPS[] = {
    {"gfx/SceneMasakBakaran/BG.jpg", {320, 426}, 0, VesselHeat::None},
    {"gfx/SceneMasakBakaran/BakaranTempat1.png", {305, 389}, 0, VesselHeat::None},
    {"gfx/SceneMasakBakaran/BaraApi.png", {294, 415}, 0, VesselHeat::EmberGlow},
    {"gfx/SceneMasakBakaran/BakaranTempat2.png", {304, 427}, 0, VesselHeat::None},
};

} // namespace

const VesselTable SceneMasakBakaran::TABLE = {
    .toolCode = 2,
    .cooking = VesselCooking::Fry,
    .wall = WALL,
    .props = PROPS,
    .placeholderPicture = "gfx/BahanBuahNaga1.png",
    .placeholderAt = {282, 425},
    .bubbles = {},
    .steam = false,
    .steamAt = {},
    .loopSound = "sfx/minyak",
    .arrivalSound = "",
    .hint = VesselHint::IngredientAfterTools,
    .eggStartFadesLate = false,
    .hidesPlaceholderWithoutIngredient = false,
    .unfreezesAfterPushOnlyWithIngredient = false,
};
