// Pictures that stand beside the panel's written messages, for children who cannot read yet: the
// empty purse of "Sorry, your coins aren't enough !". (The purchase question shows the item's own
// picture and a coin, which exist already.)
#include "gfx/MenuPictures.h"

namespace content::gfx {

namespace {

const Rgb kLeather = hex(0xD9734A);
const Rgb kInside = hex(0x5A3325);

// An open purse seen from the front, empty: its mouth gapes dark, a moth-like puff of dust rises.
void drawEmptyPurse(cairo_t* cr, Box b) {
    const double cx = b.cx();
    shadowEllipse(cr, cx, b.bottom() - 10, b.w * 0.36, 8);
    // The open mouth behind the body: a dark ellipse between the two clasp arms.
    ellipse(cr, {cx - b.w * 0.3, b.y + b.h * 0.3, b.w * 0.6, b.h * 0.2}, neutralStyle(kInside, 4));
    // The body: a rounded bag, wider at the bottom.
    Style body = styleOf(kLeather, 5);
    blob(cr,
         {{cx - b.w * 0.33, b.y + b.h * 0.42},
          {cx + b.w * 0.33, b.y + b.h * 0.42},
          {cx + b.w * 0.42, b.y + b.h * 0.72},
          {cx + b.w * 0.3, b.bottom() - 16},
          {cx - b.w * 0.3, b.bottom() - 16},
          {cx - b.w * 0.42, b.y + b.h * 0.72}},
         body);
    // The metal clasp along the top edge, open: two arms with balls at their tips.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * b.w * 0.33, b.y + b.h * 0.43);
        cairo_curve_to(cr, cx + side * b.w * 0.3, b.y + b.h * 0.3, cx + side * b.w * 0.16, b.y + b.h * 0.26,
                       cx + side * b.w * 0.06, b.y + b.h * 0.24);
        outlinedStroke(cr, pal::gold, pal::goldDark, 7, 3);
        circle(cr, cx + side * b.w * 0.06, b.y + b.h * 0.24, 7, styleOf(pal::gold, 3));
    }
    // A stitched flap line and a button on the front.
    circle(cr, cx, b.y + b.h * 0.62, 8, styleOf(pal::gold, 3));
    // Three little dust puffs above the empty mouth: nothing inside.
    const Style puff = neutralStyle(hex(0xEDE6DC), 3);
    circle(cr, cx - 14, b.y + b.h * 0.17, 9, puff);
    circle(cr, cx + 4, b.y + b.h * 0.1, 11, puff);
    circle(cr, cx + 20, b.y + b.h * 0.2, 7, puff);
}

} // namespace

void addPanelQuestionPictures(Pictures& out) {
    out.push_back({"gfx/SceneKonfirmasiPembelian/DompetKosong.png",
                   [] { return renderPng(150, 130, [](cairo_t* cr, Box b) { drawEmptyPurse(cr, b); }); }});
}

} // namespace content::gfx
