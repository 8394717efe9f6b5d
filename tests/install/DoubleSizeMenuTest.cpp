// The menu on a large screen: drawn offscreen at 1440 x 2560 (2.25 pixels per design point) it
// shows the double-size pictures, each at its normal size in points; a picture whose copy is
// missing shows its normal picture alone. At 640 x 1136 the copies are left alone. The content is
// the build's, with the copies of the menu's own pictures and Onpong's page made for this test
// (debug builds make none), and the title's taken away again.
#include "app/AppDelegate.h"
#include "backends/TempDir.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/DoubleSizePicture.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/SdlImage.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemorySettingsStore.h"
#include "framework/SceneLayer.h"
#include "host/GlobalVar.h"
#include "state/CustomVar.h"
#include "support/MenuIsUp.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const std::string kMissingCopy = "gfx/SceneMenu/Title.png";
// Pictures the menu shows whose copies the test makes.
const std::vector<std::string> kCopied = {"gfx/SceneMenu/BG.jpg", "gfx/SceneMenu/Meja.png",
                                          "gfx/SceneMenu/ButtonPlay1.png", "spine/Onpong.png"};

class DoubleSizeMenu : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        assets_ = dir_->file("assets");
        fs::copy(TUMBRELO_ASSETS, assets_, fs::copy_options::recursive);
        fs::remove_all(fs::path(assets_) / "review");
        // An optimised build makes every copy: keep only the test's own.
        for (const auto& e : fs::recursive_directory_iterator(assets_))
            if (e.is_regular_file() && e.path().stem().string().ends_with(kit::kDoubleSizeSuffix))
                fs::remove(e.path());
        for (const char* only : {"gfx/SceneMenu", "spine/Onpong"}) {
            const std::string command = std::string("'") + TUMBRELO_CONTENT_GENERATOR + "' --out '" +
                                        assets_ + "' --scale 2 --only " + only + " > /dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        ASSERT_TRUE(fs::remove(fs::path(assets_) / kit::doubleSizePath(kMissingCopy)));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    // Runs the game on an offscreen window of this size until the menu is up, then calls check.
    template <class Check> void onTheMenu(int width, int height, Check check) {
        kit::SdlWindow::Options options;
        options.videoDriver = "offscreen";
        options.width = width;
        options.height = height;
        std::string error;
        auto window = kit::SdlWindow::open(options, error);
        if (!window) GTEST_SKIP() << "no offscreen GL: " << error;
        CustomVar::resetWorkingVariables();
        GlobalVar::resetRunState();
        kit::EngineConfig config;
        config.frameSize = window->frameSize();
        config.resourceRoot = assets_;
        config.renderer = window->createRenderer();
        config.settings = std::make_unique<kit::MemorySettingsStore>();
        AppDelegate app;
        {
            kit::HeadlessLoop loop(app, std::move(config));
            ASSERT_TRUE(loop.launch());
            auto menuIsUp = [&] { return tumbrelo_test::menuIsUp(loop.engine()); };
            for (int i = 0; i < 60 * 30 && !menuIsUp(); ++i)
                loop.runTicks(1);
            ASSERT_TRUE(menuIsUp());
            loop.runTicks(60);
            check(loop.engine());
        }
        CustomVar::resetWorkingVariables();
        GlobalVar::resetRunState();
    }

    // The texture the running menu holds for a picture (asserting it is held, not made now).
    static kit::RefPtr<kit::Texture> shown(kit::Engine& engine, const std::string& path) {
        const std::size_t before = engine.textures().size();
        kit::RefPtr<kit::Texture> texture = engine.textures().get(path);
        EXPECT_EQ(engine.textures().size(), before) << path << " is not on the menu";
        return texture;
    }

    static kit::Size normalSize(const std::string& path) {
        return kit::imageSizeFromFile((fs::path(assets_) / path).string()).value_or(kit::Size{});
    }

    static inline TempDir* dir_ = nullptr;
    static inline std::string assets_;
};

// The squared change from one pixel to the next, summed: a blurred edge makes the same step in
// more, smaller changes, so sharper pictures score higher.
double edgeEnergy(const std::vector<std::uint8_t>& rgba, int width, int height) {
    double sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 1; x < width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            for (int c = 0; c < 3; ++c) {
                const double d = int(rgba[i + c]) - int(rgba[i + c - 4]);
                sum += d * d;
            }
        }
    return sum;
}

TEST_F(DoubleSizeMenu, ALargeScreenShowsTheCopiesAndFallsBackPerPicture) {
    onTheMenu(1440, 2560, [](kit::Engine& engine) {
        EXPECT_TRUE(engine.textures().showsDoubleSize());
        for (const std::string& path : kCopied) {
            auto texture = shown(engine, path);
            EXPECT_EQ(texture->file(), kit::doubleSizePath(path));
            EXPECT_EQ(texture->size(), normalSize(path)) << path << " keeps its size in points";
        }
        auto title = shown(engine, kMissingCopy);
        EXPECT_EQ(title->file(), kMissingCopy) << "no copy: the picture itself";
        EXPECT_FALSE(title->isPlaceholder());
        EXPECT_EQ(engine.textures().missingCount(), 0u);

        const auto dir = fs::path(TUMBRELO_BINARY_DIR) / "install-screenshots";
        fs::create_directories(dir);
        const std::string path = (dir / "menu-1440x2560-double-size.png").string();
        engine.render();
        ASSERT_TRUE(kit::saveFrameAsPng(engine.renderer(), path));
        std::printf("screenshot: %s\n", path.c_str());

        // The same frame drawn from the normal pictures, then from the copies again: the copies
        // are what the renderer really drew, and the frame is sharper for them.
        int w = 0, h = 0;
        const auto sharp = engine.renderer().readPixels(w, h);
        engine.textures().setPixelsPerPoint(1);
        EXPECT_EQ(shown(engine, kCopied[0])->file(), kCopied[0]);
        engine.render();
        const auto normal = engine.renderer().readPixels(w, h);
        ASSERT_EQ(sharp.size(), normal.size());
        EXPECT_GT(edgeEnergy(sharp, w, h), 1.1 * edgeEnergy(normal, w, h));
        engine.textures().setPixelsPerPoint(2.25f);
        engine.render();
        // The same pixels, up to llvmpipe's rounding: the frame is drawn again only where it
        // changed, and its linear path (8 bits, coordinates stepped from where each part of a tile
        // starts) may round a filtered texel by a few of 255 otherwise at the edges of that part.
        const auto again = engine.renderer().readPixels(w, h);
        ASSERT_EQ(again.size(), sharp.size());
        int worst = 0;
        for (std::size_t i = 0; i < again.size(); ++i)
            worst = std::max(worst, std::abs(int(again[i]) - int(sharp[i])));
        EXPECT_LE(worst, 3);
    });
}

TEST_F(DoubleSizeMenu, TheDesignSizeScreenLeavesTheCopiesAlone) {
    onTheMenu(640, 1136, [](kit::Engine& engine) {
        EXPECT_FALSE(engine.textures().showsDoubleSize());
        for (const std::string& path : kCopied)
            EXPECT_EQ(shown(engine, path)->file(), path);
    });
}

} // namespace
