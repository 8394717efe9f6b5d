// A renderer that keeps what the last frame submitted, batch by batch, and draws nothing: for
// tests of what a node sends to be drawn (its texture, blending, vertices and indices).
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kit::test {

class CapturingRenderer : public Renderer {
public:
    struct Batch {
        const Texture* texture;
        std::string texturePath; // "" without a texture
        Blend blend;
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices;
    };

    void beginFrame(const FrameInfo&) override { batches.clear(); }
    void drawTriangles(const Texture* texture, Blend blend, std::span<const Vertex> v,
                       std::span<const std::uint16_t> i) override {
        batches.push_back(
            {texture, texture ? texture->path() : "", blend, {v.begin(), v.end()}, {i.begin(), i.end()}});
    }
    void beginClipMask(float, bool) override {}
    void beginClipContent() override {}
    void endClip() override {}
    void endFrame() override {}
    RefPtr<Texture> renderText(const TextRequest& r) override { return Texture::fromPixels(r.box, {}); }

    // Every vertex of the frame, batches one after another.
    std::vector<Vertex> vertices() const {
        std::vector<Vertex> all;
        for (const Batch& b : batches)
            all.insert(all.end(), b.vertices.begin(), b.vertices.end());
        return all;
    }

    std::vector<Batch> batches;
};

} // namespace kit::test
