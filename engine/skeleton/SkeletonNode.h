// A node that shows an animated skeleton: it owns the skeleton's pose and its animation state,
// advances them every tick while on the stage, draws the shown pictures as textured quads and
// reports the box of the current pose (its hit areas, where the skeleton has them).
//
// The skeleton's origin sits at the node's position. Its content size stays zero, so the anchor
// point has no effect; position, scale, rotation (clockwise, like every node's), colour and opacity
// apply as usual. Inside the skeleton, bone and attachment angles stay anticlockwise.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class SkeletonNode : public Node {
public:
    // Loads a skeleton and its atlas by resource path ("spine/Onpong.json", "spine/Onpong.atlas");
    // the atlas's page pictures are found beside the atlas. A missing or malformed file is logged
    // and gives a node that shows nothing and has an empty box at its position. The files are read
    // once per run (Engine::skeletons()); later nodes of the same pair share the data.
    static RefPtr<SkeletonNode> create(std::string_view jsonPath, std::string_view atlasPath);
    // A node over skeleton data already read; `atlasFolder` is the resource folder of its pages.
    static RefPtr<SkeletonNode> createWithData(RefPtr<SkeletonData> data, std::string_view atlasFolder);

    explicit SkeletonNode(RefPtr<SkeletonData> data, std::string_view atlasFolder);
    std::string_view kind() const override { return "Skeleton"; }

    // Plays an animation on a track from its start (see AnimationState::setAnimation).
    bool setAnimation(int track, std::string_view name, bool loop);
    // Queues an animation after the track's last entry, `delay` seconds after it ends; `onStart`
    // runs once when it starts (see AnimationState::queueAnimation).
    bool queueAnimation(int track, std::string_view name, bool loop, float delay,
                        std::function<void()> onStart = {});
    // Stops every track; queued entries never start.
    void clearTracks();
    // Bones and slots back to the setup pose (tracks still playing pose them again next tick).
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Name of the animation on a track; empty when none.
    std::string_view currentAnimation(int track) const { return state_.currentAnimation(track); }
    // True when the skeleton has an animation of this name.
    bool hasAnimation(std::string_view name) const { return data_->findAnimation(name) != nullptr; }

    const SkeletonData& data() const { return *data_; }
    // The skeleton file shown ("spine/Onpong.json"), as given to create; empty for createWithData.
    const std::string& skeletonPath() const { return path_; }
    // The current pose (bones and slots), posed up to the latest tick.
    const Skeleton& skeleton() const;
    // Box of the current pose's shown pictures in the node's own space.
    Rect poseBounds() const;
    // Box of the current pose's hit areas in the node's own space; poseBounds() for a skeleton
    // whose pose shows none.
    Rect hitBounds() const;
    // hitBounds() in the parent's space: what touches and overlaps are tested against.
    Rect boundingBox() const override;

    void onEnter() override;
    void update(float dt) override;
    void draw(const DrawContext& context) override;

private:
    void ensurePose() const;

    RefPtr<SkeletonData> data_;
    std::string path_;
    mutable Skeleton skeleton_;
    AnimationState state_;
    std::vector<RefPtr<Texture>> pages_; // by atlas page index
    mutable bool poseDirty_ = true;
    std::vector<Vertex> vertices_; // reused between frames
    std::vector<std::uint16_t> indices_;
};

} // namespace kit
