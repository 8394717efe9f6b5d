#include "state/CustomVar.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/scene/Node.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SettingsStore.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <tuple>

const int CustomVar::hargaAlat[JUMLAH_ALAT] = {0, 300, 270, 0, 0, 350};
const int CustomVar::hargaMonster[JUMLAH_MONSTER] = {0, 0, 150, 175, 225, 250};
const int CustomVar::hargaBahan[JUMLAH_BAHAN] = {50, 50, 60, 50, 60, 40, 30, 30, 60, 30};
const char* const CustomVar::namaMonster[JUMLAH_MONSTER] = {"Clubpon", "Domon",  "Gigon",
                                                            "Yumble",  "Onpong", "Montan"};
const char* const CustomVar::gfxBahan[JUMLAH_BAHAN] = {"BuahKiwano", "BuahNaga", "Gingseng",   "Gurita",
                                                       "Ikan",       "Kaktus",   "LidahBuaya", "Madu",
                                                       "Telur",      "Tulang"};
const int CustomVar::daftarKesukaan[2][JUMLAH_SUKA] = {{3, 4, 8}, {2, 6, 7}};
const int CustomVar::daftarTidakSuka[2][JUMLAH_SUKA] = {{2, 6, 7}, {3, 4, 8}};

int CustomVar::Koin = 150;
int CustomVar::selectedAlat = 0;
int CustomVar::pilihanAlat = -1;
int CustomVar::selectedBahan = -1;
bool CustomVar::isChop = false;
bool CustomVar::isFried = false;
bool CustomVar::isChopFried = false;
bool CustomVar::isSliced = false;
int CustomVar::selectedMonster = 0;
int CustomVar::jenisMonster = 0;
int CustomVar::CALLER_SCENE = 1;
bool CustomVar::_firstPilihAlat = true;
bool CustomVar::_firstPilihBahan = true;
int CustomVar::jarakY = 0;
int CustomVar::randomGetBonus = 0;

namespace {

constexpr int DEFAULT_KOIN = 150;

std::function<CalendarDate()> clockOverride;

std::string indexedKey(const char* prefix, int index) { return prefix + std::to_string(index); }

bool inRange(int index, int count) { return index >= 0 && index < count; }

// A stored count within 0..max; a value outside is logged once and read as the nearest end.
int storedCount(const std::string& key, int def, int max) {
    const std::int64_t stored = CustomVar::store().getInt(key, def);
    if (stored >= 0 && stored <= max) return static_cast<int>(stored);
    const int read = stored < 0 ? 0 : max;
    kit::logOnce("state", "stored " + key + " " + std::to_string(stored) + " is out of range 0-" +
                              std::to_string(max) + "; reading " + std::to_string(read));
    return read;
}

int clampCount(std::int64_t count, int max) {
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, max));
}

} // namespace

void CustomVar::resetWorkingVariables() {
    Koin = DEFAULT_KOIN;
    selectedAlat = 0;
    pilihanAlat = -1;
    selectedBahan = -1;
    isChop = isFried = isChopFried = isSliced = false;
    selectedMonster = 0;
    jenisMonster = 0;
    CALLER_SCENE = 1;
    _firstPilihAlat = _firstPilihBahan = true;
    jarakY = 0;
    randomGetBonus = 0;
}

int CustomVar::processingCode() {
    int code = ASLI;
    if (isChop) code = CHOP;
    if (isFried) code = isChop ? CHOP_FRIED : FRIED;
    // Cooked after cutting stays that way even when a later step clears the other flags.
    if (isChopFried) code = FRIED_CHOP_FRIED;
    return code;
}

int CustomVar::dishPicture() {
    constexpr int EGG = 8; // "Telur"
    if (selectedBahan == EGG && !isFried) return CHOP;
    return processingCode();
}

std::string CustomVar::gfxBahanPath(int ingredientIndex, int pictureNumber) {
    if (!inRange(ingredientIndex, JUMLAH_BAHAN)) {
        kit::logLine("state", "no ingredient picture for index " + std::to_string(ingredientIndex));
        return {};
    }
    return std::string("gfx/Bahan") + gfxBahan[ingredientIndex] + std::to_string(pictureNumber) + ".png";
}

int CustomVar::tasteGroupOf(int monsterIndex) {
    return monsterIndex == 1 || monsterIndex == 3 || monsterIndex == 4 ? 1 : 0;
}

int CustomVar::koinPlus(int balance, int delta) {
    return clampCount(static_cast<std::int64_t>(balance) + delta, MAX_KOIN);
}

CustomVar::Change& CustomVar::Change::koin(int balance) {
    batch_.setInt("_jumlahKoin", clampCount(balance, MAX_KOIN));
    return *this;
}

CustomVar::Change& CustomVar::Change::statusBeliAlat(int toolIndex) {
    KIT_ASSERT(inRange(toolIndex, JUMLAH_ALAT));
    batch_.setBool(indexedKey("Alat-", toolIndex), true);
    return *this;
}

