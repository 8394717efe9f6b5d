// The monster selection: six monsters in a grid of three by two, each on a plate with its name
// (owned) or its price. An owned monster is chosen at once; another is bought after a question,
// when the coins suffice. Choosing stores the monster and its taste group, starts a gameplay theme
// and leads to the frying-pan station, where every dish begins.
#pragma once

#include "framework/PanelScene.h"
#include "host/VideoVar.h"
#include "state/CustomVar.h"

#include <array>
#include <string_view>

namespace kit {
class Sprite;
} // namespace kit

class ScenePilihKarakter : public PanelScene, public VideoRewardScene {
public:
    static constexpr std::string_view NAME = "ScenePilihKarakter";
    // Where this screen leaves to (its nextScene codes).
    struct Exit {
        enum : int { TO_PAN = 0, TO_MENU = 1 };
    };
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<ScenePilihKarakter>(); }

    void playOpening() override;
    void afterClosing() override;
    void showPanelKonfirmasi() override { PanelScene::showPanelKonfirmasi(); }

    void ButtonHomeCallback();
    // Buys the monster the purchase question was about, counts the price down and chooses it.
    void ButtonYesCallback() override;
    // The stored chosen monster hops twice in place.
    void setKarakterCenter();

protected:
    bool build() override;
    bool onTouchBegan(const kit::Touch& touch) override;
    void onTouchEnded(const kit::Touch& touch) override;
    // A touch taken back by the platform chooses nothing.
    void onTouchCancelled(const kit::Touch&) override { touchPending = false; }
    void onBackWithoutPanel() override { ButtonHomeCallback(); }
    bool canAffordPurchase() const override;
    PurchaseItem purchaseItem() const override;

private:
    // Stores monster i as chosen, marks it, and leaves for the pan station after its hop.
    void chooseMonster(int i);

    bool touchPending = false; // a touch began on a monster and its end is still to come
    int monsterCount = CustomVar::JUMLAH_MONSTER;
    int touchedIndex = 0;

    std::array<kit::Sprite*, CustomVar::JUMLAH_MONSTER> plates{};
    std::array<kit::Sprite*, CustomVar::JUMLAH_MONSTER> monsters{};
    kit::Sprite* selectionMark = nullptr;
};
