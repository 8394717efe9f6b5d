// The sample's first screen: a title, the stored apple count, and three buttons — Play (to the game
// through a fade), the gear (pushes the settings page) and the gift (asks the host for a bonus and
// says what it answered in a message box). Back ends the app.
#pragma once

#include "engine/scene/Layer.h"

namespace kit {
class Label;
class Scene;
} // namespace kit

namespace sample {

class SampleMenu : public kit::Layer {
public:
    static kit::RefPtr<kit::Scene> scene();

    bool init();
    // Coming back from the settings page shows the count again.
    void onEnter() override;

private:
    void showApples();
    void claimBonus();

    kit::Label* apples_ = nullptr;
};

} // namespace sample
