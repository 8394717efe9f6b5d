// The real game under a monkey: for a few seeds, thousands of ticks of random taps (mostly on
// buttons and pictures), drags, back keys, video answers and reports, trips to the background and
// restarts, with the progress kept in a real settings file. After every tick: the stored coin
// balance is never negative, the running screen is one the game knows, no picture was missing;
// after every restart the balance is what was saved; the file opens clean at any time.
//
// TUMBRELO_MONKEY_TICKS=N runs each seed for N ticks instead; TUMBRELO_MONKEY_SEEDS=K adds K more
// seeds (a soak: `TUMBRELO_MONKEY_SEEDS=20 TUMBRELO_MONKEY_TICKS=50000 robustness_tests`).
#include "robustness/Monkey.h"

#include "GameAutomation.h"
#include "app/Navigation.h"
#include "backends/TempDir.h"
#include "robustness/OpenScreen.h"
#include "support/AppHarness.h"
#include "support/StoreFolder.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SqliteSettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

std::set<std::string> knownScreens() {
    std::set<std::string> names;
    for (const Navigation::Screen& s : Navigation::screens())
        names.emplace(s.name);
    return names;
}

// What a store holds as the coin balance; kNoBalance before the game first saved one.
constexpr int kNoBalance = INT_MIN;
int storedCoins(const kit::SettingsStore& store) { return store.getInt("_jumlahKoin", kNoBalance); }

// "" while the stored balance is an integer of at least 0 (or not saved yet).
std::string balanceProblem(const kit::SettingsStore& store) {
    if (store.getBool("_jumlahKoin", false) == store.getBool("_jumlahKoin", true))
        return "the balance is stored as a boolean";
    const int coins = storedCoins(store);
    if (coins < 0 && coins != kNoBalance) return "the stored balance is " + std::to_string(coins);
    return {};
}

// The file as the next start of the program would open it if the game were killed now: a copy of
// it with its log (the running store owns the file itself). It must open without being moved aside
// and read the balance the running store holds.
std::string fileOpensClean(const std::string& folder, int expectedCoins) {
    namespace fs = std::filesystem;
    TempDir next;
    for (const char* side : {"", "-wal"})
        if (fs::exists(folder + "/settings.db" + side))
            fs::copy_file(folder + "/settings.db" + side, next.file("settings.db") + side);
    kit::SqliteSettingsStore reopened(next.file("settings.db"));
    if (!reopened.movedAside().empty()) return "the settings file was found damaged and moved aside";
    if (!reopened.hasFile()) return "the settings file could not be opened";
    const int coins = storedCoins(reopened);
    if (coins != expectedCoins)
        return "the file holds " + std::to_string(coins) + " coins, the game " +
               std::to_string(expectedCoins);
    return {};
}

struct MonkeyCase {
    std::uint32_t seed;
    kit::Size frame;
    int startingCoins; // < 0: a new player (the game's defaults)
};

void PrintTo(const MonkeyCase& c, std::ostream* os) {
    *os << "seed " << c.seed << " on " << c.frame.width << "x" << c.frame.height << ", ";
    if (c.startingCoins < 0)
        *os << "a new player";
    else
        *os << c.startingCoins << " coins";
}

class MonkeyRun : public ::testing::TestWithParam<MonkeyCase> {};

