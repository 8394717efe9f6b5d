// Per-tick updates and timed calls of nodes. A schedule advances only while its node is on the
// stage (a scene beneath a pushed one is paused); removing the node cancels its schedules.
// Schedules made during the update phase first run in the next tick.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class Node;

class Scheduler {
public:
    // Repeats for ever.
    static constexpr int kForever = -1;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target.update(dt) every tick, in order of scheduling.
    void scheduleUpdate(Node& target);
    void unscheduleUpdate(Node& target);
    // Calls fn every `interval` seconds (0 = every tick) with the time since its previous call,
    // `repeats` times (kForever = until unscheduled), the first call after `interval` (or `delay`,
    // when given). The cadence is kept exactly: the excess of one tick counts toward the next call.
    // A key names the schedule per node; scheduling it again replaces it.
    void schedule(Node& target, std::string key, float interval, std::function<void(float)> fn,
                  int repeats = kForever, float delay = -1);
    void unschedule(Node& target, std::string_view key);
    bool isScheduled(const Node& target, std::string_view key) const;
    // Cancels the update and every keyed schedule of a node.
    void unscheduleAll(Node& target);

    // Runs updates, then timed calls, for one tick of dt seconds.
    void update(double dt);

    // Number of live schedules (updates and timed), for tests.
    std::size_t count() const;

private:
    struct Entry {
        Node* target = nullptr; // a node unschedules itself when destroyed
        std::string key;        // empty = the per-tick update
        std::function<void(float)> fn;
        double interval = 0;
        double elapsed = 0;   // toward the next call; the excess of a call is kept
        double threshold = 0; // elapsed time of the next call (the delay first, then the interval)
        double sinceCall = 0; // passed to fn
        int repeatsLeft = kForever;
        bool dead = false;
    };

    Entry* find(const Node& target, std::string_view key);
    const Entry* find(const Node& target, std::string_view key) const;
    void add(Entry entry);

    std::vector<Entry> entries_;
    std::vector<Entry> added_; // made while updating; joined after
    bool updating_ = false;
};

} // namespace kit
