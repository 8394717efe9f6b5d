// The window as the launcher runs it: the host's turn comes after each pump, and while the host
// covers the game the player's input is kept from it, but closing and backgrounding never are.
#include "HostedWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window whose every pump delivers one of each kind of event.
class ScriptedWindow final : public kit::Window {
public:
    kit::Size frameSize() const override { return {405, 720}; }
    void pumpEvents(kit::WindowEvents& events) override {
        events.touch(kit::TouchPhase::Began, 0, {10, 20});
        events.key(6, true);
        events.enteredBackground();
        events.enteredForeground();
        events.resized({405, 720});
        events.quitRequested();
    }
    void present() override { ++presented; }
    double now() const override { return 1.5; }
    void sleep(double) override {}
    int presented = 0;
};

class Recorder final : public kit::WindowEvents {
public:
    void touch(kit::TouchPhase, int, kit::Vec2) override { seen.push_back("touch"); }
    void key(int, bool) override { seen.push_back("key"); }
    void resized(kit::Size) override { seen.push_back("resized"); }
    void enteredBackground() override { seen.push_back("background"); }
    void enteredForeground() override { seen.push_back("foreground"); }
    void quitRequested() override { seen.push_back("quit"); }
    std::vector<std::string> seen;
};

TEST(HostedWindow, PassesEverythingWhenTheGameIsUncovered) {
    ScriptedWindow window;
    Recorder events;
    std::vector<std::string> order;
    desktop::HostedWindow hosted(
        window, [&](kit::WindowEvents& e) { order.push_back(&e == &events ? "host" : "host-elsewhere"); },
        [] { return false; });
    hosted.pumpEvents(events);
    EXPECT_EQ(events.seen,
              (std::vector<std::string>{"touch", "key", "background", "foreground", "resized", "quit"}));
    EXPECT_EQ(order, std::vector<std::string>{"host"}) << "the host's turn, with the loop's own receiver";
    hosted.present();
    EXPECT_EQ(window.presented, 1);
    EXPECT_EQ(hosted.now(), 1.5);
}

TEST(HostedWindow, KeepsThePlayersInputFromACoveredGame) {
    ScriptedWindow window;
    Recorder events;
    desktop::HostedWindow hosted(window, {}, [] { return true; });
    hosted.pumpEvents(events);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"background", "foreground", "resized", "quit"}));
}

} // namespace
