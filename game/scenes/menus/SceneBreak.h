// The break reminder: a calm picture (the mascot resting, a big pause sign) that a child
// understands without words, pushed over the eating screen when a dish is over and the grown-up's
// interval of play has passed. The music pauses and the effects stop while it shows. Only a
// grown-up ends it: the padlock asks the host's grown-up gate, and a right answer pops back to the
// eating screen with the count of play started afresh. Taps elsewhere and the back key do nothing.
#pragma once

#include "framework/SceneLayer.h"
#include "host/GrownUpGate.h"

#include <string_view>

class SceneBreak : public SceneLayer, public GrownUpScreen {
public:
    static constexpr std::string_view NAME = "SceneBreak";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<SceneBreak>(); }

    // Where this screen leaves to (its nextScene codes): back to the screen beneath.
    struct Exit {
        enum : int { BACK_TO_PLAY = 0 };
    };

    void ButtonGrownUpCallback();
    void grownUpAnswered(std::string_view request, bool passed) override;

    void playOpening() override;

protected:
    bool build() override;
};
