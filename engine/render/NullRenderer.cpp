#include "engine/render/NullRenderer.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace kit {

void NullRenderer::beginFrame(const FrameInfo& frame) {
    frame_ = frame;
    current_ = {};
    batchOpen_ = false;
    clipDepth_ = 0;
}

void NullRenderer::drawTriangles(const Texture* texture, Blend blend, std::span<const Vertex> vertices,
                                 std::span<const std::uint16_t> indices) {
    count(texture, blend, vertices.size(), indices.size());
}

void NullRenderer::drawMesh(const Texture* texture, Blend blend, const Affine&, const LocalMesh& mesh) {
    // What the default would hand drawTriangles.
    if (!mesh.empty()) count(texture, blend, mesh.points.size(), mesh.indices.size());
}

void NullRenderer::count(const Texture* texture, Blend blend, std::size_t vertices, std::size_t indices) {
    if (indices == 0) return;
    // Counted as a GL backend would batch: a new draw call when the texture or blend changes.
    if (!batchOpen_ || texture != lastTexture_ || blend != lastBlend_) {
        ++current_.drawCalls;
        ++totals_.drawCalls;
        batchOpen_ = true;
        lastTexture_ = texture;
        lastBlend_ = blend;
    }
    current_.triangles += indices / 3;
    totals_.triangles += indices / 3;
    current_.vertices += vertices;
    totals_.vertices += vertices;
}

void NullRenderer::beginClipMask(float, bool) {
    ++clipDepth_;
    ++current_.clips;
    ++totals_.clips;
    batchOpen_ = false;
}

void NullRenderer::beginClipContent() { batchOpen_ = false; }

void NullRenderer::endClip() {
    clipDepth_ = std::max(0, clipDepth_ - 1);
    batchOpen_ = false;
}

void NullRenderer::endFrame() {
    ++current_.frames;
    ++totals_.frames;
    lastFrame_ = current_;
}

Size NullRenderer::estimateTextSize(const TextRequest& request) {
    // Longest line in characters (UTF-8 continuation bytes not counted), and the number of lines.
    std::size_t longest = 0, line = 0, lines = 1;
    for (unsigned char c : request.text) {
        if (c == '\n') {
            longest = std::max(longest, line);
            line = 0;
            ++lines;
        } else if ((c & 0xC0) != 0x80) {
            ++line;
        }
    }
    longest = std::max(longest, line);
    // Rounded up to whole points, ignoring float noise (16.5 x 4 must give 66, not 67).
    auto up = [](float v) { return std::ceil(v - 1e-3f); };
    Size s{up(request.fontSize * 0.55f * static_cast<float>(longest)),
           up(request.fontSize * 1.2f * static_cast<float>(lines))};
    if (request.box.width > 0) s.width = request.box.width;
    if (request.box.height > 0) s.height = request.box.height;
    return s;
}

RefPtr<Texture> NullRenderer::renderText(const TextRequest& request) {
    ++current_.texts;
    ++totals_.texts;
    return Texture::fromPixels(estimateTextSize(request), {});
}

} // namespace kit
