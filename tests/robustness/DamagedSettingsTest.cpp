// The game started on a damaged settings file, through the real SQLite store in a folder of its
// own: it reaches its menu as a new player would, the damaged bytes are kept beside the fresh file
// (never deleted), and the fresh file takes and keeps new progress across a restart.
#include "GameAutomation.h"
#include "backends/LogCapture.h"
#include "backends/TempDir.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "robustness/Monkey.h"
#include "support/AppHarness.h"
#include "support/StoreFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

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
    for (char& b : bytes)
        b = char(random() & 0xff);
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

constexpr const char* kOurTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL)"
    " WITHOUT ROWID;";

// A file made by running `sql` on a new database, closed (so in rollback-journal mode unless the
// SQL says otherwise).
std::string sqliteFile(const std::string& sql) {
    TempDir other;
    const std::string path = other.file("made.db");
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        char* error = nullptr;
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(error, nullptr) << error << "\n" << sql;
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return readBytes(path);
}

// A sound SQLite file of another program: tables, none of them ours.
std::string foreignDatabase() {
    return sqliteFile("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
}

constexpr const char* kPlayersRows =
    "INSERT INTO settings VALUES('Alat-2', 1, 1), ('FirstLoad', 1, 0),"
    " ('_jumlahKoin', 2, 4321), ('Monster-3', 1, 1), ('_selectedMonster', 2, 3);";

// The player's file as a killed run leaves it: the last changes still in its -wal, not yet in the
// file (the store's connection is open while the two are copied).
std::pair<std::string, std::string> fileWithWal() {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    { kit::SqliteSettingsStore(path).setBool("FirstLoad", false); } // closed: the table is in the file
    kit::SqliteSettingsStore store(path);
    store.setInt("_jumlahKoin", 4321);
    store.setBool("Monster-3", true);
    return {readBytes(path), readBytes(path + "-wal")};
}

// Overwrites bytes [from, to) with random ones.
std::string overwritten(std::string bytes, std::size_t from, std::size_t to, std::uint32_t seed) {
    const std::string noise = randomBytes(to - from, seed);
    bytes.replace(from, to - from, noise);
    return bytes;
}

// The files found in the folder, by the suffix after "settings.db" ("", "-wal", "-journal").
using Files = std::vector<std::pair<std::string, std::string>>;

struct Damage {
    const char* name;
    // The damaged files, made from the good file's bytes.
    std::function<Files(const std::string& good)> damage;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedSettings : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSettings, StartFromDefaultsAndKeepTheBadFileAside) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string good = goodFile(dir);
    ASSERT_GT(good.size(), 1024u);
    fs::remove(dir.file("settings.db"));
    const Files damaged = GetParam().damage(good);
    for (const auto& [suffix, bytes] : damaged)
        writeBytes(dir.file("settings.db" + suffix), bytes);

    LogCapture log;
    kit::test::AppHarness session(
        {.resourceRoot = TUMBRELO_ASSETS, .openStore = kit::test::storeInFolder(dir.path())});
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

    // The bad file is kept, byte for byte, under a name of its own, and so are its journal or WAL:
    // nothing was played back, checkpointed or switched into it before it was found damaged.
    for (const auto& [suffix, bytes] : damaged)
        EXPECT_EQ(readBytes(dir.file("settings.db.damaged-1" + suffix)), bytes) << "settings.db" << suffix;
    EXPECT_FALSE(fs::exists(dir.file("settings.db.checking"))) << "the scratch copy is gone";

    // The fresh file takes progress and still holds it after a restart.
    ASSERT_TRUE(session.store().setInt("_jumlahKoin", 99));
    Monkey monkey(session, {.seed = 5});
    monkey.run(600, [] { return std::string(); });
    EXPECT_EQ(monkey.failure(), "");
    const std::int64_t balance = session.store().getInt("_jumlahKoin", -1);
    ASSERT_TRUE(session.relaunch());
    EXPECT_EQ(session.store().getInt("_jumlahKoin", -2), balance);
    session.end();
    EXPECT_FALSE(fs::exists(dir.file("settings.db.damaged-2")));
}

