// The blender (tool code 4) for a whole ingredient. The ingredient drops into the jar and the lid
// and the blade come down; while the power button is held the blade spins, the ingredient sinks
// 5 points a frame until it is gone below y 150, and the blended mass rises and swirls in the jar
// with bubbles (BlenderWorks, shared with the knife station's blender). The first press marks the
// ingredient as blended (CustomVar::isChop) and brings the Next button in for good.
//
// Without an ingredient the jar stays empty: the power button is dead (tag 100), lid and blade wait
// above the visible top (however tall the frame), the placeholder ingredient is hidden up there too,
// and the player leaves through a button. Every way out writes selectedAlat = 4 and clears
// isChopFried; honey that is already blended and not fried opens the tool selection straight over
// the station instead.
#pragma once

#include "scenes/stations/BlenderWorks.h"
#include "scenes/stations/StationLayer.h"

#include <string_view>

namespace kit {
class Sprite;
} // namespace kit

class SceneMasakBlender : public StationLayer {
public:
    static constexpr std::string_view NAME = "SceneMasakBlender";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneMasakBlender>(); }

    static constexpr int TOOL_CODE = 4;
    static constexpr float SINK_PER_FRAME = 5;
    static constexpr float GONE_BELOW_Y = 150;        // the ingredient is hidden once it sinks below this
    static constexpr float LIFT = BlenderWorks::LIFT; // the ingredient waits at least this far up

    SceneMasakBlender();

    bool blenderRunning = false;

    void ButtonAlatCallback() override;

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;

    void sJatuh();
    void sJatuh2();

    void update(float dt) override;

    const BlenderWorks& blender() const { return blender_; }
    kit::Sprite* ingredient() const { return ingredient_; }

protected:
    bool build() override;
    bool onTouchBegan(const kit::Touch& touch) override;
    void onTouchEnded(const kit::Touch& touch) override;
    void onTouchCancelled(const kit::Touch& touch) override { onTouchEnded(touch); }

private:
    int loopSoundId = -1;

    bool hasIngredient() const;
    void dropIngredient();
    void sinkIngredient();
    // The power button let go (or tapped off): the blade stops; nothing when it was not running.
    void stopBlender();

    BlenderWorks blender_;
    kit::Sprite* ingredient_ = nullptr;
    float ingredientLift_ = LIFT; // how far above the jar the ingredient waits before it drops
    kit::Sprite* hintArrow_ = nullptr;
    bool powerDead_ = false; // nothing to grind: the power button ignores touches
};
