// The sample's game: drag the apple into the basket. Dropped on the basket, it slides in, counts
// (the screen's count and the stored total), plays a sound, fades and comes back at the top after
// a moment; dropped elsewhere it springs back. A one-second schedule counts the time on screen.
// Back returns to the menu at once.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace kit {
class Label;
class Scene;
class Sprite;
struct Touch;
} // namespace kit

namespace sample {

class SampleGame : public kit::Layer {
public:
    static constexpr kit::Vec2 kAppleStart{320, 700};
    static constexpr kit::Vec2 kBasket{320, 200};

    static kit::RefPtr<kit::Scene> scene();

    bool init();
    // Apples put in the basket during this visit.
    int dropped() const { return dropped_; }
    // Whole seconds the screen has been on.
    int seconds() const { return seconds_; }

private:
    bool touchBegan(const kit::Touch& touch);
    void touchMoved(const kit::Touch& touch);
    void touchEnded(const kit::Touch& touch);
    void scored();
    void newApple();

    kit::Sprite* apple_ = nullptr;
    kit::Sprite* basket_ = nullptr;
    kit::Label* count_ = nullptr;
    kit::Label* clock_ = nullptr;
    bool busy_ = false; // the apple is on its way somewhere: it cannot be picked up
    int dropped_ = 0;
    int seconds_ = 0;
};

} // namespace sample
