// The engine's sample: a tiny application of three screens that uses what a game uses — a menu of
// image buttons, a push and a pop (the settings page), a replace through a fade (menu to game) and
// at once (back to the menu), a drag (an apple into a basket), actions and a schedule, the store,
// sounds, host calls and a message box. Tests and automation scripts drive it through the harness.
#pragma once

#include "engine/base/Ref.h"
#include "engine/platform/Application.h"

#include <string>
#include <string_view>
#include <vector>

namespace kit {
class AutomationHooks;
class Scene;
} // namespace kit

namespace sample {

// The host class the sample calls ("logEvent" with the screen's name, "isBonusReady").
inline constexpr std::string_view kHostClass = "sample/SampleHost";
// The stored count of apples put in the basket, over every visit.
inline constexpr std::string_view kApplesKey = "sampleApples";
inline constexpr std::string_view kFont = "fonts/Sample.ttf";

// A screen of the sample by name ("SampleMenu", "SampleSettings", "SampleGame"); nullptr when the
// name is unknown.
kit::RefPtr<kit::Scene> makeScreen(std::string_view name);
// The names of the sample's screens, in the table's order.
std::vector<std::string> screenNames();

class SampleApp : public kit::Application {
public:
    // The app opens on `firstScreen` (tests start where they need to).
    explicit SampleApp(std::string firstScreen = "SampleMenu") : firstScreen_(std::move(firstScreen)) {}

    // Runs the first screen and starts the music; false when the first screen is unknown.
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

private:
    std::string firstScreen_;
};

// The sample's automation: variables "dropped" and "seconds" (of the game screen), steps
// "open SCREEN" and "bonus-ready yes|no".
void installSampleHooks(kit::AutomationHooks& hooks);

} // namespace sample
