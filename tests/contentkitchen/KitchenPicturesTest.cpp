// The kitchen-side pictures as the screens show them: every listed file once, backgrounds that
// cover the tallest phones, vessels under the wall loops their pieces slide against, water and
// glass the food shows through, plate lips over the food's bottom only, selection pictures that
// do not hide each other, and pour streams in the colours of the purée.
#include "PictureTestSupport.h"
#include "gfx/Draw.h"
#include "kitchen/Kitchen.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <thread>

namespace {

using content::gfx::Point;

bool isKitchenFolder(const std::string& folder) {
    for (const char* prefix : {"SceneMasak", "SceneTuang"})
        if (folder.rfind(prefix, 0) == 0) return true;
    return folder == "ScenePilihKarakter" || folder == "ScenePilihAlat" || folder == "ScenePilihBahan" ||
           folder == "SceneMakan";
}

std::set<std::string> kitchenSidePaths() {
    std::ifstream in(std::string(TUMBRELO_SOURCE_DIR) + "/content/paths.txt");
    std::set<std::string> paths;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("gfx/", 0) != 0) continue;
        size_t slash = line.find('/', 4);
        if (slash != std::string::npos && isKitchenFolder(line.substr(4, slash - 4))) paths.insert(line);
    }
    return paths;
}

// A picture where a screen shows it: its centre on layer point (cx, cy), at `scale`.
struct Shown {
    const Decoded& pic;
    double cx, cy, scale = 1;
    // Alpha (0-255) under a layer point; 0 off the picture.
    int alphaAt(double x, double y) const {
        double px = (x - cx) / scale + pic.width() / 2.0, py = pic.height() / 2.0 - (y - cy) / scale;
        int ix = int(std::floor(px)), iy = int(std::floor(py));
        if (ix < 0 || iy < 0 || ix >= pic.width() || iy >= pic.height()) return 0;
        return pic.alpha(ix, iy);
    }
    // The layer box the picture covers.
    double left() const { return cx - pic.width() * scale / 2; }
    double right() const { return cx + pic.width() * scale / 2; }
    double bottom() const { return cy - pic.height() * scale / 2; }
    double top() const { return cy + pic.height() * scale / 2; }
};

Point pushedOut(Point p, Point centre, double by) {
    double dx = p.x - centre.x, dy = p.y - centre.y, d = std::hypot(dx, dy);
    return {p.x + dx / d * by, p.y + dy / d * by};
}

class KitchenPictures : public testing::Test {
protected:
    static void SetUpTestSuite() {
        jobs_ = new content::Jobs;
        sink_ = new CollectingSink;
        content::addPicturesKitchen(*jobs_);
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency()); ++t)
            workers.emplace_back([&] {
                for (size_t i; (i = next.fetch_add(1)) < jobs_->size();)
                    (*jobs_)[i].run(*sink_);
            });
        for (auto& w : workers)
            w.join();
        decoded_ = new std::map<std::string, std::unique_ptr<Decoded>>;
    }
    static void TearDownTestSuite() {
        delete decoded_;
        delete jobs_;
        delete sink_;
    }
    // The decoded picture of a path; fails the test when it was not written or does not decode.
    static const Decoded& pic(const std::string& path) {
        auto& slot = (*decoded_)[path];
        if (!slot) {
            static const content::Bytes none;
            auto it = sink_->files().find(path);
            slot = std::make_unique<Decoded>(path, it == sink_->files().end() ? none : it->second);
        }
        EXPECT_TRUE(slot->ok()) << path;
        return *slot;
    }
    static content::Jobs* jobs_;
    static CollectingSink* sink_;
    static std::map<std::string, std::unique_ptr<Decoded>>* decoded_;
};
content::Jobs* KitchenPictures::jobs_ = nullptr;
CollectingSink* KitchenPictures::sink_ = nullptr;
std::map<std::string, std::unique_ptr<Decoded>>* KitchenPictures::decoded_ = nullptr;

TEST_F(KitchenPictures, WriteEveryListedKitchenSidePathOnceAndNothingElse) {
    std::set<std::string> expected = kitchenSidePaths();
    ASSERT_GT(expected.size(), 200u);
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
    for (const auto& path : expected)
        EXPECT_TRUE(pic(path).ok()) << path;
}

