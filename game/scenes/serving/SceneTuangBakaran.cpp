#include "scenes/serving/SceneTuangBakaran.h"

namespace {

// No pan: the food is what the player drags.
const FriedServingLayer::Layout grillLayout{
    .background = "gfx/SceneTuangBakaran/BG.jpg",
    .plate = {221, 185},
    .food = {399, 588},
    .foodScale = 0.7f,
    .foodRotation = -20,
};

} // namespace

SceneTuangBakaran::SceneTuangBakaran() : FriedServingLayer(grillLayout) {}
