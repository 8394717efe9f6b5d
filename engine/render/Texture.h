// A picture known by its path. Its size in design points (one pixel of the path's file per point)
// comes from the file's header, read without decoding, so headless runs know every sprite's size.
// The active renderer uploads the pixels on first use and keeps its handle in `backendHandle`.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class Texture : public Ref {
public:
    ~Texture() override;

    // Resource-relative path ("gfx/BG.jpg"); empty for textures made from pixels (text, tests).
    const std::string& path() const { return path_; }
    // The resource-relative file its pixels are read from: the path itself, or its double-size copy
    // ("gfx/BG@2x.jpg", twice the pixels for the same size in points) on a sharp screen. The texture
    // cache may change it while the texture lives (it forgets the upload then).
    const std::string& file() const { return file_.empty() ? path_ : file_; }
    void setFile(std::string file) { file_ = file == path_ ? std::string() : std::move(file); }
    // Size in design points (the pixels of the path's own file). A placeholder is 64 x 64.
    Size size() const { return size_; }
    // True when the file was missing or unreadable and a placeholder stands in.
    bool isPlaceholder() const { return placeholder_; }
    // Pixels for textures made in memory (RGBA, premultiplied, top row first); empty for files.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Backend-owned upload handle (for instance a GL texture name); 0 = not uploaded yet.
    mutable std::uintptr_t backendHandle = 0;

    // What a backend found in the pixels when it uploaded them, kept beside its handle so that
    // drawing needs no look-up. Texture coordinates are those of the whole picture (0-1).
    struct Coverage {
        // The rectangle outside which every texel is fully transparent, widened by one texel where
        // the picture goes on (so filtering at its edge reads the same transparent texels).
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        // Every texel is fully opaque.
        bool opaque = false;
        // Pixels of the upload per unit of texture coordinate (the decoded picture's size).
        float texelsU = 0, texelsV = 0;
        // The upload keeps only the rectangle above: coordinates map into it by u' = u * scale + offset.
        float scaleU = 1, scaleV = 1, offsetU = 0, offsetV = 0;
        // Which upload found this (unique over the run; 0 = none): what a backend's caches of it
        // compare with.
        std::uint32_t upload = 0;
        bool trimmed() const { return u0 > 0 || v0 > 0 || u1 < 1 || v1 < 1; }
        // Rectangles of fully opaque texels inside a picture that is not opaque throughout, in the
        // coordinates of the upload, a texel inside their edges (filtering there reads only opaque
        // texels): what a picture drawn at full opacity hides of whatever lies beneath it.
        struct Part {
            float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        };
        static constexpr int kMaxOpaqueParts = 6;
        Part opaqueParts[kMaxOpaqueParts];
        int opaquePartCount = 0;
    };
    mutable Coverage backendCoverage;

    static RefPtr<Texture> fromFile(std::string path, Size size, bool placeholder);
    static RefPtr<Texture> fromPixels(Size size, std::vector<std::uint8_t> rgbaPremultiplied);

private:
    Texture() = default;
    std::string path_;
    std::string file_; // empty: the path itself
    Size size_;
    bool placeholder_ = false;
    std::vector<std::uint8_t> pixels_;
};

} // namespace kit
