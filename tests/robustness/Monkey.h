// A monkey: random input over the running game, biased toward what a child would touch (the
// buttons and pictures on the screen), with the host's video answers and reports and the app's
// trips to the background thrown in, and every tick checked by the caller's invariants.
//
//     Monkey monkey(session, {.seed = 3});
//     monkey.run(4000, [&] { return coinsNeverNegative(session); });
//     EXPECT_TRUE(monkey.failure().empty()) << monkey.failure();
//
// Input goes through the engine's real input path (the headless loop's touches and keys, one
// tick at a time), so a check runs after every tick, in the middle of drags too. The monkey's own
// random numbers are seeded apart from the game's: the same seed replays the same run.
#pragma once

#include "engine/automation/AppSession.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

class Monkey {
public:
    struct Options {
        std::uint32_t seed = 1;
        // One step in this many is a restart of the app (the store kept, as after a kill); 0 = never.
        int restartEvery = 0;
        // A screen whose "frozen" variable (the application's hook) has read true this many ticks
        // in a row is stuck: the monkey restarts the app, as a child would, and remembers it. 0 = never.
        int stuckAfterTicks = 0;
        // Pictures a child is shown the way by ("play", then a monster): when the first of them
        // shows and `leadEvery` moves have passed since the last time (or none was led yet), the
        // monkey taps each in turn, waiting up to 3 s for each tap to change the screen and for the
        // next picture to show on a settled one.
        // The rest of the run stays random; this only makes sure it gets past the menus whatever
        // way its random walk goes.
        std::vector<std::string> lead{};
        int leadEvery = 400;
    };
    // "" while the invariants hold, otherwise what broke.
    using Check = std::function<std::string()>;

    Monkey(kit::AppSession& session, Options options);

    // Plays until `ticks` more ticks have run or a check fails; `check` runs after every tick.
    void run(int ticks, const Check& check);

    // What broke, with the seed, the tick, the screen and the monkey's last moves; "" if nothing.
    const std::string& failure() const { return failure_; }
    // Every screen that ran during the run, by name.
    const std::set<std::string>& screensSeen() const { return screensSeen_; }
    // Ticks run so far, and how many times the app was restarted.
    long ticksRun() const { return ticks_; }
    int restarts() const { return restarts_; }
    // The screens found stuck (frozen for good), by name.
    const std::set<std::string>& screensStuck() const { return screensStuck_; }
    // The monkey's recent moves, oldest first, one line (for crash reports).
    std::string journal() const;
    // Called after every restart (the caller checks what must survive one); "" when it is fine.
    std::function<std::string()> afterRestart;

private:
    void step();
    bool tick();
    void tapAt(kit::Vec2 point, const std::string& what);
    void dragAlong(std::vector<kit::Vec2> points, int ticks);
    void restart();
    bool leadShows() const;
    void followLead();

    kit::Vec2 randomPoint();
    // Centre of a visible enabled button or picture, by novelty; false when none shows.
    bool randomTarget(kit::Vec2& at, std::string& what);
    static std::string describe(const kit::Node& node);
    void note(std::string move);
    void fail(const std::string& why);

    kit::AppSession& session_;
    Options options_;
    std::mt19937 random_;
    bool trace_; // TUMBRELO_MONKEY_TRACE set: every move is also printed as it happens
    Check check_;
    long ticks_ = 0;
    long limit_ = 0;
    int restarts_ = 0;
    std::string failure_;
    std::set<std::string> screensSeen_;
    std::set<std::string> screensStuck_;
    int frozenTicks_ = 0;
    int movesSinceLead_;
    std::deque<std::string> journal_;
    std::map<std::string, int> tapped_; // "screen|picture" -> times the monkey chose it
};
