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

    static constexpr kit::Color3B GREY{102, 102, 102};
    static constexpr int PACK = 5;  // servings in a bought pack

    int touchedIndex = -1;  // ingredient last chosen or offered for sale

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;

    // Buys a pack of five of the ingredient the question was about; the price counts down over
    // 1 s. It is not chosen; a second tap chooses it.
    void ButtonYesCallback() override;

    void cekEnabled();
    void showParticle(kit::Vec2 point);

protected:
    bool build() override;
    bool onTouchBegan(const kit::Touch& touch) override;
    bool canAffordPurchase() const override;
    std::string purchaseQuestionPicture() const override;

private:
    void chooseBahan(int i);
    // The ingredient hops and wiggles (0.8 s), then `then` runs.
    void wiggle(int i, std::function<void()> then);
    void showStock(int i);

    std::array<kit::Sprite*, CustomVar::JUMLAH_BAHAN> bahan_{};
    std::array<kit::Label*, CustomVar::JUMLAH_BAHAN> stockLabels_{};
};
