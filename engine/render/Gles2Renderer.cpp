// Sections: constants and shaders; GPU objects; recording (begin, triangles, clips, end);
// execution (the one place GL draws, used for the frame and for read-back); textures; text and
// read-back.
#include "engine/render/Gles2Renderer.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/ResourceRoot.h"
#include "engine/render/SdlImage.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace kit {

namespace {

constexpr int kMaxStencilLevels = 8;
constexpr std::uint32_t kMaxChunkVertices = 65536; // what 16-bit indices can reach from a chunk base
constexpr std::uint32_t kSoftwareSliceTriangles = 4096;
// Texture handles: the renderer's generation in the high bits, the GL name in the low ones.
constexpr unsigned kNameBits = sizeof(std::uintptr_t) >= 8 ? 32 : 24;
constexpr std::uintptr_t kNameMask = (std::uintptr_t{1} << kNameBits) - 1;
constexpr std::uint32_t kGenerationMask = static_cast<std::uint32_t>(~std::uintptr_t{0} >> kNameBits);
std::atomic<std::uint32_t> nextGeneration{1};

std::uint32_t newGeneration() {
    std::uint32_t g = 0;
    while (g == 0)
        g = nextGeneration++ & kGenerationMask; // 0 would make handle 0 look valid
    return g;
}

const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
})";

const char* kDrawShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
})";

