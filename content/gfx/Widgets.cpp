// Pieces shared by many pictures: blurred shadows, panels and coins.
#include "gfx/Draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::gfx {

namespace {

// Three passes of a box blur approximate a Gaussian; A8 data, in place.
void blurA8(cairo_surface_t* s, int radius) {
    // A radius below 1 leaves the mask sharp: softShadowRect passes half its blur, rounded, so a
    // blur of 0.9 ends here.
    if (radius < 1) return;
    // Cairo requires a flush before its pixels are touched directly, and the mark_dirty at the end
    // before it draws with them again.
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    // Each row or column is copied here first, because the pass overwrites pixels that later
    // windows still need. Sized for the longer side, it serves both directions.
    std::vector<int> line(static_cast<size_t>(std::max(w, h)));
    auto pass = [&](int count, int length, auto at) {
        for (int c = 0; c < count; ++c) {
            for (int i = 0; i < length; ++i)
                line[i] = *at(c, i);
            // The window starts centred on pixel 0, with the edge pixel repeated for positions
            // outside. Radius 7 gives 15 samples, so the sum is at most 15 * 255 and the quotient
            // fits a byte.
            int sum = 0, win = 2 * radius + 1;
            for (int i = -radius; i <= radius; ++i)
                sum += line[std::clamp(i, 0, length - 1)];
            for (int i = 0; i < length; ++i) {
                *at(c, i) = static_cast<unsigned char>(sum / win);
                // Slides the window one pixel by adding the entering sample and dropping the
                // leaving one, so the cost doesn't grow with the radius. Both indices clamp like
                // the first sum, or the total would drift.
                sum += line[std::min(length - 1, i + radius + 1)] - line[std::max(0, i - radius)];
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(h, w, [&](int y, int x) { return data + y * stride + x; });
        pass(w, h, [&](int x, int y) { return data + y * stride + x; });
    }
    cairo_surface_mark_dirty(s);
}

} // namespace

void softShadowRect(cairo_t* cr, Box b, double radius, double blur, double opacity) {
    // Room for the blur to spread: a blur of 14 gives radius 7, whose three passes reach 21
    // pixels, within the 28 of padding.
    int pad = static_cast<int>(std::ceil(blur * 2));
    int w = static_cast<int>(std::ceil(b.w)) + 2 * pad, h = static_cast<int>(std::ceil(b.h)) + 2 * pad;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    pathRoundedRect(m, {double(pad), double(pad), b.w, b.h}, radius);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    blurA8(mask, static_cast<int>(std::round(blur / 2)));
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, opacity);
    // Shifting back by the padding puts the mask's rectangle exactly on b.
    cairo_mask_surface(cr, mask, b.x - pad, b.y - pad);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

Box drawPanel(cairo_t* cr, Box box, double radius, Rgb faceColor) {
    const double shadow = 14, border = 9;
    // Leaves 14 at each side, 8.4 above and 19.6 below, where the lowered shadow falls.
    Box face = {box.x + shadow, box.y + shadow * 0.6, box.w - 2 * shadow, box.h - 2 * shadow};
    softShadowRect(cr, face.moved(0, 8), radius, shadow, 0.22);
    cairo_new_path(cr);
    pathRoundedRect(cr, face, radius);
    setColor(cr, pal::panelBorder);
    cairo_fill(cr);
    // A darker rim line outside and a thin light line inside the gold border.
    pathRoundedRect(cr, face.inset(1.5), radius - 1.5);
    strokePath(cr, darken(pal::panelBorder, 0.25), 3);
    Box inner = face.inset(border);
    cairo_new_path(cr);
    // Taking the border off the radius keeps both corner arcs concentric: 44 outside becomes 35
    // here.
    pathRoundedRect(cr, inner, radius - border);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, inner.y, 0, inner.bottom());
    Rgb low = darken(faceColor, 0.06);
    cairo_pattern_add_color_stop_rgb(g, 0, faceColor.r, faceColor.g, faceColor.b);
    cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    pathRoundedRect(cr, inner, radius - border);
    strokePath(cr, lighten(pal::panelBorder, 0.5), 3);
    return inner.inset(6);
}

void drawCoin(cairo_t* cr, double cx, double cy, double r) {
    // The minimum widths keep lines visible on small coins: r = 15 would give 1.8 here, so 2 is
    // used.
    double ow = std::max(2.0, r * 0.12);
    circle(cr, cx, cy, r, {pal::gold, pal::goldDark, ow, 0.5, 0.2});
    cairo_new_path(cr);
    pathCircle(cr, cx, cy, r * 0.68);
    strokePath(cr, withAlpha(pal::goldDark, 0.8), std::max(1.5, r * 0.08));
    // An embossed star in the middle.
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees from straight up, as y grows downwards; even points are tips, odd
        // ones notches.
        double a = -M_PI / 2 + i * M_PI / 5;
        double rr = (i % 2 == 0 ? 0.42 : 0.19) * r;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    setColor(cr, lighten(pal::gold, 0.45));
    cairo_fill_preserve(cr);
    strokePath(cr, withAlpha(pal::goldDark, 0.8), std::max(1.0, r * 0.05));
}

void drawCoinPile(cairo_t* cr, Box box) {
    Box sq = box.square();
    double r = sq.w * 0.17;
    shadowEllipse(cr, sq.cx(), sq.bottom() - r * 0.5, sq.w * 0.45, r * 0.5);
    // Lying coins (ellipses) stacked, then a few standing in front.
    const struct {
        double x, y;
    } lying[] = {{0.28, 0.78}, {0.5, 0.82}, {0.72, 0.78}, {0.38, 0.68}, {0.62, 0.68}, {0.5, 0.58}};
    for (auto c : lying) {
        double x = sq.x + sq.w * c.x, y = sq.y + sq.h * c.y;
        // Lowest disc first, so each higher one overlaps it; the listed y is the top disc's
        // centre.
        for (int k = 2; k >= 0; --k)
            ellipse(cr, {x - r, y - r * 0.45 + k * r * 0.22, 2 * r, r * 0.9},
                    {pal::gold, pal::goldDark, r * 0.1, 0.3, 0.1});
    }
    drawCoin(cr, sq.x + sq.w * 0.36, sq.y + sq.h * 0.5, r * 1.05);
    drawCoin(cr, sq.x + sq.w * 0.62, sq.y + sq.h * 0.42, r * 1.15);
}

} // namespace content::gfx
