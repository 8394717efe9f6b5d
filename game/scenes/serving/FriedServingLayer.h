// Serving from the frying pan and from the grill: one design, the two screens differing only in
// their Layout rows (SceneTuangTeflon.cpp, SceneTuangBakaran.cpp).
//
// The fried dish lies beside an empty plate. The player drags the carrier onto the plate: in the
// pan's screen the pan itself, the food following it one move behind, then the pan tips the food
// onto the plate; on the grill the food alone. What counts is the carrier's box touching the
// plate's. A drop that misses sends everything back to where the drag began.
#pragma once

#include "scenes/serving/ServingLayer.h"

#include <string_view>

class FriedServingLayer : public ServingLayer {
public:
    struct Layout {
        std::string_view background{};
        kit::Vec2 plate{};
        // The pan that carries the food; an empty path when the food is dragged by itself.
        std::string_view pan{};
        kit::Vec2 panPosition{};
        float panScale = 1;
        kit::Vec2 food{};
        float foodScale = 1;
        float foodRotation = 0;
    };

    // The drop on the plate: "sfx/jatuh", as the food lands.
    void soundEffect();

protected:
    explicit FriedServingLayer(const Layout& layout);

    bool build() override;
    bool onTouchBegan(const kit::Touch& touch) override;
    void onTouchMoved(const kit::Touch& touch) override;
    // Serves: the pan tips the food onto the plate, or the food drops on it by itself.
    void dropOnPlate() override;
    // Everything goes back to where the drag began.
    void dropMissed() override;

private:
    // What the player drags: the pan when there is one, else the food.
    kit::Sprite* carrier() const { return pan_ ? pan_ : food_; }

    const Layout& layout_;
    kit::Sprite* pan_ = nullptr;
    kit::Sprite* food_ = nullptr;
    bool served_ = false; // the dish has been put on the plate
    kit::Vec2 panToFood;  // the pan's position minus the food's when the drag began
    kit::Vec2 dragStart;  // the carrier's position when the drag began
};
