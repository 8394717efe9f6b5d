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
// clears nothing shows through, the transparent margins of pictures: neither stored nor drawn, and
// what did not change since the frame before: only the part of the frame that changed is drawn
// again, into the surface when it keeps its pixels (a pbuffer), else into a canvas copied onto the
// surface at the end of each frame (contexts of ES 3.0 and later; elsewhere every frame is whole),
// or kept in the canvas alone when the surface shows nothing;
// the texture bytes it holds and, on request, each frame's overdraw. Does not: create the GL context or
// present the frame (the window does), mipmap, repeat textures, or survive a lost context.
#pragma once

#include "engine/render/FrameDamage.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlTextRasterizer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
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
        // The part of the visible area the frame drew again (1 = all of it; 0 = nothing changed).
        double redrawn = 0;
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
    void setCountingShading(bool on) {
        settleStream();
        countShading_ = on;
    }
    // Bytes of texture storage this renderer holds now (the kept part of each picture).
    std::size_t residentTextureBytes() const override { return residentBytes_; }

    void beginFrame(const FrameInfo& frame) override;
    void drawTriangles(const Texture* texture, Blend blend, std::span<const Vertex> vertices,
                       std::span<const std::uint16_t> indices) override;
    void drawQuad(const Texture* texture, Blend blend, const Vertex (&corners)[4]) override;
    void drawRect(const Texture* texture, Blend blend, const Affine& world, Size size, Color4B color,
                  const Vec2 (&uv)[4], RectCache* cache) override;
    void beginClipMask(float alphaThreshold, bool inverted) override;
    void beginClipContent() override;
    void endClip() override;
    void endFrame() override;
    RefPtr<Texture> renderText(const TextRequest& request) override;
    void forgetTexture(Texture& texture) override;
    // Reads the last frame's viewport (from the canvas, or from a surface that kept it; else drawn
    // again into the back buffer first): valid between frames whether or not the window kept its
    // buffer after presenting.
    std::vector<std::uint8_t> readPixels(int& width, int& height) override;

    using BlendMode = RunBlend;

    // Whether the drawable keeps its pixels from one frame to the next (a pbuffer does; a window's
    // back buffer after presenting need not). When it does, a frame draws only what changed.
    void setSurfaceKeepsPixels(bool keeps) {
        surfaceKeepsPixels_ = keeps;
        surfaceHolds_ = false;
    }
    // Whether the drawable shows nothing (an offscreen run's surface of one pixel, which no one
    // looks at): then every frame is drawn into the canvas and stays there, never copied out, and
    // readPixels reads it. Needs a context that can keep frames in a canvas (below).
    void setCanvasOnly(bool on) {
        canvasOnly_ = on;
        surfaceHolds_ = canvasHolds_ = false;
    }
    // Whether the current context can keep frames in a canvas (ES 3.0 and later; not WebGL).
    static bool canKeepFramesInCanvas();
    // Off: every frame is drawn whole (to compare with, and to measure what drawing changes saves).
    void setDrawingChangesOnly(bool on) { changesOnly_ = on; }

    // Texture handles: the renderer's generation in the high bits, the GL name in the low ones.
    static constexpr unsigned kNameBits = sizeof(std::uintptr_t) >= 8 ? 32 : 24;

