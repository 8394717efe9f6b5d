// The headless renderer: accepts every submission, draws nothing and counts what it was given.
// renderText sizes a text roughly (0.55 x font size per character, 1.2 x font size per line) or
// gives the box's size when a box is set. Implements everything of Renderer; readPixels is empty.
#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>

namespace kit {

class NullRenderer final : public Renderer {
public:
    struct Counts {
        std::uint64_t frames = 0;
        std::uint64_t drawCalls = 0; // batches: consecutive submissions with one texture and blend
        std::uint64_t triangles = 0;
        std::uint64_t vertices = 0;
        std::uint64_t clips = 0;
        std::uint64_t texts = 0;
    };

    void beginFrame(const FrameInfo& frame) override;
    void drawTriangles(const Texture* texture, Blend blend, std::span<const Vertex> vertices,
                       std::span<const std::uint16_t> indices) override;
    // Counted as the triangles it stands for, without making their vertices.
    void drawMesh(const Texture* texture, Blend blend, const Affine& world, const LocalMesh& mesh) override;
    void beginClipMask(float alphaThreshold, bool inverted) override;
    void beginClipContent() override;
    void endClip() override;
    void endFrame() override;
    RefPtr<Texture> renderText(const TextRequest& request) override;

    // Totals since creation.
    const Counts& totals() const { return totals_; }
    // What the last finished frame submitted.
    const Counts& lastFrame() const { return lastFrame_; }
    // The last frame's description (visible size, clear colour).
    const FrameInfo& frameInfo() const { return frame_; }

    // The size a text gets (also usable by other backends as a fallback).
    static Size estimateTextSize(const TextRequest& request);

private:
    void count(const Texture* texture, Blend blend, std::size_t vertices, std::size_t indices);

    Counts totals_;
    Counts current_;
    Counts lastFrame_;
    FrameInfo frame_;
    const Texture* lastTexture_ = nullptr;
    Blend lastBlend_ = Blend::Alpha;
    bool batchOpen_ = false;
    int clipDepth_ = 0;
};

} // namespace kit
