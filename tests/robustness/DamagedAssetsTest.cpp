// The game on a damaged copy of its content folder: some pictures deleted, others replaced by
// random bytes, emptied, cut short or given a header that lies about their size; skeletons and
// fonts garbled too. Every screen still opens and survives a monkey, each bad picture is logged
// once and counted, and a placeholder stands where it would show.
#include "GameAutomation.h"
#include "app/Navigation.h"
#include "backends/LogCapture.h"
#include "backends/TempDir.h"
#include "robustness/Monkey.h"
#include "robustness/OpenScreen.h"
#include "support/AppHarness.h"

#include "engine/automation/NodeQuery.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG signature and header claiming `width` x `height`, and nothing after it.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::string b = "\x89PNG\r\n\x1a\n";
    b += std::string("\0\0\0\x0dIHDR", 8);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            b += char((v >> shift) & 0xff);
    b += std::string("\x08\x06\0\0\0", 5);
    return b;
}

enum class Harm { Deleted, RandomBytes, Emptied, CutShort, HugeHeader, BodyCut, Kept };

// The content folder copied, with six pictures in seven harmed, in turn, one way or another; the skeletons'
// files and the fonts are garbled as well.
class DamagedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        root = fs::path(dir.path()) / "assets";
        fs::copy(TUMBRELO_ASSETS, root, fs::copy_options::recursive);
        fs::remove_all(root / "review");

        std::vector<fs::path> pictures;
        for (const auto& entry : fs::recursive_directory_iterator(root / "gfx")) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".png" || ext == ".jpg")) pictures.push_back(entry.path());
        }
        std::sort(pictures.begin(), pictures.end());
        std::mt19937 random(42);
        const auto garbage = [&](std::size_t n) {
            std::string bytes(n, '\0');
            for (char& c : bytes)
                c = char(random() & 0xff);
            return bytes;
        };
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const fs::path& p = pictures[i];
            const std::string path = fs::relative(p, root).generic_string();
            const Harm harm = Harm(i % 7);
            switch (harm) {
            case Harm::Deleted:
                fs::remove(p);
                break;
            case Harm::RandomBytes:
                writeBytes(p, garbage(3000));
                break;
            case Harm::Emptied:
                writeBytes(p, "");
                break;
            case Harm::CutShort:
                writeBytes(p, readBytes(p).substr(0, 20));
                break;
            case Harm::HugeHeader:
                writeBytes(p, pngHeaderOnly(0x7fffffff, 0x7fffffff));
                break;
            case Harm::BodyCut:
                writeBytes(p, readBytes(p).substr(0, 200));
                break;
            case Harm::Kept:
                break;
            }
            // A picture cut after its header still has a size; only decoding finds the damage.
            if (harm == Harm::BodyCut)
                undecodable.insert(path);
            else if (harm != Harm::Kept)
                unreadable.insert(path);
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / "spine")) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext == ".json")
                writeBytes(entry.path(), "{\"bones\": [{\"name\": 7, \"parent\": \"nobody\"}], \"slots\": {");
            else if (ext == ".atlas")
                writeBytes(entry.path(), readBytes(entry.path()).substr(0, 40));
        }
        for (const auto& entry : fs::directory_iterator(root / "fonts")) {
            if (entry.path().extension() == ".ttf") writeBytes(entry.path(), garbage(500));
        }
    }

    void playEveryScreen(int monkeyTicks, std::function<std::unique_ptr<kit::Renderer>()> makeRenderer);

    TempDir dir;
    LogCapture log;
    fs::path root;
    std::set<std::string> unreadable;  // resource paths of the pictures deleted or garbled
    std::set<std::string> undecodable; // those whose header reads well, their pixels cut off
};

// Opens every screen on the damaged folder and lets a monkey loose on it for `monkeyTicks`;
// `makeRenderer` draws the frames for real (pictures decoded), else the null renderer sizes them
// from their headers alone.
void DamagedAssets::playEveryScreen(int monkeyTicks,
                                    std::function<std::unique_ptr<kit::Renderer>()> makeRenderer) {
    const std::set<std::string> screens = [] {
        std::set<std::string> names;
        for (const Navigation::Screen& s : Navigation::screens())
            names.emplace(s.name);
        return names;
    }();
    std::set<std::string> missed;
    int placeholdersSeen = 0;
    std::uint32_t seed = 20;
    for (const Navigation::Screen& screen : Navigation::screens()) {
        SCOPED_TRACE(std::string(screen.name));
        kit::test::AppHarness session(
            {.seed = ++seed, .resourceRoot = root.string(), .makeRenderer = makeRenderer});
        session.store().setInt("_jumlahKoin", 2000);
        desktop::installGameAutomation(session.hooks());
        ASSERT_TRUE(session.launch(&desktop::makeFreshGame));
        session.ticks(1); // the splash is on: the screen replaces it
        ASSERT_TRUE(openScreenWithDish(screen.name, seed));
        session.ticks(1);
        ASSERT_EQ(session.sceneName(), screen.name);

        // Where a bad picture would show, a placeholder of the documented size stands.
        for (kit::Node* node : kit::nodesInDrawingOrder(*session.runningScene())) {
            const auto* sprite = dynamic_cast<const kit::Sprite*>(node);
            if (!sprite || !sprite->texture() || !unreadable.count(sprite->picturePath())) continue;
            EXPECT_TRUE(sprite->texture()->isPlaceholder()) << sprite->picturePath();
            EXPECT_EQ(sprite->texture()->size().width, kit::TextureCache::kPlaceholderSize);
            ++placeholdersSeen;
        }

        Monkey monkey(session, {.seed = seed, .stuckAfterTicks = 1200});
        monkey.run(monkeyTicks, [&]() -> std::string {
            if (!screens.count(session.sceneName())) return "unknown screen " + session.sceneName();
            return {};
        });
        EXPECT_EQ(monkey.failure(), "");
        for (const std::string& path : session.engine().textures().missingPaths())
            missed.insert(path);
    }

    EXPECT_GT(placeholdersSeen, 20);
    // Only harmed pictures are counted missing, and each of them is logged.
    ASSERT_FALSE(missed.empty());
    for (const std::string& path : missed) {
        EXPECT_TRUE(unreadable.count(path)) << path << " was counted missing but is whole";
        EXPECT_GE(log.count("[render] missing picture " + path), 1) << path;
    }
}

TEST_F(DamagedAssets, EveryScreenOpensAndSurvivesTheMonkey) { playEveryScreen(1200, {}); }

// The same drawn by the real renderer offscreen, so the pictures whose header reads well but whose
// pixels do not (cut after the header) are decoded, fail, and must still draw as something.
TEST_F(DamagedAssets, EveryScreenDrawsOffscreen) {
    std::string error;
    kit::SdlWindow::Options options;
    options.videoDriver = "offscreen";
    options.width = 640;
    options.height = 1136;
    std::unique_ptr<kit::SdlWindow> window = kit::SdlWindow::open(options, error);
    if (!window) GTEST_SKIP() << "no offscreen GL here: " << error;
    playEveryScreen(90,
                    [w = window.get()]() -> std::unique_ptr<kit::Renderer> { return w->createRenderer(); });
    EXPECT_GT(log.count("cannot decode"), 0) << "no picture cut after its header was drawn";
    for (const std::string& line : log.lines()) {
        if (line.find("cannot decode") == std::string::npos) continue;
        const std::size_t at = line.find("gfx/");
        const std::string path = line.substr(at, line.find(' ', at) - at);
        EXPECT_TRUE(undecodable.count(path)) << line;
    }
}

} // namespace
