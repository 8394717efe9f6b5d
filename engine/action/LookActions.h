// Actions on how a node looks: fades, blinking, showing and hiding.
#pragma once

#include "engine/action/Action.h"

#include <cstdint>

namespace kit {

// Fades the node's opacity from where it is to a value over a duration.
class FadeTo : public IntervalAction {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    void start(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : IntervalAction(duration), end_(opacity) {}

private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

// Fades to full opacity (255) from where the node is.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to nothing (0) from where the node is.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Blinks `times` times over a duration: in each of the equal slices the node is hidden for the
// first half and shown for the second. When it ends (or is cancelled) the node's visibility is what
// it was at the start.
class Blink : public IntervalAction {
public:
    static RefPtr<Blink> create(float duration, int times);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink(float duration, int times) : IntervalAction(duration), times_(times > 0 ? times : 1) {}
    int times_;
    bool wasVisible_ = true;
};

// Shows the node at once.
class Show : public InstantAction {
public:
    static RefPtr<Show> create();
    void execute() override;
};

// Hides the node at once.
class Hide : public InstantAction {
public:
    static RefPtr<Hide> create();
    void execute() override;
};

} // namespace kit
