// Serving from the frying pan: the player drags the pan over the plate and it tips the food onto it.
#pragma once

#include "scenes/serving/FriedServingLayer.h"

class SceneTuangTeflon : public FriedServingLayer {
public:
    static constexpr std::string_view NAME = "SceneTuangTeflon";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneTuangTeflon>(); }

    SceneTuangTeflon();
};
