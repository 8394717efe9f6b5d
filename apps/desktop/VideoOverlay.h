// What the desktop shows while a simulated rewarded video plays: the running screen dimmed, a
// title, the seconds left and a bar that fills up. It is a plain node tree put over the running
// scene; it takes no input itself (the launcher keeps input from the game while it shows).
#pragma once

#include "engine/scene/Node.h"

namespace kit {
class ColorLayer;
class Label;
} // namespace kit

namespace desktop {

class VideoOverlay : public kit::Node {
public:
    // Drawn above everything a screen puts in its scene.
    static constexpr int kZOrder = 1 << 20;
    static constexpr const char* kTitle = "Your video is playing";

    // An overlay covering `visible` (the visible area in design points).
    static kit::RefPtr<VideoOverlay> create(kit::Size visible);

    std::string_view kind() const override { return "VideoOverlay"; }
    // Shows the time left and how much has played (0 to 1).
    void setProgress(double secondsLeft, double fraction);

private:
    void build(kit::Size visible);

    kit::Label* countdown_ = nullptr;
    kit::ColorLayer* bar_ = nullptr;
    float barWidth_ = 0;
    int shownSeconds_ = -1;
};

} // namespace desktop