TEST_P(MonkeyRun, KeepsItsInvariantsOnEveryTick) {
    const MonkeyCase c = GetParam();
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    kit::test::AppHarness session({.frameSize = c.frame,
                                   .seed = c.seed,
                                   .resourceRoot = TUMBRELO_ASSETS,
                                   .openStore = kit::test::storeInFolder(dir.path())});
    if (c.startingCoins >= 0) session.store().setInt("_jumlahKoin", c.startingCoins);
    desktop::installGameAutomation(session.hooks());
    ASSERT_TRUE(session.launch(&desktop::makeFreshGame));

    const std::set<std::string> screens = knownScreens();
    const auto coins = [&] { return storedCoins(session.store()); };
    // Now and then it is shown the way to the kitchen (play, then Clubpon, owned by every player),
    // so that the run cooks whatever way its random walk goes.
    Monkey monkey(session, {.seed = c.seed,
                            .restartEvery = 1500,
                            .stuckAfterTicks = 1200,
                            .lead = {"gfx/SceneMenu/ButtonPlay1.png", "gfx/ScenePilihKarakter/Clubpon.png"}});
    int savedCoins = coins(); // the balance after the last tick: what a restart must find
    monkey.afterRestart = [&]() -> std::string {
        if (coins() != savedCoins)
            return "after a restart the balance is " + std::to_string(coins()) + ", " +
                   std::to_string(savedCoins) + " was saved";
        return {};
    };
    long checks = 0;
    const Monkey::Check everyTick = [&]() -> std::string {
        savedCoins = coins();
        if (std::string why = balanceProblem(session.store()); !why.empty()) return why;
        const std::string name = session.sceneName();
        if (!screens.count(name)) return "the running screen " + name + " is not one of the game's";
        const kit::TextureCache& textures = session.engine().textures();
        if (textures.missingCount() > 0) return "missing picture " + textures.missingPaths().front();
        if (++checks % 600 == 0) return fileOpensClean(dir.path(), coins());
        return {};
    };

    monkey.run(fromEnvironment("TUMBRELO_MONKEY_TICKS", 10000), everyTick);
    EXPECT_EQ(monkey.failure(), "");

    std::string seen;
    for (const std::string& s : monkey.screensSeen())
        seen += " " + s;
    std::string stuck;
    for (const std::string& s : monkey.screensStuck())
        stuck += " " + s;
    std::printf("[monkey] seed %u: %ld ticks, %d restarts, screens:%s; stuck frozen on:%s\n", c.seed,
                monkey.ticksRun(), monkey.restarts(), seen.c_str(), stuck.empty() ? " none" : stuck.c_str());
    // A screen frozen for 20 s leaves a child nothing to do but restart the game.
    EXPECT_TRUE(monkey.screensStuck().empty()) << "stuck frozen on:" << stuck;
    // It plays, rather than knocking about the menus: every dish starts at the pan (the lead gets it
    // there; a run that never arrives means the way from the menu to the kitchen is broken).
    EXPECT_TRUE(monkey.screensSeen().count("SceneMasakTeflon")) << "the monkey reached only:" << seen;

    const int finalCoins = coins();
    session.end();
    EXPECT_EQ(fileOpensClean(dir.path(), finalCoins), "");
}

// A new player and a rich one, on the common frame, a short one and a tall one.
std::vector<MonkeyCase> monkeyCases() {
    std::vector<MonkeyCase> cases = {
        {1, {640, 1136}, -1},
        {2, {640, 960}, 5000},
        {3, {1080, 2400}, 0},
    };
    const int extra = fromEnvironment("TUMBRELO_MONKEY_SEEDS", 0);
    const kit::Size frames[] = {{640, 1136}, {640, 960}, {1080, 2400}, {768, 1024}};
    for (int i = 0; i < extra; ++i)
        cases.push_back({std::uint32_t(100 + i), frames[i % 4], i % 3 == 0 ? -1 : (i % 3 == 1 ? 0 : 2000)});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun, ::testing::ValuesIn(monkeyCases()),
                         [](const auto& info) { return "seed" + std::to_string(info.param.seed); });

// Random play reaches the later screens of a dish only now and then, so each screen also gets a
// monkey of its own, started on it with a dish in hand (from there it may wander anywhere).
class MonkeyOnScreen : public ::testing::TestWithParam<std::string> {};

TEST_P(MonkeyOnScreen, KeepsItsInvariants) {
    const std::string name = GetParam();
    const std::set<std::string> screens = knownScreens();
    std::vector<std::uint32_t> seeds = {7, 8};
    for (int i = 0; i < fromEnvironment("TUMBRELO_MONKEY_SEEDS", 0); ++i)
        seeds.push_back(200 + i);
    for (std::uint32_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        kit::test::AppHarness session({.seed = seed, .resourceRoot = TUMBRELO_ASSETS});
        session.store().setInt("_jumlahKoin", seed % 2 ? 3000 : 0);
        desktop::installGameAutomation(session.hooks());
        ASSERT_TRUE(session.launch(&desktop::makeFreshGame));
        ASSERT_TRUE(session.waitForScene("SceneMenu", 30));
        ASSERT_TRUE(openScreenWithDish(name, seed));
        session.ticks(1);
        ASSERT_EQ(session.sceneName(), name);

        Monkey monkey(session, {.seed = seed, .stuckAfterTicks = 1200});
        monkey.run(fromEnvironment("TUMBRELO_MONKEY_TICKS", 10000) / 5, [&]() -> std::string {
            if (std::string why = balanceProblem(session.store()); !why.empty()) return why;
            if (!screens.count(session.sceneName())) return "unknown screen " + session.sceneName();
            const kit::TextureCache& textures = session.engine().textures();
            if (textures.missingCount() > 0) return "missing picture " + textures.missingPaths().front();
            return {};
        });
        EXPECT_EQ(monkey.failure(), "");
        EXPECT_TRUE(monkey.screensStuck().empty()) << "stuck frozen on " << *monkey.screensStuck().begin();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MonkeyOnScreen, ::testing::ValuesIn([] {
                             std::vector<std::string> names;
                             for (const Navigation::Screen& s : Navigation::screens())
                                 names.emplace_back(s.name);
                             return names;
                         }()),
                         [](const auto& info) { return info.param; });

} // namespace
