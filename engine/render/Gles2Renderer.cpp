// Sections: constants and shaders; GPU objects; recording (begin, triangles, clips, end);
// execution (the one place GL draws, used for the frame and for read-back); textures; text and
// read-back.
#include "engine/render/Gles2Renderer.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/ResourceRoot.h"
#include "engine/render/SdlImage.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#ifdef __EMSCRIPTEN__
#include <GLES2/gl2.h>
#else
#include <GLES3/gl3.h> // a context of ES 3.0 or later copies between framebuffers
#endif
#include <GLES2/gl2ext.h>
#include <SDL_video.h> // SDL_GL_GetProcAddress, for extension functions
#ifndef GL_BGRA_EXT
#define GL_BGRA_EXT 0x80E1
#endif
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h> // malloc_trim
#endif
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace kit {

namespace {

constexpr int kMaxStencilLevels = 8;
// The texture version of a kept run whose texture was forgotten: it matches no run of a frame.
constexpr std::uint32_t kEditedRun = ~std::uint32_t{0};
constexpr std::uint32_t kMaxChunkVertices = 65536; // what 16-bit indices can reach from a chunk base
constexpr std::uint32_t kSoftwareSliceTriangles = 4096;
constexpr unsigned kNameBits = Gles2Renderer::kNameBits;
constexpr std::uintptr_t kNameMask = (std::uintptr_t{1} << kNameBits) - 1;
constexpr std::uint32_t kGenerationMask = static_cast<std::uint32_t>(~std::uintptr_t{0} >> kNameBits);
std::atomic<std::uint32_t> nextGeneration{1};
std::atomic<std::uint32_t> nextUpload{1}; // numbers every upload of every renderer (0 = none)

std::uint32_t newGeneration() {
    std::uint32_t g = 0;
    while (g == 0)
        g = nextGeneration++ & kGenerationMask; // 0 would make handle 0 look valid
    return g;
}

// The colour is declared before the coordinates everywhere: the linker then gives it a slot of its
// own. After them it was split across two slots (the coordinates' free half and the next), which
// llvmpipe's linear path reads wrongly (tinted pictures lost their colour).
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
})";

// The fragment shaders' precision, put before each of them. llvmpipe draws axis-aligned rectangles
// of a shader that only fetches a texel and multiplies it by constants or vertex colours by rows in
// 8 bits (its linear path: several times faster), but only when every value is a 32-bit float: a
// mediump shader, or the default lowp sampler, brings half-float conversions it does not take. A
// software rasterizer computes in full precision whatever it is told, so there the shaders say
// highp; GPUs keep mediump, which phones run faster.
const char* kSoftwarePrecision = "precision highp float;\nprecision highp sampler2D;\n";
const char* kGpuPrecision = "precision mediump float;\n";

const char* kDrawShader = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
})";

// A picture drawn untinted and fully opaque vertex colours: the multiply would change nothing, and
// a software rasterizer shades such pixels much faster without it.
const char* kPlainShader = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv);
})";

// Writing a clip mask: colour writes are off, so only the discard matters.
const char* kMaskShader = R"(
uniform sampler2D u_texture;
uniform float u_threshold;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    vec4 texel = texture2D(u_texture, v_uv);
    if (texel.a <= u_threshold) discard;
    gl_FragColor = texel * v_color;
})";

enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2 };

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 1024> info{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
        logLine("render", std::string("shader does not compile: ") + info.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

struct Program {
    GLuint id = 0;
    GLint projection = -1;
    GLint threshold = -1;

    bool build(const char* precision, const char* fragmentSource) {
        GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
        GLuint fs = compile(GL_FRAGMENT_SHADER, (std::string(precision) + fragmentSource).c_str());
        if (vs && fs) {
            id = glCreateProgram();
            glAttachShader(id, vs);
            glAttachShader(id, fs);
            glBindAttribLocation(id, kPosition, "a_position");
            glBindAttribLocation(id, kUv, "a_uv");
            glBindAttribLocation(id, kColor, "a_color");
            glLinkProgram(id);
            GLint ok = 0;
            glGetProgramiv(id, GL_LINK_STATUS, &ok);
            if (!ok) {
                std::array<char, 1024> info{};
                glGetProgramInfoLog(id, static_cast<GLsizei>(info.size()), nullptr, info.data());
                logLine("render", std::string("shader program does not link: ") + info.data());
                glDeleteProgram(id);
                id = 0;
            }
        }
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        if (!id) return false;
        glUseProgram(id);
        glUniform1i(glGetUniformLocation(id, "u_texture"), 0);
        projection = glGetUniformLocation(id, "u_projection");
        threshold = glGetUniformLocation(id, "u_threshold");
        return true;
    }
};

// Texels stored blue first where the context takes them so (GL_EXT_texture_format_BGRA8888): the
// order of a software rasterizer's colour buffer, which its fastest paths (llvmpipe's linear
// rasterizer and row blits) need of the textures too. `writable`, when given, holds the same
// pixels and may be reordered in place; else a copy is reordered.
GLuint makeTexture(int width, int height, const std::uint8_t* rgba, GLint filter, bool bgra,
                   std::uint8_t* writable = nullptr) {
    std::vector<std::uint8_t> copy;
    if (bgra) {
        const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
        if (!writable) {
            copy.assign(rgba, rgba + bytes);
            writable = copy.data();
        }
        for (std::size_t i = 0; i < bytes; i += 4) { // one texel at a time as a word: vectorised
            std::uint32_t texel;
            std::memcpy(&texel, writable + i, 4);
            texel = (texel & 0xFF00FF00u) | ((texel >> 16) & 0xFFu) | ((texel & 0xFFu) << 16);
            std::memcpy(writable + i, &texel, 4);
        }
        rgba = writable;
    }
    const GLenum format = bgra ? GL_BGRA_EXT : GL_RGBA;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                 rgba);
    return name;
}

// The rows of a read-back picture in the opposite order, swapped in place through one row: a
// second copy of a whole frame would only stand beside the first while the screenshot is saved.
void turnRowsOver(std::vector<std::uint8_t>& pixels, std::size_t row) {
    if (row == 0) return;
    std::vector<std::uint8_t> line(row);
    for (std::uint8_t *top = pixels.data(), *bottom = pixels.data() + pixels.size() - row; top < bottom;
         top += row, bottom -= row) {
        std::memcpy(line.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, line.data(), row);
    }
}

// After the driver let go of much at once (a screen's textures, the shader compiler), the C library
// is asked to hand the whole free pages amid its heap back to the system: they are otherwise kept
// until reused, and the next screen's blocks need not fit in them.
void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Without a resolver of its own the renderer reads through the running engine's resource root.
Gles2Renderer::PathResolver orEngineResources(Gles2Renderer::PathResolver resolve) {
    if (resolve) return resolve;
    return [](const std::string& path) {
        Engine* engine = Engine::current();
        return engine ? engine->resources().fullPath(path) : path;
    };
}

using BlendMode = Gles2Renderer::BlendMode;

void applyBlend(BlendMode mode) {
    if (mode == BlendMode::Replace) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::Additive)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The quad every rectangular node submits: corners lower-left, lower-right, upper-right, upper-left.
bool isQuad(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices) {
    static constexpr std::uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    return vertices.size() == 4 && indices.size() == 6 && std::equal(indices.begin(), indices.end(), kQuad);
}

bool sameColor(const Color4B& a, const Color4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The area of a triangle inside a rectangle (clipped against its four edges in turn).
double areaInside(const Vertex& a, const Vertex& b, const Vertex& c, Vec2 origin, Size size) {
    struct P {
        double x, y;
    };
    std::array<P, 9> poly{{{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}}, out{};
    std::size_t n = 3;
    const double edges[4] = {origin.x, origin.x + size.width, origin.y, origin.y + size.height};
    for (int e = 0; e < 4; ++e) {
        const bool onX = e < 2, below = e % 2 == 0; // keep x >= edge (below) or x <= edge
        auto inside = [&](const P& p) { return (onX ? p.x : p.y) >= edges[e] ? below : !below; };
        std::size_t m = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const P& p = poly[i];
            const P& q = poly[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) out[m++] = p;
            if (pin != qin) {
                const double t = onX ? (edges[e] - p.x) / (q.x - p.x) : (edges[e] - p.y) / (q.y - p.y);
                out[m++] = P{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
            }
        }
        poly = out;
        n = m;
    }
    double area = 0;
    for (std::size_t i = 0; i < n; ++i)
        area += poly[i].x * poly[(i + 1) % n].y - poly[(i + 1) % n].x * poly[i].y;
    return std::abs(area) / 2;
}

// Where every texel is fully transparent, found once per upload: the bounding box of the texels
// with some alpha (x0, y0 inclusive, x1, y1 exclusive; empty when all are clear) and whether all
// are opaque.
struct AlphaBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool opaque = true;
};

AlphaBounds measureAlpha(int width, int height, const std::uint8_t* rgba) {
    AlphaBounds b;
    b.x0 = width, b.y0 = height;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * width * 4;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t a = row[x * 4 + 3];
            if (a != 255) b.opaque = false;
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        b.x0 = std::min(b.x0, first);
        b.x1 = std::max(b.x1, last + 1);
        b.y0 = std::min(b.y0, y);
        b.y1 = y + 1;
    }
    if (b.x1 <= b.x0) b.x0 = b.y0 = b.x1 = b.y1 = 0;
    return b;
}

// Texels of a row that are fully opaque, the longest run of them: [x0, x1).
struct OpaqueRun {
    int x0 = 0, x1 = 0;
};

// Finds a few bands of rows, each with the columns opaque in all of its rows, that together hold
// most of a picture's fully opaque texels where a software rasterizer can use them: in whole
// 64 x 64 pixel tiles, which an opaque band drops everything beneath in. A band of w x h texels
// (about as many pixels) covers about (w - 63) x (h - 63) pixels of whole tiles and costs its own
// area again in the tiles it covers only in part, so the bands are chosen to make
// 3 (w - 63)(h - 63) - w h largest (what two layers beneath, the picture's blending and the
// background, save against the band's cost), by dynamic programming over blocks of rows.
// Coordinates are texels of the picture, shrunk by one texel on each side.
int findOpaqueBands(int width, int height, const std::uint8_t* rgba, Texture::Coverage::Part* out, int most) {
    constexpr int kTile = 64;
    if (width < 2 * kTile || height < 2 * kTile) return 0;
    std::vector<OpaqueRun> runs(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * width * 4;
        int start = -1;
        OpaqueRun& best = runs[static_cast<std::size_t>(y)];
        for (int x = 0; x <= width; ++x) {
            const bool opaque = x < width && row[x * 4 + 3] == 255;
            if (opaque && start < 0) start = x;
            if (!opaque && start >= 0) {
                if (x - start > best.x1 - best.x0) best = {start, x};
                start = -1;
            }
        }
    }
    const int step = std::max(4, (height + 127) / 128); // rows per block
    const int blocks = (height + step - 1) / step;
    // value[i][j]: the band of blocks [i, j), and its columns.
    auto at = [blocks](int i, int j) { return static_cast<std::size_t>(i) * (blocks + 1) + j; };
    std::vector<double> value(static_cast<std::size_t>(blocks + 1) * (blocks + 1), 0.0);
    std::vector<OpaqueRun> columns(value.size());
    for (int i = 0; i < blocks; ++i) {
        OpaqueRun c{0, width};
        for (int j = i + 1; j <= blocks; ++j) {
            for (int y = (j - 1) * step; y < std::min(j * step, height); ++y)
                c = {std::max(c.x0, runs[static_cast<std::size_t>(y)].x0),
                     std::min(c.x1, runs[static_cast<std::size_t>(y)].x1)};
            const double w = c.x1 - c.x0 - 2, h = std::min(j * step, height) - i * step - 2;
            if (w < kTile || h < kTile) continue;
            columns[at(i, j)] = c;
            value[at(i, j)] = 3 * (w - kTile + 1) * (h - kTile + 1) - w * h;
        }
    }
    // best[k][j]: the most that k bands among the first j blocks give; from[k][j]: where the last starts
    // (-1: block j - 1 is in no band).
    const int layers = most + 1;
    std::vector<double> best(static_cast<std::size_t>(layers) * (blocks + 1), 0.0);
    std::vector<int> from(best.size(), -1);
    auto cell = [blocks](int k, int j) { return static_cast<std::size_t>(k) * (blocks + 1) + j; };
    for (int k = 1; k < layers; ++k)
        for (int j = 1; j <= blocks; ++j) {
            double b = best[cell(k, j - 1)];
            int f = -1;
            for (int i = 0; i < j; ++i) {
                const double v = value[at(i, j)];
                if (v > 0 && best[cell(k - 1, i)] + v > b) b = best[cell(k - 1, i)] + v, f = i;
            }
            best[cell(k, j)] = b;
            from[cell(k, j)] = f;
        }
    int count = 0;
    for (int k = most, j = blocks; k > 0 && j > 0;) {
        const int f = from[cell(k, j)];
        if (f < 0) {
            --j;
            continue;
        }
        const OpaqueRun c = columns[at(f, j)];
        out[count++] = {static_cast<float>(c.x0 + 1), static_cast<float>(f * step + 1),
                        static_cast<float>(c.x1 - 1), static_cast<float>(std::min(j * step, height) - 1)};
        j = f;
        --k;
    }
    return count;
}

} // namespace

