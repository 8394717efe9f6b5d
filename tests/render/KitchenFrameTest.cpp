// Kitchen screens drawn by the real renderer offscreen, with the generated content, and read back:
// what a child sees at the moments a fault would show. The frames are kept under the build folder
// (render-screenshots/) for a person to look at.
#include "RenderFixture.h"

#include "game/GameTestDoubles.h"

#include "scenes/stations/SceneMasakBlender.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The real game launched on an offscreen window of `frame` pixels, drawing every tick.
class KitchenFrame : public ::testing::TestWithParam<kit::Size> {
protected:
    void SetUp() override {
        resetGameState();
        kit::SdlWindow::Options options;
        options.videoDriver = "offscreen";
        options.width = static_cast<int>(GetParam().width);
        options.height = static_cast<int>(GetParam().height);
        std::string error;
        window_ = kit::SdlWindow::open(options, error);
        ASSERT_TRUE(window_) << error;
        kit::SessionOptions o;
        o.frameSize = window_->frameSize();
        o.seed = 7;
        o.resourceRoot = TUMBRELO_ASSETS;
        o.makeRenderer = [w = window_.get()]() -> std::unique_ptr<kit::Renderer> {
            return w->createRenderer();
        };
        h_ = std::make_unique<kit::test::AppHarness>(o);
        ASSERT_TRUE(h_->launchApp<AppDelegate>());
    }
    void TearDown() override {
        if (h_) h_->end();
        h_.reset();
        window_.reset();
        resetGameState();
    }

    // Puts a station on the stage with the ingredient, as the pantry would open it.
    void open(std::string_view screen, int bahan) {
        CustomVar::selectedBahan = bahan;
        kit::RefPtr<kit::Scene> scene = Navigation::create(screen);
        ASSERT_NE(scene, nullptr);
        h_->engine().director().replaceScene(scene);
        h_->ticks(1);
        ASSERT_EQ(h_->sceneName(), screen);
    }
    template <class Screen> Screen* screen() const {
        kit::Scene* scene = h_->runningScene();
        return scene ? dynamic_cast<Screen*>(scene->childByTag(SCENE_LAYER_TAG)) : nullptr;
    }

    // The frame as drawn by the last tick: RGBA rows, top row first.
    std::vector<std::uint8_t> frame() { return h_->engine().renderer().readPixels(width_, height_); }
    // Design points per pixel (the 640-point width fills the frame).
    float pointsPerPixel() const { return 640.0f / static_cast<float>(width_); }
    // The world point at the centre of pixel (x, y), y counted from the top row.
    kit::Vec2 worldAt(int x, int y) const {
        const float s = pointsPerPixel();
        return {(static_cast<float>(x) + 0.5f) * s, (static_cast<float>(height_ - 1 - y) + 0.5f) * s};
    }
    void keep(const std::vector<std::uint8_t>& rgba, const std::string& name) {
        std::vector<std::uint8_t> opaque = rgba;
        for (std::size_t i = 3; i < opaque.size(); i += 4)
            opaque[i] = 255;
        const std::string path = (rendertest::screenshotDir() / (name + ".png")).string();
        if (kit::savePng(path, width_, height_, opaque)) std::printf("screenshot: %s\n", path.c_str());
    }

    std::unique_ptr<kit::SdlWindow> window_;
    std::unique_ptr<kit::test::AppHarness> h_; // after the window: its renderer draws into it
    int width_ = 0, height_ = 0;
};

// A picture as placed on the screen, unrotated and unscaled.
struct Placed {
    kit::RgbaImage image;
    kit::Rect box; // world box
    int alphaAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
        return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
    }
    // Whether the picture is drawn within a point of world point p (a scaled frame filters its
    // edges over a point).
    bool drawnNear(kit::Vec2 p) const {
        const int x = static_cast<int>(p.x - box.minX());
        const int y = static_cast<int>(box.maxY() - p.y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (alphaAt(x + dx, y + dy) > 0) return true;
        return false;
    }
};

} // namespace

// The blended mass rises in the jar while the power button is held: every pixel the mass changes
// lies where the jar's own picture is drawn, none beside its walls or inside the handle's ring.
TEST_P(KitchenFrame, TheBlendedMassShowsOnlyInsideTheJar) {
    ASSERT_NO_FATAL_FAILURE(open(SceneMasakBlender::NAME, 3));
    h_->wait(1.6); // the octopus is in, the lid and the blade are down
    SceneMasakBlender* blender = screen<SceneMasakBlender>();
    ASSERT_NE(blender, nullptr);
    kit::Sprite* power = blender->blender().powerButton();
    const kit::Vec2 powerAt = power->parent()->convertToWorldSpace(power->position());
    h_->touchDown(powerAt);
    h_->wait(1.5); // the band has risen and scrolls
    h_->touchUp(powerAt);
    h_->wait(1.2); // the bubbles have faded
    // Nothing else may change between the two frames: the Next button pulses for ever.
    for (kit::Node* next : h_->findAll(kit::Showing::picture("gfx/ButtonNext1.png")))
        next->parent()->setVisible(false);
    h_->ticks(1);
    const std::vector<std::uint8_t> withMass = frame();
    blender->blender().mass()->setVisible(false);
    h_->ticks(1);
    const std::vector<std::uint8_t> withoutMass = frame();
    ASSERT_EQ(withMass.size(), withoutMass.size());
    keep(withMass, "blender-mass-" + std::to_string(width_) + "x" + std::to_string(height_));

    kit::Sprite* jar = blender->blender().jar();
    std::string error;
    Placed placed{kit::loadImagePremultiplied(
                      std::string(TUMBRELO_ASSETS) + "/gfx/SceneMasakBlender/Blender.png", error),
                  {}};
    ASSERT_FALSE(placed.image.empty()) << error;
    const kit::Vec2 lo =
        jar->parent()->convertToWorldSpace({jar->boundingBox().minX(), jar->boundingBox().minY()});
    placed.box = kit::Rect(lo.x, lo.y, jar->boundingBox().size.width, jar->boundingBox().size.height);

    int changed = 0, outside = 0;
    std::string first;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
            int diff = 0;
            for (int c = 0; c < 3; ++c)
                diff += std::abs(withMass[at + c] - withoutMass[at + c]);
            // Up to 5 of 255 per channel is rounding: llvmpipe draws a tile of rectangles only by
            // rows in 8 bits (its linear path) and a tile with other triangles in floats, so hiding
            // the mass moves the tiles around it from one to the other (a release build's corners,
            // rounded otherwise, moved one pixel at 1080x2400 by 4 a channel). The mass itself
            // differs from the wall behind it by far more.
            if (diff <= 15) continue;
            ++changed;
            const kit::Vec2 p = worldAt(x, y);
            if (!placed.drawnNear(p)) {
                if (outside++ == 0)
                    first = std::to_string(p.x) + ", " + std::to_string(p.y) + " (by " +
                            std::to_string(diff) + " summed over the channels)";
            }
        }
    EXPECT_GT(changed * pointsPerPixel() * pointsPerPixel(), 20000) << "the mass is seen in the jar";
    EXPECT_EQ(outside, 0) << "pixels of the mass outside the jar, the first at world " << first;
}

INSTANTIATE_TEST_SUITE_P(Frames, KitchenFrame,
                         ::testing::Values(kit::Size{640, 1136}, kit::Size{640, 960}, kit::Size{1080, 2400}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });
