// The pantry where the player picks the ingredient to cook. Pushed over a station; each of the ten
// ingredients has a stock, and choosing one uses a serving and opens a fresh station of the tool
// already chosen with the ingredient on it. An ingredient out of stock is offered as a pack of five
// for coins. The egg and the bone are greyed out for the blender and the knife.
#pragma once

#include "scenes/selection/ShopSelection.h"
#include "state/CustomVar.h"

#include "engine/base/Geometry.h"

#include <array>
#include <string>
#include <string_view>

namespace kit {
class Label;
class Sprite;
} // namespace kit

class ScenePilihBahan : public ShopSelection {
public:
    static constexpr std::string_view NAME = "ScenePilihBahan";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<ScenePilihBahan>(); }

    static constexpr int PACK = 5; // servings in a bought pack

    void playOpening() override;
    void playClosing() override;

    // Buys a pack of five of the ingredient the question was about; the price counts down over
    // 1 s. It is not chosen; a second tap chooses it.
    void ButtonYesCallback() override;

    void cekEnabled() override;
    void showParticle(kit::Vec2 point);

protected:
    bool build() override;
    // An ingredient still hopping from the last tap, or greyed out, is not taken.
    int itemAt(kit::Vec2 layerPoint) const override;
    // Out of stock: a pack is offered.
    bool forSale(int i) const override;
    // Uses a serving and closes towards a fresh station of the chosen tool, after a wiggle.
    void choose(int i, kit::Vec2 at) override;
    bool canAffordPurchase() const override;
    std::string purchaseQuestionPicture() const override;

private:
    // The ingredient hops and wiggles (0.8 s), then `then` runs.
    void wiggle(int i, std::function<void()> then);
    void showStock(int i);

    std::array<kit::Sprite*, CustomVar::JUMLAH_BAHAN> bahan_{};
    std::array<kit::Label*, CustomVar::JUMLAH_BAHAN> stockLabels_{};
};
