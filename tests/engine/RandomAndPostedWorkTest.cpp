// The shared generator (a seed replays the run; bounded draws stay in range) and the queue that
// brings the host's callbacks from any thread onto the game thread.
#include "engine/base/Random.h"
#include "engine/platform/HostBridge.h"

#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace kit;

TEST(Random, ASeedReplaysTheSequenceAndBoundsHold) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.next(), b.next());
    Random std5489;
    std::mt19937 reference;
    EXPECT_EQ(std5489.next(), reference()); // the standard generator, default-seeded as the standard says
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.uniformInt(0, 11);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 11);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 12u);
    EXPECT_EQ(a.uniformInt(5, 5), 5);
    EXPECT_EQ(a.uniformInt(9, 3), 9);
    for (int i = 0; i < 100; ++i) {
        const float f = a.uniformFloat(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LT(f, 2.0f);
    }
}

TEST(PostedWork, WorkFromManyThreadsRunsOnTheCallingThreadInPostingOrder) {
    discardPostedWork();
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::vector<int>> order(kThreads);
    const auto gameThread = std::this_thread::get_id();
    std::atomic<int> wrongThread{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                postToGameThread([&, t, i] {
                    if (std::this_thread::get_id() != gameThread) ++wrongThread;
                    order[t].push_back(i);
                });
        });
    }
    // Run while the posters are still posting: nothing is lost or run twice.
    for (;;) {
        runPostedWork();
        std::size_t done = 0;
        for (auto& o : order)
            done += o.size();
        if (done == kThreads * kEach) break;
        std::this_thread::yield();
    }
    for (auto& th : threads)
        th.join();
    runPostedWork();
    EXPECT_EQ(wrongThread, 0);
    for (auto& o : order) {
        ASSERT_EQ(o.size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(o[i], i);
    }
}

TEST(PostedWork, WorkPostedByWorkWaitsForTheNextFrame) {
    discardPostedWork();
    int runs = 0;
    postToGameThread([&] {
        ++runs;
        postToGameThread([&] { ++runs; });
    });
    runPostedWork();
    EXPECT_EQ(runs, 1);
    runPostedWork();
    EXPECT_EQ(runs, 2);
}

} // namespace
