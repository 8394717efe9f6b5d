// Which file the texture cache reads a picture from: its double-size copy from 1.5 screen pixels
// per design point, only when the copy has exactly twice the picture's size; the picture's size in
// points never changes. Crossing the threshold mid-run moves the cached pictures over and frees
// what was uploaded from their old files.
#include "backends/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/render/DoubleSizePicture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlImage.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Writes opaque white PNGs into a temporary resource folder, starts a real engine on that folder
// and asks its texture cache which file it chose. A table covers the choice made when a picture is
// first loaded; a second test changes the density of a live engine and counts, through its own
// renderer, the uploads that are dropped; the last checks the naming rule without an engine.
// Nothing is drawn, so uploads are imitated by setting backendHandle by hand.
void writePicture(const std::string& path, int width, int height) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(
        kit::savePng(path, width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 255)));
}

// Draws nothing; counts the uploads it is told to forget.
class ForgetCounter final : public kit::Renderer {
public:
    // The engine takes ownership of the renderer, so the count lives in the test and is only
    // referred to here; it must outlive the engine.
    explicit ForgetCounter(int& forgotten) : forgotten_(forgotten) {}
    void beginFrame(const kit::FrameInfo&) override {}
    void drawTriangles(const kit::Texture*, kit::Blend, std::span<const kit::Vertex>,
                       std::span<const std::uint16_t>) override {}
    void beginClipMask(float, bool) override {}
    void beginClipContent() override {}
    void endClip() override {}
    void endFrame() override {}
    kit::RefPtr<kit::Texture> renderText(const kit::TextRequest&) override {
        return kit::Texture::fromPixels({}, {});
    }
    void forgetTexture(kit::Texture& texture) override {
        // Only a texture with a handle counts as an upload. Clearing the handle means that
        // forgetting the same texture twice adds one, not two.
        if (texture.backendHandle != 0) ++forgotten_;
        texture.backendHandle = 0;
    }

private:
    int& forgotten_;
};

// One row: which of the two files exist and at what size, the density, and whether the copy is
// expected to be chosen.
struct Case {
    const char* what;
    std::optional<kit::Size> normal; // none: the picture itself is missing
    std::optional<kit::Size> copy;   // none: no double-size copy
    float pixelsPerPoint;
    bool showsCopy;
};

