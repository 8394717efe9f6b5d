// A named skeleton animation: keyed timelines that move bones (rotate, translate, scale) and swap
// slot attachments. Values are relative to the setup pose: a rotation adds degrees anticlockwise,
// a translation adds points, a scale multiplies.
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class Skeleton;

// How a key moves on to the next one: linearly, or held until the next key's time.
enum class KeyCurve : std::uint8_t { Linear, Stepped };

struct BoneKey {
    float time = 0;
    Vec2 value; // rotate: x is the angle; translate and scale: x and y
    KeyCurve curve = KeyCurve::Linear;
};

struct BoneTimeline {
    enum class Kind : std::uint8_t { Rotate, Translate, Scale };
    int bone = 0;
    Kind kind = Kind::Rotate;
    std::vector<BoneKey> keys; // ascending time, at least one
    // The keyed value at `time`; false before the first key (the timeline leaves the bone alone).
    bool valueAt(float time, Vec2& value) const;
};

struct AttachmentKey {
    float time = 0;
    int attachment = -1; // index into the slot's attachments; -1 = nothing shown
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys; // ascending time, at least one
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0; // the last key's time
    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;

    // Poses `skeleton` at `time` seconds into the animation, over what it holds (normally the setup
    // pose). Does not update world transforms.
    void apply(Skeleton& skeleton, float time) const;
};

} // namespace kit
