// Moves a ProgressTimer's percentage from where it is to a value over a duration.
#pragma once

#include "engine/action/Action.h"

namespace kit {

class ProgressTo : public IntervalAction {
public:
    static RefPtr<ProgressTo> create(float duration, float percentage);
    void start(Node* target) override;
    void update(float t) override;

private:
    ProgressTo(float duration, float percentage) : IntervalAction(duration), end_(percentage) {}
    float end_;
    float start_ = 0;
};

} // namespace kit