// Writing a clip mask: colour writes are off, so only the discard matters.
const char* kMaskShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_threshold;
varying vec2 v_uv;
varying vec4 v_color;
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

    bool build(const char* fragmentSource) {
        GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
        GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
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

GLuint makeTexture(int width, int height, const std::uint8_t* rgba, GLint filter) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

// Without a resolver of its own the renderer reads through the running engine's resource root.
Gles2Renderer::PathResolver orEngineResources(Gles2Renderer::PathResolver resolve) {
    if (resolve) return resolve;
    return [](const std::string& path) {
        Engine* engine = Engine::current();
        return engine ? engine->resources().fullPath(path) : path;
    };
}

// Premultiplied "over" and premultiplied additive.
void applyBlend(Blend blend) {
    if (blend == Blend::Additive)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

struct Gles2Renderer::Command {
    enum Kind : std::uint8_t { Draw, MaskBegin, MaskContent, ClipEnd };
    Kind kind = Draw;
    Blend blend = Blend::Alpha;
    bool inverted = false;
    GLuint texture = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t vertexBase = 0;
    float threshold = 1;
};

struct Gles2Renderer::Gpu {
    Program draw, mask;
    GLuint vertexBuffer = 0, indexBuffer = 0;
    GLuint white = 0, checker = 0, clear = 0;
    GLint maxTextureSize = 0;
    // Triangles per slice handed to the rasterizer at once; 0 = the whole frame at the end.
    std::uint32_t sliceTriangles = 0;
};

Gles2Renderer::Gles2Renderer(PathResolver resolve)
    : resolve_(orEngineResources(std::move(resolve))), gpu_(std::make_unique<Gpu>()), text_(resolve_),
      generation_(newGeneration()) {
    ready_ = gpu_->draw.build(kDrawShader) && gpu_->mask.build(kMaskShader);
    if (!ready_) {
        logLine("render", "no usable GLES 2.0 shaders; nothing will be drawn");
        return;
    }
    glGenBuffers(1, &gpu_->vertexBuffer);
    glGenBuffers(1, &gpu_->indexBuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &gpu_->maxTextureSize);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string rendererName = name ? name : "an unnamed GPU";
    logOnce("render", "GLES 2.0 on " + rendererName);
    // A software rasterizer sets up each triangle on this thread and only starts its rasterizer
    // threads at a flush: flushing every few thousand triangles lets them draw while the rest is set
    // up. On a real GPU (a tiler especially) a flush in mid-frame only costs, so there it is not done.
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (rendererName.find(software) != std::string::npos) gpu_->sliceTriangles = kSoftwareSliceTriangles;

    const std::uint8_t white[4] = {255, 255, 255, 255};
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    gpu_->white = makeTexture(1, 1, white, GL_NEAREST);
    gpu_->clear = makeTexture(1, 1, clear, GL_NEAREST);
    // 8 x 8 cells of magenta and white: unmistakable on any background.
    std::vector<std::uint8_t> checker(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = &checker[(y * 8 + x) * 4];
            const bool magenta = (x + y) % 2 == 0;
            p[0] = 255, p[1] = magenta ? 0 : 255, p[2] = 255, p[3] = 255;
        }
    gpu_->checker = makeTexture(8, 8, checker.data(), GL_NEAREST);
    checkGlError("set-up");
}

Gles2Renderer::~Gles2Renderer() {
    std::vector<GLuint> names(owned_.begin(), owned_.end());
    if (!ready_) return;
    for (GLuint n : {gpu_->white, gpu_->checker, gpu_->clear})
        if (n) names.push_back(n);
    glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
    glDeleteBuffers(1, &gpu_->vertexBuffer);
    glDeleteBuffers(1, &gpu_->indexBuffer);
    glDeleteProgram(gpu_->draw.id);
    glDeleteProgram(gpu_->mask.id);
}

void Gles2Renderer::setViewport(int surfaceWidth, int surfaceHeight, int x, int y, int width, int height) {
    viewport_.surfaceW = std::max(surfaceWidth, 1);
    viewport_.surfaceH = std::max(surfaceHeight, 1);
    viewport_.x = std::clamp(x, 0, viewport_.surfaceW - 1);
    viewport_.y = std::clamp(y, 0, viewport_.surfaceH - 1);
    viewport_.w = std::clamp(width, 1, viewport_.surfaceW - viewport_.x);
    viewport_.h = std::clamp(height, 1, viewport_.surfaceH - viewport_.y);
}

void Gles2Renderer::beginFrame(const FrameInfo& frame) {
    KIT_ASSERT(!inFrame_);
    inFrame_ = true;
    frame_ = frame;
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    chunkBase_ = 0;
    clipDepth_ = ignoredClips_ = 0;
    maskPhase_ = false;
}

void Gles2Renderer::drawTriangles(const Texture* texture, Blend blend, std::span<const Vertex> vertices,
                                  std::span<const std::uint16_t> indices) {
    if (!inFrame_ || !ready_ || vertices.empty() || indices.empty()) return;
    if (maskPhase_ && ignoredClips_ > 0) return; // the mask of a clip we cannot honour is not drawn
    if (vertices.size() > kMaxChunkVertices) {
        KIT_ASSERT(vertices.size() <= kMaxChunkVertices);
        return;
    }
    const GLuint name = textureFor(texture);

    if (vertices_.size() - chunkBase_ + vertices.size() > kMaxChunkVertices)
        chunkBase_ = static_cast<std::uint32_t>(vertices_.size());
    const auto offset = static_cast<std::uint32_t>(vertices_.size() - chunkBase_);
    const std::size_t firstIndex = indices_.size();
    indices_.resize(firstIndex + indices.size());
    std::uint16_t* out = indices_.data() + firstIndex;
    std::uint16_t highest = 0;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        highest = std::max(highest, indices[i]);
        out[i] = static_cast<std::uint16_t>(indices[i] + offset);
    }
    if (highest >= vertices.size()) {
        // An index past the vertices would read outside the buffer on the GPU.
        KIT_ASSERT(highest < vertices.size());
        indices_.resize(firstIndex);
        return;
    }
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());

    if (!commands_.empty()) {
        Command& last = commands_.back();
        if (last.kind == Command::Draw && last.texture == name && last.blend == blend &&
            last.vertexBase == chunkBase_) {
            last.indexCount += static_cast<std::uint32_t>(indices.size());
            return;
        }
    }
    Command c;
    c.kind = Command::Draw;
    c.blend = blend;
    c.texture = name;
    c.firstIndex = static_cast<std::uint32_t>(firstIndex);
    c.indexCount = static_cast<std::uint32_t>(indices.size());
    c.vertexBase = chunkBase_;
    commands_.push_back(c);
}

