// Serving from the pot: the boiled ingredient bobs and turns in the boiling water; the player drags
// it out onto the plate. A drop that misses puts it back in the pot, bobbing again.
#pragma once

#include "scenes/serving/ServingLayer.h"

#include <string_view>

class SceneTuangPanci : public ServingLayer {
public:
    static constexpr std::string_view NAME = "SceneTuangPanci";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneTuangPanci>(); }

    SceneTuangPanci();

    void afterOpening() override;
    // The food's endless bob: three jumps with turns, 18 s a cycle, back where it started.
    void animBahan();

protected:
    bool build() override;
    void playOpening() override;
    bool onTouchBegan(const kit::Touch& touch) override;
    // The food lands on the plate.
    void dropOnPlate() override;
    // The food swims back into the pot and bobs again.
    void dropMissed() override;

private:
    kit::Sprite* food_ = nullptr;
    bool onPlate_ = false; // the food has been put on the plate
    kit::Sprite* water_ = nullptr;
};
