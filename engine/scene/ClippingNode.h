// Draws its children only where its stencil node draws (or only where it does not, when inverted).
// The stencil is drawn through the clipping node's transform unless it also has a parent of its own
// in the scene, in which case it is drawn where that parent puts it (so it follows that parent).
// With an alpha threshold below 1, only the stencil's texels with alpha above it count.
#pragma once

#include "engine/scene/Node.h"

namespace kit {

class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create(RefPtr<Node> stencil = {});

    ClippingNode();
    ~ClippingNode() override;
    std::string_view kind() const override { return "ClippingNode"; }

    Node* stencil() const { return stencil_.get(); }
    void setStencil(RefPtr<Node> stencil);
    // 1 (the default) = the stencil geometry's shape; below 1 = its texels with alpha above it.
    float alphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity) override;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

} // namespace kit
