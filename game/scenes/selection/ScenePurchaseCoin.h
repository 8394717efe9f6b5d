// The free-coins screen: the balance in the corner, a board that explains the offer and a get-free
// button that offers a rewarded video; a watched video pays 10 coins, stored at once while the
// counter catches up coin by coin. Back returns to whoever opened the screen (CALLER_SCENE: the
// menu, or the eating screen when it ran out of coins).
//
// Unlike the other panel screens, its panel neither sounds nor freezes the screen: the back button
// works while the offer is open or a video is awaited. The get-free button is disabled from its
// press until the offer is closed, or 1.5 s after the reward is claimed; with no video to show when
// the screen is built it stays grey and disabled for the whole visit.
#pragma once

#include "framework/PanelScene.h"
#include "host/VideoVar.h"

#include <string_view>

namespace kit {
class MenuItemImage;
class Sprite;
} // namespace kit

class ScenePurchaseCoin : public PanelScene, public VideoRewardScene {
public:
    static constexpr std::string_view NAME = "ScenePurchaseCoin";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<ScenePurchaseCoin>(); }

    // CALLER_SCENE values: where back leads.
    static constexpr int FROM_MENU = 0;
    static constexpr int FROM_MAKAN = 2;
    // Where this screen leaves to (its nextScene codes): back to whoever opened it.
    struct Exit {
        enum : int { TO_MENU = FROM_MENU, TO_EATING = FROM_MAKAN };
    };

    void playOpening() override;
    void showPanelKonfirmasi() override { PanelScene::showPanelKonfirmasi(); }
    // Only the first report of the video this screen asked for opens the claim: a report with
    // another key, or the same report again, pays nothing more.
    void videoWatched(bool asked) override;

    // Enables the get-free button again.
    void enableButtonGetFree();

    void ButtonBackCallback();
    // Disables itself and opens the video offer.
    void ButtonGetFreeCallback();
    // Closes the offer and enables the get-free button again.
    void ButtonCloseCallback() override;
    // Pays the 10 coins; the get-free button comes back 1.5 s later.
    void ButtonClaimCallback() override;

protected:
    bool build() override;
    void onBackWithoutPanel() override { ButtonBackCallback(); }

private:
    kit::Sprite* board = nullptr;
    kit::MenuItemImage* buttonBack = nullptr;
    kit::MenuItemImage* buttonGetFree = nullptr;
};
