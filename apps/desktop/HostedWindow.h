// The game's window as the launcher runs it: every call goes to the real window, and each time
// the main loop asks for events, the launcher's own work between two frames runs too (the
// simulated video, a timed screenshot). While the host covers the game (a video plays), the
// player's touches and keys are kept from the game; background, foreground and quitting still
// pass, so the window can always be closed.
#pragma once

#include "engine/platform/Window.h"

#include <functional>

namespace desktop {

class HostedWindow final : public kit::Window {
public:
    // Runs after the window's events were handed on, with the same receiver (so it may quit).
    using BetweenFrames = std::function<void(kit::WindowEvents& events)>;
    // True while the game must not hear the player.
    using CoversGame = std::function<bool()>;

    HostedWindow(kit::Window& window, BetweenFrames betweenFrames, CoversGame coversGame);

    kit::Size frameSize() const override { return window_.frameSize(); }
    void pumpEvents(kit::WindowEvents& events) override;
    void present() override { window_.present(); }
    double now() const override { return window_.now(); }
    void sleep(double seconds) override { window_.sleep(seconds); }

private:
    kit::Window& window_;
    BetweenFrames betweenFrames_;
    CoversGame coversGame_;
};

} // namespace desktop