struct Gles2Renderer::Gpu {
    Program draw, plain, mask;
    GLuint vertexBuffer = 0, indexBuffer = 0;
    // The indices of kMaxChunkVertices / 4 quads (quadPatternVertex), uploaded once: runs of quads
    // draw from it, so a frame hands over indices only for triangles of other shapes.
    GLuint quadIndexBuffer = 0;
    GLuint white = 0, checker = 0, clear = 0;
    GLint maxTextureSize = 0;
    // Triangles per slice handed to the rasterizer at once; 0 = the whole frame at the end.
    std::uint32_t sliceTriangles = 0;
    // A software rasterizer (llvmpipe and the like): full-precision shaders, triangles handed over
    // in slices, and deleted textures dropped before the next uploads (dropDeletedTextures).
    bool software = false;
    // Textures were deleted since the driver last let go of its last drawing.
    bool texturesDeleted = false;
    // No shader is compiled after the three programs, but the compiler's own state stays until
    // released (Mesa keeps the shading language's built-in functions, about 6 MB): released once the
    // first frame was handed over, so that the few ms it takes do not delay that frame.
    bool compilerHeld = true;
    // The context copies between framebuffers (ES 3.0 and later), so frames can be kept in a canvas.
    bool canBlit = false;
    bool bgraTextures = false;   // GL_EXT_texture_format_BGRA8888
    bool surfaceStencil = false; // the window's own surface has a stencil buffer (for clips)
    // The canvas a renderer that went left for the next one. The driver holds on to the target it
    // last drew into until it next draws: a canvas made anew by the next renderer would be held
    // beside the old one until its first frame was drawn.
    Canvas spareCanvas;
    PFNGLCLIPCONTROLEXTPROC clipControl = nullptr; // GL_EXT_clip_control
    bool ready = false;

    // Builds everything on the current context; ready stays false when the shaders do not build.
    void build() {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string rendererName = name ? name : "an unnamed GPU";
        software = false;
        for (const char* rasterizer : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
            software = software || rendererName.find(rasterizer) != std::string::npos;
        const char* precision = software ? kSoftwarePrecision : kGpuPrecision;
        ready = draw.build(precision, kDrawShader) && plain.build(precision, kPlainShader) &&
                mask.build(precision, kMaskShader);
        if (!ready) {
            logLine("render", "no usable GLES 2.0 shaders; nothing will be drawn");
            return;
        }
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glGenBuffers(1, &quadIndexBuffer);
        std::vector<std::uint16_t> quadIndices(kMaxChunkVertices / 4 * 6);
        for (std::size_t i = 0; i < quadIndices.size(); ++i)
            quadIndices[i] = static_cast<std::uint16_t>(quadPatternVertex(i));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(quadIndices.size() * sizeof(std::uint16_t)), quadIndices.data(),
                     GL_STATIC_DRAW);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
        GLint stencilBits = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        surfaceStencil = stencilBits >= kMaxStencilLevels;
        canBlit = Gles2Renderer::canKeepFramesInCanvas();
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        bgraTextures = extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888");
#ifndef __EMSCRIPTEN__
        if (extensions && std::strstr(extensions, "GL_EXT_clip_control"))
            clipControl =
                reinterpret_cast<PFNGLCLIPCONTROLEXTPROC>(SDL_GL_GetProcAddress("glClipControlEXT"));
#endif
        logOnce("render", "GLES 2.0 on " + rendererName);
        // A software rasterizer sets up each triangle on this thread and only starts its rasterizer
        // threads at a flush: flushing every few thousand triangles lets them draw while the rest is
        // set up. On a real GPU (a tiler especially) a flush in mid-frame only costs, so there it is
        // not done.
        if (software) sliceTriangles = kSoftwareSliceTriangles;

        const std::uint8_t opaqueWhite[4] = {255, 255, 255, 255};
        const std::uint8_t transparent[4] = {0, 0, 0, 0};
        white = makeTexture(1, 1, opaqueWhite, GL_NEAREST, bgraTextures);
        clear = makeTexture(1, 1, transparent, GL_NEAREST, bgraTextures);
        // 8 x 8 cells of magenta and white: unmistakable on any background.
        std::vector<std::uint8_t> cells(8 * 8 * 4);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                std::uint8_t* p = &cells[(y * 8 + x) * 4];
                const bool magenta = (x + y) % 2 == 0;
                p[0] = 255, p[1] = magenta ? 0 : 255, p[2] = 255, p[3] = 255;
            }
        checker = makeTexture(8, 8, cells.data(), GL_NEAREST, bgraTextures, cells.data());
    }

    // Needs the context it was built on still current.
    ~Gpu() {
        if (!ready) return;
        deleteCanvas(spareCanvas);
        const GLuint standIns[3] = {white, checker, clear};
        glDeleteTextures(3, standIns);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteBuffers(1, &quadIndexBuffer);
        glDeleteProgram(draw.id);
        glDeleteProgram(plain.id);
        glDeleteProgram(mask.id);
    }
};

bool Gles2Renderer::canKeepFramesInCanvas() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    return version && std::sscanf(version, "OpenGL ES %d", &major) == 1 && major >= 3;
#endif
}

Gles2Renderer::Gles2Renderer(PathResolver resolve, std::shared_ptr<Gpu> shared)
    : resolve_(orEngineResources(std::move(resolve))), gpu_(std::move(shared)), text_(resolve_),
      generation_(newGeneration()) {
    if (!gpu_) {
        gpu_ = std::make_shared<Gpu>();
        gpu_->build();
    }
    ready_ = gpu_->ready;
    if (!ready_) return;
    standIns_[0] = gpu_->white, standIns_[1] = gpu_->checker, standIns_[2] = gpu_->clear;
    checkGlError("set-up");
}

