#include "engine/storage/MemorySettingsStore.h"

namespace kit {

bool MemorySettingsStore::getBool(std::string_view key, bool def) const {
    auto v = find(key);
    return v && v->type == SettingType::Bool ? v->value != 0 : def;
}

int MemorySettingsStore::getInt(std::string_view key, int def) const {
    auto v = find(key);
    return v && v->type == SettingType::Int ? v->value : def;
}

bool MemorySettingsStore::setBool(std::string_view key, bool value) {
    put(key, {SettingType::Bool, value ? 1 : 0});
    return true;
}

bool MemorySettingsStore::setInt(std::string_view key, int value) {
    put(key, {SettingType::Int, value});
    return true;
}

std::optional<SettingValue> MemorySettingsStore::find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettingsStore::put(std::string_view key, SettingValue value) {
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
