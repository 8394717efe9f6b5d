// A settings store that tells someone after each commit: it passes every call to the store it
// wraps and, when a commit answers true (the value is durable there), runs `committed`.
// The web build copies the browser's file system to its lasting storage from there, so a value
// is kept across reloads as soon as the copy finishes. A write that fails runs nothing.
#pragma once

#include "engine/storage/SettingsStore.h"

#include <functional>
#include <memory>

namespace kit {

class NotifyingSettingsStore final : public SettingsStore {
public:
    NotifyingSettingsStore(std::unique_ptr<SettingsStore> store, std::function<void()> committed);

    bool getBool(std::string_view key, bool def) const override { return store_->getBool(key, def); }
    std::int64_t getInt(std::string_view key, std::int64_t def) const override {
        return store_->getInt(key, def);
    }
    bool commit(const SettingsBatch& batch) override { return after(store_->commit(batch)); }

    SettingsStore& inner() { return *store_; }

private:
    bool after(bool durable);

    std::unique_ptr<SettingsStore> store_;
    std::function<void()> committed_;
};

} // namespace kit
