// One posable instance of a SkeletonData: each bone's local pose and world transform, each slot's
// shown attachment and tint. Skeleton space is y up with the root bone's origin at (0, 0); angles
// are degrees anticlockwise.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonData.h"

#include <string_view>
#include <vector>

namespace kit {

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine world; // bone space to skeleton space, valid after updateWorldTransforms
};

struct SlotPose {
    int attachment = -1; // index into the slot's attachments; -1 = nothing shown
    Color4B color;
};

class Skeleton {
public:
    explicit Skeleton(RefPtr<SkeletonData> data);

    const SkeletonData& data() const { return *data_; }

    // Bones and slots back to the setup pose.
    void setToSetupPose();
    // Bones only.
    void setBonesToSetupPose();
    // Slots only: setup attachments and colours.
    void setSlotsToSetupPose();
    // Recomputes every bone's world transform from the local poses (parents come first).
    void updateWorldTransforms();

    BonePose& bone(int index) { return bones_[static_cast<size_t>(index)]; }
    const BonePose& bone(int index) const { return bones_[static_cast<size_t>(index)]; }
    SlotPose& slot(int index) { return slots_[static_cast<size_t>(index)]; }
    const SlotPose& slot(int index) const { return slots_[static_cast<size_t>(index)]; }
    // World transform of a bone by name; identity when there is no such bone.
    Affine boneWorld(std::string_view name) const;

    // The attachment a slot shows now (a picture or a hit area), or nullptr.
    const RegionAttachment* shownAttachment(int slot) const;
    // Writes the four skeleton-space corners of a slot's shown picture (lower-left,
    // lower-right, upper-right, upper-left); false when the slot shows nothing or a hit area.
    bool attachmentCorners(int slot, Vec2 out[4]) const;
    // Axis-aligned box around every shown picture, in skeleton space; an empty rectangle at
    // the origin when nothing is shown.
    Rect boundingBox() const;
    // Axis-aligned box around every shown hit area, in skeleton space; the pictures' box when the
    // pose shows no hit area.
    Rect hitBox() const;

private:
    RefPtr<SkeletonData> data_;
    std::vector<BonePose> bones_;
    std::vector<SlotPose> slots_;
};

} // namespace kit
