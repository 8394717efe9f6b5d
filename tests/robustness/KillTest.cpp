// The real game, as a player runs it, killed with SIGKILL at random moments while it buys and
// earns (tests/scripts/progress-buy-and-earn.txt with --save): the settings file it leaves opens
// clean, holds a balance a child could have, and equals one of the states the same run passes
// through when nobody kills it (after one of its commits). Each of those commits pays for what it
// buys, so no kill can leave a thing owned and not paid for, nor coins taken for nothing.
//
//     TUMBRELO_KILL_TRIALS=1000 robustness_tests --gtest_filter='Kill*'   # more trials (40 by default)
//     TUMBRELO_KILL_SEED=N                                               # other kill moments
#include "GameAutomation.h"
#include "backends/LogCapture.h"
#include "backends/TempDir.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "state/CustomVar.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <spawn.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

#ifdef TUMBRELO_EXE
constexpr const char* kExe = TUMBRELO_EXE;
#else
constexpr const char* kExe = nullptr; // a build without the program: the test is skipped
#endif
const std::string kScript = std::string(TUMBRELO_SOURCE_DIR) + "/tests/scripts/progress-buy-and-earn.txt";

// Every stored value, by key: what a settings file holds, or what a store held after a commit.
using State = std::map<std::string, std::pair<int, std::int64_t>>;

std::string describe(const State& state) {
    std::ostringstream s;
    for (const auto& [key, value] : state)
        s << key << "=" << value.second << (value.first == 1 ? "b " : " ");
    return s.str();
}

// A store that remembers the state after every commit. Its values outlive it, as a file's do: a
// session opens its store again at every launch.
class RecordingStore final : public kit::SettingsStore {
public:
    RecordingStore(kit::MemorySettingsStore& values, std::vector<State>& states)
        : values_(values), states_(states) {}
    bool getBool(std::string_view key, bool def) const override { return values_.getBool(key, def); }
    std::int64_t getInt(std::string_view key, std::int64_t def) const override {
        return values_.getInt(key, def);
    }
    bool commit(const kit::SettingsBatch& batch) override {
        values_.commit(batch);
        State state;
        values_.forEach([&](const std::string& key, kit::SettingValue v) {
            state[key] = {int(v.type), v.value};
        });
        states_.push_back(std::move(state));
        return true;
    }

private:
    kit::MemorySettingsStore& values_;
    std::vector<State>& states_;
};

// The states the script's run passes through, in order: the same game on the same virtual clock,
// run here without a kill.
std::vector<State> statesOfAnUninterruptedRun() {
    std::vector<State> states{State{}};
    kit::MemorySettingsStore values;
    std::ostringstream report;
    kit::ScriptOptions options;
    options.session.resourceRoot = TUMBRELO_ASSETS;
    options.session.openStore = [&] { return std::make_unique<RecordingStore>(values, states); };
    options.makeApp = &desktop::makeFreshGame;
    options.installHooks = desktop::installGameAutomation;
    options.report = &report;
    const kit::ScriptResult result = kit::runScriptFile(kScript, options);
    EXPECT_EQ(result.exitStatus(), 0) << report.str();
    return states;
}

// What one commit of the run bought and what it took for it: a commit that makes a monster or a
// tool owned, or adds a pack to a stock, takes the price in the same commit, and a commit takes
// coins only for something. Gifts are the exception: the first run's (it writes FirstLoad) and the
// wheel's (it writes randomHadiah with its price and prize).
std::string unpaid(const State& before, const State& after) {
    auto value = [](const State& s, const std::string& key, std::int64_t def) {
        auto it = s.find(key);
        return it == s.end() ? def : it->second.second;
    };
    auto changed = [&](const std::string& key) { return value(before, key, -1) != value(after, key, -1); };
    if (changed("FirstLoad") || changed("randomHadiah")) return "";
    std::int64_t price = 0;
    std::string bought;
    auto buys = [&](const std::string& key, int cost) {
        price += cost;
        bought += key + " ";
    };
    auto owned = [&](const std::string& key) {
        return value(before, key, 0) == 0 && value(after, key, 0) == 1;
    };
    for (int i = 0; i < CustomVar::JUMLAH_MONSTER; ++i)
        if (owned("Monster-" + std::to_string(i)))
            buys("Monster-" + std::to_string(i), CustomVar::hargaMonster[i]);
    for (int t = 0; t < CustomVar::JUMLAH_ALAT; ++t)
        if (owned("Alat-" + std::to_string(t))) buys("Alat-" + std::to_string(t), CustomVar::hargaAlat[t]);
    for (int b = 0; b < CustomVar::JUMLAH_BAHAN; ++b) {
        const std::string key = "_jumlahBahan-" + std::to_string(b);
        if (value(after, key, 0) == value(before, key, 0) + 5) buys(key, CustomVar::hargaBahan[b]);
    }
    const std::int64_t paid = value(before, "_jumlahKoin", 150) - value(after, "_jumlahKoin", 150);
    if (price > 0 && paid != price)
        return bought + "bought for " + std::to_string(price) + " coins, " + std::to_string(paid) + " taken";
    if (price == 0 && paid > 0) return std::to_string(paid) + " coins taken for nothing";
    return "";
}

