// The menu-side pictures as the screens load them: the right set of files, the sizes the layouts
// are built on, pressed buttons that sink, purée strips that tile, ingredient states that differ.
#include "gfx/MenuPictures.h"
#include "PictureTestSupport.h"
#include "gfx/Draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <set>
#include <thread>

namespace {

const std::set<std::string> kMenuFolders = {
    "SceneSplash",   "SceneLoading",    "SceneMenu",         "SceneSetting",
    "SceneExit",     "SceneDailyBonus", "ScenePurchaseCoin", "SceneKonfirmasiPembelian",
    "SceneGrownUps", "SceneBreak"};

// The listed gfx paths this part draws: gfx/ itself and the menu screens' folders.
std::set<std::string> menuSidePaths() {
    std::ifstream in(std::string(TUMBRELO_SOURCE_DIR) + "/content/paths.txt");
    std::set<std::string> paths;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("gfx/", 0) != 0) continue;
        std::string rest = line.substr(4);
        size_t slash = rest.find('/');
        if (slash == std::string::npos || kMenuFolders.count(rest.substr(0, slash))) paths.insert(line);
    }
    return paths;
}

class MenuPictures : public testing::Test {
protected:
    static void SetUpTestSuite() {
        jobs_ = new content::Jobs;
        sink_ = new CollectingSink;
        content::addPicturesMenus(*jobs_);
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency()); ++t)
            workers.emplace_back([&] {
                for (size_t i; (i = next.fetch_add(1)) < jobs_->size();)
                    (*jobs_)[i].run(*sink_);
            });
        for (auto& w : workers)
            w.join();
    }
    static void TearDownTestSuite() {
        delete jobs_;
        delete sink_;
    }
    static const content::Bytes& file(const std::string& path) {
        static const content::Bytes none;
        auto it = sink_->files().find(path);
        return it == sink_->files().end() ? none : it->second;
    }
    static content::Jobs* jobs_;
    static CollectingSink* sink_;
};
content::Jobs* MenuPictures::jobs_ = nullptr;
CollectingSink* MenuPictures::sink_ = nullptr;

TEST_F(MenuPictures, WriteEveryListedMenuSidePathOnceAndNothingElse) {
    std::set<std::string> expected = menuSidePaths();
    ASSERT_GT(expected.size(), 150u);
    std::set<std::string> written, jobNames;
    for (const auto& [path, count] : sink_->writes()) {
        written.insert(path);
        EXPECT_EQ(count, 1) << path;
    }
    for (const auto& job : *jobs_)
        jobNames.insert(job.name);
    EXPECT_EQ(written, expected);
    // One job per file, named after it, so `--only` can regenerate a single picture.
    EXPECT_EQ(jobNames, expected);
}

TEST_F(MenuPictures, HaveTheSizesTheLayoutsUse) {
    struct Case {
        const char* path;
        int w, h;
    };
    const Case cases[] = {
        {"gfx/SceneSplash/AnimasiPirul.png", 960, 480}, // eight 240 x 240 frames in two rows
        {"gfx/BahanGurita1.png", 220, 220},
        {"gfx/BahanGurita6.png", 400, 240}, // blender strips stand 400 points apart
        {"gfx/ButtonHome1.png", 90, 90},
        {"gfx/SceneMenu/ButtonSetting1.png", 80, 80}, // the menu's top row is 85 points apart
        {"gfx/SceneSetting/ButtonRate1.png", 72, 72}, // settings rows are 77 points apart
        {"gfx/SceneDailyBonus/Circel3.png", 540, 540},
        {"gfx/SceneLoading/Loading1.png", 480, 64},
    };
    for (const Case& c : cases) {
        Decoded d(c.path, file(c.path));
        ASSERT_TRUE(d.ok()) << c.path;
        EXPECT_EQ(d.width(), c.w) << c.path;
        EXPECT_EQ(d.height(), c.h) << c.path;
    }
    // Every full-screen picture covers the tallest phones once centred.
    for (const auto& [path, bytes] : sink_->files()) {
        bool fullScreen = path.size() > 4 &&
                          (path.compare(path.size() - 4, 4, ".jpg") == 0 || path == "gfx/BGTransparan.png");
        if (!fullScreen) continue;
        Decoded d(path, bytes);
        ASSERT_TRUE(d.ok()) << path;
        EXPECT_EQ(d.width(), 640) << path;
        EXPECT_EQ(d.height(), 1440) << path;
    }
}

TEST_F(MenuPictures, PressedButtonsSinkFourPointsAndKeepTheirBottom) {
    int pairs = 0;
    for (const auto& [path, bytes] : sink_->files()) {
        if (path.find("Button") == std::string::npos || path.size() < 6 ||
            path.compare(path.size() - 5, 5, "1.png") != 0)
            continue;
        std::string pressedPath = path.substr(0, path.size() - 5) + "2.png";
        if (!sink_->files().count(pressedPath)) continue;
        Decoded normal(path, bytes), pressed(pressedPath, file(pressedPath));
        ASSERT_TRUE(normal.ok() && pressed.ok()) << path;
        ASSERT_EQ(normal.width(), pressed.width()) << path;
        ASSERT_EQ(normal.height(), pressed.height()) << path;
        Bounds a = opaqueBounds(normal), b = opaqueBounds(pressed);
        EXPECT_NEAR(b.y0 - a.y0, 4, 1) << pressedPath;
        EXPECT_NEAR(b.y1, a.y1, 1) << pressedPath;
        ++pairs;
    }
    EXPECT_GE(pairs, 25);
}

