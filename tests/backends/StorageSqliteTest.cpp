// The SQLite settings file: durability across a kill, damaged and foreign files moved aside,
// and write failures (read-only, disk full) reported without being mistaken for damage.
#include "LogCapture.h"
#include "TempDir.h"
#include "engine/storage/SqliteSettingsStore.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Puts a real settings file through kills, damage, missing permissions, a size limit, removal and
// a second user, then reopens it to see what lasted. Work that has to die or give up rights runs
// in a child process, and the parent judges it by the exit status and the file left behind. A
// store owns its file while it lives, so tests close one before reopening when they need to write,
// and some use SQLite directly to break or inspect the file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so the file is closed when the statement ends.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class SqliteSettingsFile : public ::testing::Test {
protected:
    std::string path() const { return dir_.file("settings.db"); }

    // A real settings file with enough values to span several pages.
    void writeProgress() {
        // Closed again on return, so callers can change the file without a store holding it.
        kit::SqliteSettingsStore store(path());
        ASSERT_TRUE(store.hasFile());
        ASSERT_TRUE(store.setInt("_jumlahKoin", 990));
        // The padding makes keys of more than 50 characters; 400 of them exceed 20,000 bytes.
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(store.setInt("_jumlahBahan-" + std::to_string(i) + std::string(40, 'x'), i));
    }

    // Files in the folder whose names start with the settings file's name.
    std::vector<std::string> settingsFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir_;
};

TEST_F(SqliteSettingsFile, AValueWhoseWriteReturnedSurvivesSigkill) {
    // The two pipes keep the processes in step: the child reports a number after its writes and
    // then waits for one byte before going on.
    int report[2], resume[2];
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(resume), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opened after the fork, so the parent does not share a SQLite connection with the child.
        kit::SqliteSettingsStore store(path());
        // After each pair of writes that returned true: report it, and wait to be let go on.
        for (int i = 1;; ++i) {
            // A refused write ends the child through _exit, which skips the parent's test cleanup
            // it inherited; the exit code then shows up in the status below.
            if (!store.setInt("_jumlahKoin", i) ||
                !store.setBool("Monster-" + std::to_string(i % 6), i % 2 == 0))
                ::_exit(2);
            char go;
            if (::write(report[1], &i, sizeof i) != sizeof i || ::read(resume[0], &go, 1) != 1) ::_exit(3);
        }
    }
    const int killAt = 25;
    int last = 0;
    for (int i; last < killAt && ::read(report[0], &i, sizeof i) == sizeof i;) {
        last = i;
        // No byte is sent after report 25, so the child is waiting in read when it is killed and
        // has not begun write 26.
        if (last < killAt && ::write(resume[1], "g", 1) != 1) break;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {report[0], report[1], resume[0], resume[1]})
        ::close(fd);
    // Tells the kill apart from the child's own exits with 2 or 3.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    ASSERT_EQ(last, killAt);

    LogCapture log;
    kit::SqliteSettingsStore store(path());
    // A log file left behind by the kill is normal and must not be taken for damage.
    EXPECT_TRUE(store.movedAside().empty()) << log.all();
    EXPECT_EQ(store.getInt("_jumlahKoin", 0), killAt);
    // 25 % 6 is 1 and 25 is odd, so Monster-1 was last set to false; round 24 set Monster-0 to
    // true. The defaults are the opposite, so a missing key is noticed.
    EXPECT_FALSE(store.getBool("Monster-" + std::to_string(killAt % 6), true));
    EXPECT_TRUE(store.getBool("Monster-" + std::to_string((killAt - 1) % 6), false));
}

