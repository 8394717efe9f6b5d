// The game started on a damaged settings file, through the real SQLite store in a folder of its
// own: it reaches its menu as a new player would, the damaged bytes are kept beside the fresh file
// (never deleted), and the fresh file takes and keeps new progress across a restart.
#include "GameAutomation.h"
#include "backends/LogCapture.h"
#include "backends/TempDir.h"
#include "robustness/Monkey.h"
#include "support/AppHarness.h"
#include "support/StoreFolder.h"

#include "engine/storage/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string randomBytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& b : bytes) b = char(random() & 0xff);
    return bytes;
}

// A player's real file (a rich player with a bought monster), closed so everything is in it.
std::string goodFile(const TempDir& dir) {
    const std::string path = dir.file("settings.db");
    {
        kit::SqliteSettingsStore store(path);
        store.setBool("FirstLoad", false);
        store.setInt("_jumlahKoin", 4321);
        store.setBool("Monster-3", true);
    }
    return readBytes(path);
}

// A sound SQLite file of another program: tables, none of them ours.
std::string foreignDatabase() {
    TempDir other;
    const std::string path = other.file("other.db");
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK)
        sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
                     nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readBytes(path);
}

struct Damage {
    const char* name;
    // The damaged file's bytes, made from the good file's.
    std::function<std::string(const std::string& good)> damage;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedSettings : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSettings, StartFromDefaultsAndKeepTheBadFileAside) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string good = goodFile(dir);
    ASSERT_GT(good.size(), 1024u);
    const std::string damaged = GetParam().damage(good);
    writeBytes(dir.file("settings.db"), damaged);

    LogCapture log;
    kit::test::AppHarness session({.resourceRoot = TUMBRELO_ASSETS, .openStore = kit::test::storeInFolder(dir.path())});
    desktop::installGameAutomation(session.hooks());
    ASSERT_TRUE(session.launch(&desktop::makeFreshGame));
    ASSERT_TRUE(session.waitForScene("SceneMenu", 30));
    session.wait(3);

    // A new player's start: the default balance shown, the first run's gifts given again.
    EXPECT_TRUE(session.expectVariable("Koin", "150"));
    EXPECT_TRUE(session.expectStore("FirstLoad", "false"));
    EXPECT_TRUE(session.expectStore("Monster-1", "true"));
    EXPECT_TRUE(session.expectStore("Monster-3", "unset"));
    EXPECT_EQ(log.count("[storage] moved the damaged settings.db to settings.db.damaged-1"), 1) << log.all();

    // The bad file is kept, byte for byte, under a name of its own.
    EXPECT_EQ(readBytes(dir.file("settings.db.damaged-1")), damaged);

    // The fresh file takes progress and still holds it after a restart.
    ASSERT_TRUE(session.store().setInt("_jumlahKoin", 99));
    Monkey monkey(session, {.seed = 5});
    monkey.run(600, [] { return std::string(); });
    EXPECT_EQ(monkey.failure(), "");
    const int balance = session.store().getInt("_jumlahKoin", -1);
    ASSERT_TRUE(session.relaunch());
    EXPECT_EQ(session.store().getInt("_jumlahKoin", -2), balance);
    session.end();
    EXPECT_FALSE(fs::exists(dir.file("settings.db.damaged-2")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettings,
    ::testing::Values(
        Damage{"RandomBytes", [](const std::string& good) { return randomBytes(good.size(), 11); }},
        Damage{"TruncatedToItsHeader", [](const std::string& good) { return good.substr(0, 60); }},
        Damage{"TruncatedToHalf", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        Damage{"PagesOverwritten",
               [](const std::string& good) { return good.substr(0, 100) + randomBytes(good.size() - 100, 12); }},
        Damage{"AnotherProgramsDatabase", [](const std::string&) { return foreignDatabase(); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