Gles2Renderer::~Gles2Renderer() {
    std::vector<GLuint> names;
    for (const auto& [name, state] : owned_)
        names.push_back(name);
    if (!ready_) return;
#ifndef __EMSCRIPTEN__
    if (lastFrame_) glDeleteSync(static_cast<GLsync>(lastFrame_));
#endif
    deleteCanvas(gpu_->spareCanvas);
    std::swap(gpu_->spareCanvas, canvas_);
    if (!names.empty()) glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
    gpu_->texturesDeleted = true; // the next renderer's first upload lets the driver drop them
}

void Gles2Renderer::setViewport(int surfaceWidth, int surfaceHeight, int x, int y, int width, int height) {
    const Viewport before = viewport_;
    viewport_.surfaceW = std::max(surfaceWidth, 1);
    viewport_.surfaceH = std::max(surfaceHeight, 1);
    viewport_.x = std::clamp(x, 0, viewport_.surfaceW - 1);
    viewport_.y = std::clamp(y, 0, viewport_.surfaceH - 1);
    viewport_.w = std::clamp(width, 1, viewport_.surfaceW - viewport_.x);
    viewport_.h = std::clamp(height, 1, viewport_.surfaceH - viewport_.y);
    const Viewport& v = viewport_;
    if (v.surfaceW != before.surfaceW || v.surfaceH != before.surfaceH || v.x != before.x ||
        v.y != before.y || v.w != before.w || v.h != before.h)
        surfaceHolds_ = canvasHolds_ = false;
    settleStream();
    placeGrid();
}

void Gles2Renderer::beginFrame(const FrameInfo& frame) {
    KIT_ASSERT(!inFrame_);
    if (ready_ && hasShown_ && gpu_->compilerHeld) releaseShaderCompiler();
    inFrame_ = true;
    frame_ = frame;
    placeGrid();
    stream_ = QuadStream{};
    vertices_.size = 0;
    indices_.size = 0;
    commands_.clear();
    openRun_ = OpenRun{};
    chunkBase_ = 0;
    clipDepth_ = ignoredClips_ = 0;
    maskPhase_ = false;
    maskThreshold_ = 1;
    look_ = FrameLook{};
    noteDrawing();
}

void Gles2Renderer::drawTriangles(const Texture* texture, Blend blend, std::span<const Vertex> vertices,
                                  std::span<const std::uint16_t> indices) {
    settleStream();
    if (isQuad(vertices, indices)) {
        drawQuad(texture, blend, *reinterpret_cast<const Vertex(*)[4]>(vertices.data()));
        return;
    }
    if (!drawing_ || vertices.empty() || indices.empty()) return;
    if (vertices.size() > kMaxChunkVertices) {
        KIT_ASSERT(vertices.size() <= kMaxChunkVertices);
        return;
    }
    const GLuint name = textureFor(texture);
    const Texture::Coverage* coverage = coverageOf(texture, name);
    if (followsQuadPattern(vertices.size(), indices)) {
        // Quads one after another (particles, for one): drawn from the quad indices made once.
        const std::size_t firstIndex = alignQuads(vertices.size());
        Vertex* added = vertices_.append(vertices.size());
        std::copy(vertices.begin(), vertices.end(), added);
        if (coverage) keepToUpload(added, vertices.size(), *coverage);
        record(name, blendFor(blend, name, coverage, added, vertices.size()), false, firstIndex,
               indices.size(), added, vertices.size(), indices, true);
        return;
    }

    const std::uint16_t highest = *std::max_element(indices.begin(), indices.end());
    if (highest >= vertices.size()) {
        // An index past the vertices would read outside the buffer on the GPU.
        KIT_ASSERT(highest < vertices.size());
        return;
    }
    if (vertices_.size - chunkBase_ + vertices.size() > kMaxChunkVertices)
        chunkBase_ = static_cast<std::uint32_t>(vertices_.size);
    const auto offset = static_cast<std::uint32_t>(vertices_.size - chunkBase_);
    const std::size_t firstIndex = indices_.size;
    std::uint16_t* out = indices_.append(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        out[i] = static_cast<std::uint16_t>(indices[i] + offset);
    Vertex* added = vertices_.append(vertices.size());
    std::copy(vertices.begin(), vertices.end(), added);
    if (coverage) keepToUpload(added, vertices.size(), *coverage);
    record(name, blendFor(blend, name, coverage, added, vertices.size()), false, firstIndex, indices.size(),
           added, vertices.size(), indices, false);
}

bool Gles2Renderer::followsQuadPattern(std::size_t vertexCount, std::span<const std::uint16_t> indices) {
    if (vertexCount % 4 != 0 || indices.size() != vertexCount / 4 * 6) return false;
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] != quadPatternVertex(i)) return false;
    return true;
}

inline std::size_t Gles2Renderer::alignQuads(std::size_t count) {
    std::size_t offset = vertices_.size - chunkBase_;
    const std::size_t pad = (4 - offset % 4) % 4;
    if (offset + pad + count > kMaxChunkVertices) {
        chunkBase_ = static_cast<std::uint32_t>(vertices_.size);
        return 0;
    }
    if (pad > 0) {
        // Vertices no index names, after triangles of another shape; zero so every frame hands over
        // the same bytes for the same drawing.
        std::memset(static_cast<void*>(vertices_.append(pad)), 0, pad * sizeof(Vertex));
        offset += pad;
    }
    return offset / 4 * 6;
}

// Inlined into both callers: the corners then stay where they were made until they are written.
inline __attribute__((always_inline)) void Gles2Renderer::recordQuad(const Texture* texture, Blend blend,
                                                                     QuadCorners& q) {
    const GLuint name = textureFor(texture);
    const Texture::Coverage* coverage = coverageOf(texture, name);
    bool nearest = false;
    if (coverage) {
        // A mask drawn with the geometry's whole shape (threshold 1 or more, or below 0) needs its
        // transparent texels too; every other drawing leaves them as they were.
        const bool clearTexelsShowNothing = !maskPhase_ || (maskThreshold_ >= 0 && maskThreshold_ < 1);
        // A quad showing only part of a sheet lies inside its kept part more often than not.
        if (!q.insideKept(*coverage) && coverage->trimmed() && clearTexelsShowNothing &&
            !trimQuad(q, *coverage))
            return; // nothing but transparent texels: nothing to draw
        // Only a quad on whole pixels, unturned, can show one texel per pixel.
        nearest = q.y[0] == q.y[1] && q.x[0] == q.x[3] && drawsTexelForPixel(q, *coverage);
        keepToUpload(q, *coverage);
    }
    finishQuad(name, coverage, blend, nearest, q);
}

// The quad's corners written to the frame's vertices once, drawn from the quad pattern's indices.
inline __attribute__((always_inline)) void
Gles2Renderer::appendQuad(const QuadCorners& q, unsigned name, BlendMode mode, bool tinted, bool nearest) {
    const std::size_t firstIndex = alignQuads(4);
    Vertex* out = vertices_.append(4);
    for (int k = 0; k < 4; ++k)
        out[k] = Vertex{q.x[k], q.y[k], q.u[k], q.v[k], q.color[k]};
    if (countShading_) {
        static constexpr std::uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
        countShaded(out, kQuad);
    }
    recordRun(name, mode, tinted, nearest, firstIndex, 6, true);
}

inline __attribute__((always_inline)) void Gles2Renderer::finishQuad(unsigned name,
                                                                     const Texture::Coverage* coverage,
                                                                     Blend blend, bool nearest,
                                                                     QuadCorners& q) {
    // Whether the colours tint (any corner not opaque white) and whether they are opaque: the four
    // corners' bits and-ed together answer both.
    const std::uint32_t all =
        colorBits(q.color[0]) & colorBits(q.color[1]) & colorBits(q.color[2]) & colorBits(q.color[3]);
    const bool tinted = all != colorBits(Color4B{255, 255, 255, 255});
    const bool opaqueColors = (q.color[0].a & q.color[1].a & q.color[2].a & q.color[3].a) == 255;
    const BlendMode mode = blend == Blend::Additive                       ? BlendMode::Additive
                           : opaqueColors && opaqueTexels(name, coverage) ? BlendMode::Replace
                                                                          : BlendMode::Over;
    if (mode == BlendMode::Replace && commands_.empty() && !maskPhase_ && coversVisibleArea(q.x, q.y))
        look_.coveredFirst = true;

    appendQuad(q, name, mode, tinted, nearest);
    if (mode == BlendMode::Over && blend == Blend::Alpha && opaqueColors && !maskPhase_ && coverage &&
        coverage->opaquePartCount > 0)
        recordOpaqueParts(name, tinted, nearest, q, *coverage);
}

void Gles2Renderer::drawQuad(const Texture* texture, Blend blend, const Vertex (&corners)[4]) {
    settleStream();
    if (!drawing_) return;
    QuadCorners q = QuadCorners::of(corners);
    recordQuad(texture, blend, q);
}

namespace {

constexpr std::uint8_t kRectTrimmed = RectCache::kTrimmed, kRectShowsNothing = RectCache::kShowsNothing,
                       kRectAxisAligned = RectCache::kAxisAligned;

} // namespace

