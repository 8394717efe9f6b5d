// The double-size pictures (tumbrelo_content --scale 2): one beside every picture and skeleton
// page, exactly twice its size, and the same drawing: halved again (each 2 x 2 block averaged) it
// matches the normal picture. A drawing that paints pixels itself rather than through cairo would
// fill only part of its copy, and shows up here.
#include "backends/TempDir.h"
#include "engine/render/DoubleSizePicture.h"

#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> premultiplied; // RGBA, colour times alpha
};

Picture load(const fs::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.width = s->w;
    p.height = s->h;
    p.premultiplied.resize(std::size_t(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const std::uint8_t* px = row + x * 4;
            std::uint8_t* out = &p.premultiplied[(std::size_t(y) * s->w + x) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>((px[c] * px[3] + 127) / 255);
            out[3] = px[3];
        }
    }
    SDL_FreeSurface(s);
    return p;
}

// The worst mean difference (0..255 per channel) over 16 x 16-pixel tiles between the picture
// and its copy halved: a whole picture that is right but for one corner still fails.
double worstTileDifference(const Picture& normal, const Picture& copy) {
    constexpr int kTile = 16;
    double worst = 0;
    for (int ty = 0; ty < normal.height; ty += kTile)
        for (int tx = 0; tx < normal.width; tx += kTile) {
            double sum = 0;
            int n = 0;
            for (int y = ty; y < std::min(ty + kTile, normal.height); ++y)
                for (int x = tx; x < std::min(tx + kTile, normal.width); ++x)
                    for (int c = 0; c < 4; ++c) {
                        int half = 0;
                        for (int dy = 0; dy < 2; ++dy)
                            for (int dx = 0; dx < 2; ++dx)
                                half +=
                                    copy.premultiplied[(std::size_t(2 * y + dy) * copy.width + 2 * x + dx) *
                                                           4 +
                                                       c];
                        sum += std::abs(half / 4.0 -
                                        normal.premultiplied[(std::size_t(y) * normal.width + x) * 4 + c]);
                        ++n;
                    }
            worst = std::max(worst, sum / n);
        }
    return worst;
}

} // namespace

// What is wrong with a picture's copy; empty when nothing.
std::string copyProblem(const fs::path& normalFile, const fs::path& copyFile) {
    const Picture normal = load(normalFile);
    const Picture copy = load(copyFile);
    if (normal.width == 0) return "the picture does not decode";
    if (copy.width == 0) return "no copy, or it does not decode";
    if (copy.width != 2 * normal.width || copy.height != 2 * normal.height)
        return "the copy is " + std::to_string(copy.width) + " x " + std::to_string(copy.height);
    // Edges land between pixels differently at the two sizes; the drawings agree to a few levels a
    // tile, a missing or misplaced part differs by tens.
    const double worst = worstTileDifference(normal, copy);
    if (worst >= 12.0) return "the copy halved differs by " + std::to_string(worst) + " in a tile";
    return {};
}

TEST(DoubleSizeContent, EveryPictureHasACopyOfTheSameDrawingAtTwiceTheSize) {
    TempDir out;
    ASSERT_FALSE(out.path().empty());
    const std::string command =
        std::string("'") + TUMBRELO_CONTENT_GENERATOR + "' --out '" + out.path() + "' --scale 2 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::vector<std::string> pictures;
    for (const char* folder : {"gfx", "spine"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(TUMBRELO_ASSETS) / folder)) {
            const std::string ext = e.path().extension().string();
            const std::string rel = fs::relative(e.path(), TUMBRELO_ASSETS).string();
            // An optimised build's tree has its own copies beside the pictures.
            if (e.is_regular_file() && (ext == ".png" || ext == ".jpg") &&
                rel.find(kit::kDoubleSizeSuffix) == std::string::npos)
                pictures.push_back(rel);
        }
    ASSERT_GT(pictures.size(), 350u);

    // Decoding some 100 million pixels: spread over the cores.
    std::vector<std::string> problems(pictures.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (std::size_t i; (i = next.fetch_add(1)) < pictures.size();)
                problems[i] = copyProblem(fs::path(TUMBRELO_ASSETS) / pictures[i],
                                          fs::path(out.path()) / kit::doubleSizePath(pictures[i]));
        });
    for (auto& w : workers)
        w.join();
    for (std::size_t i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(problems[i], "") << pictures[i];

    for (const auto& e : fs::recursive_directory_iterator(out.path())) {
        if (!e.is_regular_file()) continue;
        const std::string name = e.path().filename().string();
        EXPECT_NE(name.find(kit::kDoubleSizeSuffix), std::string::npos)
            << name << ": a copy run writes copies only";
    }
}