// Every row of the settings file, read without our store (after our store has opened it).
State stateOfFile(const std::string& path) {
    State state;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                state[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = {
                    sqlite3_column_int(st, 1), sqlite3_column_int64(st, 2)};
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return state;
}

// Starts `tumbrelo --headless --save DIR --script SCRIPT`, its output discarded.
pid_t startGame(const std::string& dir) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string exe = kExe;
    std::vector<std::string> args = {exe, "--headless", "--save", dir, "--script", kScript};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

TEST(Kill, TheStoreAlwaysHoldsAStateTheRunPassedThrough) {
    if (!kExe) GTEST_SKIP() << "no tumbrelo program in this build";
    const std::vector<State> states = statesOfAnUninterruptedRun();
    ASSERT_GT(states.size(), 10u);
    const std::set<State> known(states.begin(), states.end());
    for (std::size_t k = 1; k < states.size(); ++k) {
        const std::string fault = unpaid(states[k - 1], states[k]);
        EXPECT_EQ(fault, "") << "commit " << k << " leaves " << describe(states[k]);
    }

    // The uninterrupted program ends where the run here ended; how long it takes sets the window
    // the kills fall in.
    std::chrono::microseconds runTime{};
    {
        TempDir dir;
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = startGame(dir.path());
        ASSERT_GT(pid, 0);
        const int status = waitFor(pid);
        runTime =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(stateOfFile(dir.file("settings.db")), states.back())
            << describe(stateOfFile(dir.file("settings.db")));
    }

    const int trials = fromEnvironment("TUMBRELO_KILL_TRIALS", 40);
    const int seed = fromEnvironment("TUMBRELO_KILL_SEED", 1);
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    std::uniform_int_distribution<long> moment(0, static_cast<long>(runTime.count()));
    int beforeAny = 0, between = 0, finished = 0, unknown = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial << " of seed " << seed);
        TempDir dir;
        const pid_t pid = startGame(dir.path());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(pid, SIGKILL);
        const int status = waitFor(pid);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "status " << status;

        // Opens clean: nothing damaged, nothing set aside, a file to write to.
        const std::string path = dir.file("settings.db");
        {
            LogCapture log;
            kit::SqliteSettingsStore store(path);
            EXPECT_TRUE(store.hasFile()) << log.all();
            EXPECT_TRUE(store.movedAside().empty()) << log.all();
            const std::int64_t balance = store.getInt("_jumlahKoin", 150);
            EXPECT_GE(balance, 0);
            EXPECT_LE(balance, CustomVar::MAX_KOIN);
        }
        const State found = stateOfFile(path);
        if (!known.count(found)) {
            ++unknown;
            ADD_FAILURE() << "a state the run never passed through: " << describe(found);
        } else if (found == states.front()) {
            ++beforeAny;
        } else if (found == states.back()) {
            ++finished;
        } else {
            ++between;
        }
    }
    std::printf(
        "kill test: %d trials (seed %d, kills within %ld us): %d before any change, %d between, %d at "
        "the end, %d in no state of the run; %zu states in the run\n",
        trials, seed, static_cast<long>(runTime.count()), beforeAny, between, finished, unknown,
        states.size());
}

} // namespace
