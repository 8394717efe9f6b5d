#include "engine/platform/HostBridge.h"

#include <mutex>
#include <utility>
#include <vector>

namespace kit {

namespace {

// The host may call back from any of its threads; the queue is the one place they meet the game
// thread, so it alone is locked.
struct PostedWork {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
};

PostedWork& posted() {
    static PostedWork instance;
    return instance;
}

} // namespace

void postToGameThread(std::function<void()> work) {
    if (!work) return;
    auto& p = posted();
    std::lock_guard lock(p.mutex);
    p.queue.push_back(std::move(work));
}

void runPostedWork() {
    std::vector<std::function<void()>> batch;
    {
        auto& p = posted();
        std::lock_guard lock(p.mutex);
        batch.swap(p.queue);
    }
    // Run outside the lock: the work may post more (it waits for the next frame).
    for (auto& work : batch)
        work();
}

void discardPostedWork() {
    auto& p = posted();
    std::lock_guard lock(p.mutex);
    p.queue.clear();
}

} // namespace kit
