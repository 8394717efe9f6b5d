/*
 * Serves typed lookups from an ordered map: both getters go through find, and commit feeds each
 * write of a batch to put.
 */
#include "engine/storage/MemorySettingsStore.h"

namespace kit {

bool MemorySettingsStore::getBool(std::string_view key, bool def) const {
    auto v = find(key);
    // The type must match too: a key stored as Int 1 gives def here, not true.
    return v && v->type == SettingType::Bool ? v->value != 0 : def;
}

std::int64_t MemorySettingsStore::getInt(std::string_view key, std::int64_t def) const {
    auto v = find(key);
    return v && v->type == SettingType::Int ? v->value : def;
}

bool MemorySettingsStore::commit(const SettingsBatch& batch) {
    for (const auto& [key, value] : batch.writes())
        put(key, value);
    return true;
}

std::optional<SettingValue> MemorySettingsStore::find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettingsStore::put(std::string_view key, SettingValue value) {
    // Looking up first means only a new key is copied into a string; an existing entry is
    // overwritten in place.
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
}

void MemorySettingsStore::forEach(const std::function<void(const std::string&, SettingValue)>& f) const {
    for (const auto& [key, value] : values_)
        f(key, value);
}

} // namespace kit
