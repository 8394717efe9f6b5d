// A settings store that keeps its values in memory only: the store of tests and headless runs, and
// the in-memory copy that the file-backed store serves its reads from.
#pragma once

#include "engine/storage/SettingsStore.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace kit {

class MemorySettingsStore final : public SettingsStore {
public:
    bool getBool(std::string_view key, bool def) const override;
    std::int64_t getInt(std::string_view key, std::int64_t def) const override;
    // Applies every write; always succeeds.
    bool commit(const SettingsBatch& batch) override;

    // The value stored under `key`, with its type; nothing when the key was never written.
    std::optional<SettingValue> find(std::string_view key) const;
    // Stores a value with its type, replacing any value of either type under the key.
    void put(std::string_view key, SettingValue value);
    // Calls `f` for every stored key, in key order.
    void forEach(const std::function<void(const std::string& key, SettingValue value)>& f) const;
    // Number of stored keys.
    std::size_t size() const { return values_.size(); }

private:
    std::map<std::string, SettingValue, std::less<>> values_;
};

} // namespace kit
