// Decoding and pixel helpers for the picture tests.
#pragma once

#include "Content.h"

#include <cairo.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

// Collects what jobs write.
class CollectingSink : public content::Sink {
public:
    void write(const std::string& relPath, content::Bytes bytes) override {
        std::lock_guard lock(mutex_);
        ++writes_[relPath];
        files_[relPath] = std::move(bytes);
    }
    const std::map<std::string, content::Bytes>& files() const { return files_; }
    const std::map<std::string, int>& writes() const { return writes_; }

private:
    std::mutex mutex_;
    std::map<std::string, content::Bytes> files_;
    std::map<std::string, int> writes_;
};

// A decoded picture (ARGB32 premultiplied, or RGB24 for JPEG); null surface when undecodable.
class Decoded {
public:
    explicit Decoded(const std::string& path, const content::Bytes& bytes);
    ~Decoded();
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    bool ok() const { return surface_ != nullptr; }
    int width() const;
    int height() const;
    std::uint32_t pixel(int x, int y) const;
    std::uint8_t alpha(int x, int y) const { return pixel(x, y) >> 24; }

private:
    cairo_surface_t* surface_ = nullptr;
};

// Opaque-pixel bounds (alpha > threshold) as {x0, y0, x1, y1}, inclusive; -1s when none.
struct Bounds {
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    bool empty() const { return x0 < 0; }
};
Bounds opaqueBounds(const Decoded& d, int threshold = 40);
// Mean absolute channel difference of two same-sized pictures, 0-255.
double meanDifference(const Decoded& a, const Decoded& b);
