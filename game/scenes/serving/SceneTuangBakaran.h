// Serving from the grill: the player drags the grilled food straight onto the plate.
#pragma once

#include "scenes/serving/FriedServingLayer.h"

class SceneTuangBakaran : public FriedServingLayer {
public:
    static constexpr std::string_view NAME = "SceneTuangBakaran";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneTuangBakaran>(); }

    SceneTuangBakaran();
};
