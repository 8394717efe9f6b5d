// The game's state: the values kept between runs in the settings store, the fixed tables (prices,
// names, picture stems, tastes), the processing codes of an ingredient and the working variables
// through which one dish travels from screen to screen. Static members only; there is no instance.
//
// Sections: indices and tables; processing codes; working variables; stored values; daily bonus;
// first run; layout helper; the store and the clock.
#pragma once

#include "engine/storage/SettingsStore.h"

#include <functional>
#include <string>
#include <string_view>

namespace kit {
class Node;
} // namespace kit

// A day of the device's local calendar.
struct CalendarDate {
    int year = 0;  // full year, e.g. 2016
    int month = 0; // 1-12
    int day = 0;   // 1-31
};

class CustomVar {
public:
    CustomVar() = delete;

    static constexpr int JUMLAH_ALAT = 6;    // tool codes 1-6, tool indices 0-5
    static constexpr int JUMLAH_MONSTER = 6; // monster indices 0-5
    static constexpr int JUMLAH_BAHAN = 10;  // ingredient indices 0-9
    static constexpr int JUMLAH_SUKA = 3;    // entries per taste-group row

    // Prices in coins: of a tool by tool index (0 = free), of a monster, of a pack of 5 servings.
    static const int hargaAlat[JUMLAH_ALAT];
    static const int hargaMonster[JUMLAH_MONSTER];
    static const int hargaBahan[JUMLAH_BAHAN];
    // Monster names (skeleton and animation names) and ingredient picture stems.
    static const char* const namaMonster[JUMLAH_MONSTER];
    static const char* const gfxBahan[JUMLAH_BAHAN];
    // Ingredient indices liked and disliked by each taste group.
    static const int daftarKesukaan[2][JUMLAH_SUKA];
    static const int daftarTidakSuka[2][JUMLAH_SUKA];

    // Processing codes: how the current ingredient has been prepared; the number in its picture name.
    static constexpr int ASLI = 1;
    static constexpr int FRIED = 2;
    static constexpr int CHOP = 3;
    static constexpr int FRIED_CHOP_FRIED = 4;
    static constexpr int CHOP_FRIED = 5;

    // Working variables: live for the process, never stored.
    static int Koin;          // the coin count the running scene's counter shows
    static int selectedAlat;  // tool code of the station the dish is prepared at
    static int pilihanAlat;   // tool code last chosen in the tool selection (0: none since the knife opened)
    static int selectedBahan; // ingredient index being prepared, -1 for none
    static bool isChop;
    static bool isFried;
    static bool isChopFried;
    static bool isSliced;       // the knife's pieces are still on its board
    static int selectedMonster; // monster index of the monster that eats
    static int jenisMonster;    // taste group of the chosen monster
    static int CALLER_SCENE;    // who opened the coin scene: 0 main menu, 2 eating scene
    static bool _firstPilihAlat;
    static bool _firstPilihBahan;
    static int jarakY;         // vertical layout offset, fixed at start-up
    static int randomGetBonus; // prize slot of the last wheel spin in this run

    // Puts every working variable back to its launch value (a new run; tests).
    static void resetWorkingVariables();

    // Processing code of the current ingredient from isChop, isFried and isChopFried.
    static int processingCode();
    // Picture number of the current dish as the oven and the plate show it: the processing code,
    // except that an egg that never met the pan shows boiled (3).
    static int dishPicture();
    // "gfx/Bahan<stem><number>.png" for an ingredient index; empty for an index outside the table.
    static std::string gfxBahanPath(int ingredientIndex, int pictureNumber);
    // Taste group of a monster: 1 for Domon, Yumble and Onpong, 0 for the others.
    static int tasteGroupOf(int monsterIndex);

    // Stored counts lie in 0 up to their cap: the coin balance and an ingredient's stock never go
    // below zero nor above these, whatever is added, and a stored value outside (a damaged or edited
    // store) is logged once and read as the nearest end.
    static constexpr int MAX_KOIN = 99999;
    static constexpr int MAX_BAHAN = 99;
    // balance + delta kept within 0..MAX_KOIN, without overflow whatever the operands.
    static int koinPlus(int balance, int delta);

