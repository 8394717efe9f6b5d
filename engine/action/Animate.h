// Frame animation: a sprite shows a list of frames, each for `delayPerUnit` seconds.
#pragma once

#include "engine/action/Action.h"
#include "engine/scene/SpriteFrame.h"

#include <vector>

namespace kit {

// The frames and their timing; shared by any number of Animate actions.
class FrameAnimation : public Ref {
public:
    // Frames shown `delayPerUnit` seconds each; with `restoreOriginalFrame`, the sprite shows the
    // picture it had before once the animation ends or is cancelled.
    static RefPtr<FrameAnimation> create(std::vector<SpriteFrame> frames, float delayPerUnit,
                                         bool restoreOriginalFrame = false);

    const std::vector<SpriteFrame>& frames() const { return frames_; }
    void addFrame(SpriteFrame frame) { frames_.push_back(std::move(frame)); }
    float delayPerUnit() const { return delay_; }
    bool restoreOriginalFrame() const { return restore_; }
    double duration() const { return static_cast<double>(delay_) * static_cast<double>(frames_.size()); }

private:
    FrameAnimation(std::vector<SpriteFrame> frames, float delay, bool restore)
        : frames_(std::move(frames)), delay_(delay), restore_(restore) {}
    std::vector<SpriteFrame> frames_;
    float delay_;
    bool restore_;
};

// Plays a FrameAnimation on a sprite (a target that is not a sprite is left alone, with a log line).
class Animate : public IntervalAction {
public:
    static RefPtr<Animate> create(RefPtr<FrameAnimation> animation);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    FrameAnimation* animation() const { return animation_.get(); }

private:
    explicit Animate(RefPtr<FrameAnimation> animation);
    RefPtr<FrameAnimation> animation_;
    SpriteFrame original_;
    int shown_ = -1;
};

} // namespace kit
