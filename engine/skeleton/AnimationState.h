// Which animations play on a skeleton and how far they have got: numbered tracks, each with a
// current entry and a queue of entries that follow it. Tracks are applied in order over the
// setup pose, so a later track overrides what an earlier one keys, and nothing a previous
// animation moved lingers once it is gone. Switching entries is immediate (no cross-fade).
#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class Skeleton;

class AnimationState {
public:
    explicit AnimationState(RefPtr<SkeletonData> data);

    // Plays `name` on `track` from its start, dropping what played or was queued there. False
    // (logged once, track unchanged) when the skeleton has no such animation.
    bool setAnimation(int track, std::string_view name, bool loop);
    // Queues `name` to start `delay` seconds after the track's last entry ends (a looping entry
    // ends at the end of the cycle it is in). On an empty track it starts after `delay`.
    // `onStart` runs once, during update, when the entry starts. False when there is no such
    // animation.
    bool queueAnimation(int track, std::string_view name, bool loop, float delay,
                        std::function<void()> onStart = {});
    // Stops every track; queued entries are dropped and their onStart never runs.
    void clearTracks();
    // Stops one track.
    void clearTrack(int track);

    // Advances every track by dt seconds, starting queued entries whose time has come.
    void update(float dt);
    // Poses the skeleton: setup pose, then each track's current animation at its time.
    void apply(Skeleton& skeleton) const;

    // Name of the animation playing on a track; empty when none.
    std::string_view currentAnimation(int track) const;
    // Seconds since the track's current entry started; 0 when none.
    double trackTime(int track) const;
    // Number of entries waiting on a track.
    size_t queuedCount(int track) const;

private:
    struct Entry {
        const SkeletonAnimation* animation = nullptr; // nullptr: an empty wait before a queued entry
        bool loop = false;
        float delay = 0;
        double time = 0;
        double endsAt = -1; // when the entry ends, fixed once something is queued behind it
        std::function<void()> onStart;
    };
    struct Track {
        bool playing = false;
        Entry current;
        std::deque<Entry> queue;
    };

    const SkeletonAnimation* find(std::string_view name) const;
    Track& track(int index);
    static double endOf(const Entry& entry);
    static float animationTime(const Entry& entry);

    RefPtr<SkeletonData> data_;
    std::vector<Track> tracks_;
};

} // namespace kit
