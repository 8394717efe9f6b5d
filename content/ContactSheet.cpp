// The review sheets: every generated picture as a thumbnail with its path under it, on a checker
// so that transparency shows, many to a page.
#include "Content.h"
#include "gfx/Decode.h"
#include "gfx/Draw.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace content {

namespace {

using gfx::Box;

// Lays out finished picture files on large PNG pages for looking over by eye. The entry point
// keeps the .png and .jpg files, gives each page of 80 its own thread, and starts one more thread
// for a table of ingredient states. The threads only read the shared file list and draw on
// canvases of their own; they meet at the sink, whose write is thread-safe. The bytes behind the
// list are borrowed and must stay valid until all threads are joined.
constexpr int kColumns = 10, kRows = 8;
constexpr int kCellW = 200, kCellH = 232, kThumb = 180, kLabelH = 44, kMargin = 10;

bool endsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Paints the box white, then adds the grey squares as one path and fills them together. The clip
// trims squares that stick out past the right and bottom edges when the box is not a multiple of
// 12.
void checker(cairo_t* cr, Box b) {
    const double size = 12;
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Odd rows start one square further right, which is what makes the pattern alternate.
    for (int r = 0; r * size < b.h; ++r)
        for (int c = (r % 2); c * size < b.w; c += 2)
            cairo_rectangle(cr, b.x + c * size, b.y + r * size, size, size);
    cairo_set_source_rgb(cr, 0.82, 0.84, 0.87);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws one picture centred in its thumbnail square, with path and size below. A picture that
// cannot be decoded gets a cross and the label "unreadable" instead, so one bad file does not stop
// the page.
void drawCell(cairo_t* cr, Box cell, const std::string& path, const Bytes& bytes) {
    Box thumb{cell.x + (cell.w - kThumb) / 2, cell.y, double(kThumb), double(kThumb)};
    checker(cr, thumb);
    cairo_surface_t* s = gfx::decodePicture(path, bytes);
    std::string label = path;
    if (s) {
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // Fits the longer side to the square but enlarges at most twice: a 600 x 300 picture gets
        // 0.3 and is drawn 180 x 90, while a 16 x 16 one gets 2 and is drawn 32 x 32.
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
    // The half-pixel offset centres the 1-pixel line on whole pixels, so the frame comes out
    // sharp.
    cairo_rectangle(cr, thumb.x + 0.5, thumb.y + 0.5, thumb.w - 1, thumb.h - 1);
    gfx::strokePath(cr, gfx::hex(0x999999), 1);
    gfx::drawText(cr, label, {cell.x, thumb.bottom() + 2, cell.w, double(kLabelH)},
                  {gfx::Font::Bold, 14, gfx::hex(0x222222), gfx::pal::white, 0});
}

// Where the game shows each state of an ingredient, and how big: what the state sheet draws.
struct StateView {
    // The digit that ends the picture's file name. State 2 is listed twice because it is shown at
    // two scales.
    int state;
    double scale;
    const char* where;
};
constexpr StateView kStateViews[] = {
    {1, 1.0, "1 raw, pan"},  {2, 0.7, "2 fried, pan"}, {2, 0.9, "2 fried, plate"}, {3, 0.9, "3 cut, plate"},
    {4, 0.9, "4 cut+fried"}, {5, 0.9, "5 fried+cut"},  {6, 0.6, "6 purée, bowl"},  {7, 0.6, "7 fried purée"},
};
constexpr int kStateCellW = 240, kStateCellH = 250, kStateLabelW = 150, kStateHeadH = 30;

// Linear search by exact path; the pointer returned belongs to the caller's list, and null means
// the file is not there.
const Bytes* findFile(const std::vector<std::pair<std::string, const Bytes*>>& files,
                      const std::string& path) {
    for (const auto& f : files)
        if (f.first == path) return f.second;
    return nullptr;
}

// Every state of every ingredient at the scale the game shows it, on the kitchen's cream wall,
// one row per ingredient: what a child sees side by side.
void writeIngredientStateSheet(const std::vector<std::pair<std::string, const Bytes*>>& files, Sink& sink) {
    // One first-state picture of some ingredient is enough to draw the sheet; with none at all, no
    // sheet is written.
    bool any = false;
    for (auto stem : gfx::kIngredientStems)
        any = any || findFile(files, "gfx/Bahan" + std::string(stem) + "1.png");
    if (!any) return;
    const int columns = int(std::size(kStateViews));
    const int rows = int(gfx::kIngredientStems.size());
    gfx::Canvas canvas(kStateLabelW + columns * kStateCellW, kStateHeadH + rows * kStateCellH);
    cairo_t* cr = canvas.cr();
    gfx::setColor(cr, gfx::pal::cream);
    cairo_paint(cr);
    const gfx::TextStyle label{gfx::Font::Bold, 16, gfx::hex(0x222222), gfx::pal::white, 0};
    for (int c = 0; c < columns; ++c)
        gfx::drawText(cr, kStateViews[c].where, {double(kStateLabelW + c * kStateCellW), 4, kStateCellW, 24},
                      label);
    for (int r = 0; r < rows; ++r) {
        const std::string stem(gfx::kIngredientStems[size_t(r)]);
        const double top = kStateHeadH + r * kStateCellH;
        gfx::drawText(cr, stem, {4, top, kStateLabelW - 8, double(kStateCellH)}, label);
        for (int c = 0; c < columns; ++c) {
            const StateView& v = kStateViews[c];
            const std::string path = "gfx/Bahan" + stem + std::to_string(v.state) + ".png";
            const Bytes* bytes = findFile(files, path);
            cairo_surface_t* s = bytes ? gfx::decodePicture(path, *bytes) : nullptr;
            // A missing or undecodable picture leaves its cell blank, and the other cells keep
            // their places.
            if (!s) continue;
            const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
            const double cx = kStateLabelW + (c + 0.5) * kStateCellW, cy = top + kStateCellH / 2.0;
            cairo_save(cr);
            // The clip stays 2 pixels inside the cell, so a large picture is cut off instead of
            // running into its neighbours.
            cairo_rectangle(cr, cx - kStateCellW / 2.0 + 2, top + 2, kStateCellW - 4, kStateCellH - 4);
            cairo_clip(cr);
            // Half the scaled size is taken off the cell's centre; the move comes before the
            // scaling so that it counts in sheet pixels.
            cairo_translate(cr, cx - w * v.scale / 2, cy - h * v.scale / 2);
            cairo_scale(cr, v.scale, v.scale);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(s);
        }
    }
    sink.write("review/ingredient-states.png", canvas.png());
}

} // namespace

void writeContactSheet(const std::vector<std::pair<std::string, const Bytes*>>& files, Sink& sink) {
    std::vector<const std::pair<std::string, const Bytes*>*> pictures;
    for (const auto& f : files)
        if (endsWith(f.first, ".png") || endsWith(f.first, ".jpg")) pictures.push_back(&f);
    const size_t perPage = kColumns * kRows;
    // Rounds up, so 80 pictures make one page and 81 make two; an empty list makes none.
    const size_t pages = (pictures.size() + perPage - 1) / perPage;

    auto drawPage = [&](size_t page) {
        gfx::Canvas canvas(kColumns * kCellW + 2 * kMargin, kRows * kCellH + 2 * kMargin);
        cairo_t* cr = canvas.cr();
        cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
        cairo_paint(cr);
        for (size_t i = page * perPage; i < std::min(pictures.size(), (page + 1) * perPage); ++i) {
            // Slots fill row by row: slot 23 is column 3, row 2, with its corner at x 10 + 3 * 200
            // = 610 and y 10 + 2 * 232 = 474.
            size_t slot = i - page * perPage;
            Box cell{kMargin + double(slot % kColumns) * kCellW, kMargin + double(slot / kColumns) * kCellH,
                     kCellW, kCellH};
            drawCell(cr, cell, pictures[i]->first, *pictures[i]->second);
        }
        sink.write("review/contact-sheet-" + std::to_string(page + 1) + ".png", canvas.png());
    };
    // Pages are independent; decoding hundreds of pictures is worth spreading over the cores.
    std::vector<std::thread> workers;
    // The page number is passed by value, since the loop variable changes while the threads run.
    // What the lambda captures by reference stays valid because the joins below come before the
    // return.
    for (size_t p = 0; p < pages; ++p)
        workers.emplace_back(drawPage, p);
    workers.emplace_back([&] { writeIngredientStateSheet(files, sink); });
    for (auto& w : workers)
        w.join();
}

} // namespace content
