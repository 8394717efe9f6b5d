// The settings store kept in one small SQLite file (WAL, synchronous=FULL: a write that returns
// true is on disk). Reads are served from an in-memory copy loaded at open. A damaged or foreign
// file is moved aside and the store starts from defaults; a file that cannot be written keeps the
// run going in memory, with every write answering false. docs/storage.md has the details.
#pragma once

#include "engine/storage/MemorySettingsStore.h"

#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kit {

class SqliteSettingsStore final : public SettingsStore {
public:
    // Opens or creates the file at `path` (its folder must exist). Never fails: see above.
    explicit SqliteSettingsStore(std::string path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    bool getBool(std::string_view key, bool def) const override;
    int getInt(std::string_view key, int def) const override;
    // Commits at once. On failure the value is still read back for this run and is written again,
    // with every other unsaved value, by the next write that reaches the file.
    bool setBool(std::string_view key, bool value) override;
    bool setInt(std::string_view key, int value) override;

    // False when the file could not be opened and the store lives in memory for this run.
    bool hasFile() const { return db_ != nullptr; }
    // Where damaged or foreign files were moved during this run.
    const std::vector<std::string>& movedAside() const { return movedAside_; }

private:
    enum class Outcome { Ok, Damaged, Failed };

    Outcome openFile();
    Outcome check(int rc, std::string_view what);
    Outcome exec(const char* sql, std::string_view what);
    Outcome checkSchema(bool& haveTable);
    Outcome loadValues();
    void loadReadOnly();
    void closeFile();
    bool moveAside();
    void recoverFromDamage();
    int writePending();
    bool set(std::string_view key, SettingValue value);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    MemorySettingsStore values_;
    std::set<std::string, std::less<>> pending_; // keys whose current value is not on disk yet
    bool failing_ = false;                       // the last write failed (logged once per spell)
    std::string lastError_;                      // SQLite's message for the last failed write
    std::vector<std::string> movedAside_;
};

} // namespace kit
