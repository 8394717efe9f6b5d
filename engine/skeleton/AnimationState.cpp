#include "engine/skeleton/AnimationState.h"

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"

#include <cmath>

namespace kit {

namespace {

// Tracks are few (the game uses track 0); a larger index is a programmer's slip.
constexpr int kMaxTracks = 16;

// Accumulated frame times carry rounding error; an entry due within this margin starts now, so
// that 30 frames of 1/60 s end a 0.5 s animation on the 30th frame, not the 31st.
constexpr double kTimeEpsilon = 1e-5;

} // namespace

AnimationState::AnimationState(RefPtr<SkeletonData> data) : data_(std::move(data)) {
    if (!data_) data_ = SkeletonData::makeEmpty();
}

const SkeletonAnimation* AnimationState::find(std::string_view name) const {
    const SkeletonAnimation* a = data_->findAnimation(name);
    if (!a) logOnce("skeleton", "no animation '" + std::string(name) + "'");
    return a;
}

AnimationState::Track& AnimationState::track(int index) {
    KIT_ASSERT(index >= 0 && index < kMaxTracks);
    if (index < 0) index = 0;
    if (index >= kMaxTracks) index = kMaxTracks - 1;
    if (static_cast<size_t>(index) >= tracks_.size()) tracks_.resize(static_cast<size_t>(index) + 1);
    return tracks_[static_cast<size_t>(index)];
}

double AnimationState::endOf(const Entry& e) {
    double d = e.animation ? e.animation->duration : 0;
    if (!e.loop || d <= 0) return std::max(d, 0.0);
    // The end of the cycle in progress; an entry exactly on a cycle boundary is starting that cycle.
    return d * (std::floor(e.time / d + kTimeEpsilon) + 1);
}

float AnimationState::animationTime(const Entry& e) {
    double d = e.animation ? e.animation->duration : 0;
    if (d <= 0) return 0;
    return static_cast<float>(e.loop ? std::fmod(e.time, d) : std::min(e.time, d));
}

bool AnimationState::setAnimation(int index, std::string_view name, bool loop) {
    const SkeletonAnimation* a = find(name);
    if (!a) return false;
    Track& t = track(index);
    t.queue.clear();
    t.current = Entry{a, loop, 0, 0, -1, {}};
    t.playing = true;
    return true;
}

bool AnimationState::queueAnimation(int index, std::string_view name, bool loop, float delay,
                                    std::function<void()> onStart) {
    const SkeletonAnimation* a = find(name);
    if (!a) return false;
    Track& t = track(index);
    if (!t.playing) {
        t.current = Entry{}; // an empty wait of `delay` seconds
        t.playing = true;
    }
    // A one-shot that finished long ago ends now, so the queued entry gets no stale head start.
    if (t.queue.empty()) t.current.endsAt = std::max(endOf(t.current), t.current.time);
    t.queue.push_back(Entry{a, loop, std::max(delay, 0.0f), 0, -1, std::move(onStart)});
    return true;
}

void AnimationState::clearTracks() { tracks_.clear(); }

void AnimationState::clearTrack(int index) {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(index)];
    t.playing = false;
    t.current = Entry{};
    t.queue.clear();
}

void AnimationState::update(float dt) {
    std::vector<std::function<void()>> started;
    for (Track& t : tracks_) {
        if (!t.playing) continue;
        t.current.time += dt;
        while (!t.queue.empty()) {
            double startAt = t.current.endsAt + t.queue.front().delay;
            if (t.current.time + kTimeEpsilon < startAt) break;
            double over = std::max(t.current.time - startAt, 0.0);
            t.current = std::move(t.queue.front());
            t.queue.pop_front();
            if (!t.queue.empty()) t.current.endsAt = endOf(t.current);
            t.current.time = over;
            if (t.current.onStart) started.push_back(std::move(t.current.onStart));
        }
    }
    // Listeners run last: they may set, queue or clear animations on this very state.
    for (auto& f : started)
        f();
}

void AnimationState::apply(Skeleton& skeleton) const {
    skeleton.setToSetupPose();
    for (const Track& t : tracks_)
        if (t.playing && t.current.animation) t.current.animation->apply(skeleton, animationTime(t.current));
}

std::string_view AnimationState::currentAnimation(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return {};
    const Track& t = tracks_[static_cast<size_t>(index)];
    return t.playing && t.current.animation ? std::string_view(t.current.animation->name)
                                            : std::string_view();
}

double AnimationState::trackTime(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return 0;
    return tracks_[static_cast<size_t>(index)].playing ? tracks_[static_cast<size_t>(index)].current.time : 0;
}

size_t AnimationState::queuedCount(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return 0;
    return tracks_[static_cast<size_t>(index)].queue.size();
}

} // namespace kit
