// The settings store: booleans and 64-bit integers by key. Every write is committed at once; a
// batch of writes is committed together, so a change of several values (a purchase and its price)
// is on disk whole or not at all.
// Backends: SqliteSettingsStore (a file in the per-user data folder), MemorySettingsStore (tests).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

// The type a value was stored with. The numbers are written into settings files: never renumber.
enum class SettingType : std::uint8_t { Bool = 1, Int = 2 };

struct SettingValue {
    SettingType type;
    std::int64_t value;

    bool operator==(const SettingValue&) const = default;
};

// Writes to be committed together. A key written twice keeps the later value.
class SettingsBatch {
public:
    SettingsBatch& setBool(std::string_view key, bool value) {
        return put(key, {SettingType::Bool, value ? 1 : 0});
    }
    SettingsBatch& setInt(std::string_view key, std::int64_t value) {
        return put(key, {SettingType::Int, value});
    }
    SettingsBatch& put(std::string_view key, SettingValue value);

    bool empty() const { return writes_.empty(); }
    const std::vector<std::pair<std::string, SettingValue>>& writes() const { return writes_; }

private:
    std::vector<std::pair<std::string, SettingValue>> writes_;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored boolean, or `def` when the key was never written (or holds another type).
    virtual bool getBool(std::string_view key, bool def) const = 0;
    // The stored integer, or `def` when the key was never written (or holds another type).
    virtual std::int64_t getInt(std::string_view key, std::int64_t def) const = 0;
    // Stores every write of the batch in one transaction: after a kill or a crash at any moment the
    // store holds all of them or none. Reads see the new values as soon as it returns. True once
    // they are durable; a failed commit is logged and returns false.
    virtual bool commit(const SettingsBatch& batch) = 0;

    // One value, committed at once.
    bool setBool(std::string_view key, bool value) { return commit(SettingsBatch().setBool(key, value)); }
    bool setInt(std::string_view key, std::int64_t value) {
        return commit(SettingsBatch().setInt(key, value));
    }
};

} // namespace kit
