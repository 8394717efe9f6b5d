/*
 * Supplies the frying pan's layout row; because its pan path is set, FriedServingLayer drags the
 * pan, not the food.
 */
#include "scenes/serving/SceneTuangTeflon.h"

namespace {

const FriedServingLayer::Layout panLayout{
    .background = "gfx/SceneTuangTeflon/BG.jpg",
    .plate = {220, 186},
    .pan = "gfx/SceneTuangTeflon/Wajan.png",
    .panPosition = {475, 486},
    .panScale = 1.4f,
    .food = {448, 641},
    .foodScale = 0.7f,
};

} // namespace

SceneTuangTeflon::SceneTuangTeflon() : FriedServingLayer(panLayout) {}
