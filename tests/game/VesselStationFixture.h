// What the pot, pan and grill tests stand on: the real game launched headless, a station opened on
// the stage with a chosen ingredient and processing flags, stand-ins for the screens the stations
// lead to, and ways to find the pictures on the stage and touch them where they are shown.
#pragma once

#include "GameTestDoubles.h"
#include "StandInScreens.h"

#include "scenes/stations/VesselStation.h"

#include "engine/input/KeyCode.h"
#include "engine/physics/BodySprite.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace kit {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
} // namespace kit

class StandInTuangTeflon : public StandIn<StandInTuangTeflon> {
public:
    static constexpr std::string_view NAME = "SceneTuangTeflon";
};
class StandInTuangPanci : public StandIn<StandInTuangPanci> {
public:
    static constexpr std::string_view NAME = "SceneTuangPanci";
};
class StandInTuangBakaran : public StandIn<StandInTuangBakaran> {
public:
    static constexpr std::string_view NAME = "SceneTuangBakaran";
};
class StandInPilihKarakter : public StandIn<StandInPilihKarakter> {
public:
    static constexpr std::string_view NAME = "ScenePilihKarakter";
};

// The processing state a dish arrives at a station with.
struct Arrival {
    int bahan = 4;  // Ikan
    bool isChop = false;
    bool isFried = false;
    bool isChopFried = false;
};

class VesselStationTest : public GameRunTest {
protected:
    VesselStationTest() {
        registerStandIns<StandInMenu, StandInPilihKarakter, StandInTuangTeflon, StandInTuangPanci,
                         StandInTuangBakaran>();
    }

    // Launches and puts a fresh station on the stage with the dish in the given state.
    VesselStation* open(std::string_view name, Arrival dish = {}) {
        if (!loop) start();
        CustomVar::selectedBahan = dish.bahan;
        CustomVar::isChop = dish.isChop;
        CustomVar::isFried = dish.isFried;
        CustomVar::isChopFried = dish.isChopFried;
        director().replaceScene(Navigation::create(name));
        loop->runTicks(1, false);
        return dynamic_cast<VesselStation*>(runningScreen());
    }

    kit::Director& director() { return kit::Engine::get().director(); }

    // The topmost node on the stage showing the picture (sprites and image buttons), or nullptr.
    static kit::Node* showing(std::string_view picture) {
        kit::Node* found = nullptr;
        std::function<void(kit::Node*)> walk = [&](kit::Node* node) {
            if (auto* button = dynamic_cast<kit::MenuItemImage*>(node)) {
                if (button->normalImage() && button->normalImage()->picturePath() == picture) found = node;
                return;  // a button is found as itself, not by the pictures inside it
            }
            if (auto* sprite = dynamic_cast<kit::Sprite*>(node); sprite && sprite->picturePath() == picture) found = node;
            for (kit::Node* child : node->children()) walk(child);
        };
        if (kit::Scene* scene = kit::Engine::get().director().runningScene()) walk(scene);
        return found;
    }
    // Where a node's anchor is shown, in design points.
    static kit::Vec2 shownAt(const kit::Node* node) {
        return node->parent() ? node->parent()->convertToWorldSpace(node->position()) : node->position();
    }
    // True when `a` is drawn after (over) `b`, two children of one parent.
    static bool drawnAbove(const kit::Node* a, const kit::Node* b) {
        const std::vector<kit::Node*> order = a->parent()->children();
        return std::find(order.begin(), order.end(), a) > std::find(order.begin(), order.end(), b);
    }
    // A point of the layer's space as the screen shows it.
    static kit::Vec2 onScreen(kit::Vec2 layerPoint) { return runningScreen()->convertToWorldSpace(layerPoint); }

    // Taps a corner button where it is shown, once it has grown in.
    void tapButton(std::string_view stem) {
        kit::Node* button = showing(std::string(stem) + "1.png");
        ASSERT_NE(button, nullptr) << stem;
        for (int i = 0; i < 60 && button->scale() < 0.99f; ++i) loop->runTicks(1, false);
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
