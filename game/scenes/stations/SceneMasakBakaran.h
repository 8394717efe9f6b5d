// The grill: the ingredient roasts on a grate over glowing embers. Tool code 2; Next leads to
// serving it.
#pragma once

#include "scenes/stations/VesselStation.h"

#include <string_view>

class SceneMasakBakaran : public VesselStation {
public:
    static constexpr std::string_view NAME = "SceneMasakBakaran";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneMasakBakaran>(); }

    static const VesselTable TABLE;

    SceneMasakBakaran() : VesselStation(TABLE) {}
};
