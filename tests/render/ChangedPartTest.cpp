// A renderer draws only what changed since the frame before; the pixels must be those of the frame
// drawn whole, whatever changed, on a surface that keeps its pixels, through the canvas, and in the
// canvas alone.
#include "RenderFixture.h"

#include <GLES2/gl2.h>
#include <cstring>
#include <functional>
#include <vector>

using namespace rendertest;

namespace {

// One step of a short animation: what it changes before its frame is drawn.
struct Step {
    const char* what;
    std::function<void()> change;
    bool partial; // drawn again only in part (else the whole frame, or nothing)
};

// Where the renderer keeps its frames: a surface that keeps its pixels (frames that clip through
// the canvas), a canvas copied onto a surface that does not, or a canvas alone (nothing shows the
// surface).
enum class Target { KeptSurface, Canvas, CanvasOnly };

class ChangedPart : public RenderFixture, public ::testing::WithParamInterface<Target> {
protected:
    void put(kit::Gles2Renderer& r, const kit::Texture* t, float x, float y, float w, float h,
             kit::Color4B color = {}, kit::Blend blend = kit::Blend::Alpha) {
        const kit::Vertex v[4] = {{x, y, 0, 1, color},
                                  {x + w, y, 1, 1, color},
                                  {x + w, y + h, 1, 0, color},
                                  {x, y + h, 0, 0, color}};
        r.drawQuad(t, blend, v);
    }
    // Background, a scaled half-clear picture (filtered), a sprite, a clip with content, a row of
    // additive sprites, and a picture that comes and goes.
    // Each renderer has textures of its own (a texture holds the handle of one renderer).
    struct Pictures {
        kit::RefPtr<kit::Texture> background = solid(8, 8, {40, 90, 160, 255});
        kit::RefPtr<kit::Texture> sprite = solid(4, 4, {200, 100, 0, 255});
        kit::RefPtr<kit::Texture> half = kit::Texture::fromFile("gfx/half.png", {16, 16}, false);
        kit::RefPtr<kit::Texture> swapped;
    };
    void draw(kit::Gles2Renderer& r, const Pictures& p) {
        const kit::Texture *background_ = p.background.get(), *half_ = p.half.get(),
                           *sprite_ = p.sprite.get(), *swapped_ = p.swapped.get();
        r.beginFrame(frame({10, 20, 30, 255}));
        put(r, background_, 0, 0, kWidth, kHeight);
        put(r, half_, 40, 600, 301, 177, {alpha_, alpha_, alpha_, alpha_});
        put(r, sprite_, spriteX_, 200.5f, 64, 64); // its edges on pixel centres: the rule for those counts
        if (clip_) {
            r.beginClipMask(0.5f, false);
            put(r, half_, maskX_, 400, 200, 100);
            r.beginClipContent();
            put(r, sprite_, 250, 380, 300, 150);
            r.endClip();
        }
        for (int i = 0; i < rowCount_; ++i)
            put(r, sprite_, 20.0f + 40 * i, 1000, 30, 30, {255, 255, 255, 255}, kit::Blend::Additive);
        if (swapped_) put(r, swapped_, 500, 50, 40, 40);
        r.endFrame();
    }

    float spriteX_ = 100, maskX_ = 200;
    std::uint8_t alpha_ = 255;
    int rowCount_ = 5;
    bool clip_ = true;
};

TEST_P(ChangedPart, GivesThePixelsOfTheWholeFrame) {
    kit::Gles2Renderer& changes = *renderer_;
    changes.setSurfaceKeepsPixels(GetParam() != Target::Canvas);
    changes.setCanvasOnly(GetParam() == Target::CanvasOnly);
    // The renderer to compare with draws every frame whole, into a canvas of its own.
    kit::Gles2Renderer whole([dir = assets_](const std::string& path) { return (dir / path).string(); });
    whole.setSurfaceSize(kWidth, kHeight);
    whole.setDrawingChangesOnly(false);

    writePicture("gfx/half.png", 16, 16, picture(16, 16, [](int x, int y) {
                     return x < 8 ? std::array<std::uint8_t, 4>{255, 255, 255, 255}
                                  : std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(x * 10),
                                                                static_cast<std::uint8_t>(y * 12), 60, 0};
                 }));
    Pictures mine, theirs;