constexpr std::size_t kPage = 4096;

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettings,
    ::testing::Values(
        Damage{"RandomBytes",
               [](const std::string& good) {
                   return Files{{"", randomBytes(good.size(), 11)}};
               }},
        Damage{"TruncatedToItsHeader",
               [](const std::string& good) {
                   return Files{{"", good.substr(0, 60)}};
               }},
        Damage{"TruncatedToHalf",
               [](const std::string& good) {
                   return Files{{"", good.substr(0, good.size() / 2)}};
               }},
        Damage{"PagesOverwritten",
               [](const std::string& good) {
                   return Files{{"", overwritten(good, 100, good.size(), 12)}};
               }},
        Damage{"AnotherProgramsDatabase",
               [](const std::string&) {
                   return Files{{"", foreignDatabase()}};
               }},
        // The schema page damaged while the last changes wait in the -wal beside it.
        Damage{"SchemaPageOverwrittenWithAWal",
               [](const std::string&) {
                   auto [file, wal] = fileWithWal();
                   return Files{{"", overwritten(file, 100, kPage, 13)}, {"-wal", wal}};
               }},
        // A newer schema format than this SQLite reads ("unsupported file format"), with a -wal.
        Damage{"UnsupportedFormatWithAWal",
               [](const std::string&) {
                   auto [file, wal] = fileWithWal();
                   file[47] = 5; // the schema format number, bytes 44-47
                   return Files{{"", file}, {"-wal", wal}};
               }},
        // A file in rollback-journal mode whose table page is damaged: choosing WAL would rewrite
        // its header before a check found the damage.
        Damage{"RollbackJournalFileWithItsTableOverwritten",
               [](const std::string&) {
                   const std::string file = sqliteFile(std::string(kOurTable) + kPlayersRows);
                   return Files{{"", overwritten(file, kPage + 8, 2 * kPage, 14)}};
               }},
        // Faults only the full integrity check sees: rows missing from an index, rows out of order.
        Damage{"RowsMissingFromAnIndex",
               [](const std::string&) {
                   return Files{
                       {"", sqliteFile(std::string(kOurTable) + "CREATE INDEX byValue ON settings(value);" +
                                       kPlayersRows +
                                       "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql ="
                                       " 'CREATE INDEX byValue ON settings(type)' WHERE name = 'byValue';")}};
               }},
        Damage{"RowsOutOfKeyOrder",
               [](const std::string&) {
                   return Files{{"", sqliteFile(std::string(kOurTable) + kPlayersRows +
                                                "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql ="
                                                " replace(sql, 'key TEXT', 'key TEXT COLLATE NOCASE')"
                                                " WHERE name = 'settings';")}};
               }},
        // Our table without its primary key: a key can appear twice.
        Damage{"AKeyTwice",
               [](const std::string&) {
                   return Files{
                       {"", sqliteFile("CREATE TABLE settings(key TEXT, type INTEGER, value INTEGER);"
                                       "INSERT INTO settings VALUES('_jumlahKoin', 2, 100),"
                                       " ('_jumlahKoin', 2, 5000);")}};
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// What the menu's coin counter shows for what a file holds under _jumlahKoin: 64-bit numbers
// within 0..99999, the nearest end for one outside (logged once), the default 150 for a value of
// the wrong type.
struct StoredBalance {
    const char* name;
    const char* row;    // (type, value) of the _jumlahKoin row
    const char* shown;  // the menu's coin counter
    const char* logged; // a line the store or the game logs once, "" for none
};

void PrintTo(const StoredBalance& b, std::ostream* os) { *os << b.name; }

class StoredBalances : public ::testing::TestWithParam<StoredBalance> {};

TEST_P(StoredBalances, TheMenuShowsAValidBalance) {
    const StoredBalance& c = GetParam();
    TempDir dir;
    writeBytes(dir.file("settings.db"),
               sqliteFile(std::string(kOurTable) +
                          "INSERT INTO settings VALUES('FirstLoad', 1, 0), ('_jumlahKoin', " + c.row + ");"));

    LogCapture log;
    kit::test::AppHarness session(
        {.resourceRoot = TUMBRELO_ASSETS, .openStore = kit::test::storeInFolder(dir.path())});
    desktop::installGameAutomation(session.hooks());
    ASSERT_TRUE(session.launch(&desktop::makeFreshGame));
    ASSERT_TRUE(session.waitForScene("SceneMenu", 30));
    session.wait(3);
    EXPECT_TRUE(session.showsText(c.shown)) << log.all();
    if (*c.logged) {
        EXPECT_EQ(log.count(c.logged), 1) << log.all();
    }
    EXPECT_EQ(log.count("moved the damaged"), 0) << log.all();
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredBalances,
    ::testing::Values(
        StoredBalance{"InRange", "2, 1234", "1234", ""},
        StoredBalance{"TwoToThe32MinusFive", "2, 4294967291", "99999",
                      "stored _jumlahKoin 4294967291 is out of range 0-99999; reading 99999"},
        StoredBalance{"TwoToThe31", "2, 2147483648", "99999",
                      "stored _jumlahKoin 2147483648 is out of range"},
        StoredBalance{"TenToThe10", "2, 10000000000", "99999",
                      "stored _jumlahKoin 10000000000 is out of range"},
        StoredBalance{"Negative", "2, -5", "0", "stored _jumlahKoin -5 is out of range 0-99999; reading 0"},
        StoredBalance{"TheLowestInteger", "2, -9223372036854775808", "0",
                      "is out of range 0-99999; reading 0"},
        StoredBalance{"ABoolean", "1, 500", "150", "\"_jumlahKoin\" holds 500, not a boolean"},
        StoredBalance{"Text", "2, 'lots'", "150",
                      "skipping \"_jumlahKoin\", its value is not a whole number"},
        StoredBalance{"AFraction", "2, 12.5", "150", ""}, // logged as the text is: once a run
        StoredBalance{"NoKnownType", "9, 500", "150", "skipping \"_jumlahKoin\", a value of unknown type"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
