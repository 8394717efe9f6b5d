// A settings store that tells someone after each write it committed: it passes every call to the
// store it wraps and, when a write answers true (the value is durable there), runs `committed`.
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
    int getInt(std::string_view key, int def) const override { return store_->getInt(key, def); }
    bool setBool(std::string_view key, bool value) override { return after(store_->setBool(key, value)); }
    bool setInt(std::string_view key, int value) override { return after(store_->setInt(key, value)); }

    SettingsStore& inner() { return *store_; }

private:
    bool after(bool durable);

    std::unique_ptr<SettingsStore> store_;
    std::function<void()> committed_;
};

} // namespace kit
