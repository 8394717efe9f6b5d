// The settings page: a panel of five links handed to the host (rate the game, more apps, mail,
// Facebook, Twitter), a close button back to the main menu, and a padlock on the panel's other top
// corner that leads, through the host's grown-up gate, to the grown-ups' corner. The page slides
// down and its links fly in from the panel's corner; closing sends them back up during the fade.
#pragma once

#include "framework/SceneLayer.h"
#include "host/GrownUpGate.h"

#include <array>
#include <string_view>

namespace kit {
class MenuItemImage;
class Sprite;
} // namespace kit

class SceneSetting : public SceneLayer, public GrownUpScreen {
public:
    static constexpr std::string_view NAME = "SceneSetting";
    // Where this screen leaves to (its nextScene codes).
    struct Exit {
        enum : int { TO_MENU = 0, TO_GROWN_UPS = 1 };
    };
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneSetting>(); }

    void playOpening() override;
    void playClosing() override;

    void ButtonCloseCallback();
    void ButtonRateCallback();
    void ButtonMoreCallback();
    void ButtonMailCallback();
    void ButtonFacebookCallback();
    void ButtonTwetCallback();
    // Asks the host's grown-up gate; a right answer leaves for the grown-ups' corner (code 1).
    void ButtonGrownUpsCallback();
    void grownUpAnswered(std::string_view request, bool passed) override;

    // The links, in the order of the page from top to bottom.
    enum Link { RATE, MORE, MAIL, FACEBOOK, TWITTER, LINK_COUNT };

protected:
    bool build() override;
    void onBackKey() override { ButtonCloseCallback(); }

private:
    // A link's click and host request; the page stays.
    void openLink(void (*ask)());

    kit::Sprite* panel = nullptr;
    kit::MenuItemImage* buttonClose = nullptr;
    kit::MenuItemImage* buttonGrownUps = nullptr;
    std::array<kit::MenuItemImage*, LINK_COUNT> links{};
};
