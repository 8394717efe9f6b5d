#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace kit {

RefPtr<ClippingNode> ClippingNode::create(RefPtr<Node> stencil) {
    auto c = makeRef<ClippingNode>();
    c->setStencil(std::move(stencil));
    return c;
}

ClippingNode::ClippingNode() = default;

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(RefPtr<Node> stencil) {
    // A stencil of our own (no parent) follows this node onto and off the stage.
    if (stencil_ && !stencil_->parent() && stencil_->isRunning()) stencil_->onExit();
    stencil_ = std::move(stencil);
    if (stencil_ && !stencil_->parent() && isRunning() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->parent() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && !stencil_->parent() && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_ && !stencil_->parent()) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity) {
    if (!isVisible()) return;
    if (!stencil_) {
        Node::visit(renderer, parentWorld, parentOpacity);
        return;
    }
    const Affine world = parentWorld * nodeToParentTransform();
    renderer.beginClipMask(alphaThreshold_, inverted_);
    // A stencil that lives elsewhere in the scene is drawn where its own parents put it.
    const Node* up = stencil_->parent();
    const Affine stencilParent = up ? up->nodeToWorldTransform() : world;
    // The mask is drawn whatever the stencil's own opacity, so that a transparent shape still clips.
    stencil_->visit(renderer, stencilParent, 255);
    renderer.beginClipContent();
    Node::visit(renderer, parentWorld, parentOpacity);
    renderer.endClip();
}

} // namespace kit
