// The settings store: booleans and integers by key, each write committed at once.
// Backends: SqliteSettingsStore (a file in the per-user data folder), MemorySettingsStore (tests).
#pragma once

#include <string>
#include <string_view>

namespace kit {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored boolean, or `def` when the key was never written (or holds another type).
    virtual bool getBool(std::string_view key, bool def) const = 0;
    // The stored integer, or `def` when the key was never written (or holds another type).
    virtual int getInt(std::string_view key, int def) const = 0;
    // Stores and commits; true once the value is durable. A failed write is logged and returns false.
    virtual bool setBool(std::string_view key, bool value) = 0;
    // Stores and commits; true once the value is durable. A failed write is logged and returns false.
    virtual bool setInt(std::string_view key, int value) = 0;
};

} // namespace kit
