// What the tool and ingredient selection tests stand on: the real game launched headless, a
// stand-in pot station on the stage with the selection pushed over it (as a station's button does;
// the stand-in counts whether it was built again), the real stations a choice leads to, and the
// pictures found and tapped where they are shown.
#pragma once

#include "GameTestDoubles.h"
#include "ScreenProbe.h"
#include "StandInScreens.h"

#include "host/HostCallbacks.h"
#include "scenes/selection/ShopSelection.h"

#include "engine/input/KeyCode.h"
#include "engine/platform/RecordingMessageBox.h"

#include <string>
#include <string_view>

class SelectionTest : public GameRunTest {
protected:
    SelectionTest() { registerStandIns<StandInPanci>(); }

    // The game runs from the start, so that what a test stores lands in the run's store.
    void SetUp() override { start(); }

    // Puts a stand-in pot station on the stage and pushes the named selection over it.
    ShopSelection* openOverStation(std::string_view selection) {
        showScreen("SceneMasakPanci");
        StandInPanci::reset();
        director().pushScene(Navigation::create(selection));
        loop->runTicks(1, false);
        return dynamic_cast<ShopSelection*>(runningScreen());
    }

    kit::Director& director() { return kit::Engine::get().director(); }

    // Taps the topmost visible node showing the picture where it is shown (centre of its box),
    // then lets one more tick run.
    void tapPicture(std::string_view picture) {
        ASSERT_TRUE(h.tapPicture(picture));
        loop->runTicks(1, false);
    }
    void tapCoinPanel() { tapPicture("gfx/PanelCoin.png"); }
    void back() {
        loop->pressKey(kit::KeyCode::Back);
        loop->runTicks(1, false);
    }
    void run(double seconds) { loop->runSeconds(seconds, false); }

    // The coin counter's number.
    int shownKoin() {
        kit::Node* panel = probe::showing("gfx/PanelCoin.png");
        for (kit::Node* n : panel->parent()->children()) {
            auto* l = dynamic_cast<kit::Label*>(n);
            if (l && l->position() == panel->position()) return std::stoi(l->text());
        }
        return -1;
    }
    int storedKoin() { return CustomVar::getKoin(); }
};