void Gles2Renderer::beginClipMask(float alphaThreshold, bool inverted) {
    if (!inFrame_) return;
    KIT_ASSERT(!maskPhase_);
    ++clipDepth_;
    maskPhase_ = true;
    if (ignoredClips_ > 0 || clipDepth_ > kMaxStencilLevels) {
        if (ignoredClips_ == 0) logOnce("render", "clips nested deeper than 8 levels are drawn unclipped");
        ++ignoredClips_;
        return;
    }
    Command c;
    c.kind = Command::MaskBegin;
    c.threshold = alphaThreshold;
    c.inverted = inverted;
    commands_.push_back(c);
}

void Gles2Renderer::beginClipContent() {
    if (!inFrame_) return;
    KIT_ASSERT(maskPhase_);
    if (!maskPhase_) return;
    maskPhase_ = false;
    if (ignoredClips_ > 0) return;
    Command c;
    c.kind = Command::MaskContent;
    commands_.push_back(c);
}

void Gles2Renderer::endClip() {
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
}

void Gles2Renderer::closeOpenClips() {
    if (clipDepth_ == 0) return;
    logOnce("render", "a frame ended with clips still open; they were closed");
    while (clipDepth_ > 0)
        endClip();
}

void Gles2Renderer::endFrame() {
    KIT_ASSERT(inFrame_);
    if (!inFrame_) return;
    closeOpenClips();
    inFrame_ = false;
    if (!ready_) return;

    glBindBuffer(GL_ARRAY_BUFFER, gpu_->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);

    std::swap(shown_, commands_);
    shownFrame_ = frame_;
    hasShown_ = true;
    execute(shown_, shownFrame_, true);
    // The frame is handed to the driver here, whether or not a window presents it: a run that draws
    // without presenting (a script offscreen) would otherwise leave every frame queued in a
    // threaded software rasterizer, each holding its vertex buffers, until memory runs out.
    glFlush();
    checkGlError("frame");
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

void Gles2Renderer::execute(const std::vector<Command>& commands, const FrameInfo& frame, bool countStats) {
    const float visibleW = frame.visibleSize.width > 0 ? frame.visibleSize.width : 640.0f;
    const float visibleH = frame.visibleSize.height > 0 ? frame.visibleSize.height : 1136.0f;
    const float sx = 2.0f / visibleW, sy = 2.0f / visibleH;
    const float projection[4] = {sx, sy, -1.0f - frame.visibleOrigin.x * sx,
                                 -1.0f - frame.visibleOrigin.y * sy};

    const Viewport& v = viewport_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_SCISSOR_TEST);
    if (v.w != v.surfaceW || v.h != v.surfaceH) {
        glClearColor(0, 0, 0, 1); // the bars beside a visible area of another shape
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(v.x, v.y, v.w, v.h);
    glScissor(v.x, v.y, v.w, v.h);
    glEnable(GL_SCISSOR_TEST);
    const float a = frame.clear.a / 255.0f;
    glClearColor(frame.clear.r / 255.0f * a, frame.clear.g / 255.0f * a, frame.clear.b / 255.0f * a, a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_->indexBuffer);
    for (GLuint attribute : {kPosition, kUv, kColor})
        glEnableVertexAttribArray(attribute);
    for (const Program* p : {&gpu_->draw, &gpu_->mask}) {
        glUseProgram(p->id);
        glUniform4fv(p->projection, 1, projection);
    }

    const Program* program = &gpu_->draw;
    glUseProgram(program->id);
    std::int64_t boundBase = -1;
    GLuint boundTexture = 0;
    int blendState = -1;
    int level = 0; // open stencil levels; level k owns bit k-1
    int drawCalls = 0, triangles = 0;
    std::uint32_t unflushed = 0; // triangles drawn since the last flush
    auto contentTest = [&] {
        if (level == 0) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        const GLuint all = (1u << level) - 1;
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(all), all);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    };

    for (const Command& c : commands) {
        switch (c.kind) {
        case Command::Draw: {
            if (c.vertexBase != boundBase) {
                const auto base = static_cast<std::uintptr_t>(c.vertexBase) * sizeof(Vertex);
                glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                      reinterpret_cast<const void*>(base + offsetof(Vertex, x)));
                glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                      reinterpret_cast<const void*>(base + offsetof(Vertex, u)));
                glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                      reinterpret_cast<const void*>(base + offsetof(Vertex, color)));
                boundBase = c.vertexBase;
            }
            if (c.texture != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, c.texture);
                boundTexture = c.texture;
            }
            if (static_cast<int>(c.blend) != blendState) {
                applyBlend(c.blend);
                blendState = static_cast<int>(c.blend);
            }
            drawSliced(c.firstIndex, c.indexCount, unflushed);
            ++drawCalls;
            triangles += static_cast<int>(c.indexCount / 3);
            break;
        }
        case Command::MaskBegin: {
            ++level;
            const GLuint bit = 1u << (level - 1);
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
            program = &gpu_->mask;
            glUseProgram(program->id);
            // A threshold of 1 or more means the geometry's whole shape.
            glUniform1f(program->threshold, c.threshold >= 1.0f ? -1.0f : c.threshold);
            break;
        }
        case Command::MaskContent:
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            program = &gpu_->draw;
            glUseProgram(program->id);
            contentTest();
            break;
        case Command::ClipEnd: {
            if (level == 0) break;  // recording pairs every end with a begin; never shift by -1
            // Clear this level's bit everywhere so a later sibling clip starts from nothing.
            const GLuint bit = 1u << (level - 1);
            glStencilMask(bit);
            glClear(GL_STENCIL_BUFFER_BIT);
            --level;
            contentTest();
            break;
        }
        }
    }
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    if (countStats) {
        stats_.drawCalls = drawCalls;
        stats_.triangles = triangles;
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

unsigned Gles2Renderer::ownName(std::uintptr_t handle) const {
    if (handle == 0 || (handle >> kNameBits) != generation_) return 0;
    return static_cast<unsigned>(handle & kNameMask);
}

unsigned Gles2Renderer::textureFor(const Texture* texture) {
    if (!texture) return gpu_->white;
    if (const unsigned name = ownName(texture->backendHandle)) return name;
    const GLuint name = upload(*texture);
    texture->backendHandle = handleOf(name);
    return name;
}

unsigned Gles2Renderer::upload(const Texture& texture) {
    // The core already reported pictures it could not find.
    if (texture.isPlaceholder()) return gpu_->checker;

    const std::string label = texture.path().empty() ? std::string("an in-memory texture") : texture.path();
    int width = 0, height = 0;
    const std::uint8_t* pixels = nullptr;
    RgbaImage decoded;
    if (!texture.path().empty()) {
        std::string error;
        decoded = loadImagePremultiplied(resolve_(texture.path()), error);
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
    const GLuint name = makeTexture(width, height, pixels, GL_LINEAR);
    checkGlError("texture upload");
    if (static_cast<std::uintptr_t>(name) > kNameMask) {
        // Not expressible in a handle beside the generation (a 32-bit build with vast names).
        logOnce("render", "GL texture names too large to cache; showing placeholders");
        glDeleteTextures(1, &name);
        return gpu_->checker;
    }
    owned_.insert(name);
    return name;
}

void Gles2Renderer::forgetTexture(Texture& texture) {
    const GLuint name = ownName(texture.backendHandle);
    if (name == 0) return;
    texture.backendHandle = 0;
    if (owned_.erase(name) == 0) return; // a shared stand-in (checker, white, clear)
    // The kept frame may still name it: show the checker there rather than a reused name.
    for (Command& c : shown_)
        if (c.texture == name) c.texture = gpu_->checker;
    for (Command& c : commands_)
        if (c.texture == name) c.texture = gpu_->checker;
    glDeleteTextures(1, &name);
}

RefPtr<Texture> Gles2Renderer::renderText(const TextRequest& request) {
    return text_.rasterise(request);
}

std::vector<std::uint8_t> Gles2Renderer::readPixels(int& width, int& height) {
    width = height = 0;
    if (!ready_ || !hasShown_) return {};
    execute(shown_, shownFrame_, false);
    width = viewport_.w;
    height = viewport_.h;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport_.x, viewport_.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    checkGlError("read-back");
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(topDown.data() + row * y, bottomUp.data() + row * (height - 1 - y), row);
    return topDown;
}

} // namespace kit