private:
    using Command = RecordedCommand;
    // What a frame's recording learnt about it that saves work when it is executed.
    struct FrameLook {
        bool coveredFirst = false; // its first drawing is an opaque quad over the whole visible area
        bool usesClips = false;
        double shadedArea = 0; // while counting: design points squared covered by its triangles
    };
    struct TextureState {
        std::size_t bytes = 0;
        bool nearest = false;      // its filtering now
        std::uint32_t version = 0; // which upload this is
    };

    // The GL name a texture draws with, uploaded on its first use.
    unsigned textureFor(const Texture* texture) {
        if (!texture) return standIns_[0];
        if (const unsigned name = ownName(texture->backendHandle)) return name;
        return uploadFor(*texture);
    }
    unsigned uploadFor(const Texture& texture);
    unsigned upload(const Texture& texture);
    void dropDeletedTextures();
    void releaseShaderCompiler();
    // Uploads the part of the pixels that is not fully transparent and records what it kept. Pixels
    // the caller lets go of (`disposable`, holding `pixels`) are cut down in place, not copied.
    unsigned uploadTrimmed(const Texture& texture, int width, int height, const std::uint8_t* pixels,
                           std::vector<std::uint8_t>* disposable, std::size_t& bytes);
    // A quad's corners (lower-left, lower-right, upper-right, upper-left), each value apart: worked on
    // where it was made (registers, mostly) and written to the frame's vertices once. Reading back
    // corners just stored field by field, in wider loads, stalls the processor on every quad.
    struct QuadCorners {
        float x[4], y[4], u[4], v[4];
        Color4B color[4];

        static QuadCorners of(const Vertex (&corners)[4]) {
            QuadCorners q;
            for (int i = 0; i < 4; ++i) {
                q.x[i] = corners[i].x, q.y[i] = corners[i].y, q.u[i] = corners[i].u, q.v[i] = corners[i].v;
                q.color[i] = corners[i].color;
            }
            return q;
        }

        // The texture coordinates are an axis-aligned rectangle (as a sprite's are).
        bool straightCoordinates() const {
            return u[0] == u[3] && u[1] == u[2] && v[0] == v[1] && v[2] == v[3];
        }
        // All four corners have one colour.
        bool oneColor() const;
        // Straight coordinates lying inside the picture's kept part: nothing of it is trimmed away.
        bool insideKept(const Texture::Coverage& c) const {
            return std::min(u[0], u[1]) >= c.u0 && std::max(u[0], u[1]) <= c.u1 &&
                   std::min(v[0], v[3]) >= c.v0 && std::max(v[0], v[3]) <= c.v1 && straightCoordinates();
        }
    };
    static bool trimQuad(QuadCorners& quad, const Texture::Coverage& coverage);
    enum class Trim { Keep, Nothing, Moved };
    static Trim trimParameters(const QuadCorners& quad, const Texture::Coverage& coverage, float (&st)[4]);
    // Moves corners (as in QuadCorners) to the parameters st along their bottom and left edges.
    static void moveCorners(QuadCorners& quad, const float (&st)[4]) { moveCornerPlaces(quad.x, quad.y, st); }
    static void moveCoordinates(QuadCorners& quad, const float (&st)[4]);
    static void partParameters(const QuadCorners& quad, float u0, float v0, float u1, float v1,
                               float (&st)[4]);
    void recordOpaqueParts(unsigned name, bool tinted, bool nearest, const QuadCorners& quad,
                           const Texture::Coverage& coverage);
    // Fills a sprite's cache from its texture coordinates on the picture as uploaded now.
    static void prepareRect(RectCache& cache, const Vec2 (&uv)[4], const Texture& texture,
                            const Texture::Coverage& coverage);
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
    static void keepToUpload(QuadCorners& q, const Texture::Coverage& coverage) {
        if (coverage.scaleU == 1 && coverage.scaleV == 1) return;
        for (int i = 0; i < 4; ++i) {
            q.u[i] = q.u[i] * coverage.scaleU + coverage.offsetU;
            q.v[i] = q.v[i] * coverage.scaleV + coverage.offsetV;
        }
    }
    // Every texel the name draws is opaque.
    bool opaqueTexels(unsigned name, const Texture::Coverage* coverage) const {
        return coverage ? coverage->opaque : (name == standIns_[0] || name == standIns_[1]);
    }
    BlendMode blendFor(Blend blend, unsigned name, const Texture::Coverage* coverage, const Vertex* vertices,
                       std::size_t count) const;
    // Records one quad (its corners may be moved to the part of the picture that was kept).
    void recordQuad(const Texture* texture, Blend blend, QuadCorners& q);
    // Adds a quad to the frame's arrays and its run.
    void appendQuad(const QuadCorners& q, unsigned name, BlendMode mode, bool tinted, bool nearest);
    // The rest of it, once the texture coordinates are those of the upload.
    void finishQuad(unsigned name, const Texture::Coverage* coverage, Blend blend, bool nearest,
                    QuadCorners& q);
    void drawOtherRect(const Texture* texture, Blend blend, const Affine& m, Size size, Color4B color,
                       const Vec2 (&uv)[4]);
    // drawRect's common case: a rectangle on coordinates its cache holds (trimmed to the picture's
    // kept part or not).
    template <bool kTrimmed>
    void recordRect(const Texture* texture, unsigned name, const Texture::Coverage& coverage, Blend blend,
                    const Affine& m, Size size, Color4B color, RectCache& cache);
    // What a rectangle's cache and the stream (streamRect) name a run of quads by: the upload of its
    // picture (unique over the run, so a re-uploaded picture's rectangles never join) and how it
    // is drawn.
    static std::uint64_t streamKey(std::uint32_t upload, BlendMode mode, bool tinted, bool nearest) {
        return runKey(upload, mode, tinted, nearest, true);
    }
    // Opens the stream on the run a rectangle was just added to, under `key`.
    void openStream(std::uint64_t key);
    // Takes the quads written to the stream into the frame's vertices and their run, and closes it:
    // the first thing of every call that records or ends a frame.
    void settleStream();
    // Adds the area the triangles cover inside the visible area to the frame's count.
    void countShaded(const Vertex* vertices, std::span<const std::uint16_t> indices);
    // Adds recorded indices to the frame's commands, joining the previous run when it can. `quads`:
    // the indices are those of the quad pattern from firstIndex on, not in the frame's own.
    void recordRun(unsigned name, BlendMode mode, bool tinted, bool nearest, std::size_t firstIndex,
                   std::size_t indexCount, bool quads) {
        if (runKey(name, mode, tinted, nearest, quads) == openRun_.key && openRun_.end == firstIndex &&
            openRun_.base == chunkBase_) {
            commands_.back().indexCount += static_cast<std::uint32_t>(indexCount);
            openRun_.end += indexCount;
            return;
        }
        startRun(name, mode, tinted, nearest, firstIndex, indexCount, quads);
    }
    // What a run is drawn with, in one value (never kNoRun).
    static std::uint64_t runKey(unsigned name, BlendMode mode, bool tinted, bool nearest, bool quads) {
        return std::uint64_t{name} << 8 | static_cast<std::uint64_t>(mode) << 3 | std::uint64_t{tinted} << 2 |
               std::uint64_t{nearest} << 1 | std::uint64_t{quads} | std::uint64_t{1} << 63;
    }
    void startRun(unsigned name, BlendMode mode, bool tinted, bool nearest, std::size_t firstIndex,
                  std::size_t indexCount, bool quads);
    // The same for triangles of any shape, their tint found from their colours.
    void record(unsigned name, BlendMode mode, bool nearest, std::size_t firstIndex, std::size_t indexCount,
                const Vertex* vertices, std::size_t vertexCount, std::span<const std::uint16_t> indices,
                bool quads);
    // Whether the indices are the quad pattern's first ones, naming all the vertices.
    static bool followsQuadPattern(std::size_t vertexCount, std::span<const std::uint16_t> indices);
    // Makes room for `count` vertices from a quad's first corner in the chunk (a chunk of their own
    // if they do not fit in this one); the quad pattern's index the next vertex has.
    std::size_t alignQuads(std::size_t count);
    bool drawsTexelForPixel(const QuadCorners& quad, const Texture::Coverage& coverage) const;
    // The pixels of the visible area on the viewport (grid_), for the frame and viewport now.
    void placeGrid();
    // The same from the texels the coordinates span.
    bool spansTexelForPixel(const float (&x)[4], const float (&y)[4], float texelsU, float spanU,
                            float spanV) const;
    // Corners given as in QuadCorners.
    bool coversVisibleArea(const float (&x)[4], const float (&y)[4]) const;
    // Sets the bound texture's filtering (textures this renderer made; stand-ins keep theirs).
    void setFiltering(unsigned name, bool nearest);
    std::uintptr_t handleOf(unsigned name) const;
    // The GL name in a handle this renderer gave out; 0 for none or another renderer's.
    unsigned ownName(std::uintptr_t handle) const {
        if (handle == 0 || (handle >> kNameBits) != generation_) return 0;
        return static_cast<unsigned>(handle & ((std::uintptr_t{1} << kNameBits) - 1));
    }
    void closeOpenClips();
    // Draws a recorded frame: the pass's set-up and clears, each command, the state left behind.
    struct Pass;
    // `damage` in design points; whole = the full frame.
    void execute(const std::vector<Command>& commands, const FrameInfo& frame, const FrameLook& look,
                 const Damage& damage, bool countStats);
    // One pass over the commands under the scissor of `damage`'s bounds.
    void executePass(const std::vector<Command>& commands, const FrameInfo& frame, const FrameLook& look,
                     const Damage& damage, bool countStats);
    void beginPass(const FrameInfo& frame, const FrameLook& look, const Damage& damage);
    // The pixels of the surface that `damage` touches (x, y, w, h from the lower left).
    std::array<int, 4> scissorFor(const FrameInfo& frame, const Damage& damage) const;
    void runDraw(const Command& c, Pass& pass);
    void beginMask(const Command& c, Pass& pass);
    void endClip(Pass& pass);
    void endPass(const Pass& pass, const FrameInfo& frame, const FrameLook& look, bool countStats);
    void drawSliced(std::uint32_t firstIndex, std::uint32_t indexCount, std::uint32_t& unflushed);
    // Waits until the frame handed over last has been drawn.
    void waitForLastFrame();
    void checkGlError(const char* where);
    // The canvas at the surface's size; false when there is none (frames then go to the surface).
    bool prepareCanvas();
    // Where the frame is drawn (sets inCanvas_) and whether that target holds the last frame.
    bool chooseTarget(const FrameLook& look);
    void bindCanvas(bool clips);
    void showCanvas(); // copies the canvas to the surface, to be presented
    void dropCanvas();
    void dropCanvasStencil();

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
    // A frame's growing array of plain values: appending hands out room to write into, not filled
    // first; its storage stays from frame to frame.
    template <class T> struct FrameArray {
        struct Free {
            void operator()(T* p) const { ::operator delete(p); }
        };
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
        std::unique_ptr<T[], Free> data;
        std::size_t size = 0, capacity = 0;
        T* append(std::size_t n) {
            if (size + n > capacity) grow(size + n);
            T* at = data.get() + size;
            size += n;
            return at;
        }
        void grow(std::size_t needed) {
            const std::size_t wanted = std::max(needed, capacity * 2 + 64);
            // Plain values (implicit-lifetime aggregates): the storage needs no construction.
            std::unique_ptr<T[], Free> larger(static_cast<T*>(::operator new(wanted * sizeof(T))));
            if (size > 0) std::memcpy(larger.get(), data.get(), size * sizeof(T));
            data = std::move(larger);
            capacity = wanted;
        }
        std::span<const T> view() const { return {data.get(), size}; }
    };
    FrameArray<Vertex> vertices_;
    FrameArray<std::uint16_t> indices_;
    std::vector<Command> commands_;
    // The last command when it is a run of triangles that the next ones may join (recordRun): what it
    // is drawn with, where its indices end and its chunk. Anything else put after it, or a change to
    // it, closes it (kNoRun).
    static constexpr std::uint64_t kNoRun = 0;
    struct OpenRun {
        std::uint64_t key = kNoRun;
        std::size_t end = 0;
        std::uint32_t base = 0;
    } openRun_;
    std::uint32_t chunkBase_ = 0; // first vertex of the run the 16-bit indices count from
    int clipDepth_ = 0;           // open clips, including ignored ones
    int ignoredClips_ = 0;        // clips nested deeper than the stencil has bits
    bool maskPhase_ = false;
    float maskThreshold_ = 1;
    // Submitted drawing is recorded: in a frame, on a renderer that is ready, not in the mask of a clip
    // nested deeper than the stencil can honour (which is not drawn). Asked once by every submission.
    bool drawing_ = false;
    void noteDrawing() { drawing_ = inFrame_ && ready_ && !(maskPhase_ && ignoredClips_ > 0); }
    FrameLook look_;

    // The last executed frame, kept for readPixels and to find what the next one changes; its
    // geometry is also in the GPU buffers.
    FrameInfo shownFrame_;
    FrameLook shownLook_;
    std::vector<Command> shown_;
    FrameArray<Vertex> shownVertices_;
    FrameArray<std::uint16_t> shownIndices_;
    bool hasShown_ = false;
    bool surfaceKeepsPixels_ = false;
    bool canvasOnly_ = false;
    bool changesOnly_ = true;
    bool surfaceHolds_ = false; // the surface shows the shown frame, whole
    bool canvasHolds_ = false;  // the canvas does
    bool inCanvas_ = false;     // the shown frame was drawn into the canvas (else the surface)
    // Frames in a row without clips: after a while of them a canvas made for clips is given back.
    int framesWithoutClips_ = 0;
    static constexpr int kCanvasIdleFrames = 120;
    struct Canvas {
        unsigned fbo = 0, colour = 0, stencil = 0;
        int w = 0, h = 0;
        bool stencilAttached = false;
    } canvas_;
    static void deleteCanvas(Canvas& canvas);
    bool canvasFailed_ = false;
    bool keptFrameEdited_ = false; // a texture of the kept frame was forgotten since it was drawn
    std::uint32_t uploads_ = 0;
    void* lastFrame_ = nullptr; // the fence (GLsync) after the frame handed over last, if any

    std::uint32_t generation_;
    std::unordered_map<unsigned, TextureState> owned_; // GL textures this renderer made for Texture objects
    std::size_t residentBytes_ = 0;
    unsigned standIns_[3] = {0, 0, 0}; // white, checker, clear
    bool countShading_ = false;
    Stats stats_;
};

} // namespace kit
