// Shared set-up of the render tests: an offscreen GLES 2.0 window whose drawable is exactly the
// 640 x 1136 design frame (one pixel per point, y up from the bottom row), a renderer drawing into
// it, a temporary folder for test pictures and the screenshot folder under the build tree.
#pragma once

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/SdlImage.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace rendertest {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 1136;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::filesystem::path screenshotDir() {
    return std::filesystem::path(TUMBRELO_BINARY_DIR) / "render-screenshots";
}

// A picture of w x h where `paint(x, y)` gives each pixel (top row first, straight alpha).
template <class Paint> std::vector<std::uint8_t> picture(int w, int h, Paint paint) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::array<std::uint8_t, 4> p = paint(x, y);
            for (int i = 0; i < 4; ++i)
                rgba[(static_cast<std::size_t>(y) * w + x) * 4 + i] = p[i];
        }
    return rgba;
}

// A w x h texture of one premultiplied colour, made in memory.
inline kit::RefPtr<kit::Texture> solid(int w, int h, std::array<std::uint8_t, 4> premultiplied) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            px[i + c] = premultiplied[c];
    return kit::Texture::fromPixels(kit::Size(static_cast<float>(w), static_cast<float>(h)), std::move(px));
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        assets_ = std::filesystem::temp_directory_path() /
                  ("tumbrelo-render-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(assets_);
        kit::setLogSink([this](std::string_view line) { log_.emplace_back(line); });
        kit::SdlWindow::Options options;
        options.videoDriver = "offscreen";
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        window_ = kit::SdlWindow::open(options, error);
        ASSERT_TRUE(window_) << error;
        ASSERT_EQ(window_->pixelWidth(), kWidth);
        ASSERT_EQ(window_->pixelHeight(), kHeight);
        renderer_ = std::make_unique<kit::Gles2Renderer>(
            [dir = assets_](const std::string& path) { return (dir / path).string(); });
        ASSERT_TRUE(renderer_->ready());
        renderer_->setSurfaceSize(kWidth, kHeight);
        gl_ = renderer_.get();
    }

    void TearDown() override {
        engine_.reset();
        renderer_.reset();
        window_.reset();
        kit::setLogSink({});
        std::error_code ignored;
        std::filesystem::remove_all(assets_, ignored);
    }

    // Hands the renderer to an engine over the fixture's resource root (frame kWidth x kHeight,
    // seed 1); gl_ still reads its frames.
    void startEngine() {
        kit::EngineConfig config;
        config.frameSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
        config.resourceRoot = assets_.string();
        config.seed = 1;
        config.renderer = std::move(renderer_);
        engine_ = std::make_unique<kit::Engine>(std::move(config));
    }

    // Writes a test picture under the fixture's resource root; returns its resource path.
    std::string writePicture(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
        EXPECT_TRUE(kit::savePng((assets_ / path).string(), w, h, rgba));
        return path;
    }

    kit::FrameInfo frame(kit::Color4B clear = {0, 0, 0, 255}) const {
        kit::FrameInfo f;
        f.visibleSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
        f.clear = clear;
        return f;
    }

    // An axis-aligned quad over [x, x+w] x [y, y+h] showing the whole texture.
    void quad(const kit::Texture* texture, float x, float y, float w, float h, kit::Color4B color = {},
              kit::Blend blend = kit::Blend::Alpha) {
        const kit::Vertex v[4] = {{x, y, 0, 1, color},
                                  {x + w, y, 1, 1, color},
                                  {x + w, y + h, 1, 0, color},
                                  {x, y + h, 0, 0, color}};
        const std::uint16_t i[6] = {0, 1, 2, 0, 2, 3};
        renderer_->drawTriangles(texture, blend, v, i);
    }

    // Reads the last frame once; pixel() then looks at it in design points (y up).
    void capture() { pixels_ = gl_->readPixels(capturedW_, capturedH_); }
    Rgba pixel(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(capturedH_ - 1 - y) * capturedW_ + x) * 4;
        return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
    }

    // Keeps the captured frame as a PNG a person can open; prints where.
    void keepScreenshot(const std::string& name) {
        std::vector<std::uint8_t> opaque = pixels_;
        for (std::size_t i = 3; i < opaque.size(); i += 4)
            opaque[i] = 255;
        const std::string path = (screenshotDir() / (name + ".png")).string();
        if (kit::savePng(path, capturedW_, capturedH_, opaque)) std::printf("screenshot: %s\n", path.c_str());
    }

    bool logged(std::string_view part) const {
        for (const std::string& line : log_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    int countLogged(std::string_view part) const {
        int n = 0;
        for (const std::string& line : log_)
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path assets_;
    std::vector<std::string> log_;
    std::unique_ptr<kit::SdlWindow> window_;
    std::unique_ptr<kit::Gles2Renderer> renderer_;
    std::unique_ptr<kit::Engine> engine_; // after startEngine()
    kit::Gles2Renderer* gl_ = nullptr;    // the renderer drawing now (renderer_, or an engine's)
    std::vector<std::uint8_t> pixels_;
    int capturedW_ = 0, capturedH_ = 0;
};

} // namespace rendertest
