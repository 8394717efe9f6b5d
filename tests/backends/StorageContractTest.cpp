// What every settings store promises, checked on the in-memory store and on the SQLite file
// (read back both from the open store and after reopening the file).
#include "TempDir.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks the rules of kit::SettingsStore once in memory and once on a SQLite file, with the enum
// choosing the store. Each test writes through store_ and reads back, mostly through
// checkNowAndAfterReopen, which repeats the same checks after closing and reopening the file.
// Defaults passed to the reads differ from the stored values, so a lost value cannot pass as a
// stored one.
enum class Backend { Memory, Sqlite };

void PrintTo(Backend b, std::ostream* os) { *os << (b == Backend::Memory ? "Memory" : "Sqlite"); }

class SettingsStoreContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { store_ = open(); }

    std::unique_ptr<kit::SettingsStore> open() {
        if (GetParam() == Backend::Memory) return std::make_unique<kit::MemorySettingsStore>();
        // The same path on each call, so a second open() finds what the first store wrote.
        return std::make_unique<kit::SqliteSettingsStore>(dir_.file("settings.db"));
    }

    // Runs `check` on the open store and, for a file, again on a fresh store over the same file.
    void checkNowAndAfterReopen(const std::function<void(const kit::SettingsStore&)>& check) {
        check(*store_);
        if (GetParam() == Backend::Memory) return;
        // Closed before the reopening, since a second store on a file still in use would not own
        // it.
        store_.reset();
        store_ = open();
        check(*store_);
    }

    TempDir dir_;
    std::unique_ptr<kit::SettingsStore> store_;
};

TEST_P(SettingsStoreContract, KeysNeverWrittenGiveTheDefault) {
    EXPECT_EQ(store_->getInt("_jumlahKoin", 150), 150);
    // A different default for the same key shows that the first read did not store its own.
    EXPECT_EQ(store_->getInt("_jumlahKoin", -7), -7);
    EXPECT_TRUE(store_->getBool("FirstLoad", true));
    EXPECT_FALSE(store_->getBool("Alat-1", false));
}

TEST_P(SettingsStoreContract, ValuesKeepTheirType) {
    ASSERT_TRUE(store_->setInt("_jumlahKoin", 0));
    ASSERT_TRUE(store_->setBool("Monster-1", true));
    ASSERT_TRUE(store_->setBool("FirstLoad", false));
    ASSERT_TRUE(store_->setInt("Y", 2147483647));
    // Written as a subtraction because 2147483648 does not fit an int.
    ASSERT_TRUE(store_->setInt("D", -2147483647 - 1));
    checkNowAndAfterReopen([](const kit::SettingsStore& s) {
        // A stored 0 is a value, not a missing key, so the default of 150 must not appear.
        EXPECT_EQ(s.getInt("_jumlahKoin", 150), 0);
        EXPECT_TRUE(s.getBool("Monster-1", false));
        EXPECT_FALSE(s.getBool("FirstLoad", true));
        EXPECT_EQ(s.getInt("Y", 0), 2147483647);
        EXPECT_EQ(s.getInt("D", 0), -2147483647 - 1);
        // A value read as the other type is not there: the caller's default.
        EXPECT_TRUE(s.getBool("_jumlahKoin", true));
        EXPECT_EQ(s.getInt("Monster-1", 42), 42);
        // A stored false must not be read as the integer 0.
        EXPECT_EQ(s.getInt("FirstLoad", 9), 9);
    });
}

TEST_P(SettingsStoreContract, ABatchIsStoredWholeWithSixtyFourBitValues) {
    ASSERT_TRUE(store_->setInt("kept", 1));
    kit::SettingsBatch batch;
    batch.setInt("_jumlahKoin", 10000000000).setBool("Monster-2", true).setInt("low", INT64_MIN);
    // This value is 2 to the 32nd minus 5, so a store that kept 32 bits would read back -5.
    batch.setInt("_jumlahKoin", 4294967291); // a key written twice keeps the later value
    ASSERT_TRUE(store_->commit(batch));
    EXPECT_TRUE(store_->commit(kit::SettingsBatch())); // nothing to store
    checkNowAndAfterReopen([](const kit::SettingsStore& s) {
        EXPECT_EQ(s.getInt("_jumlahKoin", 150), 4294967291);
        EXPECT_TRUE(s.getBool("Monster-2", false));
        EXPECT_EQ(s.getInt("low", 0), INT64_MIN);
        // The batch must leave keys it does not mention as they were.
        EXPECT_EQ(s.getInt("kept", 0), 1);
    });
}

TEST_P(SettingsStoreContract, AWriteReplacesTheValueAndItsType) {
    ASSERT_TRUE(store_->setInt("k", 5));
    ASSERT_TRUE(store_->setInt("k", 6));
    ASSERT_TRUE(store_->setBool("b", true));
    ASSERT_TRUE(store_->setInt("b", 3));
    checkNowAndAfterReopen([](const kit::SettingsStore& s) {
        EXPECT_EQ(s.getInt("k", 0), 6);
        EXPECT_EQ(s.getInt("b", 0), 3);
        // The integer replaced the earlier true, so reading a bool finds nothing of that type and
        // gives the default.
        EXPECT_FALSE(s.getBool("b", false));
    });
}

TEST_P(SettingsStoreContract, KeysAreDataEvenWhenTheyLookLikeSql) {
    // The last key is built with its length of 10 because a plain literal would end at the zero
    // byte.
    const std::string keys[] = {
        "it's", "\"quoted\"", "x'); DROP TABLE settings; --", "1-1",
        "",     "ünïcödé-🍳",  std::string("nul\0inside", 10),
    };
    // Numbering the values 1, 2, 3 and so on exposes two keys that were mixed up.
    int i = 0;
    for (const auto& key : keys)
        ASSERT_TRUE(store_->setInt(key, ++i)) << key;
    checkNowAndAfterReopen([&](const kit::SettingsStore& s) {
        // Local to the callback, so the count starts again when the checks run a second time after
        // reopening.
        int expected = 0;
        for (const auto& key : keys)
            EXPECT_EQ(s.getInt(key, -1), ++expected) << key;
        // Neither the zero byte nor the quote may cut a key short, so the shortened names must be
        // absent.
        EXPECT_EQ(s.getInt("nul", -1), -1);
        EXPECT_EQ(s.getInt("it", -1), -1);
    });
}

INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreContract, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         ::testing::PrintToStringParamName());

} // namespace
