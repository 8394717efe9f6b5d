/*
 * Checks the game's saved progress and the rules for reading it back. Most tests work from one
 * side to the other: they write through CustomVar and look at the raw key in `store`, or plant a
 * raw value there and read it through CustomVar. The daily bonus takes the current day from the
 * fixture's `date`, so assigning that variable moves the clock. The processing code, by contrast,
 * comes from static flags and the taste groups from fixed tables.
 */
#include "GameTestDoubles.h"

#include <climits>
#include <cstdint>

using CustomVarTest = GameStateTest;

TEST_F(CustomVarTest, FreshInstallSeedsOnceAndNeverAgain) {
    // The 150 is the default for a missing key, not a seeded value: `_jumlahKoin` is still absent
    // after the seeding below.
    EXPECT_EQ(CustomVar::getKoin(), 150);
    CustomVar::seedFirstRun();

    // Only the stocks of 5 have to be written by the seeding; a zero may stay unstored, as the
    // check on ingredient 9 shows.
    const int expected[10] = {5, 0, 0, 5, 0, 0, 5, 5, 0, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(CustomVar::getJumlahBahan(i), expected[i]) << "ingredient " << i;
    EXPECT_TRUE(CustomVar::getStatusBeliMonster(0));
    EXPECT_TRUE(CustomVar::getStatusBeliMonster(1));
    for (int i = 2; i < 6; ++i)
        EXPECT_FALSE(CustomVar::getStatusBeliMonster(i));
    // Read with true as the fallback, so that only a stored false can pass.
    EXPECT_FALSE(store.getBool("FirstLoad", true));
    EXPECT_FALSE(store.find("_jumlahBahan-9").has_value());
    EXPECT_FALSE(store.find("_jumlahKoin").has_value());

    // Used stock stays used on the next launch.
    CustomVar::setJumlahBahan(0, 2);
    // Seeding again would put the stock back to 5.
    CustomVar::seedFirstRun();
    EXPECT_EQ(CustomVar::getJumlahBahan(0), 2);
}

TEST_F(CustomVarTest, StoredValuesUseTheirKeys) {
    CustomVar::setKoin(42);
    CustomVar::setStatusBeliAlat(5);
    CustomVar::setJumlahBahan(0, 7);
    CustomVar::setSelectedMonster(3);
    CustomVar::setStatusBeliMonster(4);

    // Each fallback differs from the value expected, so a key that was misspelt or never written
    // fails the check.
    EXPECT_EQ(store.getInt("_jumlahKoin", 0), 42);
    EXPECT_TRUE(store.getBool("Alat-5", false));
    EXPECT_EQ(store.getInt("_jumlahBahan-0", 0), 7);
    EXPECT_EQ(store.getInt("_selectedMonster", 0), 3);
    EXPECT_TRUE(store.getBool("Monster-4", false));

    EXPECT_EQ(CustomVar::getKoin(), 42);
    EXPECT_TRUE(CustomVar::getStatusBeliAlat(5));
    EXPECT_FALSE(CustomVar::getStatusBeliAlat(1)); // the grill is not bought yet
    EXPECT_EQ(CustomVar::getSelectedMonster(), 3);
}

TEST_F(CustomVarTest, DamagedSelectedMonsterReadsAsTheDefault) {
    // Valid indexes are 0 to 5; -1 and 6 lie just outside, and the extremes catch range checks
    // that overflow.
    for (int stored : {-1, 6, 1000, INT_MIN, INT_MAX}) {
        store.setInt("_selectedMonster", stored);
        int index = CustomVar::getSelectedMonster();
        EXPECT_EQ(index, 0) << "stored " << stored;
        // The index goes straight into the name table, as a caller may do, so a damaged value must
        // never come back unchanged.
        EXPECT_STREQ(CustomVar::namaMonster[index], "Clubpon");
    }
    store.setBool("_selectedMonster", true); // a value of another type
    EXPECT_EQ(CustomVar::getSelectedMonster(), 0);
    store.setInt("_selectedMonster", 5);
    EXPECT_EQ(CustomVar::getSelectedMonster(), 5);
}

TEST_F(CustomVarTest, CoinsAndStockStayWithinZeroAndTheirCap) {
    struct Case {
        // 64 bits wide, so that the limits are applied before the value is narrowed to int.
        // 4294967291 is 2^32 - 5: cut to 32 bits first, it would turn into -5 and read as 0
        // instead of the cap.
        std::int64_t stored;
        int koin;  // read as the balance
        int bahan; // read as a stock
    };
    const Case cases[] = {
        {0, 0, 0},
        {99, 99, 99},
        {100, 100, CustomVar::MAX_BAHAN},
        {CustomVar::MAX_KOIN, CustomVar::MAX_KOIN, CustomVar::MAX_BAHAN},
        {4294967291, CustomVar::MAX_KOIN, CustomVar::MAX_BAHAN},  // once read as -5
        {2147483648, CustomVar::MAX_KOIN, CustomVar::MAX_BAHAN},  // once read as INT_MIN
        {10000000000, CustomVar::MAX_KOIN, CustomVar::MAX_BAHAN}, // once read as 1410065408
        {-5, 0, 0},
        {INT64_MIN, 0, 0},
    };
    // The same number goes under both keys because the caps differ: at 100 the stock is already
    // held at its cap while the balance passes unchanged.
    for (const Case& c : cases) {
        store.setInt("_jumlahKoin", c.stored);
        store.setInt("_jumlahBahan-4", c.stored);
        EXPECT_EQ(CustomVar::getKoin(), c.koin) << c.stored;
        EXPECT_EQ(CustomVar::getJumlahBahan(4), c.bahan) << c.stored;
    }
    store.setBool("_jumlahKoin", true); // the wrong type: the default
    EXPECT_EQ(CustomVar::getKoin(), 150);

    // Adding saturates, whatever the operands; writing keeps the range too.
    EXPECT_EQ(CustomVar::koinPlus(CustomVar::MAX_KOIN - 3, 10), CustomVar::MAX_KOIN);
    // In plain int arithmetic this sum would overflow, which is undefined behaviour, so the
    // addition has to be widened or checked first. INT_MIN with -10 is the same case at the other
    // end.
    EXPECT_EQ(CustomVar::koinPlus(INT_MAX, 10), CustomVar::MAX_KOIN);
    EXPECT_EQ(CustomVar::koinPlus(5, -10), 0);
    EXPECT_EQ(CustomVar::koinPlus(INT_MIN, -10), 0);
    EXPECT_EQ(CustomVar::koinPlus(150, -60), 90);
    CustomVar::setKoin(INT_MAX);
    EXPECT_EQ(store.getInt("_jumlahKoin", 0), CustomVar::MAX_KOIN);
    CustomVar::setJumlahBahan(2, -1);
    // The fallback of 7 tells a stored 0 from a missing key.
    EXPECT_EQ(store.getInt("_jumlahBahan-2", 7), 0);
}

TEST_F(CustomVarTest, AChangeIsStoredWholeAtItsCommit) {
    CustomVar::Change purchase;
    // The chained calls only collect values. The tool and the monster take just an index, since
    // buying sets a flag to true.
    purchase.statusBeliAlat(2).koin(230).jumlahBahan(4, 5).selectedMonster(3).statusBeliMonster(3);
    EXPECT_FALSE(CustomVar::getStatusBeliAlat(2)); // nothing before the commit
    EXPECT_EQ(CustomVar::getKoin(), 150);
    EXPECT_TRUE(purchase.commit());
    EXPECT_TRUE(CustomVar::getStatusBeliAlat(2));
    EXPECT_EQ(CustomVar::getKoin(), 230);
    EXPECT_EQ(CustomVar::getJumlahBahan(4), 5);
    EXPECT_EQ(CustomVar::getSelectedMonster(), 3);
    EXPECT_TRUE(CustomVar::getStatusBeliMonster(3));
}

TEST_F(CustomVarTest, DailyBonusIsAvailableOnAnyLaterDate) {
    EXPECT_TRUE(CustomVar::isDailyBonus()); // fresh install
    CustomVar::takeDailyBonus();
    EXPECT_EQ(store.getInt("Y", 0), 2016);
    EXPECT_EQ(store.getInt("M", 0), 5);
    EXPECT_EQ(store.getInt("D", 0), 17);
    EXPECT_FALSE(CustomVar::isDailyBonus());

    struct Case {
        CalendarDate now;
        bool available;
    };
    // Dates compare by year, then month, then day: the last row has a later month and day than the
    // stored date but an earlier year, so it gives no bonus.
    const Case cases[] = {
        {{2016, 5, 17}, false}, // same day, later
        {{2016, 5, 18}, true},  // next day
        {{2016, 6, 17}, true},  // same day of another month
        {{2017, 5, 17}, true},  // same day of another year
        {{2016, 5, 16}, false}, // the clock was set back: 17 May must not come round twice
        {{2015, 12, 31}, false},
    };
    for (const Case& c : cases) {
        date = c.now;
        EXPECT_EQ(CustomVar::isDailyBonus(), c.available)
            << c.now.year << "-" << c.now.month << "-" << c.now.day;
    }
    date = {2016, 5, 16}; // taken with the clock set back: the later day stays the last one
    CustomVar::takeDailyBonus();
    EXPECT_EQ(store.getInt("D", 0), 17);

    store.setInt("M", 0); // one part missing counts as never taken
    // The date is set equal to the stored day, so the bonus can be due only because of the missing
    // month.
    date = {2016, 5, 17};
    EXPECT_TRUE(CustomVar::isDailyBonus());
}

TEST_F(CustomVarTest, ProcessingCodeFollowsTheFlags) {
    struct Case {
        bool chop, fried, chopFried;
        int code;
    };
    // Covers all eight combinations. isChopFried outranks the other two flags, which count only
    // while it is false.
    const Case cases[] = {
        {false, false, false, CustomVar::ASLI},
        {true, false, false, CustomVar::CHOP},
        {false, true, false, CustomVar::FRIED},
        {true, true, false, CustomVar::CHOP_FRIED},
        {true, true, true, CustomVar::FRIED_CHOP_FRIED},
        {false, false, true, CustomVar::FRIED_CHOP_FRIED}, // cut-then-fried survives cleared flags
        {true, false, true, CustomVar::FRIED_CHOP_FRIED},
        {false, true, true, CustomVar::FRIED_CHOP_FRIED},
    };
    for (const Case& c : cases) {
        // The flags are static, so each row sets all three and nothing carries over from the row
        // before.
        CustomVar::isChop = c.chop;
        CustomVar::isFried = c.fried;
        CustomVar::isChopFried = c.chopFried;
        EXPECT_EQ(CustomVar::processingCode(), c.code) << c.chop << c.fried << c.chopFried;
    }
    // The codes' numbers are part of the picture file names, as in BahanBuahKiwano1.png for ASLI,
    // so renumbering them would point at other files.
    EXPECT_EQ(CustomVar::ASLI, 1);
    EXPECT_EQ(CustomVar::CHOP_FRIED, 5);
}

TEST_F(CustomVarTest, TastesAndPictureNames) {
    // Ingredient indexes. The first is liked by one taste group and disliked by the other; the
    // second appears in no list of either group.
    const int gurita = 3, kaktus = 5;
    // Takes the row by reference to an array of exactly three, so a table with another row length
    // would not compile here.
    auto contains = [](const int(&row)[3], int v) { return row[0] == v || row[1] == v || row[2] == v; };
    int clubpon = CustomVar::tasteGroupOf(0), domon = CustomVar::tasteGroupOf(1);
    EXPECT_NE(clubpon, domon);
    EXPECT_TRUE(contains(CustomVar::daftarKesukaan[clubpon], gurita));
    EXPECT_TRUE(contains(CustomVar::daftarTidakSuka[domon], gurita));
    for (int group : {0, 1}) {
        EXPECT_FALSE(contains(CustomVar::daftarKesukaan[group], kaktus));
        EXPECT_FALSE(contains(CustomVar::daftarTidakSuka[group], kaktus));
    }
    // The taste group of each monster, by monster index.
    const int groups[6] = {0, 1, 0, 1, 1, 0};
    for (int m = 0; m < 6; ++m)
        EXPECT_EQ(CustomVar::tasteGroupOf(m), groups[m]) << CustomVar::namaMonster[m];

    EXPECT_EQ(CustomVar::gfxBahanPath(0, CustomVar::ASLI), "gfx/BahanBuahKiwano1.png");
    EXPECT_EQ(CustomVar::gfxBahanPath(9, 7), "gfx/BahanTulang7.png");
    // Indexes run from 0 to 9; the ones just outside give an empty path instead of reading past
    // the name table.
    EXPECT_EQ(CustomVar::gfxBahanPath(-1, 1), "");
    EXPECT_EQ(CustomVar::gfxBahanPath(10, 1), "");
}
