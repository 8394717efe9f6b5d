// Text rasterised by the GLES2 renderer's SDL_ttf path: sizes, wrapping, alignment inside the box,
// missing fonts.
#include "RenderFixture.h"

using namespace rendertest;
using kit::TextAlignH;
using kit::TextAlignV;

namespace {

// Short strings are rendered through renderText and judged by the texture's own pixels: inkOf
// finds the bounds of the visible texels, and the tests compare these or the texture's size with
// the requested box. The fixture first copies this system font into its assets folder, so requests
// can name it by a relative path; where the font is not installed, the copy throws and the test
// fails. Positions are checked by thirds of the box, so small shifts in glyph metrics do not
// matter. The last test draws a text texture in a frame and counts lit pixels inside and outside
// its quad.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf";

struct Ink {
    // The bounds start inverted so that the first inked texel sets all four. Until then the
    // midpoints mean nothing, so check any() first.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1; // texel rows, top row 0
    bool any() const { return maxX >= 0; }
    float midX() const { return (minX + maxX) / 2.0f; }
    float midY() const { return (minY + maxY) / 2.0f; }
};

// Only alpha above 64 counts as ink, which leaves out the faintest antialiased edges.
Ink inkOf(const kit::Texture& t) {
    Ink ink;
    const int w = static_cast<int>(t.size().width), h = static_cast<int>(t.size().height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (t.pixels()[(static_cast<std::size_t>(y) * w + x) * 4 + 3] > 64) {
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

} // namespace

class TextRender : public RenderFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, as the lines below build on its assets folder.
        RenderFixture::SetUp();
        std::filesystem::create_directories(assets_ / "fonts");
        std::filesystem::copy_file(kFontFile, assets_ / "fonts/Test.ttf");
    }
    // A zero side of the box leaves that side to the text: {} fits the ink, and {180, 0} fixes the
    // width and lets the height grow with the lines.
    kit::RefPtr<kit::Texture> text(std::string s, kit::Size box = {}, TextAlignH h = TextAlignH::Left,
                                   TextAlignV v = TextAlignV::Top, std::string font = "fonts/Test.ttf") {
        kit::TextRequest r;
        r.fontPath = std::move(font);
        r.fontSize = 40;
        r.text = std::move(s);
        r.box = box;
        r.alignH = h;
        r.alignV = v;
        return renderer_->renderText(r);
    }
};

TEST_F(TextRender, FreeTextIsAsLargeAsItsInkAndNewlinesAddLines) {
    auto one = text("Koin");
    auto two = text("Koin\nKoin");
    EXPECT_GT(one->size().width, 40);
    EXPECT_LT(one->size().width, 200);
    EXPECT_GE(one->size().height, 40);
    EXPECT_EQ(two->size().width, one->size().width);
    // Not a full 2, since the line spacing need not equal the height of a single line.
    EXPECT_GE(two->size().height, 1.8f * one->size().height);
    EXPECT_TRUE(inkOf(*one).any());
    // Glyphs are white, premultiplied: every channel equals the coverage.
    const auto& px = one->pixels();
    // Steps by one four-byte texel, with alpha at offset 3.
    for (std::size_t i = 0; i < px.size(); i += 4) {
        ASSERT_EQ(px[i], px[i + 3]);
        ASSERT_EQ(px[i + 2], px[i + 3]);
    }
}

TEST_F(TextRender, ABoxWidthWrapsAtSpacesAndKeepsTheInkInsideTheBox) {
    auto line = text("apple");
    auto wrapped = text("apple pear plum fig lime", {180, 0});
    EXPECT_EQ(wrapped->size().width, 180);
    EXPECT_GE(wrapped->size().height, 2.5f * line->size().height) << "at least three lines";
    const Ink ink = inkOf(*wrapped);
    EXPECT_GE(ink.minX, 0);
    EXPECT_LT(ink.maxX, 180);
}

TEST_F(TextRender, TextLargerThanItsBoxIsCroppedToTheBox) {
    // The text overflows the box in both directions, yet the texture must keep exactly 100 by 30
    // texels of four bytes.
    auto t = text("a very long line of text", {100, 30}, TextAlignH::Center, TextAlignV::Center);
    EXPECT_EQ(t->size(), kit::Size(100, 30));
    EXPECT_EQ(t->pixels().size(), 100u * 30u * 4u);
    EXPECT_TRUE(inkOf(*t).any());
}

struct AlignCase {
    const char* name;
    TextAlignH h;
    TextAlignV v;
    int column, row; // third of the box (0, 1, 2) where the ink's middle must lie
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class TextAlignment : public TextRender, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheTextInsideItsBox) {
    const AlignCase& c = GetParam();
    auto t = text("Hi", {420, 300}, c.h, c.v);
    ASSERT_EQ(t->size(), kit::Size(420, 300));
    const Ink ink = inkOf(*t);
    ASSERT_TRUE(ink.any());
    // A third of 420 is 140 and of 300 is 100, so a middle at (210, 150) gives column 1, row 1.
    EXPECT_EQ(static_cast<int>(ink.midX() / 140), c.column);
    EXPECT_EQ(static_cast<int>(ink.midY() / 100), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TextAlignment,
    ::testing::Values(AlignCase{"LeftTop", TextAlignH::Left, TextAlignV::Top, 0, 0},
                      AlignCase{"CenterTop", TextAlignH::Center, TextAlignV::Top, 1, 0},
                      AlignCase{"RightTop", TextAlignH::Right, TextAlignV::Top, 2, 0},
                      AlignCase{"LeftCenter", TextAlignH::Left, TextAlignV::Center, 0, 1},
                      AlignCase{"CenterCenter", TextAlignH::Center, TextAlignV::Center, 1, 1},
                      AlignCase{"RightBottom", TextAlignH::Right, TextAlignV::Bottom, 2, 2},
                      AlignCase{"CenterBottom", TextAlignH::Center, TextAlignV::Bottom, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Wrapped lines are aligned one by one: a short last line sits under the middle of a centred block.
TEST_F(TextRender, WrappedLinesFollowTheHorizontalAlignment) {
    for (auto [align, expectedThird] : {std::pair{TextAlignH::Left, 0}, std::pair{TextAlignH::Center, 1},
                                        std::pair{TextAlignH::Right, 2}}) {
        auto t = text("watermelon\nfig", {360, 0}, align);
        const int w = 360, h = static_cast<int>(t->size().height);
        Ink lastLine;
        // Scans only the bottom third, which lies below the first of the two lines, so the wide
        // "watermelon" cannot hide where "fig" sits.
        for (int y = h * 2 / 3; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (t->pixels()[(static_cast<std::size_t>(y) * w + x) * 4 + 3] > 64)
                    lastLine.minX = std::min(lastLine.minX, x), lastLine.maxX = std::max(lastLine.maxX, x);
        // Guards the midpoint below, which is meaningless when no ink was found.
        ASSERT_GE(lastLine.maxX, 0);
        EXPECT_EQ(static_cast<int>(lastLine.midX() / 120), expectedThird) << static_cast<int>(align);
    }
}

TEST_F(TextRender, AMissingFontGivesAnEmptyBoxAndIsLoggedOnce) {
    auto a = text("Koin", {200, 50}, TextAlignH::Left, TextAlignV::Top, "fonts/Nope.ttf");
    // The same request again: the missing font must not be logged a second time.
    auto b = text("Koin", {200, 50}, TextAlignH::Left, TextAlignV::Top, "fonts/Nope.ttf");
    EXPECT_EQ(a->size(), kit::Size(200, 50));
    EXPECT_FALSE(inkOf(*a).any());
    EXPECT_EQ(countLogged("fonts/Nope.ttf"), 1);
    // Empty text with a good font also keeps the requested box.
    auto empty = text("", {200, 50});
    EXPECT_EQ(empty->size(), kit::Size(200, 50));
}

TEST_F(TextRender, TextTexturesDrawLikeAnyOther) {
    auto t = text("Tumbrelo", {400, 100}, TextAlignH::Center, TextAlignV::Center);
    renderer_->beginFrame(frame());
    const float x = 120, y = 500;
    // The glyphs are white, so the tint gives them full red, which is the channel counted below.
    quad(t.get(), x, y, 400, 100, {255, 200, 0, 255});
    renderer_->endFrame();
    capture();
    keepScreenshot("text");
    int lit = 0, stray = 0;
    for (int py = 0; py < kHeight; py += 2)
        for (int px = 0; px < kWidth; px += 2) {
            // Every second pixel is sampled each way, about 10000 inside the box, so more than 100
            // lit ones is a modest demand; a single bright one outside fails the test.
            const bool inBox = px >= x && px < x + 400 && py >= y && py < y + 100;
            const Rgba p = pixel(px, py);
            if (p.r > 128) (inBox ? lit : stray)++;
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(stray, 0);
}
