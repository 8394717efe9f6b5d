// The pot: the ingredient boils in water over a pulsing flame, under rising steam. A fried piece
// goes back to its plain picture (a fried egg stays fried). Tool code 3; Next leads to serving it.
#pragma once

#include "scenes/stations/VesselStation.h"

#include <string_view>

class SceneMasakPanci : public VesselStation {
public:
    static constexpr std::string_view NAME = "SceneMasakPanci";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneMasakPanci>(); }

    static const VesselTable TABLE;

    SceneMasakPanci() : VesselStation(TABLE) {}
};