    // Stored values changed together: a purchase with its price, a prize with the spin that won it.
    // commit() stores them in one transaction, so a kill at any moment leaves all of them or none;
    // until it runs the store reads as before. Index arguments must lie in their table's range.
    class Change {
    public:
        Change& koin(int balance);                           // kept within 0..MAX_KOIN
        Change& statusBeliAlat(int toolIndex);               // the tool is owned
        Change& jumlahBahan(int ingredientIndex, int count); // kept within 0..MAX_BAHAN
        Change& statusBeliMonster(int monsterIndex);         // the monster is owned
        Change& selectedMonster(int monsterIndex);
        Change& dailyBonusTaken();                      // see takeDailyBonus
        Change& value(std::string_view key, int value); // any other integer
        Change& flag(std::string_view key, bool value); // any other boolean
        // True once every value is durable (the store keeps them for the run either way).
        bool commit();

    private:
        kit::SettingsBatch batch_;
    };

    // Stored values, each committed on its own. Index arguments must lie in their table's range.
    static void setKoin(int balance);
    static int getKoin();
    static void setStatusBeliAlat(int toolIndex);
    static bool getStatusBeliAlat(int toolIndex);
    static void setJumlahBahan(int ingredientIndex, int count);
    static int getJumlahBahan(int ingredientIndex);
    static void setSelectedMonster(int monsterIndex);
    // The stored monster index; a value outside 0-5 (a damaged or edited store) reads as 0.
    static int getSelectedMonster();
    static void setStatusBeliMonster(int monsterIndex);
    static bool getStatusBeliMonster(int monsterIndex);

    // True when the daily bonus may be taken today: nothing stored, or a date after the stored one.
    static bool isDailyBonus();
    // Stores today's date as the day of the last bonus (unless the stored day is today or later).
    static void takeDailyBonus();

    // Seeds the stock and the first two monsters once per installation ("FirstLoad"), in one commit.
    static void seedFirstRun();

    // The grown-ups' options, set in the grown-ups' corner and kept with the progress under keys of
    // their own ("GrownUps.…"). A key never written (an old save), of the other type or out of
    // range reads as the default, which is play as it always was.
    static constexpr int LEVEL_LOW = 1;
    static constexpr int LEVEL_MEDIUM = 2;
    static constexpr int LEVEL_FULL = 3;
    // How loud music and effects are while their switch ("MUSIC", "EFFECT") is on: low, medium or
    // full (the default). Off is the switch itself, so the menu's music toggle and the corner agree.
    static int getMusicLevel();
    static void setMusicLevel(int level);
    static int getEffectsLevel();
    static void setEffectsLevel(int level);
    // Every press-and-hold becomes tap to start, tap to stop (default off).
    static bool getTapInsteadOfHold();
    static void setTapInsteadOfHold(bool on);
    // Fewer and slower particles, lower hops, slower blinking (default off).
    static bool getCalmPlay();
    static void setCalmPlay(bool on);
    // Minutes of play before the break reminder: 0 (off, the default), 15, 30 or 45.
    static constexpr int BREAK_CHOICES[] = {0, 15, 30, 45};
    static int getBreakMinutes();
    static void setBreakMinutes(int minutes);
    // All progress back to a first launch: coins, tools, monsters, stock, the chosen monster, the
    // daily bonus's day, watched videos and the first-run seeding. The grown-ups' options and the
    // sound switches stay (they are the grown-up's, not the child's). The stock is seeded again
    // when the menu next opens, as on a first launch.
    static void startOver();

    // Makes `child` a child of `parent`, keeping it where it was shown (both in the same space,
    // unrotated, unscaled, the parent anchored at its centre).
    static void addChildToParent(kit::Node* parent, kit::Node* child);

    // The store every stored value goes through: the running engine's.
    static kit::SettingsStore& store();
    // The local calendar date; tests replace the clock, an empty function restores the device's.
    static CalendarDate today();
    static void setClock(std::function<CalendarDate()> clock);
};
