// The store that reports its commits (the web build copies its files to lasting storage then):
// it reports each write the file took, in order, and none that failed.
#include "TempDir.h"
#include "engine/storage/NotifyingSettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(NotifyingSettingsStore, ReportsEachCommittedWriteAfterItIsInTheFile) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    std::vector<int> balanceOnDiskAtReport;
    kit::NotifyingSettingsStore store(std::make_unique<kit::SqliteSettingsStore>(path), [&] {
        // What a reload would find at this moment.
        balanceOnDiskAtReport.push_back(kit::SqliteSettingsStore(path).getInt("_jumlahKoin", -1));
    });
    ASSERT_TRUE(store.setInt("_jumlahKoin", 160));
    ASSERT_TRUE(store.setBool("Monster-2", true));
    ASSERT_TRUE(store.setInt("_jumlahKoin", 10));
    EXPECT_EQ(balanceOnDiskAtReport, (std::vector<int>{160, 160, 10}));
    EXPECT_EQ(store.getInt("_jumlahKoin", 0), 10);
    EXPECT_TRUE(store.getBool("Monster-2", false));
}

TEST(NotifyingSettingsStore, AFailedWriteReportsNothing) {
    TempDir dir;
    int reports = 0;
    // A folder that does not exist: the store runs in memory and every write answers false.
    kit::NotifyingSettingsStore store(
        std::make_unique<kit::SqliteSettingsStore>(dir.file("missing/settings.db")), [&] { ++reports; });
    EXPECT_FALSE(store.setInt("_jumlahKoin", 160));
    EXPECT_FALSE(store.setBool("Monster-2", true));
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(store.getInt("_jumlahKoin", 0), 160); // still read back for this run
}

} // namespace