void Gles2Renderer::prepareRect(RectCache& cache, const Vec2 (&uv)[4], const Texture& texture,
                                const Texture::Coverage& c) {
    cache = RectCache{};
    cache.handle = texture.backendHandle;
    cache.upload = c.upload;
    // What recordQuad works out, from the coordinates alone (the corners' places play no part).
    QuadCorners q{{}, {}, {uv[0].x, uv[1].x, uv[2].x, uv[3].x}, {uv[0].y, uv[1].y, uv[2].y, uv[3].y}, {}};
    if (!q.insideKept(c) && c.trimmed()) {
        const Trim trim = trimParameters(q, c, cache.st);
        if (trim == Trim::Nothing) {
            cache.flags = kRectShowsNothing;
            return;
        }
        if (trim == Trim::Moved) {
            cache.flags |= kRectTrimmed;
            moveCoordinates(q, cache.st);
        }
    }
    if (q.straightCoordinates()) cache.flags |= kRectAxisAligned;
    cache.spanU = std::abs(q.u[1] - q.u[0]) * c.texelsU;
    cache.spanV = std::abs(q.v[3] - q.v[0]) * c.texelsV;
    keepToUpload(q, c);
    for (int i = 0; i < 4; ++i)
        cache.uv[i] = {q.u[i], q.v[i]};
}

// A rectangle in one colour on coordinates its cache holds (drawRect's, nearly every one): the
// decisions of finishQuad asked of the one colour, and the corners written to the frame's vertices
// straight from where they are made.
template <bool kTrimmed>
inline __attribute__((always_inline)) void
Gles2Renderer::recordRect(const Texture* texture, unsigned name, const Texture::Coverage& coverage,
                          Blend blend, const Affine& m, Size size, Color4B color, RectCache& cache) {
    // The corners as in rectCorners, each value apart (in registers), moved to the kept part of the
    // picture when the cache says so.
    float x[4], y[4];
    rectCornerPlaces(m, size, x, y);
    if constexpr (kTrimmed) moveCornerPlaces(x, y, cache.st);
    // The colour as one word: taken apart into its bytes and put together again it cost a dozen
    // instructions a quad.
    const std::uint32_t bits = colorBits(color);
    const bool tinted = bits != colorBits(Color4B{255, 255, 255, 255});
    const bool opaqueColor = color.a == 255;
    const BlendMode mode = blend == Blend::Additive         ? BlendMode::Additive
                           : opaqueColor && coverage.opaque ? BlendMode::Replace
                                                            : BlendMode::Over;
    const bool nearest = y[0] == y[1] && x[0] == x[3] && (cache.flags & kRectAxisAligned) &&
                         spansTexelForPixel(x, y, coverage.texelsU, cache.spanU, cache.spanV);
    if (mode == BlendMode::Replace && commands_.empty() && !maskPhase_ && coversVisibleArea(x, y))
        look_.coveredFirst = true;
    const std::size_t firstIndex = alignQuads(4);
    Vertex* out = vertices_.append(4);
    writeQuad(out, x, y, cache.uv, bits);
    if (countShading_) {
        static constexpr std::uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
        countShaded(out, kQuad);
    }
    recordRun(name, mode, tinted, nearest, firstIndex, 6, true);
    if (coverage.opaquePartCount > 0 && mode == BlendMode::Over && blend == Blend::Alpha && opaqueColor) {
        if (!maskPhase_)
            recordOpaqueParts(name, tinted, nearest,
                              QuadCorners::of(*reinterpret_cast<const Vertex(*)[4]>(out)), coverage);
        return; // its opaque parts follow it: it joins no stream
    }
    // Nothing more was recorded for it than its quad: the same rectangle, turned, in the same look
    // joins this run as it is, and so do others of the same picture and look.
    cache.streamKey = streamKey(coverage.upload, mode, tinted, false);
    cache.streamKeyNearest = coverage.texelsU > 0 ? streamKey(coverage.upload, mode, tinted, true) : 0;
    cache.streamLook = streamLookOf(color, blend);
    cache.streamTexture = texture;
    if (!maskPhase_ && !countShading_) openStream(streamKey(coverage.upload, mode, tinted, nearest));
}

void Gles2Renderer::openStream(std::uint64_t key) {
    // Room for whole quads up to the end of the storage or of the chunk, whichever comes first (the
    // run's last quad ends on a whole quad of the chunk).
    const std::size_t end = std::min(vertices_.capacity, std::size_t{chunkBase_} + kMaxChunkVertices);
    Vertex* at = vertices_.data.get() + vertices_.size;
    stream_ = QuadStream{key, at, at + (end - vertices_.size) / 4 * 4};
}

void Gles2Renderer::settleStream() {
    if (stream_.key == kNoRun) return;
    const auto added = static_cast<std::size_t>(stream_.next - (vertices_.data.get() + vertices_.size));
    if (added > 0) {
        vertices_.size += added;
        const std::size_t indices = added / 4 * 6;
        commands_.back().indexCount += static_cast<std::uint32_t>(indices);
        openRun_.end += indices;
    }
    stream_ = QuadStream{};
}

void Gles2Renderer::drawRect(const Texture* texture, Blend blend, const Affine& m, Size size, Color4B color,
                             const Vec2 (&uv)[4], RectCache* cache) {
    settleStream();
    if (!drawing_) return;
    if (size.width <= 0 || size.height <= 0 || color.a == 0) return;
    // A mask drawn with the geometry's whole shape needs transparent texels too: the general path.
    if (cache && texture && (!maskPhase_ || (maskThreshold_ >= 0 && maskThreshold_ < 1))) {
        const GLuint name = textureFor(texture);
        if (const Texture::Coverage* coverage = coverageOf(texture, name)) {
            if (cache->upload != coverage->upload || cache->handle != texture->backendHandle)
                prepareRect(*cache, uv, *texture, *coverage);
            // Two copies, so that the untrimmed case (nearly every picture that fills its box) does
            // not pay for the other.
            if (!(cache->flags & (kRectShowsNothing | kRectTrimmed)))
                recordRect<false>(texture, name, *coverage, blend, m, size, color, *cache);
            else if (!(cache->flags & kRectShowsNothing))
                recordRect<true>(texture, name, *coverage, blend, m, size, color, *cache);
            return;
        }
    }
    drawOtherRect(texture, blend, m, size, color, uv);
}

// The rest of drawRect, apart so that the common case stays short: without a cache or a picture, or
// in the mask of a clip with the geometry's whole shape.
__attribute__((noinline)) void Gles2Renderer::drawOtherRect(const Texture* texture, Blend blend,
                                                            const Affine& m, Size size, Color4B color,
                                                            const Vec2 (&uv)[4]) {
    const float aw = m.a * size.width, bw = m.b * size.width, ch = m.c * size.height, dh = m.d * size.height;
    QuadCorners q{{m.tx, aw + m.tx, aw + ch + m.tx, ch + m.tx},
                  {m.ty, bw + m.ty, bw + dh + m.ty, dh + m.ty},
                  {uv[0].x, uv[1].x, uv[2].x, uv[3].x},
                  {uv[0].y, uv[1].y, uv[2].y, uv[3].y},
                  {color, color, color, color}};
    recordQuad(texture, blend, q);
}

Gles2Renderer::BlendMode Gles2Renderer::blendFor(Blend blend, unsigned name,
                                                 const Texture::Coverage* coverage, const Vertex* vertices,
                                                 std::size_t count) const {
    if (blend == Blend::Additive) return BlendMode::Additive;
    if (!opaqueTexels(name, coverage)) return BlendMode::Over;
    for (std::size_t i = 0; i < count; ++i)
        if (vertices[i].color.a != 255) return BlendMode::Over;
    return BlendMode::Replace;
}

void Gles2Renderer::countShaded(const Vertex* vertices, std::span<const std::uint16_t> indices) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        look_.shadedArea += areaInside(vertices[indices[i]], vertices[indices[i + 1]],
                                       vertices[indices[i + 2]], frame_.visibleOrigin, frame_.visibleSize);
}

void Gles2Renderer::record(unsigned name, BlendMode mode, bool nearest, std::size_t firstIndex,
                           std::size_t indexCount, const Vertex* vertices, std::size_t vertexCount,
                           std::span<const std::uint16_t> indices, bool quads) {
    bool tinted = false;
    for (std::size_t i = 0; i < vertexCount && !tinted; ++i)
        tinted = !sameColor(vertices[i].color, Color4B{255, 255, 255, 255});
    if (countShading_) countShaded(vertices, indices);
    recordRun(name, mode, tinted, nearest, firstIndex, indexCount, quads);
}

void Gles2Renderer::startRun(unsigned name, BlendMode mode, bool tinted, bool nearest, std::size_t firstIndex,
                             std::size_t indexCount, bool quads) {
    Command c;
    c.kind = Command::Draw;
    c.blend = mode;
    c.tinted = tinted;
    c.nearest = nearest;
    c.texture = name;
    if (auto owned = owned_.find(name); owned != owned_.end()) c.textureVersion = owned->second.version;
    c.firstIndex = static_cast<std::uint32_t>(firstIndex);
    c.indexCount = static_cast<std::uint32_t>(indexCount);
    c.vertexBase = chunkBase_;
    c.quads = quads;
    commands_.push_back(c);
    openRun_ = OpenRun{runKey(name, mode, tinted, nearest, quads), firstIndex + indexCount, chunkBase_};
}

void Gles2Renderer::beginClipMask(float alphaThreshold, bool inverted) {
    settleStream();
    if (!inFrame_) return;
    KIT_ASSERT(!maskPhase_);
    ++clipDepth_;
    maskPhase_ = true;
    if (ignoredClips_ > 0 || clipDepth_ > kMaxStencilLevels) {
        if (ignoredClips_ == 0) logOnce("render", "clips nested deeper than 8 levels are drawn unclipped");
        ++ignoredClips_;
        noteDrawing();
        return;
    }
    maskThreshold_ = alphaThreshold;
    look_.usesClips = true;
    Command c;
    c.kind = Command::MaskBegin;
    c.threshold = alphaThreshold;
    c.inverted = inverted;
    commands_.push_back(c);
    openRun_ = OpenRun{};
}

