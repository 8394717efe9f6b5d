/*
 * Hands the wrapped store's commit answer back unchanged, after running the callback.
 */
#include "engine/storage/NotifyingSettingsStore.h"

#include <utility>

namespace kit {

NotifyingSettingsStore::NotifyingSettingsStore(std::unique_ptr<SettingsStore> store,
                                               std::function<void()> committed)
    : store_(std::move(store)), committed_(std::move(committed)) {}

bool NotifyingSettingsStore::after(bool durable) {
    // Calling an empty std::function throws, so an unset callback is skipped.
    if (durable && committed_) committed_();
    return durable;
}

} // namespace kit
