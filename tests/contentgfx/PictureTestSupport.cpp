/*
 * Turns encoded picture bytes into a cairo surface and reads it back pixel by pixel for the tests.
 * Bounds and differences are built on those reads, and a picture that failed to decode reports a
 * size of 0 x 0, so their loops simply do not run for it.
 */
#include "PictureTestSupport.h"

#include "gfx/Decode.h"

#include <algorithm>
#include <cstdlib>

// The generator's own decoder, so the tests see a picture exactly as the review sheet does.
Decoded::Decoded(const std::string& path, const content::Bytes& bytes)
    : surface_(content::gfx::decodePicture(path, bytes)) {}

Decoded::~Decoded() {
    if (surface_) cairo_surface_destroy(surface_);
}

int Decoded::width() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }
int Decoded::height() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }

// There is no range or null check: call it only when ok() holds and x and y lie inside the
// picture. The stride is in bytes and may include row padding, so the row is found in bytes before
// x indexes whole pixels.
std::uint32_t Decoded::pixel(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
    // Cairo leaves the top byte of RGB24 pixels undefined; setting it to 255 makes alpha() report
    // them as opaque.
    return cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24 ? (p | 0xFF000000u) : p;
}

Bounds opaqueBounds(const Decoded& d, int threshold) {
    Bounds b;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            if (d.alpha(x, y) <= threshold) continue;
            // The first hit seeds all four sides; otherwise the initial -1 would win every later
            // min.
            if (b.empty()) b = {x, y, x, y};
            b.x0 = std::min(b.x0, x);
            b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y);
            b.y1 = std::max(b.y1, y);
        }
    return b;
}

double meanDifference(const Decoded& a, const Decoded& b) {
    double sum = 0;
    long n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
            // Alpha counts as a fourth channel: one pixel differing by 40 in red alone gives 40 /
            // 4 = 10.
            n += 4;
        }
    return n ? sum / n : 0;
}