TEST(DoubleSizeChoice, TheCopyOnlyWhenSharpAndExactlyTwiceTheSize) {
    // The rows bracket each condition: 1.5 counts as sharp and 1.49 does not, and 60 x 42 has the
    // right width but fails on its height, since twice 20 is 40.
    const Case cases[] = {
        {"sharp screen, copy of twice the size", kit::Size{30, 20}, kit::Size{60, 40}, 2.25f, true},
        {"at the threshold", kit::Size{30, 20}, kit::Size{60, 40}, 1.5f, true},
        {"just below it", kit::Size{30, 20}, kit::Size{60, 40}, 1.49f, false},
        {"design-size screen", kit::Size{30, 20}, kit::Size{60, 40}, 1.0f, false},
        {"no copy", kit::Size{30, 20}, std::nullopt, 3.0f, false},
        {"a copy of another size (an older drawing)", kit::Size{30, 20}, kit::Size{60, 42}, 2.0f, false},
        {"a copy the picture's own size", kit::Size{30, 20}, kit::Size{30, 20}, 2.0f, false},
        {"only the copy: the picture is missing", std::nullopt, kit::Size{60, 40}, 2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each row, so a picture or copy written by an earlier row cannot be
        // found by a later one.
        TempDir dir;
        const std::string path = "gfx/Thing.png";
        if (c.normal) writePicture(dir.file(path), int(c.normal->width), int(c.normal->height));
        if (c.copy)
            writePicture(dir.file(kit::doubleSizePath(path)), int(c.copy->width), int(c.copy->height));
        kit::EngineConfig config;
        config.resourceRoot = dir.path();
        kit::Engine engine(std::move(config));
        // Set before the first get, so the row tests the choice made at loading and not the move
        // of a picture already cached.
        engine.textures().setPixelsPerPoint(c.pixelsPerPoint);
        auto texture = engine.textures().get(path);
        EXPECT_EQ(texture->file(), c.showsCopy ? kit::doubleSizePath(path) : path);
        // A copy does not stand in for a missing picture: the last row gets a placeholder that
        // still names the normal path and counts as one missing.
        EXPECT_EQ(texture->isPlaceholder(), !c.normal);
        EXPECT_EQ(engine.textures().missingCount(), c.normal ? 0u : 1u);
        if (c.normal) {
            EXPECT_EQ(texture->size(), *c.normal) << "the size in points is the picture's own";
        }
    }
}

TEST(DoubleSizeChoice, TheFrameSetsTheStartAndCrossingTheThresholdMovesCachedPictures) {
    TempDir dir;
    writePicture(dir.file("gfx/A.png"), 10, 10);
    writePicture(dir.file("gfx/A@2x.png"), 20, 20);
    writePicture(dir.file("gfx/B.png"), 8, 8); // no copy
    int forgotten = 0;
    {
        kit::EngineConfig config;
        config.resourceRoot = dir.path();
        config.frameSize = {640, 1136};
        config.renderer = std::make_unique<ForgetCounter>(forgotten);
        kit::Engine engine(std::move(config));
        EXPECT_FALSE(engine.textures().showsDoubleSize()) << "640 pixels for the 640-point width";

        auto a = engine.textures().get("gfx/A.png");
        auto b = engine.textures().get("gfx/B.png");
        // ForgetCounter ignores textures without a handle, so both need one for the counts below
        // to mean anything.
        a->backendHandle = b->backendHandle = 1; // as if drawn
        engine.textures().setPixelsPerPoint(1.2f);
        EXPECT_EQ(forgotten, 0) << "still below the threshold: nothing moves";

        // 2.0 crosses 1.5. A's copy is 20 x 20 for a 10 x 10 picture, so A moves; B has none, so
        // exactly one upload is forgotten.
        engine.textures().setPixelsPerPoint(2.0f);
        EXPECT_EQ(a->file(), "gfx/A@2x.png");
        EXPECT_EQ(a->size(), (kit::Size{10, 10}));
        EXPECT_EQ(a->backendHandle, 0u) << "uploaded again from the copy";
        EXPECT_EQ(b->file(), "gfx/B.png");
        EXPECT_EQ(b->backendHandle, 1u) << "no copy: its upload stays";
        EXPECT_EQ(forgotten, 1);

        // The first move cleared the handle; without a new one, the move back would leave the
        // count at 1.
        a->backendHandle = 1;
        engine.textures().setPixelsPerPoint(1.0f);
        EXPECT_EQ(a->file(), "gfx/A.png");
        EXPECT_EQ(forgotten, 2);
    }
    // No call to setPixelsPerPoint here: the frame size alone gives 1440 / 640 = 2.25, which is
    // past the threshold from the start.
    kit::EngineConfig large;
    large.resourceRoot = dir.path();
    large.frameSize = {1440, 2560};
    kit::Engine sharp(std::move(large));
    EXPECT_TRUE(sharp.textures().showsDoubleSize()) << "1440 pixels for 640 points";
    EXPECT_EQ(sharp.textures().get("gfx/A.png")->file(), "gfx/A@2x.png");
}

TEST(DoubleSizeChoice, TheCopysName) {
    EXPECT_EQ(kit::doubleSizePath("gfx/BG.jpg"), "gfx/BG@2x.jpg");
    EXPECT_EQ(kit::doubleSizePath("gfx/SceneMenu/Title.png"), "gfx/SceneMenu/Title@2x.png");
    EXPECT_EQ(kit::doubleSizePath("spine/Onpong.png"), "spine/Onpong@2x.png");
    // The dot in a folder's name is not the start of an extension, so the suffix goes at the very
    // end.
    EXPECT_EQ(kit::doubleSizePath("gfx/v1.2/Plain"), "gfx/v1.2/Plain@2x");
    // A leading dot belongs to the name too: the suffix follows the name instead of standing
    // before the dot.
    EXPECT_EQ(kit::doubleSizePath("gfx/.hidden"), "gfx/.hidden@2x");
}

} // namespace
