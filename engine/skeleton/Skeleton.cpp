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
        slots_[i].attachment = setup[i].attachment;
        slots_[i].color = setup[i].color;
    }
}

void Skeleton::updateWorldTransforms() {
    const auto& setup = data_->bones();
    for (size_t i = 0; i < bones_.size(); ++i) {
        BonePose& p = bones_[i];
        float rad = p.rotation * std::numbers::pi_v<float> / 180;
        float c = std::cos(rad), s = std::sin(rad);
        // Translate, then turn anticlockwise (y up), then scale along the bone's own axes.
        Affine local{c * p.scaleX, s * p.scaleX, -s * p.scaleY, c * p.scaleY, p.x, p.y};
        int parent = setup[i].parent;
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
    if (!a) return false;
    const Affine& world = bones_[static_cast<size_t>(data_->slots()[static_cast<size_t>(slot)].bone)].world;
    for (int i = 0; i < 4; ++i) out[i] = world.apply(a->corners[i]);
    return true;
}

Rect Skeleton::boundingBox() const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vec2 q[4];
    for (size_t s = 0; s < slots_.size(); ++s) {
        if (!attachmentCorners(static_cast<int>(s), q)) continue;
        for (const Vec2& p : q) {
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace kit
