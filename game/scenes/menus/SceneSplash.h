// The first screen after launch: the maker's animated logo with its sound tagline, a burst of
// flowers, the title, and after 4.7 s the loading screen. It takes no input at all.
#pragma once

#include "framework/SceneLayer.h"

#include "engine/action/Animate.h"

#include <string>
#include <string_view>
#include <vector>

namespace kit {
class Sprite;
} // namespace kit

class SceneSplash : public SceneLayer {
public:
    static constexpr std::string_view NAME = "SceneSplash";
    // Where this screen leaves to (its nextScene codes).
    struct Exit {
        enum : int { TO_LOADING = 0 };
    };
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneSplash>(); }
    // The pictures its first frame draws (the game starts on this screen).
    static std::vector<std::string> picturesShownFirst();

    // The timeline's steps, in order.
    void sPirul();
    void ShowParticle();
    void ShowTitle();
    void StartApp();

protected:
    bool build() override;
    void playOpening() override;
    float layerRaise() const override;
    bool takesInput() const override { return false; }

private:
    kit::Sprite* drop_ = nullptr;
    kit::Sprite* logo_ = nullptr;
    kit::Sprite* title_ = nullptr;
    kit::Sprite* web_ = nullptr;
    kit::RefPtr<kit::FrameAnimation> logoAnimation_;
};
