// Serving from the oven: the baked dish waits on the oven tray; the player drags it onto the plate,
// where it drops in behind the plate's rim with a little bounce (uncut honey and aloe tip over to
// one side, uncut ginseng sits lower). A drop that misses goes back to where the drag began; the
// food cannot be caught while it travels. Once served, Next slides in and leads to eating; Back
// returns to a fresh oven with no ingredient selected. Nothing is written on the way to eating.
#pragma once

#include "scenes/serving/ServingLayer.h"

#include <string_view>

class SceneTuangOven : public ServingLayer {
public:
    static constexpr std::string_view NAME = "SceneTuangOven";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneTuangOven>(); }

    SceneTuangOven();

    // The food lies on the plate.
    bool onPlate() const { return onPlate_; }

    // The food touches the plate: "sfx/jatuh".
    void soundEffect();
    // The plate's front rim goes in front of the food, which has dropped behind it.
    void setOrderPiring();

protected:
    bool build() override;
    bool onTouchBegan(const kit::Touch& touch) override;
    // The food drops in behind the plate's rim.
    void dropOnPlate() override;
    // The food goes back to where the drag began.
    void dropMissed() override;

private:
    kit::Sprite* plateFront_ = nullptr;
    kit::Sprite* food_ = nullptr;
    bool onPlate_ = false;
    kit::Vec2 dragHome_; // where the food was when the drag began
};
