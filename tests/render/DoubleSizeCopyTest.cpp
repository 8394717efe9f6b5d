// A picture drawn from its double-size copy: the copy's pixels fill the picture's quad, and a copy
// that does not decode gives way to the picture itself (logged once) rather than the checker.
#include "RenderFixture.h"
#include "engine/render/Texture.h"

#include <fstream>

using namespace rendertest;

namespace {

// One state of the copy and the colour the quad must then have: the copy is blue and the picture
// red, so the colour tells which file was drawn.
struct CopyCase {
    const char* name;
    bool copyDecodes;
    Rgba shown;
};
// Lets the test framework print a case by its name instead of its raw bytes.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class DoubleSizeCopy : public RenderFixture, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(DoubleSizeCopy, FillsThePictureOrGivesWayToIt) {
    const CopyCase& c = GetParam();
    writePicture("gfx/A.png", 8, 8, picture(8, 8, [](int, int) {
                     return std::array<std::uint8_t, 4>{255, 0, 0, 255};
                 }));
    if (c.copyDecodes)
        writePicture("gfx/A@2x.png", 16, 16, picture(16, 16, [](int, int) {
                         return std::array<std::uint8_t, 4>{0, 0, 255, 255};
                     }));
    else
        std::ofstream(assets_ / "gfx/A@2x.png", std::ios::binary) << "\x89PNG not really";
    auto texture = kit::Texture::fromFile("gfx/A.png", {8, 8}, false);
    // Only the file to load changes; the texture was made from the picture's own path, which is
    // what a damaged copy falls back to.
    texture->setFile("gfx/A@2x.png");
    // Two frames, so that a failure logged again on each draw would be counted twice below.
    for (int i = 0; i < 2; ++i) {
        renderer_->beginFrame(frame({0, 0, 0, 255}));
        quad(texture.get(), 100, 100, 64, 64);
        renderer_->endFrame();
    }
    capture();
    // The quad covers 100 to 164, so these are its middle and two points just inside opposite
    // corners; a copy filling only part of the quad would miss one of them.
    for (const Rgba got : {pixel(132, 132), pixel(101, 101), pixel(162, 162)}) {
        EXPECT_NEAR(got.r, c.shown.r, 1);
        EXPECT_NEAR(got.g, c.shown.g, 1);
        EXPECT_NEAR(got.b, c.shown.b, 1);
    }
    EXPECT_EQ(countLogged("cannot show gfx/A@2x.png"), c.copyDecodes ? 0 : 1);
    // The fallback must reach the picture itself and not end at the checker.
    EXPECT_FALSE(logged("showing a placeholder"));
}

INSTANTIATE_TEST_SUITE_P(Copies, DoubleSizeCopy,
                         ::testing::Values(CopyCase{"Decodes", true, {0, 0, 255, 255}},
                                           CopyCase{"Damaged", false, {255, 0, 0, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
