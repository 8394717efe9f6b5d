// The kitchen wall where the player picks the tool for the next step: frying pan, grill, pot,
// blender, knife or oven. Pushed over a station; choosing a tool opens that tool's station (or, while
// the knife's cut pieces wait, pops back to the knife). The grill, pot and oven are bought first;
// tools that do not suit the ingredient as it is now are greyed out and ignore taps.
#pragma once

#include "scenes/selection/ShopSelection.h"
#include "state/CustomVar.h"

#include "engine/base/Geometry.h"

#include <array>
#include <string_view>
#include <vector>

namespace kit {
class Sprite;
} // namespace kit

class ScenePilihAlat : public ShopSelection {
public:
    static constexpr std::string_view NAME = "ScenePilihAlat";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<ScenePilihAlat>(); }

    float animTime = 1.0f; // how long the chosen tool's animation plays before the screen closes

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;
    void afterClosing() override;
    void showPanelKonfirmasi() override;

    // Buys the tool the question was about: its price tag fades, it plays its animation and the
    // price counts down over 2 s. It is not chosen; a second tap chooses it.
    void ButtonYesCallback() override;

    void cekEnabled() override;
    void scalingAlat();
    void resetScaleAlat();
    void animAlat();
    void showParticle(kit::Vec2 point);

protected:
    bool build() override;
    int itemAt(kit::Vec2 layerPoint) const override;
    bool forSale(int toolIndex) const override;
    // Plays the tool's sound, crystals and animation, then closes towards its station.
    void choose(int toolIndex, kit::Vec2 at) override;
    bool canAffordPurchase() const override;
    PurchaseItem purchaseItem() const override;
    void afterPanelHidden() override { scalingAlat(); }

private:
    // One of the tool's sprites and where it rests, so an animation cut short can be put back.
    struct Part {
        kit::Sprite* sprite = nullptr;
        kit::Vec2 position;
        float rotation = 0;
    };
    struct Tool {
        kit::Sprite* hitArea = nullptr;
        std::vector<Part> parts;         // the sprites that pulse (the hit area first)
        kit::Sprite* priceTag = nullptr; // tools for sale only
    };

    bool owned(int toolIndex) const;
    bool greyed(int toolIndex) const;

    std::array<Tool, CustomVar::JUMLAH_ALAT> tools_{};
    // The animated pieces that are not hit areas.
    kit::Sprite* grillFork_ = nullptr;
    kit::Sprite* grillKnife_ = nullptr;
    kit::Sprite* blenderSpoon_ = nullptr;
    kit::Sprite* blenderLid_ = nullptr;
    kit::Sprite* potSpoon_ = nullptr;
};
