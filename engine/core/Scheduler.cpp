/*
 * Schedules live in one list, and a cancelled one is only marked dead, so a callback can cancel or
 * add schedules without disturbing the walk that called it. What is added during that walk waits
 * in a second list, which joins the first once the walk is over. Lookups, cancelling and counting
 * cover both lists, so a waiting schedule can already be found or cancelled.
 */
#include "engine/core/Scheduler.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace kit {

// Dead entries are skipped, so a cancelled schedule and its replacement can briefly share a key.
Scheduler::Entry* Scheduler::find(const Node& target, std::string_view key) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.dead && e.target == &target && e.key == key) return &e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const Node& target, std::string_view key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::add(Entry entry) {
    if (Entry* old = find(*entry.target, entry.key)) old->dead = true;
    // Growing entries_ here could move the entry that update still refers to.
    if (updating_) {
        added_.push_back(std::move(entry));
    } else {
        entries_.push_back(std::move(entry));
    }
}

void Scheduler::scheduleUpdate(Node& target) {
    // A repeated request keeps the existing entry and its place in the order.
    if (find(target, "")) return;
    Entry e;
    e.target = &target;
    add(std::move(e));
}

void Scheduler::unscheduleUpdate(Node& target) { unschedule(target, ""); }

void Scheduler::schedule(Node& target, std::string key, float interval, std::function<void(float)> fn,
                         int repeats, float delay) {
    if (!fn || repeats == 0) return;
    Entry e;
    e.target = &target;
    // The empty key is reserved for per-tick updates. Unnamed schedules of one node share this
    // key, so a later one replaces the earlier.
    e.key = key.empty() ? std::string("(unnamed)") : std::move(key);
    e.fn = std::move(fn);
    e.interval = std::max(0.0f, interval);
    e.threshold = delay >= 0 ? delay : e.interval;
    e.repeatsLeft = repeats;
    add(std::move(e));
}

void Scheduler::unschedule(Node& target, std::string_view key) {
    if (Entry* e = find(target, key)) e->dead = true;
}

bool Scheduler::isScheduled(const Node& target, std::string_view key) const {
    return find(target, key) != nullptr;
}

void Scheduler::unscheduleAll(Node& target) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.target == &target) e.dead = true;
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

std::size_t Scheduler::count() const {
    std::size_t n = 0;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.dead) ++n;
    return n;
}

void Scheduler::update(double dt) {
    updating_ = true;
    // Per-tick updates first, then timed calls, each in order of scheduling. Entries are walked by
    // index and never erased meanwhile: a call may schedule or cancel others.
    for (int pass = 0; pass < 2; ++pass) {
        const bool updates = pass == 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            // Skipped before any time is added, so a paused node resumes with its elapsed time
            // unchanged.
            if (e.dead || e.key.empty() != updates || !e.target->isRunning()) continue;
            Node* target = e.target;
            if (updates) {
                target->update(static_cast<float>(dt));
                continue;
            }
            e.elapsed += dt;
            e.sinceCall += dt;
            if (e.elapsed + Action::kTimeEpsilon < e.threshold) continue;
            // Keep the cadence: the excess counts toward the next call, but at most one call a tick.
            e.elapsed = std::min(e.elapsed - e.threshold, e.interval);
            // With interval 0.5 and ticks of 0.3, the second tick reaches 0.6, calls with 0.6 and
            // keeps 0.1.
            e.threshold = e.interval;
            const auto since = static_cast<float>(e.sinceCall);
            e.sinceCall = 0;
            // Marked dead before the call, so the callback can schedule the same key afresh.
            if (e.repeatsLeft > 0 && --e.repeatsLeft == 0) e.dead = true;
            // Copied: the call may replace or cancel this very schedule.
            auto fn = e.fn;
            fn(since);
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    for (auto& e : added_) {
        if (e.dead) continue;
        entries_.push_back(std::move(e));
    }
    added_.clear();
    updating_ = false;
}

} // namespace kit
