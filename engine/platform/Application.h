// The game's side of the platform: the three moments the host (or the desktop launcher) reports.
#pragma once

#include <string>
#include <vector>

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
    // The pictures (resource paths) the first screen shows at once, known before it is built: a host
    // may decode them while it loads the drawing driver. None by default.
    virtual std::vector<std::string> picturesShownFirst() const { return {}; }
};

} // namespace kit