void Gles2Renderer::beginClipContent() {
    settleStream();
    if (!inFrame_) return;
    KIT_ASSERT(maskPhase_);
    if (!maskPhase_) return;
    maskPhase_ = false;
    noteDrawing();
    if (ignoredClips_ > 0) return;
    Command c;
    c.kind = Command::MaskContent;
    commands_.push_back(c);
    openRun_ = OpenRun{};
}

void Gles2Renderer::endClip() {
    settleStream();
    if (!inFrame_) return;
    KIT_ASSERT(clipDepth_ > 0);
    if (clipDepth_ == 0) return;
    if (maskPhase_) beginClipContent();
    --clipDepth_;
    if (ignoredClips_ > 0) {
        --ignoredClips_;
        return;
    }
    Command c;
    c.kind = Command::ClipEnd;
    commands_.push_back(c);
    openRun_ = OpenRun{};
}

void Gles2Renderer::closeOpenClips() {
    if (clipDepth_ == 0) return;
    logOnce("render", "a frame ended with clips still open; they were closed");
    while (clipDepth_ > 0)
        endClip();
}

void Gles2Renderer::endFrame() {
    settleStream();
    KIT_ASSERT(inFrame_);
    if (!inFrame_) return;
    closeOpenClips();
    inFrame_ = false;
    noteDrawing();
    if (!ready_) return;

    // The previous frame has been drawing while this one was recorded; it is waited for before this
    // one is handed over. When a window presents every frame this costs nothing (presenting waited
    // already), but a run that never presents (a script offscreen) would otherwise run ahead of a
    // threaded software rasterizer by many frames, each queued with its own scene storage and
    // vertex buffers: about 25 MB more at the menu on llvmpipe with one thread. Where the context
    // has fences (ES 3.0) the wait is for the previous frame's fence: a finish also waits for the
    // driver's own thread to take in everything issued since, a hand-over on every frame.
    waitForLastFrame();
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size * sizeof(Vertex)),
                 vertices_.data.get(), GL_STREAM_DRAW);
    if (indices_.size > 0) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_->indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size * sizeof(std::uint16_t)),
                     indices_.data.get(), GL_STREAM_DRAW);
    }

    // What changed since the frame the target shows; everything when it may show anything else.
    Damage damage;
    damage.whole = true;
    const bool holds = chooseTarget(look_);
    if (changesOnly_ && holds && hasShown_ && shownLook_.coveredFirst == look_.coveredFirst &&
        shownLook_.usesClips == look_.usesClips)
        damage = frameDamage(RecordedFrame{shownFrame_, shown_, shownVertices_.view(), shownIndices_.view()},
                             RecordedFrame{frame_, commands_, vertices_.view(), indices_.view()});
    std::swap(shown_, commands_);
    openRun_ = OpenRun{};
    std::swap(shownVertices_, vertices_);
    std::swap(shownIndices_, indices_);
    shownFrame_ = frame_;
    shownLook_ = look_;
    hasShown_ = true;
    execute(shown_, shownFrame_, shownLook_, damage, true);
    keptFrameEdited_ = false;
    if (inCanvas_) {
        canvasHolds_ = true;
        // A surface that kept its pixels and the last frame needs no copy of an unchanged one, and
        // one that shows nothing needs none at all.
        if (!canvasOnly_ && !(surfaceKeepsPixels_ && surfaceHolds_ && damage.empty())) showCanvas();
        // A surface that keeps its pixels now holds the frame as well; a window's buffer is
        // presented and then holds nothing we know of.
        surfaceHolds_ = surfaceKeepsPixels_ && !canvasOnly_;
    } else {
        surfaceHolds_ = true;
        canvasHolds_ = false;
    }
    // The frame is handed to the driver here, whether or not a window presents it, so that it draws
    // while the next one is recorded.
#ifndef __EMSCRIPTEN__
    if (gpu_->canBlit) lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
    glFlush();
    checkGlError("frame");
}

void Gles2Renderer::waitForLastFrame() {
#ifndef __EMSCRIPTEN__
    if (gpu_->canBlit) {
        if (!lastFrame_) return;
        auto* fence = static_cast<GLsync>(lastFrame_);
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(fence);
        lastFrame_ = nullptr;
        return;
    }
#endif
    glFinish();
}

void Gles2Renderer::drawSliced(std::uint32_t firstIndex, std::uint32_t indexCount, std::uint32_t& unflushed) {
    const std::uint32_t slice = gpu_->sliceTriangles;
    while (indexCount > 0) {
        std::uint32_t count = indexCount;
        if (slice > 0) count = std::min(count, (slice - unflushed) * 3); // unflushed < slice here
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex) * 2));
        firstIndex += count;
        indexCount -= count;
        unflushed += count / 3;
        if (slice > 0 && unflushed >= slice) {
            glFlush();
            unflushed = 0;
        }
    }
}

// What is bound while one frame executes, the open stencil levels and the frame's counts.
struct Gles2Renderer::Pass {
    const Program* program = nullptr;
    std::int64_t boundBase = -1;
    GLuint boundIndices = 0;
    GLuint boundTexture = 0;
    int blendState = -1;
    bool masking = false;
    int level = 0; // open stencil levels; level k owns bit k-1
    int drawCalls = 0, triangles = 0;
    std::uint32_t unflushed = 0; // triangles drawn since the last flush
};

namespace {

// Content inside `level` open clips draws only where every one of their bits is set.
void stencilForContent(int level) {
    if (level == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    const GLuint all = (1u << level) - 1;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(all), all);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

} // namespace

void Gles2Renderer::execute(const std::vector<Command>& commands, const FrameInfo& frame,
                            const FrameLook& look, const Damage& damage, bool countStats) {
    // Parts of the frame far apart are drawn each under a scissor of its own: the frame's commands
    // run once for each, and the driver shades only what falls inside. A frame that clips is drawn
    // in one pass over the parts' bounds: each pass repeats every clip's mask and stencil clears
    // and every change of texture or program, and a software rasterizer keeps a copy of its state
    // for each change until the frame is drawn (llvmpipe about 20 KB): three passes over the
    // knife's thirteen clips held 7 MB more than one.
    const bool onePass = damage.whole || damage.partCount <= 1 || look.usesClips;
    if (countStats) {
        const double visible = static_cast<double>(frame.visibleSize.width) * frame.visibleSize.height;
        double redrawn = 0;
        for (int i = 0; i < damage.partCount; ++i) {
            const Damage::Box& p = damage.parts[i];
            redrawn += static_cast<double>(p.x1 - p.x0) * (p.y1 - p.y0);
        }
        if (onePass && damage.partCount > 1)
            redrawn = static_cast<double>(damage.x1 - damage.x0) * (damage.y1 - damage.y0);
        stats_.redrawn = damage.whole ? 1.0 : visible > 0 ? std::min(1.0, redrawn / visible) : 0;
        stats_.overdraw = countShading_ && visible > 0 ? look.shadedArea / visible : 0;
        stats_.drawCalls = stats_.triangles = 0;
    }
    if (damage.empty()) return;
    if (onePass) {
        executePass(commands, frame, look, damage, countStats);
        return;
    }
    for (int i = 0; i < damage.partCount; ++i) {
        Damage part;
        const Damage::Box& p = damage.parts[i];
        part.x0 = p.x0, part.y0 = p.y0, part.x1 = p.x1, part.y1 = p.y1;
        executePass(commands, frame, look, part, countStats);
    }
}

void Gles2Renderer::executePass(const std::vector<Command>& commands, const FrameInfo& frame,
                                const FrameLook& look, const Damage& damage, bool countStats) {
    beginPass(frame, look, damage);
    Pass pass;
    pass.program = &gpu_->draw;
    glUseProgram(pass.program->id);
    for (const Command& c : commands) {
        switch (c.kind) {
        case Command::Draw:
            runDraw(c, pass);
            break;
        case Command::MaskBegin:
            beginMask(c, pass);
            break;
        case Command::MaskContent:
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            pass.masking = false;
            stencilForContent(pass.level);
            break;
        case Command::ClipEnd:
            endClip(pass);
            break;
        }
    }
    endPass(pass, frame, look, countStats);
}

namespace {

// The design points the frame shows (the design frame when it names none).
Size visibleOf(const FrameInfo& frame) {
    return {frame.visibleSize.width > 0 ? frame.visibleSize.width : 640.0f,
            frame.visibleSize.height > 0 ? frame.visibleSize.height : 1136.0f};
}

// The pixels [first, first + count) of one axis that design points [lo, hi] fall on, a pixel to
// spare on each side for the rounding of the mapping, kept inside the viewport's [base, base + extent).
std::array<int, 2> pixelSpan(float lo, float hi, float origin, float pixelsPerPoint, int base, int extent) {
    const int first = std::max(base, base + static_cast<int>(std::floor((lo - origin) * pixelsPerPoint)) - 1);
    const int end =
        std::min(base + extent, base + static_cast<int>(std::ceil((hi - origin) * pixelsPerPoint)) + 1);
    return {first, std::max(0, end - first)};
}

} // namespace

std::array<int, 4> Gles2Renderer::scissorFor(const FrameInfo& frame, const Damage& damage) const {
    const Viewport& v = viewport_;
    if (damage.whole) return {v.x, v.y, v.w, v.h};
    const Size visible = visibleOf(frame);
    const auto x = pixelSpan(damage.x0, damage.x1, frame.visibleOrigin.x, v.w / visible.width, v.x, v.w);
    const auto y = pixelSpan(damage.y0, damage.y1, frame.visibleOrigin.y, v.h / visible.height, v.y, v.h);
    return {x[0], y[0], x[1], y[1]};
}

void Gles2Renderer::beginPass(const FrameInfo& frame, const FrameLook& look, const Damage& damage) {
    if (inCanvas_)
        bindCanvas(look.usesClips);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const Size visible = visibleOf(frame);
    const float sx = 2.0f / visible.width, sy = 2.0f / visible.height;
    // The canvas holds the frame upside down: copied onto a window's buffer, which drivers commonly
    // keep top row first, that is then a plain copy of rows instead of a flipping draw. Where the
    // context has clip control the driver turns it over as it does for its window buffers (the
    // same transform and the same rule for pixels on an edge: the same pixels as drawn straight
    // into the surface); elsewhere the projection does, which may round edges to other pixels.
    const bool flip = inCanvas_;
    const bool flipProjection = flip && !gpu_->clipControl;
    if (gpu_->clipControl)
        gpu_->clipControl(flip ? GL_UPPER_LEFT_EXT : GL_LOWER_LEFT_EXT, GL_NEGATIVE_ONE_TO_ONE_EXT);
    const float projection[4] = {sx, flipProjection ? -sy : sy, -1.0f - frame.visibleOrigin.x * sx,
                                 flipProjection ? 1.0f + frame.visibleOrigin.y * sy
                                                : -1.0f - frame.visibleOrigin.y * sy};

    const Viewport& v = viewport_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_SCISSOR_TEST);
    if (damage.whole && (v.w != v.surfaceW || v.h != v.surfaceH)) {
        glClearColor(0, 0, 0, 1); // the bars beside a visible area of another shape
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(v.x, flip ? v.surfaceH - v.y - v.h : v.y, v.w, v.h);
    const std::array<int, 4> scissor = scissorFor(frame, damage);
    glScissor(scissor[0], flip ? v.surfaceH - scissor[1] - scissor[3] : scissor[1], scissor[2], scissor[3]);
    glEnable(GL_SCISSOR_TEST);
    const float a = frame.clear.a / 255.0f;
    glClearColor(frame.clear.r / 255.0f * a, frame.clear.g / 255.0f * a, frame.clear.b / 255.0f * a, a);
    glClearStencil(0);
    // Nothing shows through an opaque picture over the whole visible area, and the stencil matters
    // only to clips.
    const GLbitfield clearBits =
        (look.coveredFirst ? 0 : GL_COLOR_BUFFER_BIT) | (look.usesClips ? GL_STENCIL_BUFFER_BIT : 0);
    if (clearBits) glClear(clearBits);

    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_->indexBuffer);
    for (GLuint attribute : {kPosition, kUv, kColor})
        glEnableVertexAttribArray(attribute);
    for (const Program* p : {&gpu_->draw, &gpu_->plain, &gpu_->mask}) {
        glUseProgram(p->id);
        glUniform4fv(p->projection, 1, projection);
    }
}

