// What the station, serving and eating screen tests stand on: the real game launched headless
// through the harness (GameRunTest), a dish set up in CustomVar's working variables, and the
// screen under test opened directly (as the road from the station would open it). Input goes through the real
// input path; points are given in the screen's layer space (the layer is raised by jarakY) and turned into
// world points here.
#pragma once

#include "GameTestDoubles.h"

#include "app/AppDelegate.h"
#include "app/Navigation.h"
#include "state/CustomVar.h"

#include "support/AppHarness.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct Dish {
    int bahan = 3; // Gurita
    bool isChop = false;
    bool isFried = false;
    bool isChopFried = false;
    int alat = 1;
    int monster = 0; // Clubpon
    int koin = 150;  // the stored balance
};

class DishScreenFixture : public GameRunTest {
protected:
    DishScreenFixture() { h.options().seed = 7; }

    // Launches the game, sets the dish in the working variables and the store, and puts `screen`
    // on the stage at once.
    void open(std::string_view screen, const Dish& dish = {}) {
        start();
        if (HasFatalFailure()) return;
        CustomVar::selectedBahan = dish.bahan;
        CustomVar::isChop = dish.isChop;
        CustomVar::isFried = dish.isFried;
        CustomVar::isChopFried = dish.isChopFried;
        CustomVar::selectedAlat = dish.alat;
        CustomVar::setSelectedMonster(dish.monster);
        CustomVar::jenisMonster = CustomVar::tasteGroupOf(dish.monster);
        CustomVar::setKoin(dish.koin);
        showScreen(screen);
        if (HasFatalFailure()) return;
        ASSERT_EQ(h.sceneName(), screen);
        h.audio().clearEvents();
    }

    kit::Vec2 world(kit::Vec2 layer) const {
        return layer + kit::Vec2{0, static_cast<float>(CustomVar::jarakY)};
    }

    // The first node of the running screen showing the picture, visible or not; nullptr if none.
    kit::Node* picture(std::string_view path) const {
        std::vector<kit::Node*> found = h.findAll(kit::Showing::picture(std::string(path)));
        return found.empty() ? nullptr : found.front();
    }
    // The button whose normal picture is `path`.
    kit::Node* button(std::string_view path) const {
        kit::Node* image = picture(path);
        return image ? image->parent() : nullptr;
    }

    // Input at layer points.
    void down(kit::Vec2 p) { h.touchDown(world(p)); }
    void move(kit::Vec2 p) { h.touchMove(world(p)); }
    void up(kit::Vec2 p) { h.touchUp(world(p)); }
    void tap(kit::Vec2 p) { h.tap(world(p)); }
    void drag(std::initializer_list<kit::Vec2> layerPoints, double seconds = 0.2) {
        std::vector<kit::Vec2> points;
        for (kit::Vec2 p : layerPoints)
            points.push_back(world(p));
        h.drag(points, seconds);
    }

    // Leaves a station by `way`: taps its corner button where it is shown, or presses back.
    ::testing::AssertionResult leaveBy(WayOut way) {
        switch (way) {
        case WayOut::BackKey:
            h.back();
            return ::testing::AssertionSuccess();
        case WayOut::Home:
            return h.tapPicture("gfx/ButtonHome1.png");
        case WayOut::Next:
            return h.tapPicture("gfx/ButtonNext1.png");
        case WayOut::Alat:
            return h.tapPicture("gfx/ButtonAlat1.png");
        case WayOut::Bahan:
            return h.tapPicture("gfx/ButtonBahan1.png");
        }
        return ::testing::AssertionFailure() << "no such way out";
    }

    int played(std::string_view sound) { return h.audio().timesPlayed(std::string(sound) + ".ogg"); }
};

// Positions compare to a tenth of a point: actions end exactly, floats do the rest.
#define EXPECT_AT(node, x, y)                                                                                \
    do {                                                                                                     \
        EXPECT_NEAR((node)->positionX(), (x), 0.1f);                                                         \
        EXPECT_NEAR((node)->positionY(), (y), 0.1f);                                                         \
    } while (0)
