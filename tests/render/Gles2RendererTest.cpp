// The GLES2 renderer drawn offscreen and read back: batching, large frames, blending, stencil
// clips, placeholders for bad pictures and read-back of the kept frame.
#include "RenderFixture.h"
#include "engine/scene/Quad.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <fstream>
#include <functional>

using namespace rendertest;
using kit::Blend;
using kit::Color4B;

namespace {

void expectNear(Rgba got, Rgba want, int tolerance, const char* where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

// How two frames of the same size differ: the largest channel difference and how many channels
// differ at all.
struct FrameDifference {
    int worst = 0;
    std::size_t differing = 0;
};
FrameDifference differenceOf(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    FrameDifference out;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int d = std::abs(int(a[i]) - int(b[i]));
        out.worst = std::max(out.worst, d);
        out.differing += d > 0;
    }
    return out;
}

} // namespace

struct BatchCase {
    const char* name;
    std::vector<std::pair<int, Blend>> draws; // texture index (-1: plain colour) and blend
    int drawCalls;
};
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class Batching : public RenderFixture, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batching, OneDrawCallPerRunOfTextureAndBlend) {
    const std::array<kit::RefPtr<kit::Texture>, 2> textures = {solid(4, 4, {255, 0, 0, 255}),
                                                               solid(4, 4, {0, 0, 255, 255})};
    renderer_->beginFrame(frame());
    float x = 0;
    for (auto [index, blend] : GetParam().draws) {
        quad(index < 0 ? nullptr : textures[index].get(), x, 0, 4, 4, {}, blend);
        x += 5;
    }
    renderer_->endFrame();
    EXPECT_EQ(renderer_->stats().drawCalls, GetParam().drawCalls);
    EXPECT_EQ(renderer_->stats().triangles, 2 * static_cast<int>(GetParam().draws.size()));
    EXPECT_EQ(renderer_->stats().glErrors, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Batching,
    ::testing::Values(
        BatchCase{"SameTexture", std::vector<std::pair<int, Blend>>(100, {0, Blend::Alpha}), 1},
        BatchCase{"PlainColour", std::vector<std::pair<int, Blend>>(50, {-1, Blend::Alpha}), 1},
        BatchCase{"AlternatingTextures",
                  {{0, Blend::Alpha}, {1, Blend::Alpha}, {0, Blend::Alpha}, {1, Blend::Alpha}},
                  4},
        BatchCase{"BlendChangeSplits",
                  {{0, Blend::Alpha},
                   {0, Blend::Alpha},
                   {0, Blend::Additive},
                   {0, Blend::Additive},
                   {0, Blend::Alpha}},
                  3},
        BatchCase{"ColourAfterTexture", {{0, Blend::Alpha}, {-1, Blend::Alpha}, {-1, Blend::Alpha}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// More vertices than 16-bit indices can address in one run: every quad must still land where it was
// submitted.
TEST_F(RenderFixture, FramesLargerThanSixteenBitIndicesDrawEveryQuadInPlace) {
    constexpr int kColumns = 160, kRows = 125; // 20,000 quads, 80,000 vertices
    renderer_->beginFrame(frame());
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const auto shade = static_cast<std::uint8_t>(row % 2 ? 255 : 128);
            quad(nullptr, col * 4.0f, row * 4.0f, 3, 3, {shade, shade, shade, 255});
        }
    renderer_->endFrame();
    capture();
    keepScreenshot("large-frame");
    for (int n : {0, 16383, 16384, 16385, 19999}) {
        const int row = n / kColumns, col = n % kColumns;
        const int shade = row % 2 ? 255 : 128;
        expectNear(pixel(col * 4 + 1, row * 4 + 1), {shade, shade, shade}, 1,
                   ("quad " + std::to_string(n)).c_str());
        expectNear(pixel(col * 4 + 3, row * 4 + 3), {0, 0, 0}, 0,
                   ("gap after quad " + std::to_string(n)).c_str());
    }
    EXPECT_EQ(renderer_->stats().triangles, 2 * kColumns * kRows);
}

TEST_F(RenderFixture, BlendsArePremultipliedOverAndAdditive) {
    const auto halfWhite = solid(2, 2, {128, 128, 128, 128});
    renderer_->beginFrame(frame());
    quad(nullptr, 0, 0, 100, 100, {255, 0, 0, 255});
    quad(halfWhite.get(), 0, 0, 100, 100);
    quad(nullptr, 200, 0, 100, 100, {100, 0, 0, 255});
    quad(nullptr, 200, 0, 100, 100, {0, 100, 0, 255}, Blend::Additive);
    quad(nullptr, 200, 0, 100, 100, {0, 0, 60, 255}, Blend::Additive);
    // Additive with a translucent premultiplied colour adds its premultiplied value.
    quad(nullptr, 400, 0, 100, 100, {0, 0, 0, 255});
    quad(nullptr, 400, 0, 100, 100, {50, 50, 50, 128}, Blend::Additive);
    renderer_->endFrame();
    capture();
    expectNear(pixel(50, 50), {255, 128, 128}, 2, "half white over red");
    expectNear(pixel(250, 50), {100, 100, 60}, 1, "additive sum");
    expectNear(pixel(450, 50), {50, 50, 50}, 1, "additive translucent");
}

// Tinted pictures show texel times colour, blended over what is beneath, whether drawn texel for
// pixel (nearest sampling) or enlarged (filtered). On llvmpipe such rectangles go by its linear
// path, which once read the colour wrongly where the shaders' varyings shared a slot.
TEST_F(RenderFixture, TintedRectanglesShowTexelTimesColour) {
    struct Case {
        const char* name;
        Color4B tint; // premultiplied
        float scale;  // quad size / picture size
        Rgba want;    // over opaque blue {0, 0, 200}
    };
    const Case cases[] = {
        {"opaque tint, texel for pixel", {128, 255, 64, 255}, 1, {100, 100, 13}},
        {"opaque tint, enlarged", {128, 255, 64, 255}, 2, {100, 100, 13}},
        {"translucent tint, texel for pixel", {128, 128, 128, 128}, 1, {100, 50, 125}},
        {"blue-heavy tint, enlarged", {64, 0, 255, 255}, 2, {50, 0, 50}},
    };
    const auto picture = solid(64, 64, {200, 100, 50, 255});
    renderer_->beginFrame(frame());
    quad(nullptr, 0, 0, kWidth, kHeight, {0, 0, 200, 255});
    for (std::size_t i = 0; i < std::size(cases); ++i)
        quad(picture.get(), 0, 192.0f * i, 64 * cases[i].scale, 64 * cases[i].scale, cases[i].tint);
    renderer_->endFrame();
    capture();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        expectNear(pixel(32, static_cast<int>(192 * i) + 32), cases[i].want, 3, cases[i].name);
}

TEST_F(RenderFixture, ReadPixelsAfterPresentingGivesTheLastFrameTopRowFirst) {
    int w = -1, h = -1;
    EXPECT_TRUE(renderer_->readPixels(w, h).empty()) << "no frame drawn yet";
    EXPECT_EQ(w, 0);
    renderer_->beginFrame(frame({0, 0, 255, 255}));
    quad(nullptr, 0, kHeight - 10, 10, 10, {255, 0, 0, 255});
    renderer_->endFrame();
    window_->present();
    std::vector<std::uint8_t> px = renderer_->readPixels(w, h);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(w) * h * 4);
    EXPECT_EQ(px[0], 255) << "the top-left corner is the red quad";
    EXPECT_EQ(px[2], 0);
    const std::size_t bottomLeft = static_cast<std::size_t>(h - 1) * w * 4;
    EXPECT_EQ(px[bottomLeft + 2], 255) << "the rest is the blue clear colour";
}

// A texture destroyed after its frame was shown: reading that frame back must not use the freed
// name, which the next upload may be given.
TEST_F(RenderFixture, ForgettingATextureOfTheKeptFrameShowsThePlaceholderThere) {
    auto green = solid(4, 4, {0, 255, 0, 255});
    renderer_->beginFrame(frame());
    quad(green.get(), 0, 0, 64, 64);
    renderer_->endFrame();
    ASSERT_NE(green->backendHandle, 0u);
    renderer_->forgetTexture(*green);
    EXPECT_EQ(green->backendHandle, 0u);

    auto red = solid(4, 4, {255, 0, 0, 255});
    renderer_->beginFrame(frame());
    quad(red.get(), 200, 200, 8, 8); // uploads now, possibly under the freed name
    capture();                       // the kept frame is still the first one
    renderer_->endFrame();
    const Rgba p = pixel(4, 4);
    EXPECT_TRUE(p.r > 240 && p.b > 240) << "checker expected, got " << p.r << "," << p.g << "," << p.b;
}

// A texture that outlives its renderer keeps a handle the next renderer must not trust: the GL name
// in it may by then belong to another texture.
TEST_F(RenderFixture, ATextureThatOutlivesItsRendererIsUploadedAnewByTheNext) {
    auto green = solid(4, 4, {0, 255, 0, 255});
    renderer_->beginFrame(frame());
    quad(green.get(), 0, 0, 8, 8);
    renderer_->endFrame();
    ASSERT_NE(green->backendHandle, 0u);

    renderer_ = std::make_unique<kit::Gles2Renderer>();
    renderer_->setSurfaceSize(kWidth, kHeight);
    gl_ = renderer_.get();
    auto red = solid(4, 4, {255, 0, 0, 255});
    renderer_->beginFrame(frame());
    quad(red.get(), 100, 100, 8, 8); // likely given the name the first renderer freed
    quad(green.get(), 0, 0, 64, 64);
    renderer_->endFrame();
    capture();
    expectNear(pixel(32, 32), {0, 255, 0}, 0, "the old texture shows its own pixels");
    expectNear(pixel(104, 104), {255, 0, 0}, 0, "the new texture too");
}

struct BadPictureCase {
    const char* name;
    const char* path;
    const char* fileBytes; // nullptr: no file
    bool alreadyPlaceholder;
    bool renderLogs;
};
void PrintTo(const BadPictureCase& c, std::ostream* os) { *os << c.name; }

class BadPictures : public RenderFixture, public ::testing::WithParamInterface<BadPictureCase> {};

TEST_P(BadPictures, ShowTheCheckerAndAreLoggedOnce) {
    const BadPictureCase& c = GetParam();
    if (c.fileBytes) {
        std::filesystem::create_directories((assets_ / c.path).parent_path());
        std::ofstream(assets_ / c.path, std::ios::binary) << c.fileBytes;
    }
    auto texture = kit::Texture::fromFile(c.path, {64, 64}, c.alreadyPlaceholder);
    for (int i = 0; i < 2; ++i) {
        renderer_->beginFrame(frame({0, 0, 0, 255}));
        quad(texture.get(), 100, 100, 64, 64);
        renderer_->endFrame();
    }
    capture();
    keepScreenshot(std::string("placeholder-") + c.name);
    int magenta = 0, white = 0;
    for (int y = 100; y < 164; y += 4)
        for (int x = 100; x < 164; x += 4) {
            const Rgba p = pixel(x, y);
            if (p.r > 240 && p.g < 20 && p.b > 240) ++magenta;
            if (p.r > 240 && p.g > 240 && p.b > 240) ++white;
        }
    EXPECT_GT(magenta, 50);
    EXPECT_GT(white, 50);
    EXPECT_EQ(countLogged(c.path), c.renderLogs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPictures,
    ::testing::Values(BadPictureCase{"Missing", "gfx/none.png", nullptr, false, true},
                      BadPictureCase{"Corrupt", "gfx/bad.png", "\x89PNG not really", false, true},
                      BadPictureCase{"KnownMissing", "gfx/gone.png", nullptr, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, PicturesAreDecodedPremultipliedWithTheTopRowAtVZero) {
    // Top half opaque red, bottom half half-transparent green.
    writePicture("gfx/two.png", 8, 8, picture(8, 8, [](int, int y) {
                     return y < 4 ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                                  : std::array<std::uint8_t, 4>{0, 255, 0, 128};
                 }));
    auto texture = kit::Texture::fromFile("gfx/two.png", {8, 8}, false);
    renderer_->beginFrame(frame({0, 0, 0, 255}));
    quad(texture.get(), 0, 0, 80, 80);
    renderer_->endFrame();
    capture();
    expectNear(pixel(40, 70), {255, 0, 0}, 1, "top of the picture at the top of the quad");
    expectNear(pixel(40, 10), {0, 128, 0}, 2, "translucent green over black, premultiplied");
    EXPECT_FALSE(logged("gfx/two.png"));
}

// The backgrounds are JPEG files.
TEST_F(RenderFixture, JpegPicturesAreDecodedToo) {
    std::vector<std::uint8_t> blue = picture(16, 16, [](int, int) {
        return std::array<std::uint8_t, 4>{20, 60, 200, 255};
    });
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(blue.data(), 16, 16, 32, 16 * 4, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(surface);
    std::filesystem::create_directories(assets_ / "gfx");
    ASSERT_EQ(IMG_SaveJPG(surface, (assets_ / "gfx/BG.jpg").c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    auto texture = kit::Texture::fromFile("gfx/BG.jpg", {16, 16}, false);
    renderer_->beginFrame(frame());
    quad(texture.get(), 0, 0, 64, 64);
    renderer_->endFrame();
    capture();
    expectNear(pixel(32, 32), {20, 60, 200}, 4, "the JPEG's colour");
    EXPECT_FALSE(logged("gfx/BG.jpg"));
}

// The mask is a 200 x 200 picture: left half opaque, right half clear. Content: green over a larger
// square.
struct ClipCase {
    const char* name;
    float threshold;
    bool inverted;
    bool leftShown, rightShown, outsideShown;
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class StencilClip : public RenderFixture, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(StencilClip, ShowsContentOnlyWhereTheMaskSays) {
    const ClipCase& c = GetParam();
    writePicture("gfx/half.png", 20, 20, picture(20, 20, [](int x, int) {
                     return x < 10 ? std::array<std::uint8_t, 4>{255, 255, 255, 255}
                                   : std::array<std::uint8_t, 4>{0, 0, 0, 0};
                 }));
    auto mask = kit::Texture::fromFile("gfx/half.png", {20, 20}, false);
    renderer_->beginFrame(frame());
    renderer_->beginClipMask(c.threshold, c.inverted);
    quad(mask.get(), 100, 100, 200, 200);
    renderer_->beginClipContent();
    quad(nullptr, 50, 50, 300, 300, {0, 255, 0, 255});
    renderer_->endClip();
    renderer_->endFrame();
    capture();
    keepScreenshot(std::string("clip-") + c.name);
    auto shown = [&](int x, int y) { return pixel(x, y).g > 200; };
    EXPECT_EQ(shown(150, 200), c.leftShown) << "opaque half of the mask";
    EXPECT_EQ(shown(250, 200), c.rightShown) << "clear half of the mask";
    EXPECT_EQ(shown(70, 70), c.outsideShown) << "outside the mask's quad";
    EXPECT_FALSE(shown(20, 20)) << "outside the content";
    EXPECT_EQ(renderer_->stats().glErrors, 0);
}

INSTANTIATE_TEST_SUITE_P(Masks, StencilClip,
                         ::testing::Values(ClipCase{"AlphaThreshold", 0.5f, false, true, false, false},
                                           ClipCase{"WholeShape", 1.0f, false, true, true, false},
                                           ClipCase{"Inverted", 0.5f, true, false, true, true},
                                           ClipCase{"InvertedWholeShape", 1.0f, true, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, NestedClipsShowTheIntersectionAndReopenTheOuterClip) {
    renderer_->beginFrame(frame());
    renderer_->beginClipMask(1, false);
    quad(nullptr, 100, 100, 200, 200); // outer: 100..300
    renderer_->beginClipContent();
    renderer_->beginClipMask(1, false);
    quad(nullptr, 200, 200, 200, 200); // inner: 200..400
    renderer_->beginClipContent();
    quad(nullptr, 0, 0, 500, 500, {0, 255, 0, 255});
    renderer_->endClip();
    quad(nullptr, 0, 0, 150, 150, {0, 0, 255, 255}); // after the inner clip: outer clip only
    renderer_->endClip();
    quad(nullptr, 400, 0, 50, 50, {255, 0, 0, 255}); // after both: unclipped
    renderer_->endFrame();
    capture();
    keepScreenshot("clip-nested");
    expectNear(pixel(250, 250), {0, 255, 0}, 0, "inside both");
    expectNear(pixel(150, 250), {0, 0, 0}, 0, "outer only");
    expectNear(pixel(350, 350), {0, 0, 0}, 0, "inner only");
    expectNear(pixel(120, 120), {0, 0, 255}, 0, "after the inner clip, inside the outer");
    expectNear(pixel(50, 50), {0, 0, 0}, 0, "after the inner clip, outside the outer");
    expectNear(pixel(420, 20), {255, 0, 0}, 0, "after both clips");
}

TEST_F(RenderFixture, ASiblingClipStartsFromAnEmptyMask) {
    renderer_->beginFrame(frame());
    for (auto [x, color] :
         {std::pair{100.0f, Color4B{255, 0, 0, 255}}, std::pair{200.0f, Color4B{0, 255, 0, 255}}}) {
        renderer_->beginClipMask(1, false);
        quad(nullptr, x, x, 200, 200);
        renderer_->beginClipContent();
        quad(nullptr, 0, 0, 500, 500, color);
        renderer_->endClip();
    }
    renderer_->endFrame();
    capture();
    expectNear(pixel(150, 150), {255, 0, 0}, 0, "first clip only");
    expectNear(pixel(250, 250), {0, 255, 0}, 0, "both, the second drawn last");
    expectNear(pixel(350, 350), {0, 255, 0}, 0, "second clip only");
    expectNear(pixel(450, 450), {0, 0, 0}, 0, "neither");
}

TEST_F(RenderFixture, AFrameLeftWithAnOpenClipIsClosedAndTheNextFrameIsUnclipped) {
    renderer_->beginFrame(frame());
    renderer_->beginClipMask(1, false);
    quad(nullptr, 0, 0, 10, 10);
    renderer_->beginClipContent();
    renderer_->endFrame();
    EXPECT_TRUE(logged("clips still open"));
    renderer_->beginFrame(frame());
    quad(nullptr, 100, 100, 50, 50, {0, 255, 0, 255});
    renderer_->endFrame();
    capture();
    expectNear(pixel(120, 120), {0, 255, 0}, 0, "unclipped");
}

TEST_F(RenderFixture, ClipsDeeperThanTheStencilHasBitsDrawTheirContentUnclipped) {
    renderer_->beginFrame(frame());
    for (int level = 0; level < 9; ++level) {
        renderer_->beginClipMask(1, false);
        quad(nullptr, 0, 0, 300, 300, {255, 0, 255, 255});
        renderer_->beginClipContent();
    }
    quad(nullptr, 0, 0, 640, 640, {0, 255, 0, 255});
    for (int level = 0; level < 9; ++level)
        renderer_->endClip();
    quad(nullptr, 600, 600, 20, 20, {0, 0, 255, 255});
    renderer_->endFrame();
    capture();
    EXPECT_TRUE(logged("deeper than 8"));
    expectNear(pixel(100, 100), {0, 255, 0}, 0, "inside the eight honoured clips");
    expectNear(pixel(400, 400), {0, 0, 0}, 0, "outside them");
    expectNear(pixel(610, 610), {0, 0, 255}, 0, "after every clip closed");
    EXPECT_EQ(renderer_->stats().glErrors, 0);
}

// A window of another shape shows the frame in a fitted rectangle: the bars stay black, nothing
// spills into them, and read-back gives the frame itself.
TEST_F(RenderFixture, AFittedViewportKeepsTheBarsBlackAndReadsBackTheFrameOnly) {
    renderer_->setViewport(kWidth, kHeight, 0, 284, kWidth, 568);
    renderer_->beginFrame(frame({0, 0, 255, 255}));
    quad(nullptr, -100, -100, 840, 1336, {255, 0, 0, 255}); // beyond the visible area on every side
    renderer_->endFrame();
    int w = 0, h = 0;
    std::vector<std::uint8_t> px = renderer_->readPixels(w, h);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, 568);
    ASSERT_FALSE(px.empty());
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[px.size() - 4], 255);
    // The drawable itself, bars included, as the window shows it.
    auto surfacePixel = [](int x, int y) {
        std::uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    expectNear(surfacePixel(320, 100), {0, 0, 0}, 0, "bar below");
    expectNear(surfacePixel(320, 1000), {0, 0, 0}, 0, "bar above");
    expectNear(surfacePixel(320, 568), {255, 0, 0}, 0, "inside the fitted frame");
}

// --- drawing the same pixels for less ---

namespace {

// A 40 x 30 picture: a blue disc with a soft edge and a yellow dot off centre, on clear texels that
// leave a wide margin on every side (premultiplied).
kit::RefPtr<kit::Texture> spotPicture() {
    auto px = picture(40, 30, [](int x, int y) -> std::array<std::uint8_t, 4> {
        const float dx = static_cast<float>(x) + 0.5f - 22, dy = static_cast<float>(y) + 0.5f - 14;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > 8) return {0, 0, 0, 0};
        const auto a = static_cast<std::uint8_t>(d > 6 ? 255 * (8 - d) / 2 : 255);
        if (std::abs(dx - 2) < 2 && std::abs(dy + 1) < 2) return {a, a, 0, a};
        return {0, static_cast<std::uint8_t>(a / 3), a, a};
    });
    return kit::Texture::fromPixels({40, 30}, std::move(px));
}

struct Placement {
    const char* name;
    float x, y, w, h; // where the quad goes (design points = pixels here)
    kit::Color4B color;
    bool turned; // a quarter of a turn less than 90 degrees, about the quad's corner
};
void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

} // namespace

class SamePixels : public RenderFixture, public ::testing::WithParamInterface<Placement> {
protected:
    // The quad of the placement, as a quad or as two triangles of six vertices (a path that is
    // neither trimmed nor sampled nearest).
    std::vector<std::uint8_t> draw(const kit::Texture* t, bool asQuad) {
        const Placement& p = GetParam();
        kit::Vertex v[4] = {{p.x, p.y, 0, 1, p.color},
                            {p.x + p.w, p.y, 1, 1, p.color},
                            {p.x + p.w, p.y + p.h, 1, 0, p.color},
                            {p.x, p.y + p.h, 0, 0, p.color}};
        if (p.turned) {
            const float c = std::cos(0.3f), s = std::sin(0.3f);
            for (kit::Vertex& q : v) {
                const float dx = q.x - p.x, dy = q.y - p.y;
                q.x = p.x + c * dx - s * dy, q.y = p.y + s * dx + c * dy;
            }
        }
        renderer_->beginFrame(frame({40, 120, 40, 255}));
        quad(nullptr, 0, 0, 200, 200, {200, 60, 60, 255}); // something beneath to blend over
        if (asQuad) {
            const std::uint16_t i[6] = {0, 1, 2, 0, 2, 3};
            renderer_->drawTriangles(t, Blend::Alpha, v, i);
        } else {
            const kit::Vertex six[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
            const std::uint16_t i[6] = {0, 1, 2, 3, 4, 5};
            renderer_->drawTriangles(t, Blend::Alpha, six, i);
        }
        renderer_->endFrame();
        capture();
        return pixels_;
    }
};

TEST_P(SamePixels, AQuadDrawsWhatItsTwoTrianglesDraw) {
    const auto spot = spotPicture();
    const std::vector<std::uint8_t> triangles = draw(spot.get(), false);
    const std::vector<std::uint8_t> quad = draw(spot.get(), true);
    ASSERT_EQ(triangles.size(), quad.size());
    const auto [worst, differing] = differenceOf(quad, triangles);
    // Equal up to the rounding of texture coordinates moved with a trimmed corner: by 1 where the
    // driver interpolates in floats, by up to 3 where llvmpipe draws the rectangle by rows in 8 bits
    // (its linear path steps the coordinates in fixed point from where each tile's part starts).
    EXPECT_LE(worst, 3) << differing << " channels differ";
    EXPECT_EQ(renderer_->stats().glErrors, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, SamePixels,
    ::testing::Values(Placement{"TexelForPixel", 20, 30, 40, 30, {255, 255, 255, 255}, false},
                      Placement{"HalfPixelOff", 20.5f, 30.5f, 40, 30, {255, 255, 255, 255}, false},
                      Placement{"Enlarged", 10, 10, 120, 90, {255, 255, 255, 255}, false},
                      Placement{"Tinted", 20, 30, 40, 30, {128, 64, 32, 128}, false},
                      Placement{"Turned", 60, 20, 80, 60, {255, 255, 255, 255}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A large picture, most of it opaque, in a soft-edged disc with a few colours (the body of a pot).
kit::RefPtr<kit::Texture> discPicture(int size) {
    auto px = picture(size, size, [size](int x, int y) -> std::array<std::uint8_t, 4> {
        const float r = size / 2.0f - 2, dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > r) return {0, 0, 0, 0};
        const auto a = static_cast<std::uint8_t>(d > r - 6 ? 255 * (r - d) / 6 : 255);
        const auto shade = static_cast<std::uint8_t>(a * (x * 7 % 256) / 255);
        return {shade, static_cast<std::uint8_t>(a / 2), static_cast<std::uint8_t>(a * y / size), a};
    });
    return kit::Texture::fromPixels({static_cast<float>(size), static_cast<float>(size)}, std::move(px));
}

struct Showing {
    const char* name;
    float x, y, w, h;
    Color4B color;
    Blend blend;
    bool turned;
    bool parts; // the opaque middle is drawn again without blending
};
void PrintTo(const Showing& s, std::ostream* os) { *os << s.name; }

class OpaqueParts : public RenderFixture, public ::testing::WithParamInterface<Showing> {};

// A picture's opaque middle, drawn again unblended after it (where a software rasterizer then drops
// all beneath it in the tiles it covers), changes no pixel: a quad, which gets it, draws what the
// same quad as six vertices, which does not, draws. Only a picture at full opacity, blended over
// what is beneath and large enough on the screen to cover whole 64 x 64 pixel tiles gets one.
TEST_P(OpaqueParts, ChangeNoPixelAndComeOnlyWhereTheyHideWholeTiles) {
    const Showing& p = GetParam();
    const auto disc = discPicture(400);
    const auto beneath = solid(8, 8, {30, 90, 200, 255});
    auto draw = [&](bool asQuad) {
        kit::Vertex v[4] = {{p.x, p.y, 0, 1, p.color},
                            {p.x + p.w, p.y, 1, 1, p.color},
                            {p.x + p.w, p.y + p.h, 1, 0, p.color},
                            {p.x, p.y + p.h, 0, 0, p.color}};
        if (p.turned)
            for (kit::Vertex& q : v) {
                const float dx = q.x - p.x, dy = q.y - p.y, c = std::cos(0.3f), s = std::sin(0.3f);
                q.x = p.x + c * dx - s * dy, q.y = p.y + s * dx + c * dy;
            }
        renderer_->beginFrame(frame({40, 120, 40, 255}));
        quad(beneath.get(), 0, 0, kWidth, kHeight);
        quad(nullptr, 100, 300, 300, 400, {200, 60, 60, 160});
        const std::uint16_t quadIndices[6] = {0, 1, 2, 0, 2, 3};
        const kit::Vertex six[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
        const std::uint16_t sixIndices[6] = {0, 1, 2, 3, 4, 5};
        if (asQuad)
            renderer_->drawTriangles(disc.get(), p.blend, v, quadIndices);
        else
            renderer_->drawTriangles(disc.get(), p.blend, six, sixIndices);
        renderer_->endFrame();
        capture();
        return std::make_pair(pixels_, renderer_->stats().triangles);
    };
    const auto [whole, wholeTriangles] = draw(false);
    const auto [withParts, partTriangles] = draw(true);
    EXPECT_EQ(wholeTriangles, 6);
    if (p.parts)
        EXPECT_GT(partTriangles, 6);
    else
        EXPECT_EQ(partTriangles, 6);
    ASSERT_EQ(whole.size(), withParts.size());
    const auto [worst, differing] = differenceOf(whole, withParts);
    // Equal up to the rounding of texture coordinates interpolated from the parts' own corners:
    // in floats by 1 on a few pixels; llvmpipe's linear path (8 bits, coordinates stepped in fixed
    // point) by up to 2 over the parts, which are rectangles it draws that way.
    EXPECT_LE(worst, 2) << differing << " channels differ";
    EXPECT_LT(differing, whole.size() / 50);
    EXPECT_EQ(renderer_->stats().glErrors, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, OpaqueParts,
    ::testing::Values(
        Showing{"Large", 60, 200, 400, 400, {255, 255, 255, 255}, Blend::Alpha, false, true},
        Showing{"Enlarged", 10.5f, 100.25f, 610, 700, {255, 255, 255, 255}, Blend::Alpha, false, true},
        Showing{"TintedOpaque", 60, 200, 400, 400, {200, 255, 120, 255}, Blend::Alpha, false, true},
        Showing{"Turned", 200, 150, 400, 400, {255, 255, 255, 255}, Blend::Alpha, true, true},
        Showing{"Translucent", 60, 200, 400, 400, {128, 128, 128, 128}, Blend::Alpha, false, false},
        Showing{"Additive", 60, 200, 400, 400, {255, 255, 255, 255}, Blend::Additive, false, false},
        Showing{"Small", 60, 200, 90, 90, {255, 255, 255, 255}, Blend::Alpha, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, TransparentMarginsAreNeitherKeptNorDrawn) {
    const auto spot = spotPicture();
    renderer_->setCountingShading(true);
    renderer_->beginFrame(frame());
    quad(spot.get(), 0, 0, 40, 30);
    renderer_->endFrame();
    // The disc covers x 14-30, y 6-22; one clear texel is kept around it: 18 x 18 texels.
    EXPECT_EQ(renderer_->residentTextureBytes(), 18u * 18 * 4);
    EXPECT_NEAR(renderer_->stats().overdraw * kWidth * kHeight, 18 * 18, 0.5);
    // A picture of clear texels only draws nothing as a quad.
    const auto clear = solid(16, 16, {0, 0, 0, 0});
    renderer_->beginFrame(frame());
    quad(clear.get(), 0, 0, 16, 16);
    renderer_->endFrame();
    EXPECT_EQ(renderer_->stats().triangles, 0);
    // Forgetting a texture gives its bytes back.
    renderer_->forgetTexture(*spot);
    renderer_->forgetTexture(*clear);
    EXPECT_EQ(renderer_->residentTextureBytes(), 0u);
}

TEST_F(RenderFixture, AnOpaquePictureHidesWhatIsBeneathOnlyAtFullOpacity) {
    const auto green = solid(kWidth, kHeight, {0, 200, 0, 255});
    // Over the whole frame at full opacity nothing of the clear colour is left.
    renderer_->beginFrame(frame({255, 0, 0, 255}));
    quad(green.get(), 0, 0, kWidth, kHeight);
    renderer_->endFrame();
    capture();
    expectNear(pixel(320, 568), {0, 200, 0}, 0, "opaque over the clear colour");
    // At half opacity the same picture is blended over the clear colour.
    renderer_->beginFrame(frame({255, 0, 0, 255}));
    quad(green.get(), 0, 0, kWidth, kHeight, {128, 128, 128, 128});
    renderer_->endFrame();
    capture();
    expectNear(pixel(320, 568), {127, 100, 0}, 2, "translucent over the clear colour");
}

// A script's launches make one renderer after another on the window's context: the later one reuses
// what the first built (programs, buffers, stand-ins) and draws the same frame, pictures the first
// had uploaded included (their old uploads are gone with it).
TEST_F(RenderFixture, RenderersOneAfterAnotherOnAWindowShareItsProgramsAndDrawAlike) {
    const kit::RefPtr<kit::Texture> picture = solid(8, 8, {0, 100, 0, 128});
    auto draw = [&](kit::Gles2Renderer& r) {
        r.beginFrame(frame({10, 20, 30, 255}));
        const auto at = [](float x, float y, float u, float v, Color4B c) {
            return kit::Vertex{x, y, u, v, c};
        };
        const Color4B tint{200, 128, 255, 255}, plain{90, 0, 0, 128};
        const kit::Vertex textured[4] = {at(10, 10, 0, 1, tint), at(50, 10, 1, 1, tint),
                                         at(50, 50, 1, 0, tint), at(10, 50, 0, 0, tint)};
        const kit::Vertex coloured[4] = {at(30, 30, 0, 1, plain), at(70, 30, 1, 1, plain),
                                         at(70, 70, 1, 0, plain), at(30, 70, 0, 0, plain)};
        r.drawQuad(picture.get(), Blend::Alpha, textured);
        r.drawQuad(nullptr, Blend::Additive, coloured);
        r.endFrame();
        int w = 0, h = 0;
        return r.readPixels(w, h);
    };
    auto first = window_->createRenderer();
    ASSERT_TRUE(first->ready());
    const std::shared_ptr<kit::Gles2Renderer::Gpu> shared = first->gpu();
    const std::vector<std::uint8_t> before = draw(*first);
    EXPECT_GT(first->residentTextureBytes(), 0u);
    first.reset();

    auto second = window_->createRenderer();
    ASSERT_TRUE(second->ready());
    EXPECT_EQ(second->gpu(), shared);
    const std::vector<std::uint8_t> after = draw(*second);
    EXPECT_GT(second->residentTextureBytes(), 0u);
    EXPECT_EQ(second->stats().glErrors, 0);
    ASSERT_FALSE(after.empty());
    EXPECT_TRUE(after == before);
}

// Quads are drawn from indices made once, runs of triangles of other shapes from the frame's own:
// quads recorded after such triangles, and batches of quads (particles) among them, must land where
// they were submitted, in the first frame and in a later one drawn only where it changed.
TEST_F(RenderFixture, QuadsAmongTrianglesOfOtherShapesLandInPlace) {
    struct Shape {
        const char* what;
        int quads; // 0: a lone triangle (three vertices)
        float x, y;
        Color4B color;
    };
    const std::vector<Shape> shapes = {{"a triangle", 0, 10, 10, {255, 0, 0, 255}},
                                       {"a quad after it", 1, 60, 10, {0, 255, 0, 255}},
                                       {"three quads in one batch", 3, 10, 80, {0, 0, 255, 255}},
                                       {"another triangle", 0, 10, 150, {255, 255, 0, 255}},
                                       {"two quads in one batch", 2, 10, 220, {0, 255, 255, 255}},
                                       {"a last quad", 1, 200, 220, {255, 0, 255, 255}}};
    // Each shape as it is drawn: quads through the quad path, or as plain triangles (the reference).
    auto submit = [](kit::Gles2Renderer& r, const Shape& s, float dx, bool asQuads) {
        std::vector<kit::Vertex> v;
        std::vector<std::uint16_t> i;
        if (s.quads == 0) {
            v = {{s.x + dx, s.y, 0, 0, s.color},
                 {s.x + dx + 40, s.y, 0, 0, s.color},
                 {s.x + dx, s.y + 40, 0, 0, s.color}};
            i = {0, 1, 2};
        }
        for (int q = 0; q < s.quads; ++q) {
            const float x = s.x + dx + 50.0f * q, y = s.y;
            const kit::Vertex c[4] = {{x, y, 0, 1, s.color},
                                      {x + 40, y, 1, 1, s.color},
                                      {x + 40, y + 40, 1, 0, s.color},
                                      {x, y + 40, 0, 0, s.color}};
            const auto k = static_cast<std::uint16_t>(v.size());
            if (asQuads) {
                v.insert(v.end(), c, c + 4);
                for (int corner : {0, 1, 2, 0, 2, 3})
                    i.push_back(static_cast<std::uint16_t>(k + corner));
            } else {
                for (int corner : {0, 1, 2, 0, 2, 3}) {
                    i.push_back(static_cast<std::uint16_t>(v.size()));
                    v.push_back(c[corner]);
                }
            }
        }
        r.drawTriangles(nullptr, Blend::Alpha, v, i);
    };
    kit::Gles2Renderer reference([dir = assets_](const std::string& path) { return (dir / path).string(); });
    reference.setSurfaceSize(kWidth, kHeight);
    reference.setDrawingChangesOnly(false);
    renderer_->setSurfaceKeepsPixels(false); // frames after the first are drawn in part, in the canvas
    // The second frame moves the three-quad batch: drawn again where it was and where it is.
    for (const float moved : {0.0f, 30.0f}) {
        SCOPED_TRACE(moved == 0 ? "first frame" : "batch moved");
        std::vector<std::uint8_t> want, got;
        int w = 0, h = 0;
        for (kit::Gles2Renderer* r : {&reference, renderer_.get()}) {
            r->beginFrame(frame({20, 20, 20, 255}));
            for (const Shape& s : shapes)
                submit(*r, s, s.quads == 3 ? moved : 0, r == renderer_.get());
            r->endFrame();
            (r == renderer_.get() ? got : want) = r->readPixels(w, h);
        }
        ASSERT_EQ(got.size(), want.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < got.size(); ++i)
            differing += got[i] != want[i];
        EXPECT_EQ(differing, 0u);
        if (moved > 0) {
            EXPECT_LT(renderer_->stats().redrawn, 0.5);
        }
        capture();
        for (const Shape& s : shapes)
            for (int q = 0; q < std::max(s.quads, 1); ++q) {
                const Rgba p = pixel(static_cast<int>(s.x + (s.quads == 3 ? moved : 0)) + 50 * q + 5,
                                     static_cast<int>(s.y) + 5);
                expectNear(p, {s.color.r, s.color.g, s.color.b}, 0, s.what);
            }
    }
    EXPECT_EQ(renderer_->stats().glErrors, 0);
    EXPECT_EQ(reference.stats().glErrors, 0);
}

// A sprite keeps what the renderer works out from its texture coordinates (where they fall in the
// part of the picture kept, the trimming of its quad): drawn through that cache it must show what
// the quad drawn without one shows, as it moves and turns, and after its picture is uploaded anew
// with other margins (a sharper copy: the GL name may well be the same).
TEST_F(RenderFixture, ARectangleDrawnThroughItsCacheShowsWhatItShowsWithout) {
    // A disc off the middle of a 40 x 30 picture (its margins trimmed), and a sharper copy of it at
    // twice the pixels whose disc lies elsewhere.
    const auto disc = [](int w, int h, float cx, float cy, float radius) {
        return picture(w, h, [=](int x, int y) -> std::array<std::uint8_t, 4> {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            if (dx * dx + dy * dy > radius * radius) return {0, 0, 0, 0};
            return {static_cast<std::uint8_t>(x * 6), 90, static_cast<std::uint8_t>(y * 8), 255};
        });
    };
    writePicture("gfx/disc.png", 40, 30, disc(40, 30, 22, 14, 8));
    writePicture("gfx/disc@2x.png", 80, 60, disc(80, 60, 30, 36, 20));
    const auto picture = kit::Texture::fromFile("gfx/disc.png", {40, 30}, false);
    const kit::Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    struct Placement {
        const char* what;
        float x, y, turn; // radians
        bool sharper;
    };
    const std::vector<Placement> placements = {{"in place, texel for pixel", 100, 100, 0, false},
                                               {"moved by half a pixel", 140.5f, 200.5f, 0, false},
                                               {"turned", 300, 300, 0.4f, false},
                                               {"the sharper copy, in place", 100, 100, 0, true},
                                               {"the sharper copy, turned", 300, 300, 0.4f, true}};
    kit::RectCache cache;
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.what);
        if (p.sharper && picture->file() == picture->path()) {
            picture->setFile("gfx/disc@2x.png");
            renderer_->forgetTexture(*picture);
        }
        std::vector<std::uint8_t> shown[2];
        for (int cached = 0; cached < 2; ++cached) {
            const float c = std::cos(p.turn), s = std::sin(p.turn);
            const kit::Affine world{c, -s, s, c, p.x, p.y};
            renderer_->beginFrame(frame({30, 30, 60, 255}));
            renderer_->drawRect(picture.get(), Blend::Alpha, world, {40, 30}, {255, 255, 255, 255}, uv,
                                cached ? &cache : nullptr);
            renderer_->endFrame();
            capture();
            shown[cached] = pixels_;
        }
        EXPECT_TRUE(shown[0] == shown[1]);
    }
    EXPECT_EQ(renderer_->stats().glErrors, 0);
}

// Rectangles drawn through their caches (kit::drawQuad) join the renderer's open run of quads
// straight from the node, with no call into it, once their caches name the run; they must record
// what the same rectangles record one call each without a cache: the same pixels and triangles,
// whatever changes between frames or within one.
struct StreamDraw {
    int picture; // 0: opaque, 1: with clear margins, 2: large with an opaque middle, 3: from a file
    float x, y, turn;
    Color4B color = {255, 255, 255, 255};
    Blend blend = Blend::Alpha;
};
struct StreamCase {
    const char* name;
    std::function<std::vector<StreamDraw>(int frame)> draws;
    bool sharperAfterFirst = false; // picture 3 is uploaded anew from a larger file after frame 0
    bool clipped = false;           // the middle third is a clip's mask, the last its content
};
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class StreamedRects : public RenderFixture, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(StreamedRects, RecordWhatEachRectangleRecordsAlone) {
    const StreamCase& c = GetParam();
    writePicture("gfx/disc.png", 40, 30, picture(40, 30, [](int x, int y) -> std::array<std::uint8_t, 4> {
                     return {static_cast<std::uint8_t>(x * 6), 90, static_cast<std::uint8_t>(y * 8), 255};
                 }));
    writePicture("gfx/disc@2x.png", 80, 60, picture(80, 60, [](int x, int y) -> std::array<std::uint8_t, 4> {
                     return {static_cast<std::uint8_t>(x * 3), 40, static_cast<std::uint8_t>(y * 4), 255};
                 }));
    const kit::RefPtr<kit::Texture> pictures[4] = {solid(16, 16, {200, 120, 40, 255}), discPicture(40),
                                                   discPicture(400),
                                                   kit::Texture::fromFile("gfx/disc.png", {40, 30}, false)};
    const kit::Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    renderer_->setDrawingChangesOnly(false);
    // Once without comparing: llvmpipe's first frames of a state may round by 1 otherwise.
    renderer_->beginFrame(frame());
    for (const StreamDraw& d : c.draws(0))
        renderer_->drawRect(pictures[d.picture].get(), d.blend, {}, {64, 64}, d.color, uv, nullptr);
    renderer_->endFrame();
    std::vector<kit::RectCache> caches;
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        if (f == 1 && c.sharperAfterFirst) {
            pictures[3]->setFile("gfx/disc@2x.png");
            renderer_->forgetTexture(*pictures[3]);
        }
        const std::vector<StreamDraw> draws = c.draws(f);
        caches.resize(draws.size());
        std::vector<std::uint8_t> shown[2];
        int triangles[2] = {}, drawCalls[2] = {};
        for (int cached = 0; cached < 2; ++cached) {
            renderer_->beginFrame(frame({30, 30, 60, 255}));
            for (std::size_t i = 0; i < draws.size(); ++i) {
                if (c.clipped && i == draws.size() / 3) renderer_->beginClipMask(0.5f, false);
                if (c.clipped && i == draws.size() * 2 / 3) renderer_->beginClipContent();
                const StreamDraw& d = draws[i];
                const kit::Texture* texture = pictures[d.picture].get();
                const float co = std::cos(d.turn), si = std::sin(d.turn);
                const kit::DrawContext context{*renderer_, kit::Affine{co, -si, si, co, d.x, d.y}, 255};
                const kit::Size size = texture->size();
                if (cached)
                    kit::drawQuad(context, texture, d.blend, size, d.color, uv, &caches[i]);
                else
                    renderer_->drawRect(texture, d.blend, context.world, size, d.color, uv, nullptr);
            }
            if (c.clipped) renderer_->endClip();
            renderer_->endFrame();
            capture();
            shown[cached] = pixels_;
            triangles[cached] = renderer_->stats().triangles;
            drawCalls[cached] = renderer_->stats().drawCalls;
        }
        EXPECT_TRUE(shown[0] == shown[1]) << differenceOf(shown[0], shown[1]).differing << " channels differ";
        EXPECT_EQ(triangles[1], triangles[0]);
        EXPECT_EQ(drawCalls[1], drawCalls[0]);
    }
    EXPECT_EQ(renderer_->stats().glErrors, 0);
}

namespace {

// n rectangles of one picture over the frame, each turned its own way (or none), in one look.
std::vector<StreamDraw> scattered(int n, int picture, bool turned, Color4B color = {255, 255, 255, 255},
                                  Blend blend = Blend::Alpha) {
    std::vector<StreamDraw> out;
    for (int i = 0; i < n; ++i)
        out.push_back({picture, static_cast<float>(i * 37 % 600), static_cast<float>(i * 53 % 1100),
                       turned ? 0.1f + 0.013f * static_cast<float>(i) : 0.0f, color, blend});
    return out;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Sequences, StreamedRects,
    ::testing::Values(
        StreamCase{"TurnedAlike", [](int) { return scattered(300, 0, true); }},
        StreamCase{"TurnedWithClearMargins",
                   [](int) {
                       return scattered(300, 1, true, {180, 255, 90, 255});
                   }},
        StreamCase{"PicturesAndTurnsMixed",
                   [](int) {
                       std::vector<StreamDraw> out;
                       for (int i = 0; i < 240; ++i)
                           out.push_back({i / 3 % 2, static_cast<float>(i * 29 % 600),
                                          static_cast<float>(i * 41 % 1100), i % 4 == 0 ? 0.0f : 0.02f * i});
                       return out;
                   }},
        // On whole pixels, texel for pixel (sampled nearest, in runs of their own), then every
        // other one half a pixel off them.
        StreamCase{"UnturnedOnAndOffWholePixels",
                   [](int) {
                       auto out = scattered(300, 0, false);
                       for (std::size_t i = 151; i < out.size(); i += 2)
                           out[i].x += 0.5f;
                       return out;
                   }},
        // Every other rectangle changes after the first frame, and joins the run of one that did not.
        StreamCase{"ColourChangesBetweenFrames",
                   [](int f) {
                       auto out = scattered(200, 0, true);
                       const auto shade = static_cast<std::uint8_t>(255 - 60 * f);
                       for (std::size_t i = 1; i < out.size(); i += 2)
                           out[i].color = {shade, 255, shade, 255};
                       return out;
                   }},
        StreamCase{"BlendChangesBetweenFrames",
                   [](int f) {
                       auto out = scattered(200, 1, true);
                       for (std::size_t i = 1; i < out.size(); i += 2)
                           out[i].blend = f % 2 ? Blend::Additive : Blend::Alpha;
                       return out;
                   }},
        StreamCase{"OpaqueMiddles",
                   [](int f) {
                       auto out = scattered(3, 2, true);
                       out.push_back({0, 20, 20, 0.3f});
                       if (f == 2) out[1].color = {128, 128, 128, 128}; // translucent: no middle
                       return out;
                   }},
        StreamCase{"PastTheStorageAndASixteenBitChunk", [](int) { return scattered(17000, 0, true); }},
        StreamCase{"UploadedAnewBetweenFrames", [](int) { return scattered(100, 3, true); }, true},
        StreamCase{"ThroughAClip", [](int) { return scattered(200, 1, true); }, false, true}),
    [](const auto& info) { return std::string(info.param.name); });
