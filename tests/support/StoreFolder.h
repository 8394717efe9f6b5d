// A session's store kept in a folder, as the launcher keeps a player's progress (FOLDER/settings.db),
// and opened again at every launch: for tests of what survives a restart. Tests using it link
// tumbrelo_backends.
//
//     kit::test::AppHarness h({.resourceRoot = TUMBRELO_ASSETS, .openStore = kit::test::storeInFolder(dir)});
#pragma once

#include "engine/storage/SqliteSettingsStore.h"

#include <functional>
#include <memory>
#include <string>

namespace kit::test {

inline std::function<std::unique_ptr<SettingsStore>()> storeInFolder(std::string folder) {
    return
        [file = std::move(folder) + "/settings.db"] { return std::make_unique<SqliteSettingsStore>(file); };
}

} // namespace kit::test
