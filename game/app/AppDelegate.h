// The application object the host (or the desktop launcher) drives: start-up with the screen
// metrics, and pausing and resuming sound around the background.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"

class AppDelegate : public kit::Application {
public:
    // The resolution classes the content scale factor is chosen by; all equal the design size.
    static constexpr kit::Size SMALL_RESOLUTION{kit::Director::kDesignWidth, kit::Director::kDesignHeight};
    static constexpr kit::Size MEDIUM_RESOLUTION = SMALL_RESOLUTION;
    static constexpr kit::Size LARGE_RESOLUTION = SMALL_RESOLUTION;

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    std::vector<std::string> picturesShownFirst() const override;

    // Set when going to the background found music playing and paused it.
    bool musicPausedByApp = false;
    // Chosen at start-up from the frame height; 1.0 with the classes above.
    float contentScaleFactor = 1.0f;

    // The design points shown vertically on a frame of that pixel size, rounded up.
    static int visibleHeightFor(kit::Size frameSize);
    // The layer offset that centres the 960-point frame: 54 + (visible height - 960) / 2, truncated.
    static int jarakYFor(int visibleHeight);
    static float contentScaleFor(kit::Size frameSize);
};
