/*
 * Collects writes in first-put order, one entry per key, by linear search.
 */
#include "engine/storage/SettingsStore.h"

namespace kit {

SettingsBatch& SettingsBatch::put(std::string_view key, SettingValue value) {
    for (auto& [k, v] : writes_) {
        if (k == key) {
            // Replaces the type too; the entry keeps its place.
            v = value;
            return *this;
        }
    }
    writes_.emplace_back(std::string(key), value);
    return *this;
}

} // namespace kit
