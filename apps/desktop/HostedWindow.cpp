/*
 * Forwards window events to the game through a filter that lives for one pump and drops touches
 * and keys while the host covers the game. The between-frames work then gets the unfiltered
 * receiver.
 */
#include "HostedWindow.h"

namespace desktop {

namespace {

// Hands events on, leaving out the player's input while the host covers the game.
class InputFilter final : public kit::WindowEvents {
public:
    InputFilter(kit::WindowEvents& target, bool covered) : target_(target), covered_(covered) {}

    void touch(kit::TouchPhase phase, int id, kit::Vec2 framePoint) override {
        if (!covered_) target_.touch(phase, id, framePoint);
    }
    void key(int keyCode, bool pressed) override {
        if (!covered_) target_.key(keyCode, pressed);
    }
    void resized(kit::Size frameSize) override { target_.resized(frameSize); }
    void enteredBackground() override { target_.enteredBackground(); }
    void enteredForeground() override { target_.enteredForeground(); }
    void quitRequested() override { target_.quitRequested(); }

private:
    kit::WindowEvents& target_;
    bool covered_;
};

} // namespace

HostedWindow::HostedWindow(kit::Window& window, BetweenFrames betweenFrames, CoversGame coversGame)
    : window_(window), betweenFrames_(std::move(betweenFrames)), coversGame_(std::move(coversGame)) {}

void HostedWindow::pumpEvents(kit::WindowEvents& events) {
    // The cover state is read once per pump, so a change made by betweenFrames_ takes effect at
    // the next pump. With no coversGame_ set, input passes.
    InputFilter filter(events, coversGame_ && coversGame_());
    window_.pumpEvents(filter);
    if (betweenFrames_) betweenFrames_(events);
}

} // namespace desktop
