// The settings store kept in one small SQLite file (WAL, synchronous=FULL: a commit that returns
// true is on disk). Reads are served from an in-memory copy loaded at open. A file is checked on a
// scratch copy before SQLite opens it; a damaged or foreign one is moved aside untouched and the
// store starts from defaults; a file that cannot be written keeps the run going in memory, with
// every commit answering false. One store owns the file at a time (a lock beside it): a second one,
// in another copy of the game, only reads it. docs/storage.md has the details.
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
    std::int64_t getInt(std::string_view key, std::int64_t def) const override;
    // Commits the batch in one transaction. On failure its values are still read back for this run
    // and are written again, with every other unsaved value, by the next commit that reaches the
    // file (all of them in that one transaction).
    bool commit(const SettingsBatch& batch) override;

    // False when the file could not be opened and the store lives in memory for this run.
    bool hasFile() const { return db_ != nullptr; }
    // Where damaged or foreign files were moved during this run.
    const std::vector<std::string>& movedAside() const { return movedAside_; }

private:
    enum class Outcome { Ok, Damaged, Failed };

    Outcome openFile();
    Outcome checkCopy();
    Outcome check(int rc, std::string_view what);
    Outcome exec(const char* sql, std::string_view what);
    Outcome checkSchema(bool& haveTable);
    Outcome checkIntegrity();
    Outcome loadValues();
    void loadReadOnly();
    void keepAsFound();
    void closeFile();
    bool moveAside();
    bool ownFile();
    void releaseFile();
    void reopen(bool setAside);
    int writePending();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    int lockFd_ = -1; // holds the lock that makes this store the file's owner
    MemorySettingsStore values_;
    std::set<std::string, std::less<>> pending_; // keys whose current value is not on disk yet
    bool failing_ = false;                       // the last write failed (logged once per spell)
    bool checking_ = false;                      // db_ is the scratch copy being checked
    std::string lastError_;                      // SQLite's message for the last failed write
    std::vector<std::string> movedAside_;
};

} // namespace kit
