// What the pot, pan and grill tests stand on: the real game launched headless, a station opened on
// the stage with a chosen ingredient and processing flags (the screens it leads to are the real
// ones), and ways to find the pictures on the stage and touch them where they are shown.
#pragma once

#include "GameTestDoubles.h"
#include "ScreenProbe.h"
#include "StandInScreens.h"

#include "scenes/stations/VesselStation.h"

#include "engine/input/KeyCode.h"
#include "engine/physics/BodySprite.h"

#include <string>
#include <string_view>

// The processing state a dish arrives at a station with.
struct Arrival {
    int bahan = 4; // Ikan
    bool isChop = false;
    bool isFried = false;
    bool isChopFried = false;
};

class VesselStationTest : public GameRunTest {
protected:
    // Launches and puts a fresh station on the stage with the dish in the given state.
    VesselStation* open(std::string_view name, Arrival dish = {}) {
        if (!loop) start();
        CustomVar::selectedBahan = dish.bahan;
        CustomVar::isChop = dish.isChop;
        CustomVar::isFried = dish.isFried;
        CustomVar::isChopFried = dish.isChopFried;
        showScreen(name);
        return dynamic_cast<VesselStation*>(runningScreen());
    }

    kit::Director& director() { return kit::Engine::get().director(); }

    static kit::Node* showing(std::string_view picture) { return probe::showing(picture); }
    static kit::Vec2 shownAt(const kit::Node* node) { return probe::shownAt(node); }
    static bool drawnAbove(const kit::Node* a, const kit::Node* b) { return probe::drawnAbove(a, b); }
    // A point of the layer's space as the screen shows it.
    static kit::Vec2 onScreen(kit::Vec2 layerPoint) {
        return runningScreen()->convertToWorldSpace(layerPoint);
    }

    // Taps a corner button where it is shown, once it has grown in.
    void tapButton(std::string_view stem) {
        kit::Node* button = showing(std::string(stem) + "1.png");
        ASSERT_NE(button, nullptr) << stem;
        for (int i = 0; i < 60 && button->scale() < 0.99f; ++i)
            loop->runTicks(1, false);
        loop->tap(shownAt(button));
    }
    void back() {
        loop->pressKey(kit::KeyCode::Back);
        loop->runTicks(1, false);
    }
    // A drag on the screen from `from` by `by`, in design points, over a quarter second.
    void dragBy(kit::Vec2 from, kit::Vec2 by) {
        const kit::Vec2 path[] = {from, from + by * 0.5f, from + by};
        loop->drag(path, 0.25);
    }
};
