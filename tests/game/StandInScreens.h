// Small screens a test puts in a real screen's place in the graph when it needs one it controls
// (how long its opening and closing take, which code it leaves with) or one that shows what reached
// it (how often it was built, touches, button presses, panels) without doing anything of its own
// (the real menu starts a new dish, for one). Built on the real framework.
#pragma once

#include "app/Navigation.h"
#include "framework/SceneLayer.h"
#include "host/GlobalVar.h"
#include "host/VideoVar.h"

#include "state/CustomVar.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

#include <string_view>

struct StandInLog {
    int built = 0;
    int panelsShown = 0;
    int touchesEnded = 0;
    int buttonPresses = 0;
};

// A screen with one button at (320, 426) (design space before the layer's raise) that leaves with
// code `leaveCode`, and a coin counter; its closing takes `closingDelay` seconds and its opening
// `openingDelay`.
template <class Self> class StandIn : public SceneLayer {
public:
    static inline StandInLog log;
    static inline float openingDelay = 0;
    static inline float closingDelay = 0;
    static inline int leaveCode = 0;
    static inline int backCode = 0;

    static kit::RefPtr<kit::Scene> scene() { return sceneOf<Self>(); }
    static void reset() {
        log = {};
        openingDelay = closingDelay = 0;
        leaveCode = backCode = 0;
    }

    void playOpening() override {
        freeze();
        if (openingDelay > 0)
            runAfter(openingDelay, [this] { afterOpening(); });
        else
            afterOpening();
    }
    void playClosing() override {
        freeze();
        if (closingDelay > 0)
            runAfter(closingDelay, [this] { afterClosing(); });
        else
            afterClosing();
    }

protected:
    bool build() override {
        ++log.built;
        auto button = kit::MenuItemImage::create("gfx/ButtonClose1.png", "gfx/ButtonClose2.png",
                                                 [this](kit::MenuItem*) {
                                                     ++log.buttonPresses;
                                                     leave(leaveCode);
                                                 });
        button->setPosition(320, 426);
        addChild(kit::Menu::create({button}), 1);
        auto counter = kit::Label::create("9999", "fonts/KGRedHands.ttf", 30);
        counter->setPosition(550, 802 + CustomVar::jarakY);
        addChild(counter, 4);
        coinLabel = counter.get();
        return true;
    }
    void onTouchEnded(const kit::Touch&) override { ++log.touchesEnded; }
    void onBackKey() override {
        nextScene = backCode;
        playClosing();
    }
};

// The main menu's place in the graph: it asks for a paced interstitial each time it opens and
// takes the host's video report.
class StandInMenu : public StandIn<StandInMenu>, public VideoRewardScene {
public:
    static constexpr std::string_view NAME = "SceneMenu";
    void playOpening() override {
        GlobalVar::jniShowInterstitialAds();
        StandIn::playOpening();
    }
    void showPanelKonfirmasi() override { ++log.panelsShown; }
};

class StandInSetting : public StandIn<StandInSetting> {
public:
    static constexpr std::string_view NAME = "SceneSetting";
};

class StandInPisau : public StandIn<StandInPisau> {
public:
    static constexpr std::string_view NAME = "SceneMasakPisau";
};

class StandInPanci : public StandIn<StandInPanci> {
public:
    static constexpr std::string_view NAME = "SceneMasakPanci";
};

class StandInPilihAlat : public StandIn<StandInPilihAlat>, public VideoRewardScene {
public:
    static constexpr std::string_view NAME = "ScenePilihAlat";
    void showPanelKonfirmasi() override { ++log.panelsShown; }
};

class StandInPurchaseCoin : public StandIn<StandInPurchaseCoin> {
public:
    static constexpr std::string_view NAME = "ScenePurchaseCoin";
};

class StandInMakan : public StandIn<StandInMakan> {
public:
    static constexpr std::string_view NAME = "SceneMakan";
};

class StandInDailyBonus : public StandIn<StandInDailyBonus> {
public:
    static constexpr std::string_view NAME = "SceneDailyBonus";
};

template <class... S> void registerStandIns() {
    (S::reset(), ...);
    (Navigation::setStandIn(S::NAME, &S::scene), ...);
}
