// The daily bonus wheel: twelve prize slots, two of coins and ten of ingredient servings. One free
// spin per calendar day, any number more for 10 coins each; the coin counter offers free coins by
// video as the other panel screens do. Its only way out is back to the menu.
//
// A spin is settled the moment it starts: the prize is stored, then the price is taken, then the
// day counts as taken. The ten seconds of turning only show what was already won, so a spin cut
// short (the app killed while the wheel turns) never costs a coin or a free spin without its prize.
#pragma once

#include "framework/PanelScene.h"

#include <string_view>

namespace kit {
class MenuItemImage;
class Sprite;
} // namespace kit

class SceneDailyBonus : public PanelScene {
public:
    static constexpr std::string_view NAME = "SceneDailyBonus";
    // Where this screen leaves to (its nextScene codes).
    struct Exit {
        enum : int { TO_MENU = 0 };
    };
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneDailyBonus>(); }

    static constexpr int SLOT_COUNT = 12;
    static constexpr int SPIN_PRICE = 10; // a spin after the day's free one
    static constexpr float SPIN_SECONDS = 10;

    void playOpening() override;
    void afterOpening() override;

    // The opening: the wheel grows in, the back button slides in, the cover comes when the day's
    // free spin is gone.
    void showDailyBonus();
    // Input is taken again: the back and paid-spin buttons work.
    void enableButton();
    // The free spin.
    void CircelButtonACallback();
    // A paid spin; short of coins, the not-enough pop-up and back to the menu.
    void CircelButtonBCallback();
    // Draws and settles the slot, then turns the wheel and swings the pointer.
    void startWheel(int price);
    // The wheel has stopped: the prize is shown (and coins fly into the counter).
    void stopWheel();
    // Leaves for the menu.
    void hideDailyBonus();
    void ButtonBackCallback();

protected:
    bool build() override;
    bool onTouchBegan(const kit::Touch& touch) override;
    void onBackWithoutPanel() override { ButtonBackCallback(); }
    void afterShortOfCoins() override { hideDailyBonus(); }

private:
    // What one slot of the wheel pays: coins, or servings of an ingredient.
    struct Hadiah {
        int koin = 0;   // coins, when bahan is -1
        int bahan = -1; // ingredient index, -1 for a coin prize
        int jumlah = 0; // servings of the ingredient
    };
    // The prize of slot 0-11.
    static Hadiah hadiahOf(int slot);
    // Stores what the spin on `slot` pays and takes `price` for it (see the header comment).
    void settleSpin(int slot, int price);
    void stopGear();

    int gearSound = -1; // the looping "sfx/gear" while the wheel turns, -1 when none

    kit::Sprite* wheel = nullptr;
    kit::Sprite* wheelRing = nullptr;
    kit::Sprite* wheelTop = nullptr;
    kit::Sprite* pointer = nullptr;
    kit::Sprite* wheelCover = nullptr;
    kit::Sprite* lightRays = nullptr;
    kit::Sprite* prizePicture = nullptr;
    kit::MenuItemImage* buttonBack = nullptr;
    kit::MenuItemImage* buttonFreeSpin = nullptr;
    kit::MenuItemImage* buttonPaidSpin = nullptr;
};
