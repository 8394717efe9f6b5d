// Colours, canvas encoding and the outlined, shaded shapes every picture is built from.
#include "gfx/Draw.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace content::gfx {

namespace {

// Provides the colour arithmetic, an off-screen canvas with PNG and JPEG output, and the helpers
// that build and paint paths. renderPng and renderJpeg create a Canvas, hand its context and
// bounds to the drawing callback, then encode the result. The path builders only add to the
// current path, while paintShape and the stroke helpers paint and clear it, so several builders
// can feed one paint. Pixel density is a per-thread setting read when a Canvas is constructed, so
// it must be set earlier on the same thread.
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Cairo calls this repeatedly with consecutive pieces of the PNG, so each one is appended to what
// is already there.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// libjpeg reports fatal errors through a callback that must not return; our input is always a
// well-formed in-memory picture, so a failure here is a programming error.
[[noreturn]] void jpegFatal(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    std::fprintf(stderr, "[content] jpeg encoder failed: %s\n", message);
    std::abort();
}

} // namespace

// Scales the channels towards black and keeps alpha: 0.8 darkened by 0.25 becomes 0.6.
Rgb darken(Rgb c, double amount) {
    double k = 1 - clamp01(amount);
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Rgb lighten(Rgb c, double amount) {
    double t = clamp01(amount);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// Interpolates alpha as well as colour. `t` is not clamped, so values outside 0 to 1 extrapolate
// beyond the two colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Fades from the plain colour at amount 0 to the full channel-by-channel product at 1. The tint's
// own alpha plays no part.
Rgb multiply(Rgb c, Rgb tint, double amount) {
    Rgb m{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
    Rgb out = mix(c, m, clamp01(amount));
    out.a = c.a;
    return out;
}

// The largest centred square: a 100 by 60 box at the origin gives a side of 60 starting at x = 20.
Box Box::square() const {
    double s = std::min(w, h);
    return {x + (w - s) / 2, y + (h - s) / 2, s, s};
}

// 32-bit FNV-1a. Unlike std::hash its result is the same on every platform and run. Reading the
// bytes as unsigned char keeps those above 127 from being sign-extended, and the multiplication
// wraps modulo 2^32 by design.
std::uint32_t hashOf(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

namespace {
thread_local double tCanvasScale = 1;
} // namespace

// Zero, negative and NaN scales all fail the comparison and fall back to 1. Canvases that already
// exist keep the size they were made with.
void setCanvasScale(double pixelsPerPoint) { tCanvasScale = pixelsPerPoint > 0 ? pixelsPerPoint : 1; }

double canvasScale() { return tCanvasScale; }

// Sizes below 1 are raised to 1, both in points and in pixels, so there is at least one pixel to
// draw on.
Canvas::Canvas(int w, int h)
    : w_(std::max(1, w)), h_(std::max(1, h)),
      pw_(std::max(1, static_cast<int>(std::lround(w_ * tCanvasScale)))),
      ph_(std::max(1, static_cast<int>(std::lround(h_ * tCanvasScale)))),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw_, ph_)), cr_(cairo_create(surface_)) {
    // The scale is derived from the rounded pixel size, not taken from tCanvasScale, so the
    // drawing fills the surface exactly. At 1.5, a width of 35 points is 52.5 pixels, rounded to
    // 53, and the horizontal scale becomes 53/35.
    cairo_surface_set_device_scale(surface_, static_cast<double>(pw_) / w_, static_cast<double>(ph_) / h_);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

Bytes Canvas::png() const {
    cairo_surface_flush(surface_);
    Bytes out;
    cairo_surface_write_to_png_stream(surface_, appendBytes, &out);
    return out;
}

// JPEG has no alpha channel, so every pixel is laid over the matte colour before it is encoded.
Bytes Canvas::jpeg(int quality, Rgb matte) const {
    // Finishes any pending drawing before the pixels are read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);

    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    err.error_exit = jpegFatal;
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    // Pixel size, not points: the rows are read straight from the surface memory.
    info.image_width = static_cast<JDIMENSION>(pw_);
    info.image_height = static_cast<JDIMENSION>(ph_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The order matters: the defaults depend on the input colour space set above, and they would
    // overwrite a quality chosen earlier.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);

    const double mr = matte.r * 255, mg = matte.g * 255, mb = matte.b * 255;
    std::vector<unsigned char> row(static_cast<size_t>(pw_) * 3);
    while (info.next_scanline < info.image_height) {
        auto* px =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(info.next_scanline) * stride);
        for (int x = 0; x < pw_; ++x) {
            std::uint32_t p = px[x];
            // The colour channels are already multiplied by alpha, so only the matte is weighted.
            // White at alpha 51 is stored as 51; over a white matte it gains 255 * 0.8 = 204 and
            // comes out as 255 again.
            double a = ((p >> 24) & 0xFF) / 255.0;
            // Premultiplied ARGB over the matte colour.
            row[x * 3 + 0] = static_cast<unsigned char>(std::lround(((p >> 16) & 0xFF) + mr * (1 - a)));
            row[x * 3 + 1] = static_cast<unsigned char>(std::lround(((p >> 8) & 0xFF) + mg * (1 - a)));
            row[x * 3 + 2] = static_cast<unsigned char>(std::lround((p & 0xFF) + mb * (1 - a)));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Flushes the remaining output and settles `buffer` and `size`, so neither may be read before
    // this.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    // jpeg_mem_dest allocated this buffer with malloc and leaves it to the caller; destroying the
    // compressor does not release it.
    std::free(buffer);
    return out;
}

Bytes renderPng(int w, int h, const std::function<void(cairo_t*, Box)>& draw) {
    Canvas c(w, h);
    draw(c.cr(), c.bounds());
    return c.png();
}

Bytes renderJpeg(int w, int h, const std::function<void(cairo_t*, Box)>& draw, int quality) {
    Canvas c(w, h);
    draw(c.cr(), c.bounds());
    return c.jpeg(quality);
}

void setColor(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The outline is the fill at 55% of its brightness, so a channel of 0.8 gives 0.44.
Style styleOf(Rgb fill, double outlineWidth) { return {fill, darken(fill, 0.45), outlineWidth}; }

Style neutralStyle(Rgb fill, double outlineWidth) { return {fill, pal::outline, outlineWidth}; }

// The radius is limited to half the shorter side: 15 on a 40 by 20 box becomes 10, which gives
// fully round ends. Cairo joins the four corner arcs with the straight edges.
void pathRoundedRect(cairo_t* cr, Box b, double radius) {
    double r = std::clamp(radius, 0.0, std::min(b.w, b.h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.right() - r, b.y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, b.right() - r, b.bottom() - r, r, 0, M_PI / 2);
    cairo_arc(cr, b.x + r, b.bottom() - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, b.x + r, b.y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void pathCircle(cairo_t* cr, double cx, double cy, double r) {
    // Starts a separate sub-path; otherwise cairo_arc would draw a line from the current point to
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void pathEllipse(cairo_t* cr, Box b) {
    // Scaling by zero would put the context into an error state that blocks all later drawing, so
    // an empty box adds nothing.
    if (b.w <= 0 || b.h <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, b.cx(), b.cy());
    cairo_scale(cr, b.w / 2, b.h / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restoring before anything is stroked keeps the line width even; the path itself keeps its
    // elliptical form.
    cairo_restore(cr);
}

namespace {

// Catmull-Rom through p[i-1], p[i], p[i+1], p[i+2] as the Bézier from p[i] to p[i+1].
void curveSegment(cairo_t* cr, Point p0, Point p1, Point p2, Point p3, double tension) {
    // Tension 1 is the usual Catmull-Rom curve: neighbours 60 apart put the handle 10 from the
    // point. Tension 0 collapses the handles onto the points and gives straight edges.
    double k = tension / 6.0;
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                   p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
}

} // namespace

void pathPolygon(cairo_t* cr, std::initializer_list<Point> pts) {
    cairo_new_sub_path(cr);
    bool first = true;
    for (Point p : pts) {
        if (first)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

// A closed curve through all the points. Indices wrap round, so the first and last points are as
// smooth as the others; fewer than three points add nothing.
void pathBlob(cairo_t* cr, const std::vector<Point>& p, double tension) {
    size_t n = p.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i)
        curveSegment(cr, p[(i + n - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n], tension);
    cairo_close_path(cr);
}

// The open counterpart of pathBlob. The end points stand in for their missing neighbours, so two
// points give a straight line.
void pathSmooth(cairo_t* cr, const std::vector<Point>& p, double tension) {
    size_t n = p.size();
    if (n < 2) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i + 1 < n; ++i)
        curveSegment(cr, p[i == 0 ? 0 : i - 1], p[i], p[i + 1], p[std::min(n - 1, i + 2)], tension);
}

// Paints the current path in layers: outline, fill, shade band, highlight. The path is consumed,
// even when its fill area is empty and nothing is drawn.
void paintShape(cairo_t* cr, const Style& s) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    double w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) {
        cairo_new_path(cr);
        return;
    }
    // Clipping below uses up the current path, and the shade band needs the shape twice more.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

    // The outline goes behind the fill, so it only grows outwards and a shape made of several
    // overlapping sub-paths (a bone: a bar and four knobs) gets one outline round the union.
    if (s.outlineWidth > 0) {
        setColor(cr, s.outline);
        // Half of the stroke falls inside the shape and is covered by the fill, so the width is
        // doubled: 5 leaves 5 visible outside.
        cairo_set_line_width(cr, s.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, s.fill);
    cairo_fill_preserve(cr);
    // Keeps the shade and highlight inside the shape, off the outline.
    cairo_clip(cr);

    if (s.shade > 0) {
        // The band is the shape minus itself moved up-left: a crescent along the bottom-right.
        double d = std::min(w, h) * 0.14;
        // The band is built in a temporary group because DEST_OUT erases whatever lies beneath it;
        // drawn directly, it would cut into the fill. For a 100 by 50 shape the shift is 7.
        cairo_push_group(cr);
        cairo_append_path(cr, path);
        setColor(cr, darken(s.fill, s.shade));
        cairo_fill(cr);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_translate(cr, -d, -d);
        cairo_append_path(cr, path);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, s.fill.a);
    }
    if (s.highlight > 0) {
        cairo_save(cr);
        // A tilted ellipse in the upper left, sized from the shape's extents. The minimum radius
        // of 1 keeps the scale away from zero on tiny shapes.
        cairo_translate(cr, x0 + w * 0.3, y0 + h * 0.26);
        cairo_rotate(cr, -0.55);
        cairo_scale(cr, std::max(1.0, w * 0.2), std::max(1.0, h * 0.1));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, s.highlight * s.fill.a);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_path_destroy(path);
}

void roundedRect(cairo_t* cr, Box b, double radius, const Style& s) {
    cairo_new_path(cr);
    pathRoundedRect(cr, b, radius);
    paintShape(cr, s);
}

void circle(cairo_t* cr, double cx, double cy, double r, const Style& s) {
    cairo_new_path(cr);
    pathCircle(cr, cx, cy, r);
    paintShape(cr, s);
}

void ellipse(cairo_t* cr, Box b, const Style& s) {
    cairo_new_path(cr);
    pathEllipse(cr, b);
    paintShape(cr, s);
}

void blob(cairo_t* cr, const std::vector<Point>& points, const Style& s) {
    cairo_new_path(cr);
    pathBlob(cr, points);
    paintShape(cr, s);
}

void strokePath(cairo_t* cr, Rgb c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Strokes the same path twice, wide in the outline colour and then narrower on top. Width 10 with
// outline 3 is stroked at 16, leaving 3 on either side.
void outlinedStroke(cairo_t* cr, Rgb fill, Rgb outline, double width, double outlineWidth) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, outline);
    cairo_set_line_width(cr, width + 2 * outlineWidth);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Draws a unit circle under a scaled matrix so that the radial gradient is stretched into an
// ellipse with it. It stays dark to 60% of the radius, then fades out.
void shadowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double opacity) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0, 0, 0, opacity);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0, 0, 0, opacity * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void glowDisc(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    if (r <= 0) return;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, c.a * 0.5);
    // Fades to the same colour at zero alpha, not to transparent black, so the rim does not turn
    // grey.
    cairo_pattern_add_color_stop_rgba(g, 1.0, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

} // namespace content::gfx