void Gles2Renderer::runDraw(const Command& c, Pass& pass) {
    if (c.vertexBase != pass.boundBase) {
        const auto base = static_cast<std::uintptr_t>(c.vertexBase) * sizeof(Vertex);
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, x)));
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, color)));
        pass.boundBase = c.vertexBase;
    }
    const GLuint indices = c.quads ? gpu_->quadIndexBuffer : gpu_->indexBuffer;
    if (indices != pass.boundIndices) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        pass.boundIndices = indices;
    }
    if (c.texture != pass.boundTexture) {
        glBindTexture(GL_TEXTURE_2D, c.texture);
        pass.boundTexture = c.texture;
    }
    setFiltering(c.texture, c.nearest);
    if (static_cast<int>(c.blend) != pass.blendState) {
        applyBlend(c.blend);
        pass.blendState = static_cast<int>(c.blend);
    }
    const Program* wanted = pass.masking ? &gpu_->mask : c.tinted ? &gpu_->draw : &gpu_->plain;
    if (wanted != pass.program) {
        pass.program = wanted;
        glUseProgram(pass.program->id);
    }
    drawSliced(c.firstIndex, c.indexCount, pass.unflushed);
    ++pass.drawCalls;
    pass.triangles += static_cast<int>(c.indexCount / 3);
}

void Gles2Renderer::beginMask(const Command& c, Pass& pass) {
    ++pass.level;
    const GLuint bit = 1u << (pass.level - 1);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    if (c.inverted) {
        // Everything passes until the mask's shape takes its bit away.
        glClearStencil(0xFF);
        glClear(GL_STENCIL_BUFFER_BIT);
        glClearStencil(0);
    }
    glStencilFunc(GL_ALWAYS, c.inverted ? 0 : static_cast<GLint>(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    pass.masking = true;
    pass.program = &gpu_->mask;
    glUseProgram(pass.program->id);
    // A threshold of 1 or more means the geometry's whole shape.
    glUniform1f(pass.program->threshold, c.threshold >= 1.0f ? -1.0f : c.threshold);
}

void Gles2Renderer::endClip(Pass& pass) {
    if (pass.level == 0) return; // recording pairs every end with a begin; never shift by -1
    // Clear this level's bit everywhere so a later sibling clip starts from nothing.
    const GLuint bit = 1u << (pass.level - 1);
    glStencilMask(bit);
    glClear(GL_STENCIL_BUFFER_BIT);
    --pass.level;
    stencilForContent(pass.level);
}

void Gles2Renderer::endPass(const Pass& pass, const FrameInfo& frame, const FrameLook& look,
                            bool countStats) {
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    if (countStats) {
        stats_.drawCalls += pass.drawCalls;
        stats_.triangles += pass.triangles;
    }
}

void Gles2Renderer::checkGlError(const char* where) {
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        ++stats_.glErrors;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(error));
        logOnce("render", std::string("GL error ") + code + " during " + where);
    }
}

// A handle carries the renderer's generation beside the GL name: a texture that outlives its
// renderer (or was never forgotten by it) is uploaded anew by the next one instead of drawing with
// a name that now belongs to another texture. No texture pointers are kept, so a texture that dies
// without telling this renderer costs at most its GL memory until the renderer goes.
std::uintptr_t Gles2Renderer::handleOf(unsigned name) const {
    return (static_cast<std::uintptr_t>(generation_) << kNameBits) | name;
}

unsigned Gles2Renderer::uploadFor(const Texture& texture) {
    const GLuint name = upload(texture);
    texture.backendHandle = handleOf(name);
    return name;
}

unsigned Gles2Renderer::upload(const Texture& texture) {
    texture.backendCoverage = Texture::Coverage{};
    texture.backendCoverage.upload = nextUpload++;
    // The core already reported pictures it could not find.
    if (texture.isPlaceholder()) return gpu_->checker;
    if (gpu_->texturesDeleted) dropDeletedTextures();

    const std::string label = texture.path().empty() ? std::string("an in-memory texture") : texture.path();
    int width = 0, height = 0;
    const std::uint8_t* pixels = nullptr;
    RgbaImage decoded;
    if (!texture.path().empty()) {
        std::string error;
        decoded = loadImagePremultiplied(resolve_(texture.file()), error);
        // A double-size copy that does not decode, or is beyond the GPU, gives way to the picture.
        if (texture.file() != texture.path() && (decoded.empty() || decoded.width > gpu_->maxTextureSize ||
                                                 decoded.height > gpu_->maxTextureSize)) {
            logOnce("render", "cannot show " + texture.file() + " (" +
                                  (decoded.empty() ? error : std::string("larger than the GPU allows")) +
                                  "), showing " + texture.path());
            decoded = loadImagePremultiplied(resolve_(texture.path()), error);
        }
        if (decoded.empty()) {
            logOnce("render", "cannot decode " + texture.path() + " (" + error + "), showing a placeholder");
            // The cache read only the header and took the picture for a good one; tell it.
            if (Engine* engine = Engine::current()) engine->textures().reportUndecodable(texture.path());
            return gpu_->checker;
        }
        width = decoded.width, height = decoded.height, pixels = decoded.pixels.data();
    } else {
        width = static_cast<int>(texture.size().width);
        height = static_cast<int>(texture.size().height);
        if (width <= 0 || height <= 0) return gpu_->clear;
        if (texture.pixels().size() != static_cast<std::size_t>(width) * height * 4) {
            logOnce("render", "an in-memory texture's pixels do not match its size, showing a placeholder");
            return gpu_->checker;
        }
        pixels = texture.pixels().data();
    }
    if (width > gpu_->maxTextureSize || height > gpu_->maxTextureSize) {
        logOnce("render", label + " is larger than the GPU's " + std::to_string(gpu_->maxTextureSize) +
                              " pixels, showing a placeholder");
        return gpu_->checker;
    }
    std::size_t bytes = 0;
    // A decoded picture is thrown away after the upload, so it is trimmed where it lies.
    const GLuint name =
        uploadTrimmed(texture, width, height, pixels, decoded.empty() ? nullptr : &decoded.pixels, bytes);
    checkGlError("texture upload");
    if (static_cast<std::uintptr_t>(name) > kNameMask) {
        // Not expressible in a handle beside the generation (a 32-bit build with vast names).
        logOnce("render", "GL texture names too large to cache; showing placeholders");
        glDeleteTextures(1, &name);
        return gpu_->checker;
    }
    owned_[name] = TextureState{bytes, false, ++uploads_};
    residentBytes_ += bytes;
    return name;
}

