/*
 * Holds the current pose of a skeleton and measures what it shows. Bones start from the setup pose
 * in local terms, and updateWorldTransforms turns those into the world matrices that the corner
 * and box queries read. It must therefore run after a bone's pose changes and before those
 * queries. bones_ and slots_ match the data's lists index for index.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

Skeleton::Skeleton(RefPtr<SkeletonData> data) : data_(std::move(data)) {
    if (!data_) data_ = SkeletonData::makeEmpty();
    bones_.resize(data_->bones().size());
    slots_.resize(data_->slots().size());
    setToSetupPose();
    // Builds the matrices at once, so that queries already answer for the setup pose.
    updateWorldTransforms();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    const auto& setup = data_->bones();
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = setup[i];
        BonePose& p = bones_[i];
        p.x = b.x;
        p.y = b.y;
        p.rotation = b.rotation;
        p.scaleX = b.scaleX;
        p.scaleY = b.scaleY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    const auto& setup = data_->slots();
    for (size_t i = 0; i < slots_.size(); ++i) {
        // An index into the slot's own attachments; negative shows nothing.
        slots_[i].attachment = setup[i].attachment;
        slots_[i].color = setup[i].color;
    }
}

void Skeleton::updateWorldTransforms() {
    const auto& setup = data_->bones();
    for (size_t i = 0; i < bones_.size(); ++i) {
        BonePose& p = bones_[i];
        float rad = p.rotation * std::numbers::pi_v<float> / 180;
        // At 90 degrees with scaleX 2, the first pair below is (0, 2): the bone's x axis points up
        // at twice its length.
        float c = std::cos(rad), s = std::sin(rad);
        // Translate, then turn anticlockwise (y up), then scale along the bone's own axes.
        Affine local{c * p.scaleX, s * p.scaleX, -s * p.scaleY, c * p.scaleY, p.x, p.y};
        int parent = setup[i].parent;
        // Uses the parent's matrix from this same pass, so the data must list parents before their
        // children.
        p.world = parent >= 0 ? bones_[static_cast<size_t>(parent)].world * local : local;
    }
}

Affine Skeleton::boneWorld(std::string_view name) const {
    int i = data_->findBone(name);
    return i >= 0 ? bones_[static_cast<size_t>(i)].world : Affine::identity();
}

const RegionAttachment* Skeleton::shownAttachment(int slot) const {
    int a = slots_[static_cast<size_t>(slot)].attachment;
    if (a < 0) return nullptr;
    return &data_->slots()[static_cast<size_t>(slot)].attachments[static_cast<size_t>(a)];
}

bool Skeleton::attachmentCorners(int slot, Vec2 out[4]) const {
    const RegionAttachment* a = shownAttachment(slot);
    // Hit areas give no corners, which also keeps them out of boundingBox.
    if (!a || a->hitArea) return false;
    const Affine& world = bones_[static_cast<size_t>(data_->slots()[static_cast<size_t>(slot)].bone)].world;
    for (int i = 0; i < 4; ++i)
        out[i] = world.apply(a->corners[i]);
    return true;
}

namespace {

// Grows a box (x0, y0, x1, y1) to hold a point; `any` tells whether it holds one yet.
void grow(bool& any, float b[4], Vec2 p) {
    // The first point replaces the initial zeros; otherwise a lone point (10, 20) would give a box
    // reaching back to (0, 0).
    if (!any) {
        b[0] = b[2] = p.x;
        b[1] = b[3] = p.y;
        any = true;
    }
    b[0] = std::min(b[0], p.x);
    b[1] = std::min(b[1], p.y);
    b[2] = std::max(b[2], p.x);
    b[3] = std::max(b[3], p.y);
}

} // namespace

Rect Skeleton::boundingBox() const {
    bool any = false;
    float b[4] = {0, 0, 0, 0};
    Vec2 q[4];
    for (size_t s = 0; s < slots_.size(); ++s) {
        if (!attachmentCorners(static_cast<int>(s), q)) continue;
        for (const Vec2& p : q)
            grow(any, b, p);
    }
    // With no corners to hold, this is an empty rectangle at the origin.
    return {b[0], b[1], b[2] - b[0], b[3] - b[1]};
}

Rect Skeleton::hitBox() const {
    bool any = false;
    float b[4] = {0, 0, 0, 0};
    for (size_t s = 0; s < slots_.size(); ++s) {
        const RegionAttachment* a = shownAttachment(static_cast<int>(s));
        if (!a || !a->hitArea) continue;
        const Affine& world = bones_[static_cast<size_t>(data_->slots()[s].bone)].world;
        for (const Vec2& p : a->outline)
            grow(any, b, world.apply(p));
    }
    // Falls back to the visible pictures when no shown attachment supplied a hit outline.
    return any ? Rect{b[0], b[1], b[2] - b[0], b[3] - b[1]} : boundingBox();
}

} // namespace kit
