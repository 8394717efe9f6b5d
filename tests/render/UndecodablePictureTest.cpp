// A picture whose header reads (so the texture cache knows its size and takes it for a real one)
// but whose pixels the GLES2 renderer cannot decode: it is shown as the checker and reported to the
// cache, which counts it once, so automation that asserts no missing pictures catches it.
#include "RenderFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <fstream>
#include <iterator>

using namespace rendertest;
using Pixel = std::array<std::uint8_t, 4>;

namespace {

class UndecodablePicture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (HasFatalFailure()) return;
        startEngine();
    }

    // A real PNG whose bytes after the signature and header chunk are replaced by garbage.
    std::string writeCorruptAfterHeader(const std::string& path, int w, int h) {
        writePicture(path, w, h, picture(w, h, [](int, int) { return Pixel{255, 255, 255, 255}; }));
        std::string bytes;
        {
            std::ifstream in(assets_ / path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        constexpr std::size_t kSignatureAndHeader = 8 + 25;
        EXPECT_GT(bytes.size(), kSignatureAndHeader);
        bytes.resize(kSignatureAndHeader);
        bytes += std::string("\0\0\0\x10IDATnot pixels at all!!", 28);
        std::ofstream(assets_ / path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            engine_->tick(1.0 / 60.0);
    }
};

TEST_F(UndecodablePicture, IsCountedOnceWhenTheRendererFailsToDecodeIt) {
    const std::string broken = writeCorruptAfterHeader("gfx/broken-pixels.png", 32, 32);
    writePicture("gfx/fine.png", 16, 16, picture(16, 16, [](int, int) { return Pixel{0, 255, 0, 255}; }));
    kit::TextureCache& cache = engine_->textures();

    auto scene = kit::Scene::create();
    auto layer = kit::Layer::create();
    scene->addChild(layer);
    auto first = kit::Sprite::create(broken);
    first->setPosition(100, 100);
    layer->addChild(first);
    auto fine = kit::Sprite::create("gfx/fine.png");
    fine->setPosition(300, 100);
    layer->addChild(fine);
    ASSERT_FALSE(first->texture()->isPlaceholder()) << "the header alone reads as a real picture";
    EXPECT_EQ(first->contentSize(), kit::Size(32, 32));
    EXPECT_EQ(cache.undecodableCount(), 0u) << "nothing is known to be wrong before the renderer decodes";

    engine_->director().runWithScene(scene);
    ticks(2);
    ASSERT_EQ(cache.undecodableCount(), 1u);
    EXPECT_EQ(cache.undecodablePaths()[0], broken);
    EXPECT_EQ(cache.missingCount(), 0u) << "the file was there; its placeholder is the renderer's";
    EXPECT_EQ(countLogged("missing picture"), 0) << "the renderer's own line says why; no second line";

    // Dropped and loaded again, the picture is decoded (and fails) anew, and still counts once.
    first->removeFromParent();
    first.reset();
    ticks(1);
    auto again = kit::Sprite::create(broken);
    again->setPosition(200, 200);
    layer->addChild(again);
    ticks(2);
    EXPECT_EQ(cache.undecodableCount(), 1u);
}

} // namespace
