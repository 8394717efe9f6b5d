// The OpenGL ES 2.0 renderer (desktop Mesa, the offscreen driver, phones).
// Implements: batched textured triangles with premultiplied alpha (one draw call per run of the same
// texture and blend, one streaming vertex and index buffer per frame, plain colour through a 1x1
// white texture); alpha and additive blending; stencil clipping with an alpha-threshold mask, inverted
// masks and up to 8 nested levels (one stencil bit each); textures decoded through SDL2_image,
// premultiplied, uploaded on first use, freed in forgetTexture; a magenta/white checker for pictures
// that are missing or cannot be decoded (logged once each); text through SdlTextRasterizer; reading
// back the last frame; on software rasterizers (llvmpipe), frames handed over in slices so that
// drawing overlaps the setting up of the rest; leaving out work that changes no pixel (blending
// under opaque pictures, the tint multiply of white runs, filtering of texel-for-pixel quads,
// clears nothing shows through, the transparent margins of pictures: neither stored nor drawn);
// the texture bytes it holds and, on request, each frame's overdraw. Does not: create the GL context or
// present the frame (the window does), mipmap, repeat textures, or survive a lost context.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/SdlTextRasterizer.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kit {

class Gles2Renderer final : public Renderer {
public:
    using PathResolver = std::function<std::string(const std::string&)>;

    // What the last executed frame cost; glErrors counts errors seen since the renderer was made.
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int glErrors = 0;
        // Pixels the frame's triangles cover inside the visible area (clip masks too), per visible
        // pixel; counted only while setCountingShading(true).
        double overdraw = 0;
    };

    // What renderers on one GL context can share: the compiled programs (and the driver's code
    // generated for them as states come up), the streaming buffers and the stand-in textures. A
    // renderer made after another on the same context reuses them instead of building them anew.
    struct Gpu;

    // Needs a current GLES 2.0 context (kept current for the renderer's life). `resolve` maps
    // resource-relative picture and font paths to files; empty = the running Engine's resource root.
    // `shared`: what an earlier renderer on this context built (from gpu()); empty = build its own.
    explicit Gles2Renderer(PathResolver resolve = {}, std::shared_ptr<Gpu> shared = {});
    ~Gles2Renderer() override;
    Gles2Renderer(const Gles2Renderer&) = delete;
    Gles2Renderer& operator=(const Gles2Renderer&) = delete;

    // False when the shaders could not be built; the renderer then draws nothing (logged once).
    bool ready() const { return ready_; }
    // What this renderer's context objects are, for the next renderer on the same context.
    const std::shared_ptr<Gpu>& gpu() const { return gpu_; }
    // The drawable's size in pixels; the visible area is stretched over all of it.
    void setSurfaceSize(int width, int height) { setViewport(width, height, 0, 0, width, height); }
    // The drawable's size and the rectangle of it (from its lower-left corner) that shows the
    // visible area; the rest is cleared black.
    void setViewport(int surfaceWidth, int surfaceHeight, int x, int y, int width, int height);
    // Cost of the last frame that endFrame executed.
    const Stats& stats() const { return stats_; }
    // Makes stats() count the overdraw of the following frames (a measurement, off by default).
    void setCountingShading(bool on) { countShading_ = on; }
    // Bytes of texture storage this renderer holds now (the kept part of each picture).
    std::size_t residentTextureBytes() const override { return residentBytes_; }

    void beginFrame(const FrameInfo& frame) override;
    void drawTriangles(const Texture* texture, Blend blend, std::span<const Vertex> vertices,
                       std::span<const std::uint16_t> indices) override;
    void drawQuad(const Texture* texture, Blend blend, const Vertex (&corners)[4]) override;
    void beginClipMask(float alphaThreshold, bool inverted) override;
    void beginClipContent() override;
    void endClip() override;
    void endFrame() override;
    RefPtr<Texture> renderText(const TextRequest& request) override;
    void forgetTexture(Texture& texture) override;
    // Draws the last frame again into the back buffer and reads its viewport: valid between frames
    // whether or not the window kept its buffer after presenting.
    std::vector<std::uint8_t> readPixels(int& width, int& height) override;

    // How a run of triangles meets what is beneath: replacing it (an opaque picture at full opacity,
    // where "over" gives the same pixels), premultiplied "over", premultiplied additive.
    enum class BlendMode : std::uint8_t { Replace, Over, Additive };

