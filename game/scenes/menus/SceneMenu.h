// The hub of the game: the title, Onpong at the kitchen table, the play button and the row of small
// buttons (settings, music, coins, daily bonus, more apps), the coin counter with its free-coins
// offer. Each opening abandons the dish in progress, starts the main theme and may ask for an
// interstitial; the first opening after installation seeds the stored game.
#pragma once

#include "framework/PanelScene.h"
#include "host/VideoVar.h"

#include <string_view>

namespace kit {
class MenuItemImage;
class MenuItemToggle;
class SkeletonNode;
class Sprite;
} // namespace kit

class SceneMenu : public PanelScene, public VideoRewardScene {
public:
    static constexpr std::string_view NAME = "SceneMenu";
    // Where this screen leaves to (its nextScene codes).
    struct Exit {
        enum : int { TO_SETTING = 0, TO_CHARACTERS = 1, TO_DAILY_BONUS = 2, TO_FREE_COINS = 3, TO_EXIT = 4 };
    };
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneMenu>(); }

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;
    void showPanelKonfirmasi() override { PanelScene::showPanelKonfirmasi(); }
    // The menu stays live while a video plays, so the offer may be open again when the video it
    // asked for reports its end: that report opens the claim whatever is shown.
    void videoWatched(bool asked) override;

    void ButtonPlayCallback();
    void ButtonSettingCallback();
    void ButtonDailyRewardCallback();
    void ButtonStoreCallback();
    void ButtonMoreAppCallback();
    void ButtonMusicCallback();

    // The more-apps icon shows its next picture (Icon1, Icon2, Icon3, Icon1, ...).
    void gantiIcon();

protected:
    bool build() override;
    bool onTouchBegan(const kit::Touch& touch) override;
    void onBackWithoutPanel() override;
    void stayAfterFailedMove() override;

private:
    void clickMonster();

    bool clicked = false; // Onpong's click animation plays; taps on him wait for his idle again
    int iconIndex = 0;

    kit::Sprite* title = nullptr;
    kit::Sprite* moreAppIcon = nullptr;
    kit::SkeletonNode* monster = nullptr;
    kit::MenuItemImage* buttonPlay = nullptr;
    kit::MenuItemImage* buttonSetting = nullptr;
    kit::MenuItemImage* buttonStore = nullptr;
    kit::MenuItemImage* buttonMoreApp = nullptr;
    kit::MenuItemImage* buttonDailyReward = nullptr;
    kit::MenuItemToggle* buttonMusic = nullptr;
};