TEST_F(KitchenPictures, BackgroundsCoverTheTallestPhones) {
    int backgrounds = 0;
    for (const auto& [path, bytes] : sink_->files()) {
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".jpg") != 0) continue;
        ++backgrounds;
        EXPECT_EQ(pic(path).width(), 640) << path;
        EXPECT_EQ(pic(path).height(), 1440) << path;
    }
    EXPECT_EQ(backgrounds, 12);
}

// Every wall vertex a child can reach lies on the vessel, with the vessel's rim around it, so a
// piece stopped by the wall is seen touching the vessel's side, never floating past it.
TEST_F(KitchenPictures, VesselsSitUnderTheirWallLoops) {
    using namespace content::kitchen;
    struct Case {
        const char* path;
        double cx, cy;
        std::span<const Point> loop;
    };
    const Case cases[] = {{"gfx/SceneMasakPanci/Panci.png", 319, 446, kPotWall},
                          {"gfx/SceneMasakTeflon/Teflon.png", 330, 380, kPanWall},
                          {"gfx/SceneMasakBakaran/BakaranTempat1.png", 305, 389, kGrillWall}};
    for (const Case& c : cases) {
        Shown vessel{pic(c.path), c.cx, c.cy};
        Point centre = loopCentre(c.loop);
        EXPECT_EQ(vessel.alphaAt(centre.x, centre.y), 255) << c.path;
        int checked = 0;
        for (Point v : c.loop) {
            if (v.x < 8 || v.x > 632) continue; // the grill's ends are cut by the screen's edges
            ++checked;
            Point rim = pushedOut(v, centre, 8);
            EXPECT_EQ(vessel.alphaAt(v.x, v.y), 255) << c.path << " at wall vertex " << v.x << ", " << v.y;
            EXPECT_EQ(vessel.alphaAt(rim.x, rim.y), 255)
                << c.path << " outside wall vertex " << v.x << ", " << v.y;
        }
        EXPECT_GE(checked, 3) << c.path;
    }
}

// A thing standing free on its screen is drawn whole: a rim, handle or foot running past its
// picture's edge shows as a straight cut (the pan's rim and the jar's handle once did).
TEST_F(KitchenPictures, FreeStandingThingsAreNotCutByTheirPicturesEdges) {
    for (const char* path :
         {"gfx/SceneMasakTeflon/Teflon.png", "gfx/SceneMasakBlender/Blender.png",
          "gfx/SceneTuangBlender/BlenderKaca.png", "gfx/SceneTuangTeflon/Wajan.png",
          "gfx/SceneMakan/Piring.png", "gfx/SceneTuangOven/Piring.png", "gfx/SceneTuangBlender/Piring.png",
          "gfx/ScenePilihAlat/Teflon.png", "gfx/ScenePilihAlat/Bakaran.png", "gfx/ScenePilihAlat/Blender.png",
          "gfx/ScenePilihAlat/PanciSendok.png"}) {
        const Decoded& d = pic(path);
        ASSERT_TRUE(d.ok()) << path;
        const int w = d.width(), h = d.height();
        int opaqueAtEdge = 0;
        for (int x = 0; x < w; ++x)
            opaqueAtEdge += (d.alpha(x, 0) > 40) + (d.alpha(x, h - 1) > 40);
        for (int y = 1; y < h - 1; ++y)
            opaqueAtEdge += (d.alpha(0, y) > 40) + (d.alpha(w - 1, y) > 40);
        EXPECT_EQ(opaqueAtEdge, 0) << path;
    }
}

TEST_F(KitchenPictures, WaterFillsThePotAndLetsTheFoodShow) {
    using namespace content::kitchen;
    Point centre = loopCentre(kPotWall);
    Shown water{pic("gfx/SceneMasakPanci/Air.png"), 319, 435};
    int middle = water.alphaAt(centre.x, centre.y);
    EXPECT_GE(middle, 64);
    EXPECT_LE(middle, 180);
    for (Point v : kPotWall) {
        Point in = pushedOut(v, centre, -8);
        EXPECT_GT(water.alphaAt(in.x, in.y), 0) << "no water by the wall at " << v.x << ", " << v.y;
    }
    // The serving pot holds both its own water and the station's water that the knife's plating
    // view shows over it at scale 0.66.
    Shown pot{pic("gfx/SceneTuangPanci/Panci.png"), 461, 638};
    const Shown waters[] = {{pic("gfx/SceneTuangPanci/Air.png"), 462, 631},
                            {pic("gfx/SceneMasakPanci/Air.png"), 461, 638, 0.66}};
    for (const Shown& w : waters) {
        int spilled = 0;
        for (double y = w.bottom(); y < w.top(); y += 4)
            for (double x = w.left(); x < w.right(); x += 4)
                if (w.alphaAt(x, y) > 0 && pot.alphaAt(x, y) < 255) ++spilled;
        EXPECT_EQ(spilled, 0) << "water outside the serving pot, scale " << w.scale;
    }
}

