// The game's side of the platform: the three moments the host (or the desktop launcher) reports.
#pragma once

namespace kit {

class Application {
public:
    virtual ~Application() = default;
    // Launching has finished: set up and run the first scene. False = the game cannot start.
    virtual bool didFinishLaunching() = 0;
    // The app went to the background (the loop stops ticking until it comes back).
    virtual void didEnterBackground() = 0;
    // The app came back to the foreground.
    virtual void willEnterForeground() = 0;
};

} // namespace kit
