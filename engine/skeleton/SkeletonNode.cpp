/*
 * Shows an animated skeleton as a scene node: it advances the animation state, poses the skeleton
 * and draws its slots as textured triangles. Changes only set poseDirty_, and ensurePose() does
 * the work when the pose is next drawn, measured or read, so several changes in a row cost one
 * pose. A new accessor that reads skeleton_ must call ensurePose() first.
 */
#include "engine/skeleton/SkeletonNode.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <string>

namespace kit {

namespace {

// "spine/Onpong.atlas" gives "spine"; a path without a slash gives an empty view. The result
// points into `path`.
std::string_view folderOf(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// Multiplies two 0 to 255 fractions, rounding down: 255 leaves the other value unchanged, and 128
// with 128 gives 64.
std::uint8_t mul(unsigned a, unsigned b) { return static_cast<std::uint8_t>(a * b / 255u); }

} // namespace

RefPtr<SkeletonNode> SkeletonNode::create(std::string_view jsonPath, std::string_view atlasPath) {
    auto data = Engine::get().skeletons().get(jsonPath, atlasPath);
    auto node = createWithData(std::move(data), folderOf(atlasPath));
    node->path_ = jsonPath;
    return node;
}

RefPtr<SkeletonNode> SkeletonNode::createWithData(RefPtr<SkeletonData> data, std::string_view atlasFolder) {
    return makeRef<SkeletonNode>(std::move(data), atlasFolder);
}

// skeleton_ and state_ are built from data_, since the parameter may already have been moved from;
// data_ must therefore be declared before them.
SkeletonNode::SkeletonNode(RefPtr<SkeletonData> data, std::string_view atlasFolder)
    : data_(data ? std::move(data) : SkeletonData::makeEmpty()), skeleton_(data_), state_(data_) {
    std::string folder(atlasFolder);
    if (!folder.empty()) folder += '/';
    // pages_ matches the atlas pages by index. Without an engine it stays empty, and draw() then
    // skips every picture.
    if (Engine* e = Engine::current())
        for (const AtlasPage& page : data_->atlas().pages())
            pages_.push_back(e->textures().get(folder + page.name));
}

bool SkeletonNode::setAnimation(int track, std::string_view name, bool loop) {
    poseDirty_ = true;
    return state_.setAnimation(track, name, loop);
}

bool SkeletonNode::queueAnimation(int track, std::string_view name, bool loop, float delay,
                                  std::function<void()> onStart) {
    poseDirty_ = true;
    return state_.queueAnimation(track, name, loop, delay, std::move(onStart));
}

void SkeletonNode::clearTracks() {
    state_.clearTracks();
    poseDirty_ = true;
}

// With no track playing the pose is the setup pose; with tracks, the next pose applies them over
// it again. Either way the change shows at once.
void SkeletonNode::setToSetupPose() {
    skeleton_.setToSetupPose();
    poseDirty_ = true;
}

void SkeletonNode::setBonesToSetupPose() {
    skeleton_.setBonesToSetupPose();
    poseDirty_ = true;
}

void SkeletonNode::setSlotsToSetupPose() {
    skeleton_.setSlotsToSetupPose();
    poseDirty_ = true;
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonNode::update(float dt) {
    state_.update(dt);
    poseDirty_ = true;
}

// Local poses come first, as world transforms are computed from them. Clearing the flag last ends
// the work until the next change.
void SkeletonNode::ensurePose() const {
    if (!poseDirty_) return;
    state_.apply(skeleton_);
    skeleton_.updateWorldTransforms();
    poseDirty_ = false;
}

const Skeleton& SkeletonNode::skeleton() const {
    ensurePose();
    return skeleton_;
}

Rect SkeletonNode::poseBounds() const {
    ensurePose();
    return skeleton_.boundingBox();
}

Rect SkeletonNode::hitBounds() const {
    ensurePose();
    return skeleton_.hitBox();
}

// Built from the hit areas where the pose shows some, so pictures reaching further do not enlarge
// the node's box.
Rect SkeletonNode::boundingBox() const { return nodeToParentTransform().applyRect(hitBounds()); }

void SkeletonNode::draw(const DrawContext& context) {
    ensurePose();
    const Color3B tint = color();
    const auto& slots = data_->slots();
    const auto& regions = data_->atlas().regions();
    int batchPage = -1;
    // Submits the collected triangles and empties the buffers. Slots are batched strictly in draw
    // order, so returning to an earlier page starts a new batch.
    auto flush = [&] {
        if (!indices_.empty() && batchPage >= 0)
            context.renderer.drawTriangles(pages_[static_cast<size_t>(batchPage)].get(), Blend::Alpha,
                                           vertices_, indices_);
        vertices_.clear();
        indices_.clear();
    };
    Vec2 corners[4];
    for (size_t s = 0; s < slots.size(); ++s) {
        const RegionAttachment* a = skeleton_.shownAttachment(static_cast<int>(s));
        if (!a || a->hitArea) continue;
        const Color4B& c = skeleton_.slot(static_cast<int>(s)).color;
        const std::uint8_t alpha = mul(c.a, context.opacity);
        if (alpha == 0) continue;
        int page = regions[static_cast<size_t>(a->region)].page;
        if (static_cast<size_t>(page) >= pages_.size()) continue;
        // One draw call per run of slots on the same page; 16-bit indices cap a batch too.
        if (page != batchPage || vertices_.size() + 4 > 0xFFFF) {
            flush();
            batchPage = page;
        }
        // The tint is multiplied by alpha (premultiplied): red 200 under a white node tint at
        // alpha 128 becomes 100.
        const Color4B colour{mul(mul(c.r, tint.r), alpha), mul(mul(c.g, tint.g), alpha),
                             mul(mul(c.b, tint.b), alpha), alpha};
        skeleton_.attachmentCorners(static_cast<int>(s), corners);
        auto base = static_cast<std::uint16_t>(vertices_.size());
        for (int i = 0; i < 4; ++i) {
            Vec2 w = context.world.apply(corners[i]);
            vertices_.push_back({w.x, w.y, a->uvs[i].x, a->uvs[i].y, colour});
        }
        // Two triangles share the diagonal from lower-left to upper-right; `base` shifts them to
        // this quad's vertices.
        for (std::uint16_t k : {0, 1, 2, 0, 2, 3})
            indices_.push_back(static_cast<std::uint16_t>(base + k));
    }
    // The last batch has no following page change to submit it.
    flush();
}

} // namespace kit
