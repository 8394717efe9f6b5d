// PNG through cairo's stream reader, JPEG through libjpeg with its errors turned into a null result.
#include "gfx/Decode.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace content::gfx {

namespace {

// Turns encoded picture bytes into cairo image surfaces, choosing the decoder by the path's ending
// alone. PNG bytes go to cairo in pieces through a callback that keeps its read position in a
// small cursor; JPEG comes out of libjpeg one row at a time and is packed into 32-bit pixels.
// Either route frees what it has built when decoding fails.
struct PngReader {
    const Bytes* bytes;
    size_t at = 0;
};

// Refuses a read that would run past the end instead of handing over a short piece: at offset 90
// of 100 bytes, a request for 20 fails. The cursor moves only after a full copy.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* decodePng(const Bytes& bytes) {
    PngReader reader{&bytes};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &reader);
    // On failure cairo still returns a surface object, one that carries the error status, so the
    // status is tested rather than the pointer.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
    cairo_surface_destroy(s);
    return nullptr;
}

// `mgr` has to stay the first member: libjpeg keeps only a pointer to it, and jpegFailed casts
// that pointer back to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Only plain C state lives across the setjmp, so a longjmp out of libjpeg skips no destructor.
cairo_surface_t* decodeJpeg(const Bytes& bytes) {
    jpeg_decompress_struct info;
    JpegError err;
    // Both pointers change after setjmp and are read again after a longjmp; without volatile their
    // values there would be indeterminate.
    cairo_surface_t* volatile surface = nullptr;
    unsigned char* volatile row = nullptr;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFailed;
    // Reached a second time, with 1, when libjpeg reports a fatal error. `row` and `surface` may
    // still be null here, depending on how far decoding got.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(row);
        if (surface) cairo_surface_destroy(surface);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Has to sit between reading the header, which picks a default output space, and starting
    // decompression, which fixes it. The loop below relies on three bytes per pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    row = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * 3));
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&info, rows, 1);
        auto* px = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            px[x] = 0xFF000000u | (std::uint32_t(row[x * 3]) << 16) | (std::uint32_t(row[x * 3 + 1]) << 8) |
                    row[x * 3 + 2];
    }
    // The pixels were written behind cairo's back, so it must be told before the surface is used.
    cairo_surface_mark_dirty(surface);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(row);
    return surface;
}

bool endsWith(const std::string& s, std::string_view suffix) {
    // The size test comes first so that the unsigned subtraction cannot wrap for short names. The
    // match is case-sensitive.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

cairo_surface_t* decodePicture(const std::string& path, const Bytes& bytes) {
    return endsWith(path, ".jpg") ? decodeJpeg(bytes) : decodePng(bytes);
}

} // namespace content::gfx
