// The last screen of a dish: the chosen monster sits behind a table with the dish on a plate. The
// player drags the food up into the monster; it chews, reacts by its taste group and pays: a liked
// ingredient 10 coins, a neutral one 5, a disliked one nothing. Then the plate slides away, and the
// monster can be poked for a little hop.
//
// Timeline of a feeding, from the drop: 0 s the food flies into the mouth and shrinks (0.75 s);
// 0.25 s chewing; 4.65 s the reaction (cekSuka): the balance is paid at once and the counter counts
// up 0.1 s a coin; 6.65 s the plate slides left (1 s); 8.65 s the reaction sound stops and the
// monster becomes pokable (resetChara).
//
// Leaving (back, or the coin panel while the balance is 0) cancels whatever of this is still to come.
#pragma once

#include "framework/GrownUpOptions.h"
#include "framework/SceneLayer.h"

#include <string>
#include <string_view>

namespace kit {
class MenuItemImage;
class SkeletonNode;
class Sprite;
} // namespace kit

class SceneMakan : public SceneLayer {
public:
    static constexpr std::string_view NAME = "SceneMakan";
    // Where this screen leaves to (its nextScene codes); after a dish it leaves by the tool code
    // (CustomVar::selectedAlat) back to that station.
    struct Exit {
        enum : int { TO_FREE_COINS = 0, TO_BREAK = GrownUpOptions::BREAK_CODE };
    };
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneMakan>(); }

    // Back to the station of the dish's tool, with no ingredient selected.
    void ButtonBackCallback();
    // The monster starts chewing.
    void charaMakan();
    // The reaction to what was eaten, and the reward.
    void cekSuka();
    // The end of the coin count; nothing more happens there.
    void partikelKoin() {}
    // Stops the reaction sound and makes the monster pokable.
    void resetChara();
    // The monster can be poked again.
    void resetTag();
    // The food has been fed to the monster.
    bool eaten() const { return eaten_; }

    void playOpening() override;
    void playClosing() override;

protected:
    bool build() override;
    bool onTouchBegan(const kit::Touch& touch) override;
    void onTouchMoved(const kit::Touch& touch) override;
    void onTouchEnded(const kit::Touch& touch) override;
    // A drag taken back by the platform lets the food fall back to the plate.
    void onTouchCancelled(const kit::Touch& touch) override;
    void onBackKey() override { ButtonBackCallback(); }

private:
    void feed();
    void fallBack(float touchY);
    void poke();
    void crystalBurst();
    void coinRain();
    void payReward(int reward);
    void react(std::string_view reaction);
    // "<monster name><suffix>": the monster's animations.
    std::string animation(std::string_view suffix) const;
    // "sfx/monster<n>_<what>": the monster's sounds.
    std::string sound(std::string_view what) const;

    bool dragging = false;
    bool pokedOnce = false;
    int reactionSound = -1;
    kit::Vec2 grabOffset;

    kit::SkeletonNode* monster_ = nullptr;
    // Pokable only once a reaction is over (resetTag), not while a poke is answered.
    bool pokable_ = false;
    bool eaten_ = false;
    kit::Sprite* plate_ = nullptr;
    kit::Sprite* food_ = nullptr;
    kit::Sprite* plateFront_ = nullptr;
    kit::Sprite* hintArrow_ = nullptr;
    kit::MenuItemImage* buttonBack_ = nullptr;
};