// A batch is one transaction: killed at any moment, the file holds every value of a batch or none.
TEST_F(SqliteSettingsFile, ABatchSurvivesSigkillWholeOrNotAtAll) {
    // A fixed seed keeps the delays the same from run to run, though where the kill lands still
    // depends on timing.
    std::mt19937 random(3);
    for (int trial = 0; trial < 20; ++trial) {
        // The file and its log both go, so a trial cannot read values left by the one before.
        fs::remove(path());
        fs::remove(path() + "-wal");
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            kit::SqliteSettingsStore store(path());
            for (std::int64_t i = 1;; ++i) {
                kit::SettingsBatch batch;
                // Batch i writes three values that all follow from i, so a partly stored batch
                // would disagree with itself.
                batch.setInt("_jumlahKoin", 1000 - i).setBool("Monster-" + std::to_string(i), true);
                batch.setInt("_jumlahBahan-4", i * 5);
                if (!store.commit(batch)) ::_exit(2);
            }
        }
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(2000, 30000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        LogCapture log;
        kit::SqliteSettingsStore store(path());
        EXPECT_TRUE(store.movedAside().empty()) << log.all();
        // Recovers the number of the last stored batch. If 35 is read, n is 7, so the balance must
        // be 993, Monster-7 true and Monster-8 absent. A kill before the first commit gives n = 0
        // and the defaults.
        const std::int64_t n = store.getInt("_jumlahBahan-4", 0) / 5;
        EXPECT_EQ(store.getInt("_jumlahKoin", 1000), 1000 - n) << "trial " << trial;
        EXPECT_EQ(store.getBool("Monster-" + std::to_string(n), false), n > 0) << "trial " << trial;
        EXPECT_FALSE(store.getBool("Monster-" + std::to_string(n + 1), false)) << "trial " << trial;
    }
}

// One way to spoil a settings file; the name becomes the suffix of the test's name.
struct Damage {
    const char* name;
    void (*apply)(const std::string& path);
};
// Lets the test framework print the name instead of the struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// The extra 100 bytes make the cut fall inside a database page instead of on its boundary.
void truncateToHalf(const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2 + 100); }

void randomBytes(const std::string& path) {
    // The fixed seed writes the same bytes in each run, so a result can be repeated.
    std::mt19937 rng(7);
    std::string bytes(8192, '\0');
    for (char& c : bytes)
        c = char(rng());
    writeFile(path, bytes);
}

