#include "PictureTestSupport.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Reader {
    const content::Bytes* bytes;
    size_t at = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

bool isJpeg(const content::Bytes& b) { return b.size() > 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

} // namespace

Decoded::Decoded(const std::string& path, const content::Bytes& bytes) {
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0) {
        // Test inputs are the generator's own JPEGs; a malformed one fails the size checks.
        if (!isJpeg(bytes)) return;
        jpeg_decompress_struct info;
        jpeg_error_mgr err;
        info.err = jpeg_std_error(&err);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
        unsigned char* data = cairo_image_surface_get_data(surface_);
        int stride = cairo_image_surface_get_stride(surface_);
        while (info.output_scanline < info.output_height) {
            int y = static_cast<int>(info.output_scanline);
            JSAMPROW rows[1] = {row.data()};
            jpeg_read_scanlines(&info, rows, 1);
            auto* px = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < w; ++x)
                px[x] = 0xFF000000u | (std::uint32_t(row[x * 3]) << 16) | (std::uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
        }
        cairo_surface_mark_dirty(surface_);
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        return;
    }
    Reader r{&bytes};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &r);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) surface_ = s;
    else cairo_surface_destroy(s);
}

Decoded::~Decoded() {
    if (surface_) cairo_surface_destroy(surface_);
}

int Decoded::width() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }
int Decoded::height() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }

std::uint32_t Decoded::pixel(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
    return cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24 ? (p | 0xFF000000u) : p;
}

Bounds opaqueBounds(const Decoded& d, int threshold) {
    Bounds b;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            if (d.alpha(x, y) <= threshold) continue;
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
            for (int shift = 0; shift < 32; shift += 8) sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
            n += 4;
        }
    return n ? sum / n : 0;
}
