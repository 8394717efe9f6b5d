// Text drawn into pictures with TTF/OTF fonts from Debian's font packages, through cairo-ft.
#include "gfx/Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

namespace content::gfx {

namespace {

struct FontFile {
    const char* candidates[3];
};

// The first file that loads wins; the later ones are fallbacks for other Debian layouts.
constexpr FontFile kFontFiles[] = {
    {{"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
      "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
    {{"/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf",
      "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
};

// Font faces are created once and shared by every job; cairo locks the FreeType face itself
// while it renders, and this mutex guards our own creation and the calls that touch the face.
std::mutex& fontMutex() {
    static std::mutex m;
    return m;
}

cairo_font_face_t* fontFace(Font font) {
    static cairo_font_face_t* faces[2] = {nullptr, nullptr};
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        static FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            std::fprintf(stderr, "[content] FreeType did not start; text falls back to cairo's toy font\n");
        } else {
            for (int i = 0; i < 2; ++i) {
                for (const char* file : kFontFiles[i].candidates) {
                    FT_Face face = nullptr;
                    if (FT_New_Face(library, file, 0, &face) != 0) continue;
                    faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
                    break;
                }
                if (!faces[i]) std::fprintf(stderr, "[content] no font file found for font %d\n", i);
            }
        }
        for (auto& f : faces)
            if (!f)
                f = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    return faces[static_cast<int>(font)];
}

std::vector<std::string> splitLines(std::string_view s) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = s.find('\n', start);
        lines.emplace_back(
            s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

struct Layout {
    double width = 0, lineHeight = 0, ascent = 0;
    // Ink of each line, relative to its pen position: glyphs of script fonts overhang their
    // advance, so lines are measured and centred by what they actually paint.
    std::vector<double> inkLeft, inkWidth;
};

// Needs the font mutex held.
Layout layoutText(cairo_t* cr, const std::vector<std::string>& lines, const TextStyle& style) {
    // Unhinted metrics scale linearly with the size, so a shrunk text fits where it was measured.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_face(cr, fontFace(style.font));
    cairo_set_font_size(cr, style.size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    Layout l;
    l.lineHeight = fe.ascent + fe.descent;
    l.ascent = fe.ascent;
    for (const auto& line : lines) {
        cairo_text_extents_t te;
        cairo_text_extents(cr, line.c_str(), &te);
        l.inkLeft.push_back(te.x_bearing);
        l.inkWidth.push_back(te.width);
        l.width = std::max(l.width, te.width);
    }
    return l;
}

} // namespace

Point measureText(cairo_t* cr, std::string_view utf8, const TextStyle& style) {
    auto lines = splitLines(utf8);
    std::lock_guard lock(fontMutex());
    cairo_save(cr);
    Layout l = layoutText(cr, lines, style);
    cairo_restore(cr);
    return {l.width + 2 * style.outlineWidth, l.lineHeight * lines.size() + 2 * style.outlineWidth};
}

double drawText(cairo_t* cr, std::string_view utf8, Box box, const TextStyle& styleIn) {
    auto lines = splitLines(utf8);
    TextStyle style = styleIn;
    cairo_save(cr);
    cairo_new_path(cr);
    {
        std::lock_guard lock(fontMutex());
        Layout l = layoutText(cr, lines, style);
        // Shrink until the block, outline included, fits the box.
        double needW = l.width + 2 * style.outlineWidth,
               needH = l.lineHeight * lines.size() + 2 * style.outlineWidth;
        double k = std::min({1.0, needW > 0 ? box.w / needW : 1.0, needH > 0 ? box.h / needH : 1.0});
        if (k < 1.0) {
            style.size *= k * 0.98;
            style.outlineWidth *= k * 0.98;
            l = layoutText(cr, lines, style);
        }
        double blockH = l.lineHeight * lines.size();
        double y = box.cy() - blockH / 2 + l.ascent;
        for (size_t i = 0; i < lines.size(); ++i) {
            cairo_move_to(cr, box.cx() - l.inkLeft[i] - l.inkWidth[i] / 2, y + l.lineHeight * i);
            cairo_text_path(cr, lines[i].c_str());
        }
    }
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return style.size;
}

} // namespace content::gfx