// Leaves a valid database without a settings table, so SQLite opens it without complaint and the
// store has to look at the contents to tell that it is not its own.
void foreignDatabase(const std::string& path) {
    fs::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE photos(id INTEGER PRIMARY KEY, name TEXT);"
                           "INSERT INTO photos(name) VALUES('beach');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Harder to tell apart than the other database: the table has the expected name but lacks the key,
// type and value columns.
void foreignSettingsTable(const std::string& path) {
    fs::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings(name TEXT, setting TEXT);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

class DamagedSettingsFile : public SqliteSettingsFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSettingsFile, IsMovedAsideAndTheStoreStartsFromDefaults) {
    writeProgress();
    GetParam().apply(path());
    // Kept to prove later that the file was moved with its bytes unchanged.
    const std::string damaged = readFile(path());

    LogCapture log;
    {
        kit::SqliteSettingsStore store(path());
        EXPECT_TRUE(store.hasFile());
        ASSERT_EQ(store.movedAside(), std::vector<std::string>{path() + ".damaged-1"});
        // The default, not the 990 that writeProgress() saved, since nothing is carried over from
        // a damaged file.
        EXPECT_EQ(store.getInt("_jumlahKoin", 150), 150);
        EXPECT_EQ(log.count("[storage] moved the damaged settings.db to settings.db.damaged-1"), 1)
            << log.all();
        EXPECT_TRUE(store.setInt("_jumlahKoin", 160));
    }
    // Compared inside EXPECT_TRUE so that a difference does not print whole binary files.
    EXPECT_TRUE(readFile(path() + ".damaged-1") == damaged) << "the damaged file was changed";
    // The first store was closed with its block, so this one reads the fresh file as its owner.
    kit::SqliteSettingsStore reopened(path());
    EXPECT_TRUE(reopened.movedAside().empty()) << log.all();
    EXPECT_EQ(reopened.getInt("_jumlahKoin", 150), 160);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSettingsFile,
                         ::testing::Values(Damage{"Truncated", truncateToHalf},
                                           Damage{"RandomBytes", randomBytes},
                                           Damage{"ForeignDatabase", foreignDatabase},
                                           Damage{"ForeignSettingsTable", foreignSettingsTable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsFile, SideFilesGoAsideWithTheFileAndEarlierDamageIsKept) {
    // Takes the first number, so the new damage has to go to .damaged-2 without overwriting it.
    writeFile(path() + ".damaged-1", "from an earlier run");
    randomBytes(path());
    // Side files left in place would sit beside the fresh database, where SQLite could take them
    // for its own.
    writeFile(path() + "-wal", "stale log");
    writeFile(path() + "-shm", "stale index");

    kit::SqliteSettingsStore store(path());
    ASSERT_EQ(store.movedAside(), std::vector<std::string>{path() + ".damaged-2"});
    EXPECT_EQ(readFile(path() + ".damaged-1"), "from an earlier run");
    EXPECT_EQ(readFile(path() + ".damaged-2-wal"), "stale log");
    EXPECT_EQ(readFile(path() + ".damaged-2-shm"), "stale index");
    EXPECT_TRUE(store.setBool("FirstLoad", false));
}

// Damage noticed by a write in the middle of a run (here another program breaks the schema under
// the open store): the file goes aside and everything the run knows is saved into a fresh one.
TEST_F(SqliteSettingsFile, DamageFoundByAWriteKeepsEverythingTheRunKnows) {
    LogCapture log;
    kit::SqliteSettingsStore store(path());
    ASSERT_TRUE(store.setInt("_jumlahKoin", 300));
    ASSERT_TRUE(store.setBool("Monster-2", true));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    // The root page now points far beyond the file, and the changed schema version makes the open
    // store read the schema again at its next statement, which is where it meets the damage.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA writable_schema=ON;"
                           "UPDATE sqlite_schema SET rootpage = 9999 WHERE name = 'settings';"
                           "PRAGMA schema_version = 777;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    // Still true, because the value reaches the fresh file within the same call.
    EXPECT_TRUE(store.setInt("_jumlahKoin", 310)) << log.all();
    EXPECT_EQ(store.movedAside(), std::vector<std::string>{path() + ".damaged-1"});
    kit::SqliteSettingsStore reopened(path());
    EXPECT_TRUE(reopened.movedAside().empty()) << log.all();
    EXPECT_EQ(reopened.getInt("_jumlahKoin", 150), 310);
    // This key was not part of the write that met the damage, so it can only have come from what
    // the store remembers.
    EXPECT_TRUE(reopened.getBool("Monster-2", false));
}

TEST_F(SqliteSettingsFile, AnEmptyFileIsANewStore) {
    // SQLite treats a file of zero bytes as a new database, so it is no sign of damage.
    writeFile(path(), "");
    kit::SqliteSettingsStore store(path());
    EXPECT_TRUE(store.movedAside().empty());
    EXPECT_TRUE(store.setInt("_jumlahKoin", 1));
}

TEST_F(SqliteSettingsFile, AMissingFolderLeavesTheStoreInMemory) {
    LogCapture log;
    kit::SqliteSettingsStore store(dir_.file("no/such/folder/settings.db"));
    EXPECT_FALSE(store.hasFile());
    // False means not saved, yet the value stays readable from memory on the next line.
    EXPECT_FALSE(store.setInt("_jumlahKoin", 7));
    EXPECT_EQ(store.getInt("_jumlahKoin", 150), 7);
    EXPECT_EQ(log.count("progress is kept for this run only"), 1) << log.all();
}

// Runs `body` in a child process that cannot override file permissions (tests often run as
// root, who writes through any mode bits), and expects it to exit 0.
void asUnprivileged(const std::function<int()>& body) {
    // The exit check runs the block in a child process, so the rights given up there do not affect
    // the remaining tests. The group is dropped before the user, because without root the group
    // could no longer be changed. If either call does not succeed, exit code 100 makes the check
    // fail.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
            ::_exit(body());
        },
        ::testing::ExitedWithCode(0), "");
}

int fail(const char* what, const LogCapture& log) {
    // Goes to stderr, which the exit check shows when the child's code is not the expected 0.
    std::fprintf(stderr, "%s\n%s", what, log.all().c_str());
    return 1;
}

// The mode bits for the settings file and its folder. A read-only folder matters even when the
// file is writable, since SQLite then cannot create its side files there.
struct ReadOnlyCase {
    const char* name;
    fs::perms file;
    fs::perms folder;
};
void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class ReadOnlySettings : public SqliteSettingsFile, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlySettings, KeepsTheFileAndReportsEveryWriteAsFailed) {
    writeProgress();
    const std::string before = readFile(path());
    fs::permissions(path(), GetParam().file);
    fs::permissions(dir_.path(), GetParam().folder);

    // Results come back as an exit code, because expectations recorded in the child would not
    // reach the parent.
    asUnprivileged([&] {
        LogCapture log;
        kit::SqliteSettingsStore store(path());
        if (!store.movedAside().empty()) return fail("a read-only file was taken for damage", log);
        // 990 was stored by writeProgress(), so the default of 150 would mean the file was not
        // read.
        if (store.getInt("_jumlahKoin", 150) != 990) return fail("the saved progress was not read", log);
        if (store.setInt("_jumlahKoin", 1000)) return fail("a write claimed success", log);
        if (store.getInt("_jumlahKoin", 150) != 1000) return fail("the value was not kept for the run", log);
        if (log.count("[storage]") == 0) return fail("nothing was logged", log);
        return 0;
    });
    // Gives the owner write access again, which removing the folder's contents requires.
    fs::permissions(dir_.path(), fs::perms::owner_all);
    EXPECT_TRUE(readFile(path()) == before) << "the read-only file was changed";
    // A refused write must not have led the store to move the file aside.
    for (const auto& name : settingsFiles())
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadOnlySettings,
                         ::testing::Values(ReadOnlyCase{"File", fs::perms(0444), fs::perms(0777)},
                                           ReadOnlyCase{"Folder", fs::perms(0666), fs::perms(0555)},
                                           ReadOnlyCase{"FileAndFolder", fs::perms(0444), fs::perms(0555)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A full disk, simulated with a file size limit: writes fail, are reported and are not damage;
// once there is room, the values that could not be saved go to disk with the next write.
TEST_F(SqliteSettingsFile, AFullDiskIsReportedAndTheUnsavedValuesFollowTheNextWrite) {
    // Carries the number of the refused write out of the child, whose memory the parent cannot
    // see.
    const std::string countFile = dir_.file("failed-at");
    // SIGXFSZ is ignored so that a write past the limit returns an error instead of ending the
    // child. Just the soft limit drops to 64 KiB, so the child can raise it again. It then writes
    // keys until one is refused, lifts the limit and writes "after", which must take the refused
    // value along.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            LogCapture log;
            kit::SqliteSettingsStore store(path());
            if (!store.setInt("_jumlahKoin", 5)) ::_exit(fail("the first write failed", log));
            rlimit unlimited{};
            ::getrlimit(RLIMIT_FSIZE, &unlimited);
            rlimit limited = unlimited;
            limited.rlim_cur = 64 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &limited);
            int failedAt = -1;
            for (int i = 0; i < 20000 && failedAt < 0; ++i)
                if (!store.setInt("key-" + std::to_string(i), i)) failedAt = i;
            if (failedAt < 0) ::_exit(fail("no write failed", log));
            if (store.getInt("key-" + std::to_string(failedAt), -1) != failedAt)
                ::_exit(fail("the failed value is not kept for the run", log));
            if (!store.movedAside().empty()) ::_exit(fail("a full disk was taken for damage", log));
            if (log.count("[storage] could not save \"key-") != 1)
                ::_exit(fail("the failure was not logged once", log));
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
            if (!store.setInt("after", 1)) ::_exit(fail("the write after the disk had room failed", log));
            std::ofstream(countFile) << failedAt;
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    int failedAt = -1;
    std::ifstream(countFile) >> failedAt;
    // Above 0, so some keys were stored before the limit was reached.
    ASSERT_GT(failedAt, 0);
    kit::SqliteSettingsStore store(path());
    EXPECT_TRUE(store.movedAside().empty());
    EXPECT_EQ(store.getInt("after", 0), 1);
    // Runs up to and including the refused key, which must have been saved together with "after".
    for (int i = 0; i <= failedAt; ++i)
        ASSERT_EQ(store.getInt("key-" + std::to_string(i), -1), i) << i;
    // The loop stopped at the refused key, so the one after it was not written.
    EXPECT_EQ(store.getInt("key-" + std::to_string(failedAt + 1), -1), -1);
}

// Two copies of the game on one save folder (a double-click that started it twice): each would
// load the file once and write its own balance over the other's, so a purchase in one came free
// when the other saved. The first owns the file for its run; the second reads the progress (what
// the first has committed so far included) and keeps its own changes for its run only.
TEST_F(SqliteSettingsFile, ASecondStoreOnTheFileReadsItAndNeverWritesOverTheFirst) {
    LogCapture log;
    kit::SqliteSettingsStore first(path());
    ASSERT_TRUE(first.setInt("_jumlahKoin", 150));
    {
        kit::SqliteSettingsStore second(path());
        // The first store owns the file, so the second reports that it has none of its own.
        EXPECT_FALSE(second.hasFile());
        EXPECT_EQ(second.getInt("_jumlahKoin", 0), 150);
        // Commits while the second store is open; its value of 0 must not be replaced by the 160
        // that the second one keeps to itself.
        ASSERT_TRUE(first.commit(kit::SettingsBatch().setInt("_jumlahKoin", 0).setBool("Monster-2", true)));
        EXPECT_FALSE(second.setInt("_jumlahKoin", 160)) << "the second copy claimed to have saved";
        EXPECT_EQ(second.getInt("_jumlahKoin", 0), 160);
        EXPECT_EQ(log.count("used by another copy of the game"), 1) << log.all();
    }
    // Closing the second store must not release the first one's hold on the file.
    EXPECT_TRUE(first.setInt("_jumlahBahan-1", 5)) << "the second copy took the file when it closed";
    EXPECT_TRUE(first.movedAside().empty());
    for (const auto& name : settingsFiles())
        EXPECT_EQ(name.find("checking"), std::string::npos) << name;
    kit::SqliteSettingsStore later(path());
    EXPECT_FALSE(later.hasFile()) << "the first copy still runs";
    // Reads the first store's 0; 160 would mean the second had written, and 150 that the key was
    // not found.
    EXPECT_EQ(later.getInt("_jumlahKoin", 150), 0);
    EXPECT_TRUE(later.getBool("Monster-2", false));
    EXPECT_EQ(later.getInt("_jumlahBahan-1", 0), 5);
}

// The file, or its whole folder, removed while the game runs (a cleaning tool, a parent tidying
// up): SQLite would go on writing into the removed file and answer that it saved. The store puts a
// fresh file where it was and saves into it everything this run knows.
struct GoneCase {
    // A way to make the file vanish. The function gets the settings file's path, and the folder
    // case removes its parent.
    const char* name;
    void (*remove)(const fs::path& file);
};
void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class GoneSettings : public SqliteSettingsFile, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneSettings, AWriteAfterwardsPutsEverythingBackInAFreshFile) {
    // A folder of its own inside the temporary one, so the folder case does not delete the
    // fixture's directory.
    const std::string file = dir_.file("progress/settings.db");
    fs::create_directories(fs::path(file).parent_path());
    LogCapture log;
    {
        kit::SqliteSettingsStore store(file);
        ASSERT_TRUE(store.setInt("_jumlahKoin", 500));
        ASSERT_TRUE(store.setBool("Monster-2", true));
        // Runs while the store is open, so the store must notice at its next write that its file
        // is gone.
        GetParam().remove(file);
        EXPECT_TRUE(store.setInt("_jumlahBahan-1", 5)) << log.all();
        EXPECT_TRUE(store.setInt("_jumlahKoin", 480));
        // The second write goes to the fresh file, so the removal is logged once.
        EXPECT_EQ(log.count("was removed while the game ran"), 1) << log.all();
    }
    kit::SqliteSettingsStore reopened(file);
    EXPECT_TRUE(reopened.hasFile());
    EXPECT_EQ(reopened.getInt("_jumlahKoin", 150), 480);
    // Written before the removal and not since, so its presence shows that the fresh file received
    // earlier values too.
    EXPECT_TRUE(reopened.getBool("Monster-2", false));
    EXPECT_EQ(reopened.getInt("_jumlahBahan-1", 0), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GoneSettings,
    ::testing::Values(GoneCase{"File",
                               [](const fs::path& file) {
                                   // The empty suffix is the database itself. Removing a side file
                                   // that does not exist is not an error for fs::remove.
                                   for (const char* side : {"", "-wal", "-shm"})
                                       fs::remove(file.string() + side);
                               }},
                      GoneCase{"Folder", [](const fs::path& file) { fs::remove_all(file.parent_path()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsFile, TheFileIsInWalModeWithTheValuesTyped) {
    {
        kit::SqliteSettingsStore store(path());
        ASSERT_TRUE(store.setInt("_jumlahKoin", 12));
        ASSERT_TRUE(store.setBool("MUSIC", false));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> rows;
    // Runs two statements in one call, and the callback receives the rows of both: first the
    // journal mode, then one joined text for each setting.
    sqlite3_exec(
        db, "PRAGMA journal_mode; SELECT key || '=' || type || ':' || value FROM settings ORDER BY key",
        [](void* out, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
            // Anything but 0 would make sqlite3_exec stop before the remaining rows.
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    // The rows show a bool stored as type 1 and an integer as type 2. MUSIC comes first because
    // capital letters sort before the underscore in byte order.
    EXPECT_EQ(rows, (std::vector<std::string>{"wal", "MUSIC=1:0", "_jumlahKoin=2:12"}));
}

} // namespace
