// The frying pan: the ingredient fries in bubbling oil over a pulsing flame. Every dish starts here.
// Tool code 1; Next leads to serving it.
#pragma once

#include "scenes/stations/VesselStation.h"

#include <string_view>

class SceneMasakTeflon : public VesselStation {
public:
    static constexpr std::string_view NAME = "SceneMasakTeflon";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneMasakTeflon>(); }

    static const VesselTable TABLE;

    SceneMasakTeflon() : VesselStation(TABLE) {}
};