unsigned Gles2Renderer::uploadTrimmed(const Texture& texture, int width, int height,
                                      const std::uint8_t* pixels, std::vector<std::uint8_t>* disposable,
                                      std::size_t& bytes) {
    const AlphaBounds b = measureAlpha(width, height, pixels);
    Texture::Coverage& c = texture.backendCoverage;
    c.opaque = b.opaque;
    c.texelsU = static_cast<float>(width);
    c.texelsV = static_cast<float>(height);
    c.opaquePartCount =
        b.opaque ? 0
                 : findOpaqueBands(width, height, pixels, c.opaqueParts, Texture::Coverage::kMaxOpaqueParts);
    if (b.x1 <= b.x0) {
        // Nothing but transparent texels: quads of it are not drawn, other shapes sample clear.
        c.u0 = c.v0 = c.u1 = c.v1 = 0;
        bytes = 4;
        return makeTexture(1, 1, std::array<std::uint8_t, 4>{}.data(), GL_LINEAR, gpu_->bgraTextures);
    }
    // One transparent texel kept around the visible ones: sampling at the kept edge blends with
    // the same clear texels as in the whole picture, and clamping repeats them outward.
    const int x0 = std::max(b.x0 - 1, 0), y0 = std::max(b.y0 - 1, 0);
    const int x1 = std::min(b.x1 + 1, width), y1 = std::min(b.y1 + 1, height);
    const int w = x1 - x0, h = y1 - y0;
    bytes = static_cast<std::size_t>(w) * h * 4;
    for (int i = 0; i < c.opaquePartCount; ++i) { // from texels of the picture to the upload's coordinates
        Texture::Coverage::Part& part = c.opaqueParts[i];
        part = {(part.u0 - x0) / w, (part.v0 - y0) / h, (part.u1 - x0) / w, (part.v1 - y0) / h};
    }
    if (w == width && h == height)
        return makeTexture(width, height, pixels, GL_LINEAR, gpu_->bgraTextures,
                           disposable ? disposable->data() : nullptr);
    c.u0 = static_cast<float>(x0) / width, c.u1 = static_cast<float>(x1) / width;
    c.v0 = static_cast<float>(y0) / height, c.v1 = static_cast<float>(y1) / height;
    c.scaleU = static_cast<float>(width) / w, c.offsetU = -static_cast<float>(x0) / w;
    c.scaleV = static_cast<float>(height) / h, c.offsetV = -static_cast<float>(y0) / h;
    // The kept rows packed one after the other. Each row lands at or before where it was read, so
    // pixels that are not needed afterwards are packed where they lie: no second copy of a large
    // picture beside the first and the driver's while it uploads.
    std::vector<std::uint8_t> copy;
    if (!disposable) copy.resize(bytes);
    std::uint8_t* kept = disposable ? disposable->data() : copy.data();
    for (int y = 0; y < h; ++y)
        std::memmove(kept + static_cast<std::size_t>(y) * w * 4,
                     pixels + (static_cast<std::size_t>(y0 + y) * width + x0) * 4,
                     static_cast<std::size_t>(w) * 4);
    return makeTexture(w, h, kept, GL_LINEAR, gpu_->bgraTextures, kept);
}

bool Gles2Renderer::QuadCorners::oneColor() const {
    return sameColor(color[1], color[0]) && sameColor(color[2], color[0]) && sameColor(color[3], color[0]);
}

// Where a quad (corners lower-left, lower-right, upper-right, upper-left, texture coordinates an
// axis-aligned rectangle, one colour) is to be shrunk to the part of the picture that is not fully
// transparent: st = the parameters along its bottom (s) and left (t) edges where the kept part starts
// and ends (s0, t0, s1, t1). Its texture coordinates alone decide.
Gles2Renderer::Trim Gles2Renderer::trimParameters(const QuadCorners& q, const Texture::Coverage& c,
                                                  float (&st)[4]) {
    // Turned coordinates, all of it showing something, or several colours: kept as it is.
    if (!q.straightCoordinates() || q.insideKept(c) || !q.oneColor()) return Trim::Keep;
    if (q.u[1] == q.u[0] || q.v[3] == q.v[0]) return Trim::Keep;
    partParameters(q, c.u0, c.v0, c.u1, c.v1, st);
    if (st[0] >= st[2] || st[1] >= st[3]) return Trim::Nothing;
    if (st[0] == 0 && st[1] == 0 && st[2] == 1 && st[3] == 1) return Trim::Keep;
    return Trim::Moved;
}

// The parameters along a quad's bottom (s) and left (t) edges where a rectangle of texture
// coordinates [u0, u1] x [v0, v1] starts and ends inside it: st = s0, t0, s1, t1 (empty when
// s0 >= s1 or t0 >= t1). The quad's coordinates are an axis-aligned rectangle with an area.
void Gles2Renderer::partParameters(const QuadCorners& q, float u0, float v0, float u1, float v1,
                                   float (&st)[4]) {
    const float du = q.u[1] - q.u[0], dv = q.v[3] - q.v[0];
    float s0 = (u0 - q.u[0]) / du, s1 = (u1 - q.u[0]) / du;
    float t0 = (v0 - q.v[0]) / dv, t1 = (v1 - q.v[0]) / dv;
    if (s0 > s1) std::swap(s0, s1);
    if (t0 > t1) std::swap(t0, t1);
    st[0] = std::max(s0, 0.0f), st[1] = std::max(t0, 0.0f);
    st[2] = std::min(s1, 1.0f), st[3] = std::min(t1, 1.0f);
}

void Gles2Renderer::moveCoordinates(QuadCorners& q, const float (&st)[4]) {
    const float u = q.u[0], v = q.v[0], du = q.u[1] - q.u[0], dv = q.v[3] - q.v[0];
    const float at[4][2] = {{st[0], st[1]}, {st[2], st[1]}, {st[2], st[3]}, {st[0], st[3]}};
    for (int i = 0; i < 4; ++i) {
        q.u[i] = u + at[i][0] * du;
        q.v[i] = v + at[i][1] * dv;
    }
}

// Shrinks a quad to the part of the picture that is not fully transparent, moving its corners and
// coordinates together. False when nothing of it is left.
bool Gles2Renderer::trimQuad(QuadCorners& q, const Texture::Coverage& c) {
    float st[4];
    const Trim trim = trimParameters(q, c, st);
    if (trim == Trim::Nothing) return false;
    if (trim == Trim::Moved) {
        moveCorners(q, st);
        moveCoordinates(q, st);
    }
    return true;
}

// After a picture drawn blended at full opacity, its opaque parts again without blending: the same
// pixels (over with alpha 1 gives the source), but a software rasterizer then drops all that was
// drawn earlier in each 64 x 64 pixel tile such a part covers whole. Parts smaller than a tile on
// the screen cannot cover one and are left out. `q` has the upload's coordinates.
void Gles2Renderer::recordOpaqueParts(unsigned name, bool tinted, bool nearest, const QuadCorners& q,
                                      const Texture::Coverage& c) {
    if (!q.straightCoordinates() || !q.oneColor()) return;
    if (q.u[1] == q.u[0] || q.v[3] == q.v[0] || frame_.visibleSize.width <= 0 ||
        frame_.visibleSize.height <= 0)
        return;
    const float px = static_cast<float>(viewport_.w) / frame_.visibleSize.width;
    const float py = static_cast<float>(viewport_.h) / frame_.visibleSize.height;
    const float edgeS = std::hypot((q.x[1] - q.x[0]) * px, (q.y[1] - q.y[0]) * py);
    const float edgeT = std::hypot((q.x[3] - q.x[0]) * px, (q.y[3] - q.y[0]) * py);
    constexpr float kTilePixels = 64;
    for (int p = 0; p < c.opaquePartCount; ++p) {
        const Texture::Coverage::Part& part = c.opaqueParts[p];
        float st[4];
        partParameters(q, part.u0, part.v0, part.u1, part.v1, st);
        if ((st[2] - st[0]) * edgeS < kTilePixels || (st[3] - st[1]) * edgeT < kTilePixels) continue;
        QuadCorners corners = q;
        moveCorners(corners, st);
        moveCoordinates(corners, st);
        appendQuad(corners, name, BlendMode::Replace, tinted, nearest);
    }
}

// True when the quad lies on whole pixels, unturned, and shows one texel per pixel: sampling the
// nearest texel then reads exactly what filtering between texels would.
bool Gles2Renderer::drawsTexelForPixel(const QuadCorners& q, const Texture::Coverage& c) const {
    if (!q.straightCoordinates()) return false;
    return spansTexelForPixel(q.x, q.y, c.texelsU, std::abs(q.u[1] - q.u[0]) * c.texelsU,
                              std::abs(q.v[3] - q.v[0]) * c.texelsV);
}

bool Gles2Renderer::spansTexelForPixel(const float (&x)[4], const float (&y)[4], float texelsU, float spanU,
                                       float spanV) const {
    return texelsU > 0 && kit::spansTexelForPixel(x, y, grid_, spanU, spanV);
}

void Gles2Renderer::placeGrid() {
    const Size v = frame_.visibleSize;
    grid_ = PixelGrid{};
    if (v.width <= 0 || v.height <= 0) return;
    grid_ = PixelGrid{frame_.visibleOrigin.x, frame_.visibleOrigin.y,
                      static_cast<float>(viewport_.w) / v.width, static_cast<float>(viewport_.h) / v.height};
}

