// The question before leaving the game, reached with the back key from the main menu: the exit
// button closes the app, the review button asks the host for the rating page, and the close button
// (or the back key) returns to the menu.
#pragma once

#include "framework/SceneLayer.h"

#include <string_view>

namespace kit {
class MenuItemImage;
class Sprite;
} // namespace kit

class SceneExit : public SceneLayer {
public:
    static constexpr std::string_view NAME = "SceneExit";
    // Where this screen leaves to (its nextScene codes).
    struct Exit {
        enum : int { TO_MENU = 0 };
    };
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneExit>(); }

    void playOpening() override;

    void ButtonExitCallback();
    void ButtonReviewCallback();
    void ButtonCloseCallback();

protected:
    bool build() override;
    void onBackKey() override { ButtonCloseCallback(); }

private:
    kit::Sprite* panel = nullptr;
    kit::MenuItemImage* buttonExit = nullptr;
    kit::MenuItemImage* buttonReview = nullptr;
    kit::MenuItemImage* buttonClose = nullptr;
};
