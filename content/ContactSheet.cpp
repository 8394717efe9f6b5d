// The review sheets: every generated picture as a thumbnail with its path under it, on a checker
// so that transparency shows, many to a page.
#include "Content.h"
#include "gfx/Draw.h"

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <thread>

namespace content {

namespace {

using gfx::Box;

constexpr int kColumns = 10, kRows = 8;
constexpr int kCellW = 200, kCellH = 232, kThumb = 180, kLabelH = 44, kMargin = 10;

bool endsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct PngReader {
    const Bytes* bytes;
    size_t at = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void jpegFailed(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Only plain C state lives across the setjmp, so a longjmp out of libjpeg skips no destructor.
cairo_surface_t* decodeJpeg(const Bytes& bytes) {
    jpeg_decompress_struct info;
    JpegError err;
    cairo_surface_t* volatile surface = nullptr;
    unsigned char* volatile row = nullptr;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFailed;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(row);
        if (surface) cairo_surface_destroy(surface);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    row = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * 3));
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    while (info.output_scanline < info.output_height) {
        int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&info, rows, 1);
        auto* px = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            px[x] = 0xFF000000u | (std::uint32_t(row[x * 3]) << 16) | (std::uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
    }
    cairo_surface_mark_dirty(surface);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(row);
    return surface;
}

// The picture as a cairo surface, or null when the bytes do not decode.
cairo_surface_t* decode(const std::string& path, const Bytes& bytes) {
    if (endsWith(path, ".png")) {
        PngReader reader{&bytes};
        cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &reader);
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
        cairo_surface_destroy(s);
        return nullptr;
    }
    return decodeJpeg(bytes);
}

void checker(cairo_t* cr, Box b) {
    const double size = 12;
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (int r = 0; r * size < b.h; ++r)
        for (int c = (r % 2); c * size < b.w; c += 2) cairo_rectangle(cr, b.x + c * size, b.y + r * size, size, size);
    cairo_set_source_rgb(cr, 0.82, 0.84, 0.87);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawCell(cairo_t* cr, Box cell, const std::string& path, const Bytes& bytes) {
    Box thumb{cell.x + (cell.w - kThumb) / 2, cell.y, double(kThumb), double(kThumb)};
    checker(cr, thumb);
    cairo_surface_t* s = decode(path, bytes);
    std::string label = path;
    if (s) {
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        double k = std::min({kThumb / double(w), kThumb / double(h), 2.0});
        cairo_save(cr);
        cairo_translate(cr, thumb.cx() - w * k / 2, thumb.cy() - h * k / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
        label += "\n" + std::to_string(w) + " x " + std::to_string(h);
    } else {
        std::fprintf(stderr, "[content] contact sheet: cannot decode %s\n", path.c_str());
        cairo_move_to(cr, thumb.x + 20, thumb.y + 20);
        cairo_line_to(cr, thumb.right() - 20, thumb.bottom() - 20);
        cairo_move_to(cr, thumb.right() - 20, thumb.y + 20);
        cairo_line_to(cr, thumb.x + 20, thumb.bottom() - 20);
        gfx::strokePath(cr, gfx::pal::stop, 10);
        label += "\nunreadable";
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, thumb.x + 0.5, thumb.y + 0.5, thumb.w - 1, thumb.h - 1);
    gfx::strokePath(cr, gfx::hex(0x999999), 1);
    gfx::drawText(cr, label, {cell.x, thumb.bottom() + 2, cell.w, double(kLabelH)},
                  {gfx::Font::Bold, 14, gfx::hex(0x222222), gfx::pal::white, 0});
}

} // namespace

void writeContactSheet(const std::vector<std::pair<std::string, const Bytes*>>& files, Sink& sink) {
    std::vector<const std::pair<std::string, const Bytes*>*> pictures;
    for (const auto& f : files)
        if (endsWith(f.first, ".png") || endsWith(f.first, ".jpg")) pictures.push_back(&f);
    const size_t perPage = kColumns * kRows;
    const size_t pages = (pictures.size() + perPage - 1) / perPage;

    auto drawPage = [&](size_t page) {
        gfx::Canvas canvas(kColumns * kCellW + 2 * kMargin, kRows * kCellH + 2 * kMargin);
        cairo_t* cr = canvas.cr();
        cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
        cairo_paint(cr);
        for (size_t i = page * perPage; i < std::min(pictures.size(), (page + 1) * perPage); ++i) {
            size_t slot = i - page * perPage;
            Box cell{kMargin + double(slot % kColumns) * kCellW, kMargin + double(slot / kColumns) * kCellH, kCellW, kCellH};
            drawCell(cr, cell, pictures[i]->first, *pictures[i]->second);
        }
        sink.write("review/contact-sheet-" + std::to_string(page + 1) + ".png", canvas.png());
    };
    // Pages are independent; decoding hundreds of pictures is worth spreading over the cores.
    std::vector<std::thread> workers;
    for (size_t p = 0; p < pages; ++p) workers.emplace_back(drawPage, p);
    for (auto& w : workers) w.join();
}

} // namespace content
