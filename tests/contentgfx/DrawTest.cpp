// The style library's encoders, text fitting and fallbacks.
#include "gfx/Draw.h"
#include "PictureTestSupport.h"

#include <gtest/gtest.h>

using namespace content::gfx;

TEST(Draw, JpegKeepsColoursAndPutsTransparencyOnTheMatte) {
    Canvas c(64, 32);
    // Only the left half is painted; x from 32 to 63 stays transparent. The samples at x = 12 and
    // x = 52 keep well away from that border, where JPEG compression blends the two colours.
    cairo_rectangle(c.cr(), 0, 0, 32, 32);
    setColor(c.cr(), pal::go);
    cairo_fill(c.cr());
    Decoded d("x.jpg", c.jpeg(90, pal::stop));
    ASSERT_TRUE(d.ok());
    ASSERT_EQ(d.width(), 64);
    // JPEG is lossy, so each channel may be off by up to 11 of 255 and still count as the same
    // colour.
    auto near = [](std::uint32_t p, Rgb c) {
        int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return std::abs(r - int(c.r * 255)) < 12 && std::abs(g - int(c.g * 255)) < 12 &&
               std::abs(b - int(c.b * 255)) < 12;
    };
    EXPECT_TRUE(near(d.pixel(12, 16), pal::go));
    EXPECT_TRUE(near(d.pixel(52, 16), pal::stop)); // transparent half comes out in the matte
}

TEST(Draw, TextShrinksToStayInsideItsBox) {
    struct Case {
        const char* text;
        Box box;
        Font font;
    };
    const Case cases[] = {
        {"Sorry, your coins aren't enough and this line is long", {40, 30, 120, 30}, Font::Bold},
        {"Two\nlines and more", {20, 20, 60, 80}, Font::Title},
        {"W", {90, 40, 12, 12}, Font::Bold},
    };
    for (const Case& c : cases) {
        Canvas canvas(200, 140);
        drawText(canvas.cr(), c.text, c.box, {c.font, 80, pal::white, pal::text, 6});
        Decoded d("t.png", canvas.png());
        // A threshold of 10, below the default of 40, also counts the faint antialiased edges of
        // the letters, so a soft overhang is caught too.
        Bounds b = opaqueBounds(d, 10);
        ASSERT_FALSE(b.empty()) << c.text;
        // One pixel of slack on each side allows for antialiasing: the first box spans x 40 to
        // 160, so ink may reach from 39 to 161.
        EXPECT_GE(b.x0, c.box.x - 1) << c.text;
        EXPECT_GE(b.y0, c.box.y - 1) << c.text;
        EXPECT_LE(b.x1, c.box.right() + 1) << c.text;
        EXPECT_LE(b.y1, c.box.bottom() + 1) << c.text;
    }
}

TEST(Draw, UnknownIngredientOrStateShowsAPlaceholder) {
    // One unknown name, then a known name with a state on either side of the valid range: each
    // must still draw something visible.
    for (auto [stem, state] : {std::pair{"Pizza", 1}, {"Ikan", 0}, {"Ikan", 8}}) {
        Canvas canvas(100, 100);
        drawIngredient(canvas.cr(), stem, state, canvas.bounds());
        Decoded d("i.png", canvas.png());
        EXPECT_FALSE(opaqueBounds(d).empty()) << stem << " " << state;
    }
}