// The blender's and the oven's corner buttons (90 x 90 at x 52 and 590, 48 points below the top of
// any screen) lie over the stations' wall: on none of the three frames may a shelf or a jar be under
// one, only the plain wallpaper.
TEST_F(MenuPictures, TheStationWallShowsNoJarUnderTheTopCornerButtons) {
    Decoded wall("gfx/BG.jpg", file("gfx/BG.jpg"));
    ASSERT_TRUE(wall.ok());
    const struct {
        const char* frame;
        int jarakY;
    } frames[] = {{"640x1136", 142}, {"1080x2400", 285}, {"640x960", 54}};
    const content::gfx::Rgb cream = content::gfx::pal::cream;
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        const double centreY = content::gfx::bgY(f.jarakY + 801); // the buttons' centre, in the picture
        int foreign = 0;
        for (int cx : {52, 590})
            for (int y = int(centreY) - 45; y < int(centreY) + 45; ++y)
                for (int x = cx - 45; x < cx + 45; ++x) {
                    const std::uint32_t p = wall.pixel(x, y);
                    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                    // The cream wallpaper and its slightly darker dots, give or take the JPEG's noise.
                    const int off = std::max({std::abs(r - int(cream.r * 255 + 0.5)),
                                              std::abs(g - int(cream.g * 255 + 0.5)),
                                              std::abs(b - int(cream.b * 255 + 0.5))});
                    if (off > 24) ++foreign;
                }
        EXPECT_EQ(foreign, 0);
    }
}

TEST_F(MenuPictures, BlendedStripsJoinSeamlesslyEndToEnd) {
    for (auto stem : content::gfx::kIngredientStems)
        for (int state : {6, 7}) {
            std::string path = "gfx/Bahan" + std::string(stem) + std::to_string(state) + ".png";
            Decoded d(path, file(path));
            ASSERT_TRUE(d.ok()) << path;
            // The last column must lead into the first as smoothly as neighbouring columns do.
            double seam = 0, inner = 0;
            for (int y = 0; y < d.height(); ++y) {
                auto diff = [&](int x0, int x1) {
                    std::uint32_t p = d.pixel(x0, y), q = d.pixel(x1, y);
                    double s = 0;
                    for (int k = 0; k < 32; k += 8)
                        s += std::abs(int((p >> k) & 0xFF) - int((q >> k) & 0xFF));
                    return s;
                };
                seam += diff(d.width() - 1, 0);
                inner += diff(d.width() / 2, d.width() / 2 + 1);
            }
            EXPECT_LT(seam, inner * 3 + 4.0 * d.height()) << path;
        }
}

TEST_F(MenuPictures, IngredientStatesDifferButShareOneFootprint) {
    for (auto stem : content::gfx::kIngredientStems) {
        std::vector<std::unique_ptr<Decoded>> states;
        for (int s = 1; s <= 5; ++s) {
            std::string path = "gfx/Bahan" + std::string(stem) + std::to_string(s) + ".png";
            states.push_back(std::make_unique<Decoded>(path, file(path)));
            ASSERT_TRUE(states.back()->ok()) << path;
        }
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j)
                EXPECT_GT(meanDifference(*states[i], *states[j]), 2.0)
                    << stem << " states " << i + 1 << " and " << j + 1;
        // Cooked pictures are laid over cut pieces of the raw one, so they cover about the same area.
        Bounds raw = opaqueBounds(*states[0]);
        for (int s = 1; s < 5; ++s) {
            Bounds b = opaqueBounds(*states[s]);
            int ix = std::min(raw.x1, b.x1) - std::max(raw.x0, b.x0),
                iy = std::min(raw.y1, b.y1) - std::max(raw.y0, b.y0);
            double inter = std::max(0, ix) * double(std::max(0, iy));
            double area = double(raw.x1 - raw.x0) * (raw.y1 - raw.y0);
            EXPECT_GT(inter / area, 0.5) << stem << " state " << s + 1;
        }
    }
}

// Browned food must look golden and tasty whatever its raw colour: a blue fish or a white bone
// multiplied towards brown turns slate grey instead.
TEST_F(MenuPictures, FriedStatesAreWarmAndColourful) {
    for (auto stem : content::gfx::kIngredientStems)
        for (int state : {2, 4, 5, 7}) {
            std::string path = "gfx/Bahan" + std::string(stem) + std::to_string(state) + ".png";
            Decoded d(path, file(path));
            ASSERT_TRUE(d.ok()) << path;
            double warmth = 0, chroma = 0;
            int n = 0;
            for (int y = 0; y < d.height(); ++y)
                for (int x = 0; x < d.width(); ++x) {
                    std::uint32_t p = d.pixel(x, y);
                    int a = int(p >> 24);
                    if (a < 250) continue;
                    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                    warmth += r - b;
                    chroma += std::max({r, g, b}) - std::min({r, g, b});
                    ++n;
                }
            ASSERT_GT(n, 1000) << path;
            EXPECT_GT(warmth / n, 60) << path << ": browned food leans to red-yellow";
            EXPECT_GT(chroma / n, 70) << path << ": and is not grey";
        }
}

} // namespace
