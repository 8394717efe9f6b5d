// A short timed interlude between the splash and the main menu: a bar fills in half a second,
// then the menu fades in. It loads nothing itself.
#pragma once

#include "framework/SceneLayer.h"

#include <string_view>

namespace kit {
class ProgressTimer;
class Sprite;
} // namespace kit

class SceneLoading : public SceneLayer {
public:
    static constexpr std::string_view NAME = "SceneLoading";
    // Where this screen leaves to (its nextScene codes).
    struct Exit {
        enum : int { TO_MENU = 0 };
    };
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneLoading>(); }

    void afterOpening() override;
    void playClosing() override;

protected:
    bool build() override;

private:
    kit::ProgressTimer* bar_ = nullptr;
    kit::Sprite* marker_ = nullptr;
    float barWidth_ = 0;
};