bool Gles2Renderer::coversVisibleArea(const float (&x)[4], const float (&y)[4]) const {
    const float x0 = std::min(x[0], x[2]), x1 = std::max(x[0], x[2]);
    const float y0 = std::min(y[0], y[2]), y1 = std::max(y[0], y[2]);
    const Vec2 o = frame_.visibleOrigin;
    const Size v = frame_.visibleSize;
    return y[0] == y[1] && y[2] == y[3] && x[0] == x[3] && x[1] == x[2] && x0 <= o.x && y0 <= o.y &&
           x1 >= o.x + v.width && y1 >= o.y + v.height;
}

void Gles2Renderer::setFiltering(unsigned name, bool nearest) {
    auto it = owned_.find(name);
    if (it == owned_.end() || it->second.nearest == nearest) return;
    it->second.nearest = nearest;
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Gles2Renderer::forgetTexture(Texture& texture) {
    settleStream();
    const GLuint name = ownName(texture.backendHandle);
    if (name == 0) return;
    texture.backendHandle = 0;
    auto owned = owned_.find(name);
    if (owned == owned_.end()) return; // a shared stand-in (checker, white, clear)
    residentBytes_ -= owned->second.bytes;
    owned_.erase(owned);
    // The kept frame may still name it: show the checker there rather than a reused name.
    for (Command& c : shown_)
        if (c.texture == name) {
            // The surface still shows the picture: no run of the next frame may pass for this one.
            c.texture = gpu_->checker;
            c.textureVersion = kEditedRun;
            keptFrameEdited_ = true;
        }
    for (Command& c : commands_)
        if (c.texture == name) c.texture = gpu_->checker;
    openRun_ = OpenRun{}; // its run may now draw the checker
    glDeleteTextures(1, &name);
    gpu_->texturesDeleted = true;
}

void Gles2Renderer::releaseShaderCompiler() {
    gpu_->compilerHeld = false;
    glReleaseShaderCompiler();
    returnFreedMemory();
}

// llvmpipe keeps what its last drawing used (the textures, its bins) until it begins the next one:
// a screen's deleted textures would otherwise stay beside the next screen's uploads for a frame
// (about 7 MB when a screen is pushed over a station). Before the first upload after textures were
// deleted, the last frame is waited for and an empty drawing is begun and handed over: a query
// begun and ended, which draws nothing and needs no shader (ES 3.0).
void Gles2Renderer::dropDeletedTextures() {
    gpu_->texturesDeleted = false;
#ifndef __EMSCRIPTEN__
    if (!gpu_->software || !gpu_->canBlit) return;
    waitForLastFrame();
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_ANY_SAMPLES_PASSED, query);
    glEndQuery(GL_ANY_SAMPLES_PASSED);
    glDeleteQueries(1, &query);
    glFlush();
    checkGlError("dropping deleted textures");
    returnFreedMemory();
#endif
}

RefPtr<Texture> Gles2Renderer::renderText(const TextRequest& request) { return text_.rasterise(request); }

std::vector<std::uint8_t> Gles2Renderer::readPixels(int& width, int& height) {
    width = height = 0;
    if (!ready_ || !hasShown_) return {};
    // A surface that kept its pixels, or the canvas, shows the frame already; a window's back
    // buffer after presenting is drawn again first.
    const bool held = inCanvas_ ? canvasHolds_ : surfaceKeepsPixels_ && surfaceHolds_;
    if (!held || keptFrameEdited_) {
        Damage whole;
        whole.whole = true;
        execute(shown_, shownFrame_, shownLook_, whole, false);
        (inCanvas_ ? canvasHolds_ : surfaceHolds_) = true;
        keptFrameEdited_ = false;
    }
    if (inCanvas_) bindCanvas(shownLook_.usesClips);
    width = viewport_.w;
    height = viewport_.h;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const bool flipped = inCanvas_; // the canvas's rows run top down already
    glReadPixels(viewport_.x, flipped ? viewport_.surfaceH - viewport_.y - height : viewport_.y, width,
                 height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (inCanvas_) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    checkGlError("read-back");
    if (!flipped) turnRowsOver(pixels, row);
    return pixels;
}

// The canvas: where frames are drawn when the surface may lose its pixels on presenting, so that the
// next frame can draw only what changed, or when the surface shows nothing (canvasOnly_). Made at the
// surface's size (texture format as the window's, BGRA where the context has it, so the copy is a
// plain one and llvmpipe's linear path takes it), its stencil made for the first frame that clips
// and attached only to frames that clip: a software rasterizer takes its faster paths without one.
bool Gles2Renderer::prepareCanvas() {
    if (!gpu_->canBlit || canvasFailed_) return false;
#ifdef __EMSCRIPTEN__
    return false;
#else
    const Viewport& v = viewport_;
    if (canvas_.fbo && (canvas_.w != v.surfaceW || canvas_.h != v.surfaceH)) dropCanvas();
    Canvas& spare = gpu_->spareCanvas;
    if (!canvas_.fbo && spare.fbo) {
        if (spare.w == v.surfaceW && spare.h == v.surfaceH) std::swap(canvas_, spare);
        deleteCanvas(spare);
        canvasHolds_ = false;
    }
    if (!canvas_.fbo) {
        canvas_.w = v.surfaceW, canvas_.h = v.surfaceH;
        glGenTextures(1, &canvas_.colour);
        glBindTexture(GL_TEXTURE_2D, canvas_.colour);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        const GLenum format = gpu_->bgraTextures ? GL_BGRA_EXT : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), canvas_.w, canvas_.h, 0, format,
                     GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &canvas_.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, canvas_.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas_.colour, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        checkGlError("canvas");
        if (!complete) {
            logOnce("render", "no canvas to keep frames in; every frame is drawn whole");
            dropCanvas();
            canvasFailed_ = true;
            return false;
        }
        canvas_.stencilAttached = false;
        canvasHolds_ = false;
    }
    return true;
#endif
}

// Frames go to the surface when it keeps its pixels and has what the frame needs (a stencil for
// its clips); otherwise to the canvas, when there is one. Drawing straight into a surface without a
// depth or stencil buffer lets a software rasterizer take its fast paths (llvmpipe drops what an
// opaque triangle hides in a whole tile, and draws axis-aligned rectangles by rows), so an
// offscreen surface is made colour-only and only frames that clip pay for the canvas and the copy.
// The two targets may round a triangle's edge to neighbouring pixels (the canvas is upside down),
// so once made the canvas stays the target until frames have gone without clips for a while: a
// screen whose clips come and go keeps its edges still. A surface that shows nothing is never the
// target. The canvas's stencil goes after the same while without clips.
bool Gles2Renderer::chooseTarget(const FrameLook& look) {
    framesWithoutClips_ = look.usesClips ? 0 : std::min(framesWithoutClips_ + 1, kCanvasIdleFrames);
    const bool idle = framesWithoutClips_ >= kCanvasIdleFrames;
    const bool surfaceFits = !canvasOnly_ && surfaceKeepsPixels_ && (!look.usesClips || gpu_->surfaceStencil);
    if (surfaceFits && canvas_.fbo && idle) dropCanvas();
    if (idle) {
        dropCanvasStencil();
        deleteCanvas(gpu_->spareCanvas);
    }
    inCanvas_ = (!surfaceFits || canvas_.fbo) && prepareCanvas();
    if (inCanvas_) return canvasHolds_;
    if (!surfaceFits && look.usesClips && !gpu_->surfaceStencil)
        logOnce("render", "no stencil to clip with; clipped pictures are drawn whole");
    return surfaceKeepsPixels_ && surfaceHolds_;
}

void Gles2Renderer::bindCanvas(bool clips) {
#ifndef __EMSCRIPTEN__
    glBindFramebuffer(GL_FRAMEBUFFER, canvas_.fbo);
    if (clips && !canvas_.stencil) {
        glGenRenderbuffers(1, &canvas_.stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, canvas_.stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, canvas_.w, canvas_.h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    if (clips != canvas_.stencilAttached) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  clips ? canvas_.stencil : 0);
        canvas_.stencilAttached = clips;
    }
#else
    (void)clips;
#endif
}

// The stencil alone, detached first (a renderbuffer deleted while attached to a framebuffer that is
// not bound stays alive through the attachment).
void Gles2Renderer::dropCanvasStencil() {
    if (!canvas_.stencil) return;
    if (canvas_.stencilAttached) {
        glBindFramebuffer(GL_FRAMEBUFFER, canvas_.fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        canvas_.stencilAttached = false;
    }
    glDeleteRenderbuffers(1, &canvas_.stencil);
    canvas_.stencil = 0;
}

void Gles2Renderer::showCanvas() {
#ifndef __EMSCRIPTEN__
    glBindFramebuffer(GL_READ_FRAMEBUFFER, canvas_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, canvas_.w, canvas_.h, 0, canvas_.h, canvas_.w, 0, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
#endif
}

void Gles2Renderer::deleteCanvas(Canvas& canvas) {
    if (canvas.fbo) glDeleteFramebuffers(1, &canvas.fbo);
    if (canvas.colour) glDeleteTextures(1, &canvas.colour);
    if (canvas.stencil) glDeleteRenderbuffers(1, &canvas.stencil);
    canvas = Canvas{};
}

void Gles2Renderer::dropCanvas() {
    deleteCanvas(canvas_);
    canvasHolds_ = false;
    inCanvas_ = false; // a surface that keeps its pixels has the copy of the last frame
}

} // namespace kit