    const std::vector<Step> steps = {
        {"the first frame", [] {}, false},
        {"nothing changed", [] {}, false},
        {"a sprite moved", [this] { spriteX_ += 37.5f; }, true},
        {"a scaled picture fading", [this] { alpha_ = 140; }, true},
        {"fading further", [this] { alpha_ = 90; }, true},
        {"a clip's mask moved", [this] { maskX_ += 55; }, true},
        {"sprites added at the end", [this] { rowCount_ = 9; }, true},
        {"sprites taken away", [this] { rowCount_ = 2; }, true},
        {"a picture appeared",
         [&] {
             mine.swapped = solid(2, 2, {0, 255, 0, 255});
             theirs.swapped = solid(2, 2, {0, 255, 0, 255});
         },
         true},
        {"its texture forgotten, another in its place",
         [&] {
             changes.forgetTexture(*mine.swapped);
             whole.forgetTexture(*theirs.swapped);
             mine.swapped = solid(2, 2, {255, 0, 255, 255});
             theirs.swapped = solid(2, 2, {255, 0, 255, 255});
         },
         true},
        // A surface without a stencil draws frames that clip through the canvas, and frames
        // without clips straight into itself once none have clipped for a while.
        {"the clip went away", [this] { clip_ = false; }, false},
        {"a sprite moved without clips", [this] { spriteX_ += 20; }, true},
        {"many frames without clips",
         [&] {
             for (int i = 0; i < 130; ++i)
                 draw(changes, mine);
             spriteX_ += 20;
         },
         false},
        {"a sprite moved in the surface", [this] { spriteX_ += 20; }, true},
        {"the clip came back", [this] { clip_ = true; }, false},
        {"a sprite moved beside the clip", [this] { spriteX_ += 20; }, true},
        // Two changes far apart: each part is drawn under its own scissor.
        {"a sprite moved and a picture far below it faded",
         [this] {
             spriteX_ += 20;
             alpha_ = 200;
         },
         true},
    };
    int w = 0, h = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        draw(changes, mine);
        const double redrawn = changes.stats().redrawn;
        const std::vector<std::uint8_t> got = changes.readPixels(w, h);
        // What the window presents: the surface itself, the canvas copied onto it.
        std::vector<std::uint8_t> presented(static_cast<std::size_t>(kWidth) * kHeight * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, presented.data());
        draw(whole, theirs);
        const std::vector<std::uint8_t> want = whole.readPixels(w, h);
        ASSERT_EQ(got.size(), want.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < got.size(); ++i)
            differing += got[i] != want[i];
        EXPECT_EQ(differing, 0u);
        std::size_t unpresented = 0; // presented rows run bottom-up, read-back ones top-down
        for (int y = 0; y < kHeight; ++y)
            unpresented +=
                std::memcmp(&presented[static_cast<std::size_t>(y) * kWidth * 4],
                            &got[static_cast<std::size_t>(kHeight - 1 - y) * kWidth * 4], kWidth * 4) != 0;
        if (GetParam() != Target::CanvasOnly) {
            EXPECT_EQ(unpresented, 0u) << "rows of the surface that differ from the frame";
        }
        if (step.partial) {
            EXPECT_GT(redrawn, 0);
            EXPECT_LT(redrawn, 0.5);
        }
    }
    EXPECT_EQ(changes.stats().glErrors, 0);
    EXPECT_EQ(whole.stats().glErrors, 0);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ChangedPart,
                         ::testing::Values(Target::KeptSurface, Target::Canvas, Target::CanvasOnly),
                         [](const auto& info) {
                             return info.param == Target::KeptSurface ? "KeptSurface"
                                    : info.param == Target::Canvas    ? "Canvas"
                                                                      : "CanvasOnly";
                         });

} // namespace