TEST_F(KitchenPictures, BlenderJarShowsWhatIsInsideAndStencilsTheMass) {
    // The station jar is also the blended mass's stencil: its glass must be opaque enough to pass
    // a mask threshold of about 0.3 and clear enough to show the ingredient and the blade.
    Shown jar{pic("gfx/SceneMasakBlender/Blender.png"), 319, 372};
    for (Point p : {Point{150, 400}, Point{320, 460}, Point{480, 600}, Point{320, 640}}) {
        EXPECT_GE(jar.alphaAt(p.x, p.y), 90) << "glass at " << p.x << ", " << p.y;
        EXPECT_LE(jar.alphaAt(p.x, p.y), 165) << "glass at " << p.x << ", " << p.y;
    }
    // The base hides the ingredient as it sinks out of the jar.
    for (Point p : {Point{320, 150}, Point{200, 300}, Point{440, 300}})
        EXPECT_EQ(jar.alphaAt(p.x, p.y), 255);
    // Each blade's shaft ends under its lid.
    struct Pair {
        const char* blade;
        double bx, by;
        const char* lid;
        double lx, ly;
    };
    const Pair pairs[] = {{"gfx/SceneMasakBlender/BlenderSendok.png", 319, 603,
                           "gfx/SceneMasakBlender/BlenderTutup.png", 318, 697},
                          {"gfx/SceneTuangBlender/BlenderSendok.png", 466, 505,
                           "gfx/SceneTuangBlender/BlenderTutup.png", 465, 564}};
    for (const Pair& p : pairs) {
        const Decoded& blade = pic(p.blade);
        const Decoded& lid = pic(p.lid);
        Bounds b = opaqueBounds(blade), l = opaqueBounds(lid);
        double shaftTop = p.by + blade.height() / 2.0 - b.y0;
        double lidTop = p.ly + lid.height() / 2.0 - l.y0, lidBottom = p.ly + lid.height() / 2.0 - l.y1;
        EXPECT_GT(shaftTop, lidBottom) << p.blade;
        EXPECT_LT(shaftTop, lidTop) << p.blade;
    }
}

TEST_F(KitchenPictures, OvenWindowShowsTheFood) {
    Shown front{pic("gfx/SceneMasakOven/OvenDepan.png"), 318, 300};
    for (Point p : {Point{281, 200}, Point{281, 320}, Point{140, 420}})
        EXPECT_LE(front.alphaAt(p.x, p.y), 80);
    for (Point p : {Point{24, 300}, Point{567, 260}, Point{281, 520}})
        EXPECT_EQ(front.alphaAt(p.x, p.y), 255);
    // The cavity lies behind the window everywhere, so the lit cavity fills it when baking.
    Shown cavity{pic("gfx/SceneMasakOven/OvenBelakang2.png"), 318, 300};
    for (double y = 130; y < 470; y += 20)
        for (double x = 80; x < 460; x += 20)
            EXPECT_EQ(cavity.alphaAt(x, y), 255) << x << ", " << y;
    // The small oven of the tool selection carries its own cavity: no hole through to the wall.
    Shown small{pic("gfx/ScenePilihAlat/Oven.png"), 489, 411};
    EXPECT_EQ(small.alphaAt(475, 420), 255);
}

TEST_F(KitchenPictures, PlateLipsHideOnlyTheBottomOfTheFood) {
    struct Case {
        const char* back;
        double bx, by;
        const char* front;
        double fx, fy;
        double foodX, foodBottom;
    };
    const Case cases[] = {
        {"gfx/SceneMakan/Piring.png", 320, 210, "gfx/SceneMakan/PiringDepan.png", 310, 186, 334, 200},
        // The oven's food lands with its bottom 85 below the plate front + (0, 100).
        {"gfx/SceneTuangOven/Piring.png", 257, 130, "gfx/SceneTuangOven/PiringDepan.png", 245, 102, 245, 117},
        // The blended food rises to (225, 175) at scale 0.6: its bottom is about 66 lower.
        {"gfx/SceneTuangBlender/Piring.png", 225, 119, "gfx/SceneTuangBlender/PiringDepan.png", 214, 96, 225,
         109},
    };
    for (const Case& c : cases) {
        Shown back{pic(c.back), c.bx, c.by}, front{pic(c.front), c.fx, c.fy};
        EXPECT_EQ(front.alphaAt(c.foodX, c.foodBottom + 6), 255)
            << c.front << " leaves the food's bottom bare";
        EXPECT_EQ(front.alphaAt(c.foodX, c.foodBottom + 80), 0) << c.front << " hides the food";
        EXPECT_EQ(back.alphaAt(c.foodX, c.foodBottom + 20), 255) << c.back << " is not under the food";
    }
}