CustomVar::Change& CustomVar::Change::jumlahBahan(int ingredientIndex, int count) {
    KIT_ASSERT(inRange(ingredientIndex, JUMLAH_BAHAN));
    batch_.setInt(indexedKey("_jumlahBahan-", ingredientIndex), clampCount(count, MAX_BAHAN));
    return *this;
}

CustomVar::Change& CustomVar::Change::statusBeliMonster(int monsterIndex) {
    KIT_ASSERT(inRange(monsterIndex, JUMLAH_MONSTER));
    batch_.setBool(indexedKey("Monster-", monsterIndex), true);
    return *this;
}

CustomVar::Change& CustomVar::Change::selectedMonster(int monsterIndex) {
    KIT_ASSERT(inRange(monsterIndex, JUMLAH_MONSTER));
    batch_.setInt("_selectedMonster", monsterIndex);
    return *this;
}

CustomVar::Change& CustomVar::Change::dailyBonusTaken() {
    // Taken on a day before the stored one (a clock set back): the later day stays the last bonus.
    if (!isDailyBonus()) return *this;
    CalendarDate now = today();
    batch_.setInt("Y", now.year).setInt("M", now.month).setInt("D", now.day);
    return *this;
}

CustomVar::Change& CustomVar::Change::value(std::string_view key, int value) {
    batch_.setInt(key, value);
    return *this;
}

CustomVar::Change& CustomVar::Change::flag(std::string_view key, bool value) {
    batch_.setBool(key, value);
    return *this;
}

bool CustomVar::Change::commit() { return batch_.empty() || store().commit(batch_); }

void CustomVar::setKoin(int balance) { Change().koin(balance).commit(); }

int CustomVar::getKoin() { return storedCount("_jumlahKoin", DEFAULT_KOIN, MAX_KOIN); }

void CustomVar::setStatusBeliAlat(int toolIndex) { Change().statusBeliAlat(toolIndex).commit(); }

bool CustomVar::getStatusBeliAlat(int toolIndex) {
    KIT_ASSERT(inRange(toolIndex, JUMLAH_ALAT));
    return store().getBool(indexedKey("Alat-", toolIndex), false);
}

void CustomVar::setJumlahBahan(int ingredientIndex, int count) {
    Change().jumlahBahan(ingredientIndex, count).commit();
}

int CustomVar::getJumlahBahan(int ingredientIndex) {
    KIT_ASSERT(inRange(ingredientIndex, JUMLAH_BAHAN));
    return storedCount(indexedKey("_jumlahBahan-", ingredientIndex), 0, MAX_BAHAN);
}

void CustomVar::setSelectedMonster(int monsterIndex) { Change().selectedMonster(monsterIndex).commit(); }

int CustomVar::getSelectedMonster() {
    const std::int64_t index = store().getInt("_selectedMonster", 0);
    if (index < 0 || index >= JUMLAH_MONSTER) {
        // The value indexes the monster tables everywhere; a damaged store must not read past them.
        kit::logOnce("state",
                     "stored _selectedMonster " + std::to_string(index) + " is out of range; using 0");
        return 0;
    }
    return static_cast<int>(index);
}

void CustomVar::setStatusBeliMonster(int monsterIndex) { Change().statusBeliMonster(monsterIndex).commit(); }

bool CustomVar::getStatusBeliMonster(int monsterIndex) {
    KIT_ASSERT(inRange(monsterIndex, JUMLAH_MONSTER));
    return store().getBool(indexedKey("Monster-", monsterIndex), false);
}

bool CustomVar::isDailyBonus() {
    CalendarDate now = today();
    const std::int64_t y = store().getInt("Y", 0);
    const std::int64_t m = store().getInt("M", 0);
    const std::int64_t d = store().getInt("D", 0);
    if (y == 0 || m == 0 || d == 0) return true;
    // Only a day after the last bonus gives a new one: with "any other day" a clock set back and
    // forth again would hand out a second bonus on a date that already had one.
    return std::tuple<std::int64_t, std::int64_t, std::int64_t>(now.year, now.month, now.day) >
           std::tie(y, m, d);
}

void CustomVar::takeDailyBonus() { Change().dailyBonusTaken().commit(); }

void CustomVar::seedFirstRun() {
    if (!store().getBool("FirstLoad", true)) return;
    // One commit: a run killed while seeding finds the gifts and the marker together, or neither.
    Change seed;
    seed.flag("FirstLoad", false);
    // Index 9 (Tulang) is left unwritten on purpose: it reads as 0 like the other empty ones.
    static constexpr int STARTING_STOCK[9] = {5, 0, 0, 5, 0, 0, 5, 5, 0};
    for (int i = 0; i < 9; ++i)
        seed.jumlahBahan(i, STARTING_STOCK[i]);
    seed.statusBeliMonster(0).statusBeliMonster(1).commit();
}

// --- The grown-ups' options ---

