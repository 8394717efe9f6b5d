/*
 * Samples keyed timelines at a given time and writes the result into a Skeleton's local poses.
 * SkeletonAnimation::apply asks each bone timeline for its value and combines that with the bone's
 * setup pose, while attachment timelines take the latest key reached, without blending. A timeline
 * whose first key is still ahead leaves the pose as it was. Both kinds find their key through
 * keyAt, whose binary search needs keys in ascending time.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Index of the last key at or before `time`; -1 before the first key.
template <class Key> int keyAt(const std::vector<Key>& keys, float time) {
    // Finds the first key later than `time`; the one before it is current. For keys at 0, 1, 1 and
    // time 1 the result is 2, the last of the equal ones.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Two angle keys turn the short way round, as skeleton editors mean them: from 170 to -170 is
// 20 degrees anticlockwise, not 340 clockwise.
float angleBetween(float from, float to, float t) {
    // The result may pass 180: 170 to -170 ends at 190, the same direction.
    float delta = std::remainder(to - from, 360.0f);
    return from + delta * t;
}

} // namespace

bool BoneTimeline::valueAt(float time, Vec2& value) const {
    int i = keyAt(keys, time);
    if (i < 0) return false;
    const BoneKey& k = keys[static_cast<size_t>(i)];
    // The last key has nothing to blend towards, so its value holds for all later times.
    if (static_cast<size_t>(i) + 1 == keys.size() || k.curve == KeyCurve::Stepped) {
        value = k.value;
        return true;
    }
    const BoneKey& n = keys[static_cast<size_t>(i) + 1];
    float span = n.time - k.time;
    float t = span > 0 ? (time - k.time) / span : 1;
    if (kind == Kind::Rotate)
        value = {angleBetween(k.value.x, n.value.x, t), 0};
    else
        value = k.value + (n.value - k.value) * t;
    return true;
}

void SkeletonAnimation::apply(Skeleton& skeleton, float time) const {
    const auto& bones = skeleton.data().bones();
    for (const BoneTimeline& t : boneTimelines) {
        Vec2 v;
        if (!t.valueAt(time, v)) continue;
        // Starting from the setup values, not the current pose, keeps repeated calls from adding
        // up.
        const BoneData& setup = bones[static_cast<size_t>(t.bone)];
        BonePose& pose = skeleton.bone(t.bone);
        switch (t.kind) {
        case BoneTimeline::Kind::Rotate:
            pose.rotation = setup.rotation + v.x;
            break;
        case BoneTimeline::Kind::Translate:
            pose.x = setup.x + v.x;
            pose.y = setup.y + v.y;
            break;
        case BoneTimeline::Kind::Scale:
            pose.scaleX = setup.scaleX * v.x;
            pose.scaleY = setup.scaleY * v.y;
            break;
        }
    }
    for (const AttachmentTimeline& t : attachmentTimelines) {
        int i = keyAt(t.keys, time);
        if (i >= 0) skeleton.slot(t.slot).attachment = t.keys[static_cast<size_t>(i)].attachment;
    }
}

} // namespace kit
