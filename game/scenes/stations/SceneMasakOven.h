// The oven (tool code 6): the ingredient stands inside; the power switch starts a ten-second
// countdown shown as a big digit. While it runs the interior is lit, a heat glow grows over the food
// (opacity +5 every 0.2 s up to 175), smoke rises and a tick loops. At 0 the bell rings and the oven
// switches itself off; Next slides in once the oven has heated for 2 s. Baking changes no processing
// flag: the dish keeps the picture it came with. Switching off keeps the count, the partial second
// and the glow, so switching on again resumes; after the bell the next start counts from 10.
//
// Leaving by any way (which also switches the oven off, so a selection pushed over it and popped
// again finds it off, not counting in silence) writes only selectedAlat = 6.
#pragma once

#include "scenes/stations/StationLayer.h"

#include <cstdint>
#include <string_view>

namespace kit {
class MenuItemToggle;
class ParticleSystem;
class Sprite;
} // namespace kit

class SceneMasakOven : public StationLayer {
public:
    static constexpr std::string_view NAME = "SceneMasakOven";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneMasakOven>(); }

    static constexpr int TOOL_CODE = 6;
    static constexpr int BAKE_SECONDS = 10;
    static constexpr float TICK_SECONDS = 0.2f;
    static constexpr int TICKS_PER_SECOND = 5;
    static constexpr std::uint8_t HEAT_STEP = 5;
    static constexpr std::uint8_t HEAT_MAX = 175;
    static constexpr int NEXT_AT_SECONDS_LEFT = 8;

    void ButtonPowerCallback();

    void startTimer();
    void stopTimer();
    // One 0.2 s tick of the running oven.
    void countingTime(float dt);

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;

    // True while the countdown runs.
    bool isOn() const;

protected:
    bool build() override;

private:
    bool hasIngredient() const;
    bool newcomerNeedsThePantry() const;

    int secondsLeft_ = BAKE_SECONDS;
    int ticks_ = 0; // 0.2 s ticks towards the next second
    std::uint8_t heatLevel_ = 0;
    bool smokeStarted_ = false;
    int loopSoundId_ = -1;

    kit::Sprite* litInterior_ = nullptr;
    kit::Sprite* ingredient_ = nullptr;
    kit::ParticleSystem* smoke_ = nullptr;
    kit::Sprite* heatGlow_ = nullptr;
    kit::Sprite* cookText_ = nullptr;
    kit::Sprite* digit_ = nullptr;
    kit::Sprite* hintArrow_ = nullptr;
    kit::MenuItemToggle* power_ = nullptr;
};
