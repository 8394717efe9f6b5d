// How long does opening the settings file take at start-up (checks, quick_check, loading every
// value), for a fresh install and for a well-used file?
#include "engine/storage/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void settingsOpen(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumbrelo-bench-XXXXXX").string();
    std::string dir = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
    std::string path = dir + "/settings.db";
    {
        kit::SqliteSettingsStore store(path);
        for (int i = 0; i < state.range(0); ++i)
            store.setInt("_jumlahBahan-" + std::to_string(i), i);
    }
    for (auto _ : state) {
        kit::SqliteSettingsStore store(path);
        benchmark::DoNotOptimize(store.getInt("_jumlahBahan-0", 0));
    }
    std::filesystem::remove_all(dir);
}
// The game stores about 40 keys; 1000 is far beyond anything it writes.
BENCHMARK(settingsOpen)->Arg(0)->Arg(40)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