// A plate's front lies over the food: where its lip begins it must rise from a point or a curve,
// never from a straight line, which would draw a hard light line across the dish.
TEST_F(KitchenPictures, PlateFrontsBeginWithoutAStraightEdge) {
    for (const char* path : {"gfx/SceneMakan/PiringDepan.png", "gfx/SceneTuangOven/PiringDepan.png",
                             "gfx/SceneTuangBlender/PiringDepan.png"}) {
        const Decoded& d = pic(path);
        const Bounds b = opaqueBounds(d);
        ASSERT_FALSE(b.empty()) << path;
        EXPECT_GE(b.y0, 2) << path << ": the top rows are clear above the lip";
        // Where the lip begins, only a few points of it show: a straight cut would show its
        // whole width at once.
        int begun = 0;
        for (int y = b.y0; y < b.y0 + 4; ++y)
            for (int x = 0; x < d.width(); ++x)
                begun += d.alpha(x, y) > 160;
        EXPECT_LT(begun, 60) << path << ": the lip starts along a straight line";
    }
}

// The ingredient selection takes the first picture whose box holds the touch: no picture may
// cover the middle of another, or that ingredient could not be chosen there.
TEST_F(KitchenPictures, ShelvedIngredientsLeaveEachOthersMiddleFree) {
    const Point where[10] = {{118, 481}, {316, 484}, {177, 671}, {477, 657}, {443, 305},
                             {504, 504}, {152, 286}, {531, 111}, {112, 125}, {322, 83}};
    for (int i = 0; i < 10; ++i) {
        const Decoded& d = pic("gfx/ScenePilihBahan/Bahan" + std::to_string(i + 1) + ".png");
        Shown a{d, where[i].x, where[i].y, i == 8 ? 0.73 : 1.0};
        for (int j = 0; j < 10; ++j) {
            if (j == i) continue;
            bool covers = where[j].x > a.left() && where[j].x < a.right() && where[j].y > a.bottom() &&
                          where[j].y < a.top();
            EXPECT_FALSE(covers) << "ingredient " << i << " covers the middle of " << j;
        }
    }
}

// The stock and price plates lie on the shelves' front boards, in front of the ingredients: no
// plate may hide an ingredient, and each ingredient stands on the shelf just above its plate.
TEST_F(KitchenPictures, PantryPlatesHideNoIngredientAndEachStandsOnItsShelf) {
    const Point where[10] = {{118, 481}, {316, 484}, {177, 671}, {477, 657}, {443, 305},
                             {504, 504}, {152, 286}, {531, 111}, {112, 125}, {322, 83}};
    const Point plates[10] = {{148, 417}, {357, 417}, {250, 614}, {500, 614}, {500, 233},
                              {552, 425}, {251, 233}, {554, 38},  {149, 39},  {357, 39}};
    for (int i = 0; i < 10; ++i) {
        const Shown a{pic("gfx/ScenePilihBahan/Bahan" + std::to_string(i + 1) + ".png"), where[i].x,
                      where[i].y, i == 8 ? 0.73 : 1.0};
        for (const Point& plate : plates) {
            int hidden = 0;
            for (double y = plate.y - 20; y <= plate.y + 20; y += 2)
                for (double x = plate.x - 74; x <= plate.x + 74; x += 2)
                    hidden += a.alphaAt(x, y) > 100;
            EXPECT_EQ(hidden, 0) << "the plate at " << plate.x << ", " << plate.y << " hides ingredient "
                                 << i;
        }
        // The ingredient's foot: its lowest solid point, a little above its own plate's top.
        double foot = a.top();
        for (double y = a.bottom(); y < a.top() && foot == a.top(); y += 1)
            for (double x = a.left(); x < a.right(); x += 1)
                if (a.alphaAt(x, y) > 100) {
                    foot = y;
                    break;
                }
        EXPECT_GE(foot, plates[i].y + 20) << "ingredient " << i << " stands in front of its plate";
        EXPECT_LE(foot, plates[i].y + 44) << "ingredient " << i << " floats above its shelf";
    }
}