private:
    struct Command;
    // What a frame's recording learnt about it that saves work when it is executed.
    struct FrameLook {
        bool coveredFirst = false; // its first drawing is an opaque quad over the whole visible area
        bool usesClips = false;
        double shadedArea = 0; // while counting: design points squared covered by its triangles
    };
    struct TextureState {
        std::size_t bytes = 0;
        bool nearest = false; // its filtering now
    };

    unsigned textureFor(const Texture* texture);
    unsigned upload(const Texture& texture);
    // Uploads the part of the pixels that is not fully transparent and records what it kept. Pixels
    // the caller lets go of (`disposable`, holding `pixels`) are cut down in place, not copied.
    unsigned uploadTrimmed(const Texture& texture, int width, int height, const std::uint8_t* pixels,
                           std::vector<std::uint8_t>* disposable, std::size_t& bytes);
    static bool trimQuad(Vertex* quad, const Texture::Coverage& coverage);
    // What the upload found in the picture; stand-ins (white, checker, clear) have none.
    const Texture::Coverage* coverageOf(const Texture* texture, unsigned name) const {
        return texture && name != standIns_[0] && name != standIns_[1] && name != standIns_[2]
                   ? &texture->backendCoverage
                   : nullptr;
    }
    // Maps texture coordinates of the whole picture into the part of it that was uploaded.
    static void keepToUpload(Vertex* vertices, std::size_t count, const Texture::Coverage& coverage) {
        if (coverage.scaleU == 1 && coverage.scaleV == 1) return;
        for (std::size_t i = 0; i < count; ++i) {
            vertices[i].u = vertices[i].u * coverage.scaleU + coverage.offsetU;
            vertices[i].v = vertices[i].v * coverage.scaleV + coverage.offsetV;
        }
    }
    BlendMode blendFor(Blend blend, unsigned name, const Texture::Coverage* coverage, const Vertex* vertices,
                       std::size_t count) const;
    // Adds recorded indices to the frame's commands, joining the previous run when it can.
    void record(unsigned name, BlendMode mode, bool nearest, std::size_t firstIndex, std::size_t indexCount,
                const Vertex* vertices, std::size_t vertexCount, std::span<const std::uint16_t> indices);
    bool drawsTexelForPixel(const Vertex* quad, const Texture::Coverage& coverage) const;
    bool coversVisibleArea(const Vertex* quad) const;
    // Sets the bound texture's filtering (textures this renderer made; stand-ins keep theirs).
    void setFiltering(unsigned name, bool nearest);
    std::uintptr_t handleOf(unsigned name) const;
    // The GL name in a handle this renderer gave out; 0 for none or another renderer's.
    unsigned ownName(std::uintptr_t handle) const;
    void closeOpenClips();
    // Draws a recorded frame: the pass's set-up and clears, each command, the state left behind.
    struct Pass;
    void execute(const std::vector<Command>& commands, const FrameInfo& frame, const FrameLook& look,
                 bool countStats);
    void beginPass(const FrameInfo& frame, const FrameLook& look);
    void runDraw(const Command& c, Pass& pass);
    void beginMask(const Command& c, Pass& pass);
    void endClip(Pass& pass);
    void endPass(const Pass& pass, const FrameInfo& frame, const FrameLook& look, bool countStats);
    void drawSliced(std::uint32_t firstIndex, std::uint32_t indexCount, std::uint32_t& unflushed);
    void checkGlError(const char* where);

    PathResolver resolve_;
    std::shared_ptr<Gpu> gpu_;
    SdlTextRasterizer text_;
    bool ready_ = false;
    struct Viewport {
        int surfaceW = 1, surfaceH = 1;
        int x = 0, y = 0, w = 1, h = 1;
    } viewport_;

    // Recording of the frame in progress.
    bool inFrame_ = false;
    FrameInfo frame_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<Command> commands_;
    std::uint32_t chunkBase_ = 0; // first vertex of the run the 16-bit indices count from
    int clipDepth_ = 0;           // open clips, including ignored ones
    int ignoredClips_ = 0;        // clips nested deeper than the stencil has bits
    bool maskPhase_ = false;
    float maskThreshold_ = 1;
    FrameLook look_;

    // The last executed frame, kept for readPixels; its geometry stays in the GPU buffers.
    FrameInfo shownFrame_;
    FrameLook shownLook_;
    std::vector<Command> shown_;
    bool hasShown_ = false;

    std::uint32_t generation_;
    std::unordered_map<unsigned, TextureState> owned_; // GL textures this renderer made for Texture objects
    std::size_t residentBytes_ = 0;
    unsigned standIns_[3] = {0, 0, 0}; // white, checker, clear
    bool countShading_ = false;
    Stats stats_;
};

} // namespace kit
