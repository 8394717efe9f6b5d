// How long does one durable settings write take on this disk (WAL, synchronous=FULL: one fsync
// per commit)? The game writes on its only thread, so this is time a frame can lose.
#include "engine/storage/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumbrelo-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string(".");
}

void settingsWrite(benchmark::State& state) {
    std::string dir = freshFolder();
    {
        kit::SqliteSettingsStore store(dir + "/settings.db");
        int coins = 0;
        for (auto _ : state)
            benchmark::DoNotOptimize(store.setInt("_jumlahKoin", ++coins));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(settingsWrite)->Unit(benchmark::kMicrosecond);

// Reads are served from memory.
void settingsRead(benchmark::State& state) {
    std::string dir = freshFolder();
    {
        kit::SqliteSettingsStore store(dir + "/settings.db");
        store.setInt("_jumlahKoin", 150);
        for (auto _ : state)
            benchmark::DoNotOptimize(store.getInt("_jumlahKoin", 0));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(settingsRead);

} // namespace

BENCHMARK_MAIN();