TEST_F(KitchenPictures, MonstersFitTheGridAndStandOnTheirPlates) {
    for (const char* name : {"Clubpon", "Domon", "Gigon", "Yumble", "Onpong", "Montan"}) {
        const Decoded& m = pic(std::string("gfx/ScenePilihKarakter/") + name + ".png");
        // Columns are 195 apart, rows 225.
        EXPECT_LE(m.width(), 190) << name;
        EXPECT_LE(m.height(), 220) << name;
        Bounds b = opaqueBounds(m);
        EXPECT_GE(b.y1, m.height() - 14) << name << " floats above its plate";
        EXPECT_GT(b.x0, 0) << name << " is cut at the left";
        EXPECT_LT(b.x1, m.width() - 1) << name << " is cut at the right";
        for (const char* kind : {"Nama1", "Harga1"}) {
            const Decoded& caption = pic(std::string("gfx/ScenePilihKarakter/Button") + name + kind + ".png");
            EXPECT_LE(caption.width(), pic("gfx/ScenePilihKarakter/PanelHargaNama.png").width())
                << name << kind;
        }
    }
}

// The selection mark sits 75 points right of the centre of the caption it marks; it covers none of
// the caption's letters, digits, lock or coin.
TEST_F(KitchenPictures, CaptionsLeaveRoomForTheSelectionMark) {
    const Shown mark{pic("gfx/ScenePilihKarakter/ButtonSelected1.png"), 75, 0};
    for (const char* name : {"Clubpon", "Domon", "Gigon", "Yumble", "Onpong", "Montan"}) {
        for (const char* kind : {"Nama1", "Harga1"}) {
            const Shown caption{pic(std::string("gfx/ScenePilihKarakter/Button") + name + kind + ".png"), 0,
                                0};
            int covered = 0;
            for (double y = mark.bottom() + 0.5; y < mark.top(); y += 1)
                for (double x = mark.left() + 0.5; x < mark.right(); x += 1)
                    if (mark.alphaAt(x, y) > 32 && caption.alphaAt(x, y) > 32) ++covered;
            EXPECT_EQ(covered, 0) << name << kind << ": the mark hides part of the caption";
        }
    }
}

TEST_F(KitchenPictures, PourStreamsTakeThePureesColours) {
    using namespace content::gfx;
    for (int i = 0; i < 10; ++i) {
        for (bool fried : {false, true}) {
            Rgb want = pureeColor(kIngredientStems[i], fried);
            for (int shape = 1; shape <= 3; ++shape) {
                std::string path = "gfx/SceneTuangBlender/Bahan" + std::to_string(i + 1) + "Tuang" +
                                   (fried ? "B" : "A") + std::to_string(shape) + ".png";
                const Decoded& d = pic(path);
                std::map<std::uint32_t, int> counts;
                for (int y = 0; y < d.height(); ++y)
                    for (int x = 0; x < d.width(); ++x)
                        if (d.alpha(x, y) == 255) ++counts[d.pixel(x, y) & 0xFFFFFF];
                ASSERT_FALSE(counts.empty()) << path;
                auto most = std::max_element(counts.begin(), counts.end(),
                                             [](auto& a, auto& b) { return a.second < b.second; });
                std::uint32_t p = most->first;
                EXPECT_NEAR(double((p >> 16) & 0xFF), want.r * 255, 4) << path;
                EXPECT_NEAR(double((p >> 8) & 0xFF), want.g * 255, 4) << path;
                EXPECT_NEAR(double(p & 0xFF), want.b * 255, 4) << path;
            }
        }
    }
}

TEST_F(KitchenPictures, PowerSwitchesLookDifferentWhenOn) {
    for (const char* folder : {"gfx/SceneMasakBlender/", "gfx/SceneMasakOven/"}) {
        const Decoded& off = pic(std::string(folder) + "ButtonPower1.png");
        const Decoded& on = pic(std::string(folder) + "ButtonPower2.png");
        ASSERT_EQ(off.width(), on.width()) << folder;
        ASSERT_EQ(off.height(), on.height()) << folder;
        EXPECT_GT(meanDifference(off, on), 20) << folder;
    }
}

} // namespace