namespace {

constexpr std::string_view MUSIC_LEVEL_KEY = "GrownUps.MusicLevel";
constexpr std::string_view EFFECTS_LEVEL_KEY = "GrownUps.EffectsLevel";
constexpr std::string_view TAP_KEY = "GrownUps.TapInsteadOfHold";
constexpr std::string_view CALM_KEY = "GrownUps.CalmPlay";
constexpr std::string_view BREAK_KEY = "GrownUps.BreakMinutes";

// A stored option read through `valid`: anything else (damaged, edited) reads as the default.
int storedOption(std::string_view key, int def, bool (*valid)(int)) {
    const int value = CustomVar::store().getInt(key, def);
    if (valid(value)) return value;
    kit::logOnce("state", "stored " + std::string(key) + " " + std::to_string(value) +
                              " is not an option; using " + std::to_string(def));
    return def;
}

bool isLevel(int level) { return level >= CustomVar::LEVEL_LOW && level <= CustomVar::LEVEL_FULL; }

bool isBreakChoice(int minutes) {
    for (int choice : CustomVar::BREAK_CHOICES)
        if (minutes == choice) return true;
    return false;
}

void storeOption(std::string_view key, int value, bool (*valid)(int)) {
    if (!valid(value)) {
        kit::logLine("state",
                     "refused " + std::string(key) + " " + std::to_string(value) + ": not an option");
        return;
    }
    CustomVar::store().setInt(key, value);
}

} // namespace

int CustomVar::getMusicLevel() { return storedOption(MUSIC_LEVEL_KEY, LEVEL_FULL, isLevel); }
void CustomVar::setMusicLevel(int level) { storeOption(MUSIC_LEVEL_KEY, level, isLevel); }
int CustomVar::getEffectsLevel() { return storedOption(EFFECTS_LEVEL_KEY, LEVEL_FULL, isLevel); }
void CustomVar::setEffectsLevel(int level) { storeOption(EFFECTS_LEVEL_KEY, level, isLevel); }
bool CustomVar::getTapInsteadOfHold() { return store().getBool(TAP_KEY, false); }
void CustomVar::setTapInsteadOfHold(bool on) { store().setBool(TAP_KEY, on); }
bool CustomVar::getCalmPlay() { return store().getBool(CALM_KEY, false); }
void CustomVar::setCalmPlay(bool on) { store().setBool(CALM_KEY, on); }
int CustomVar::getBreakMinutes() { return storedOption(BREAK_KEY, 0, isBreakChoice); }
void CustomVar::setBreakMinutes(int minutes) { storeOption(BREAK_KEY, minutes, isBreakChoice); }

void CustomVar::startOver() {
    // Every value progress is kept under, written as a first launch reads it (the store has no
    // removal; a default written reads exactly like a key never written), in one commit: a kill
    // midway leaves the old progress or none, never half of it.
    Change reset;
    reset.value("_jumlahKoin", DEFAULT_KOIN);
    for (int i = 0; i < JUMLAH_ALAT; ++i)
        reset.flag(indexedKey("Alat-", i), false);
    for (int i = 0; i < JUMLAH_BAHAN; ++i)
        reset.value(indexedKey("_jumlahBahan-", i), 0);
    for (int i = 0; i < JUMLAH_MONSTER; ++i)
        reset.flag(indexedKey("Monster-", i), false);
    reset.value("_selectedMonster", 0);
    for (const char* day : {"Y", "M", "D"})
        reset.value(day, 0);
    reset.value("randomHadiah", 0);
    reset.flag("1-1", false); // the free-coins video, the only one the game asks for
    reset.flag("FirstLoad", true);
    reset.commit();
    Koin = DEFAULT_KOIN;
    selectedBahan = -1;
    isChop = isFried = isChopFried = isSliced = false;
    selectedMonster = 0;
    jenisMonster = 0;
    _firstPilihAlat = _firstPilihBahan = true;
    kit::logLine("state", "started over: progress is back to a first launch");
}

void CustomVar::addChildToParent(kit::Node* parent, kit::Node* child) {
    if (!parent || !child) return;
    kit::Vec2 childAt = child->position();
    kit::Vec2 parentAt = parent->position();
    kit::Size size = parent->contentSize();
    // Leave the old parent first (the child usually sits beside the parent); the position is read
    // before, since it is what the child is shown at.
    kit::RefPtr<kit::Node> keep(child);
    child->removeFromParent();
    parent->addChild(child);
    child->setPosition(childAt.x - parentAt.x + size.width * 0.5f,
                       childAt.y - parentAt.y + size.height * 0.5f);
}

kit::SettingsStore& CustomVar::store() {
    if (kit::Engine* engine = kit::Engine::current()) return engine->settings();
    // Without a wired store progress lives for this run only; saying so once makes the missing
    // wiring easy to spot instead of crashing a child's game.
    static kit::MemorySettingsStore fallback;
    kit::logOnce("state", "no settings store wired; progress is kept for this run only");
    return fallback;
}

CalendarDate CustomVar::today() {
    if (clockOverride) return clockOverride();
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void CustomVar::setClock(std::function<CalendarDate()> clock) { clockOverride = std::move(clock); }
