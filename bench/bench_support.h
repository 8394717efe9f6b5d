// What the benchmarks that run over the generated content share: where the assets are, the engine
// configuration of a reproducible run over them, and skipping (not failing) when they were never
// generated.
#pragma once

#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

// The generated assets: TUMBRELO_ASSETS, else the assets folder beside this executable's folder.
inline std::filesystem::path assetsFolder() {
    if (const char* env = std::getenv("TUMBRELO_ASSETS")) return env;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("assets") : self.parent_path().parent_path() / "assets";
}

// An engine configuration over the generated assets with a fixed seed, so every run plays the same.
inline kit::EngineConfig assetsConfig() {
    kit::EngineConfig config;
    config.resourceRoot = assetsFolder().string();
    config.seed = 1;
    return config;
}

// True when `probe` (a path under the assets) exists; otherwise skips the benchmark, saying which
// generated `kind` ("pictures", "skeletons", ...) is missing and how to get it.
inline bool haveAssets(benchmark::State& state, const char* probe, const char* kind) {
    if (std::filesystem::exists(assetsFolder() / probe)) return true;
    const std::string why =
        std::string("no generated ") + kind + "; build tumbrelo_content_tree or set TUMBRELO_ASSETS";
    state.SkipWithError(why.c_str());
    return false;
}

} // namespace bench
