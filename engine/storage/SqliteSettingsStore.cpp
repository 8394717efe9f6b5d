// SqliteSettingsStore: the SettingsStore over SQLite 3.40.
// Implements: one table `settings(key, type, value)` in one file; WAL with synchronous=FULL on the
// connection, checked; every batch committed in one transaction before it returns; bound
// parameters only; 64-bit values; an in-memory copy for reads; the file as found checked (schema,
// full integrity check, every row) on a scratch copy before SQLite opens it; damaged or foreign
// files moved aside untouched with their -journal/-wal/-shm files, at open and on a write; busy,
// I/O, full and read-only errors logged and answered false, never taken as damage; unsaved values
// retried with the next commit; one owner at a time (a lock file held for the store's life: a
// second store only reads); a file removed during the run written afresh with what the run knows.
// Does not implement: sharing the file with another live process (each would load it once at open
// and not see the other's writes), creating the folder at open, migrating other schemas.
//
// Sections: opening and checking the file; moving a damaged file aside; reading and writing.
#include "engine/storage/SqliteSettingsStore.h"

#include "engine/base/Log.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace kit {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL)"
    " WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)";
// A second copy of the game (or a backup tool) may hold the lock for a moment; wait that long
// rather than fail the write, but never long enough to freeze the game noticeably.
constexpr int kBusyTimeoutMs = 1000;

// Our files hold a few dozen small rows; anything this large is not one of them.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// The files SQLite keeps beside a database: a rollback journal, or a WAL and its index.
constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};

void log(std::string_view message) { logLine("storage", message); }

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Errors that say nothing about the file's contents: the machine could not read, write or lock it.
bool isResourceFailure(int rc) {
    switch (rc & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return true;
    default:
        return false;
    }
}

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The path as a file: URI path, every byte but the unreserved ones and '/' percent-encoded.
std::string uriPath(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Makes a rename or a new file in `dir` survive a power cut, as the data inside it already does.
void syncFolder(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// True for a file that starts as every SQLite database does (or is empty: a new database).
bool hasSqliteHeader(const std::string& path) {
    static constexpr char magic[] = "SQLite format 3"; // with its NUL: 16 bytes
    std::ifstream in(path, std::ios::binary);
    char head[sizeof magic] = {};
    in.read(head, sizeof head);
    if (in.gcount() == 0) return true;
    return in.gcount() == sizeof head && std::memcmp(head, magic, sizeof magic) == 0;
}

// Runs a statement that returns one text row (a pragma) and gives that text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

} // namespace

// ---- opening and checking the file

SqliteSettingsStore::SqliteSettingsStore(std::string path) : path_(std::move(path)) {
    // A fresh file after a damaged one is opened once more; damage twice in a row (a broken
    // file system) leaves the store in memory rather than renaming files in a loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Outcome outcome = openFile();
        if (outcome == Outcome::Ok) {
            if (attempt > 0) log("starting from defaults in a fresh " + fileName(path_));
            return;
        }
        if (outcome == Outcome::Damaged) keepAsFound();
        closeFile();
        values_ = MemorySettingsStore();
        if (outcome == Outcome::Failed) {
            loadReadOnly();
            break;
        }
        if (!moveAside()) break;
    }
    log("no settings file; progress is kept for this run only");
}

// A file that cannot be opened for writing (a read-only folder, a lock held too long) may still be
// readable: showing the child's progress for this run beats showing defaults. Nothing is written.
void SqliteSettingsStore::loadReadOnly() {
    auto load = [this](const std::string& name, int flags) {
        bool loaded =
            sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | flags, nullptr) == SQLITE_OK &&
            loadValues() == Outcome::Ok;
        closeFile();
        if (!loaded) values_ = MemorySettingsStore();
        return loaded;
    };
    // A WAL file in a read-only folder has no room for its index; `immutable` reads it without one.
    if (load(path_, 0) || load("file:" + uriPath(path_) + "?immutable=1", SQLITE_OPEN_URI))
        log("read the saved progress from " + fileName(path_) + " without being able to write it");
}

SqliteSettingsStore::~SqliteSettingsStore() {
    closeFile();
    releaseFile();
}

// Each store loads the file once and writes the values it knows, so two at once (the game started
// twice on one folder) would each write its own balance over the other's: a purchase in one came
// free when the other saved. The first store holds an exclusive lock on `<file>.lock` for its life
// (the system drops it when the process ends, killed or not); a second one only reads the file.
// The lock file stays: removing it would let a third store lock a new one while the first runs.
bool SqliteSettingsStore::ownFile() {
    if (lockFd_ >= 0) return true;
    const std::string lockPath = path_ + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    // No lock to be had in a folder we cannot write: nor can anyone write the file there.
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        if (!held) return true;
        log(fileName(path_) + " is used by another copy of the game; this one reads it and keeps its "
                              "changes for this run only");
        return false;
    }
    lockFd_ = fd;
    return true;
}

void SqliteSettingsStore::releaseFile() {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

SqliteSettingsStore::Outcome SqliteSettingsStore::check(int rc, std::string_view what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return Outcome::Ok;
    std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    log(fileName(path_) + ": " + std::string(what) + " failed (" + detail + ")");
    // On the scratch copy nobody else holds a lock, so whatever is not the machine failing is the
    // file's own fault ("unsupported file format", a malformed schema, ...).
    if (checking_) return isResourceFailure(rc) ? Outcome::Failed : Outcome::Damaged;
    return isDamage(rc) ? Outcome::Damaged : Outcome::Failed;
}

SqliteSettingsStore::Outcome SqliteSettingsStore::exec(const char* sql, std::string_view what) {
    return check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), what);
}

SqliteSettingsStore::Outcome SqliteSettingsStore::openFile() {
    // Before anything is read or copied: a second store checking at the same moment as the first
    // would share its scratch copy with it.
    if (!ownFile()) return Outcome::Failed;
    bool existed = std::filesystem::exists(path_);
    if (existed) {
        // SQLite resets, and on closing may delete, the -wal and -shm files of any file it opens; a
        // file that is plainly not a database is set aside before SQLite touches them.
        if (!hasSqliteHeader(path_)) {
            log(fileName(path_) + " is not a settings file (not an SQLite database)");
            return Outcome::Damaged;
        }
        if (Outcome o = checkCopy(); o != Outcome::Ok) return o;
    }
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (Outcome o = check(rc, "opening"); o != Outcome::Ok) return o;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    bool readOnly = sqlite3_db_readonly(db_, "main") == 1;

    bool haveTable = false;
    if (Outcome o = checkSchema(haveTable); o != Outcome::Ok) return o;

    std::string mode, sync;
    if (Outcome o = check(queryText(db_, "PRAGMA journal_mode=WAL", mode), "choosing WAL"); o != Outcome::Ok)
        return o;
    if (mode != "wal" && !readOnly)
        log(fileName(path_) + ": WAL was refused (journal mode " + mode + "); commits stay synchronous");
    if (Outcome o = exec("PRAGMA synchronous=FULL", "setting synchronous=FULL"); o != Outcome::Ok) return o;
    if (queryText(db_, "PRAGMA synchronous", sync) != SQLITE_OK || sync != "2")
        log(fileName(path_) + ": synchronous=FULL was not accepted");

    if (!haveTable) {
        if (Outcome o = exec(kCreateTable, "creating the settings table"); o != Outcome::Ok) return o;
        if (!existed) syncFolder(std::filesystem::path(path_).parent_path());
    }
    if (Outcome o = loadValues(); o != Outcome::Ok) return o;
    if (Outcome o = check(sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr), "preparing");
        o != Outcome::Ok)
        return o;
    if (readOnly) log(fileName(path_) + " is read-only; changes are kept for this run only");
    return Outcome::Ok;
}

// Opening a database writes to it before a single row is read: a hot rollback journal is played
// back, a WAL is replayed into a fresh index and checkpointed on closing, the journal mode switch
// rewrites the header. So the file as found (with its journal or WAL) is copied, and the copy is
// opened and checked: schema, the full integrity check, every row. Only a file that passes is
// opened itself; a damaged one is still exactly as it was when it is set aside.
SqliteSettingsStore::Outcome SqliteSettingsStore::checkCopy() {
    namespace fs = std::filesystem;
    const std::string scratch = path_ + ".checking";
    std::error_code ec;
    auto removeScratch = [&] {
        fs::remove(scratch, ec);
        for (const char* side : kSideFiles)
            fs::remove(scratch + side, ec);
    };
    removeScratch(); // left behind by a run that was killed while checking
    for (const char* side : {"", "-journal", "-wal"}) {
        const std::string from = path_ + side;
        if (!fs::exists(from, ec)) continue;
        const std::uintmax_t size = fs::file_size(from, ec);
        if (!ec && size > kMaxFileBytes) {
            log(fileName(from) + " is not a settings file (larger than 64 MiB)");
            removeScratch();
            return Outcome::Damaged;
        }
        fs::copy_file(from, scratch + side, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            log("cannot check " + fileName(path_) + " (copying " + fileName(from) + ": " + ec.message() +
                ")");
            removeScratch();
            return Outcome::Failed;
        }
    }
    checking_ = true;
    Outcome outcome =
        check(sqlite3_open_v2(scratch.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), "opening");
    bool haveTable = false;
    if (outcome == Outcome::Ok) outcome = checkSchema(haveTable);
    if (outcome == Outcome::Ok) outcome = checkIntegrity();
    if (outcome == Outcome::Ok && haveTable) outcome = loadValues();
    checking_ = false;
    closeFile();
    values_ = MemorySettingsStore();
    removeScratch();
    return outcome;
}

SqliteSettingsStore::Outcome SqliteSettingsStore::checkIntegrity() {
    // The full check: quick_check misses rows out of key order and rows missing from an index.
    std::string integrity;
    if (Outcome o = check(queryText(db_, "PRAGMA integrity_check", integrity), "checking"); o != Outcome::Ok)
        return o;
    if (integrity != "ok") {
        log(fileName(path_) + " failed its integrity check (" + integrity + ")");
        return Outcome::Damaged;
    }
    return Outcome::Ok;
}

// Reads the schema without changing anything, so that a foreign file is set aside as it was.
SqliteSettingsStore::Outcome SqliteSettingsStore::checkSchema(bool& haveTable) {
    std::string tables, ours;
    if (Outcome o = check(queryText(db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", tables),
                          "reading the schema");
        o != Outcome::Ok)
        return o;
    if (Outcome o = check(
            queryText(db_, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", ours),
            "reading the schema");
        o != Outcome::Ok)
        return o;
    haveTable = !ours.empty();
    if (!haveTable && tables != "0") {
        log(fileName(path_) + " is not a settings file (it holds other tables)");
        return Outcome::Damaged;
    }
    if (!haveTable) return Outcome::Ok;
    // A table called settings without our columns belongs to some other program.
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &st, nullptr);
    sqlite3_finalize(st);
    if (rc == SQLITE_ERROR) {
        log(fileName(path_) + " is not a settings file (its settings table has other columns)");
        return Outcome::Damaged;
    }
    if (Outcome o = check(rc, "reading the schema"); o != Outcome::Ok) return o;
    // Without its primary key every write would add a row beside the old one.
    std::string keyIsPrimary;
    if (Outcome o = check(
            queryText(db_, "SELECT pk FROM pragma_table_info('settings') WHERE name = 'key'", keyIsPrimary),
            "reading the schema");
        o != Outcome::Ok)
        return o;
    if (keyIsPrimary != "1") {
        log(fileName(path_) + " is not a settings file (its settings table has no primary key)");
        return Outcome::Damaged;
    }
    return Outcome::Ok;
}

// Every row as a value of this run. A row of no known type, or whose value is not a whole number,
// is skipped (its key reads as the caller's default); a boolean other than 0 or 1 reads as the
// nearest of them; each is logged once. A key found twice means the file is not what we wrote.
SqliteSettingsStore::Outcome SqliteSettingsStore::loadValues() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &st, nullptr);
    Outcome outcome = Outcome::Ok;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) break;
        const unsigned char* text = sqlite3_column_text(st, 0);
        if (!text) {
            logOnce("storage", fileName(path_) + ": skipping a value without a key");
            continue;
        }
        const std::string key(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(st, 0)));
        const std::int64_t type = sqlite3_column_int64(st, 1);
        if (sqlite3_column_type(st, 1) != SQLITE_INTEGER ||
            (type != int(SettingType::Bool) && type != int(SettingType::Int))) {
            logOnce("storage", fileName(path_) + ": skipping \"" + key + "\", a value of unknown type");
            continue;
        }
        if (sqlite3_column_type(st, 2) != SQLITE_INTEGER) {
            logOnce("storage",
                    fileName(path_) + ": skipping \"" + key + "\", its value is not a whole number");
            continue;
        }
        std::int64_t value = sqlite3_column_int64(st, 2);
        if (type == int(SettingType::Bool) && value != 0 && value != 1) {
            logOnce("storage", fileName(path_) + ": \"" + key + "\" holds " + std::to_string(value) +
                                   ", not a boolean; reading " + (value > 1 ? "true" : "false"));
            value = value > 1 ? 1 : 0;
        }
        if (values_.find(key)) {
            log(fileName(path_) + " is damaged (it holds \"" + key + "\" twice)");
            outcome = Outcome::Damaged;
            break;
        }
        values_.put(key, {SettingType(type), value});
    }
    sqlite3_finalize(st);
    if (outcome != Outcome::Ok) return outcome;
    return check(rc, "loading");
}

// Closing the last connection would checkpoint the WAL into the file and delete it: not into a
// file that is about to be set aside.
void SqliteSettingsStore::keepAsFound() {
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void SqliteSettingsStore::closeFile() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

// ---- moving a damaged file aside

bool SqliteSettingsStore::moveAside() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return true;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".damaged-" + std::to_string(n);
        bool taken = fs::exists(aside, ec);
        for (const char* side : kSideFiles)
            taken = taken || fs::exists(aside + side, ec);
        if (!taken) break;
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        log("cannot move " + fileName(path_) + " aside (" + ec.message() + "); leaving it as it is");
        return false;
    }
    for (const char* side : kSideFiles)
        if (fs::exists(path_ + side, ec)) fs::rename(path_ + side, aside + side, ec);
    syncFolder(fs::path(path_).parent_path());
    movedAside_.push_back(aside);
    log("moved the damaged " + fileName(path_) + " to " + fileName(aside));
    return true;
}

// Opens the file at its path again and writes into it everything this run knows, so nothing read
// or written so far is lost: after the file turned out damaged during the run (it is set aside
// first), or after it was removed (its folder is made again if it went too).
void SqliteSettingsStore::reopen(bool setAside) {
    keepAsFound();
    closeFile();
    MemorySettingsStore known = std::move(values_);
    values_ = MemorySettingsStore();
    std::error_code ec;
    if (!setAside) {
        releaseFile(); // its lock file may have gone with the folder
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    }
    if ((!setAside || moveAside()) && openFile() == Outcome::Ok) {
        known.forEach([this](const std::string& key, SettingValue value) {
            values_.put(key, value);
            pending_.insert(key);
        });
        log("saving what this run knows into a fresh " + fileName(path_));
        return;
    }
    closeFile();
    values_ = std::move(known);
    log("no settings file; progress is kept for this run only");
}

// ---- reading and writing

bool SqliteSettingsStore::getBool(std::string_view key, bool def) const { return values_.getBool(key, def); }

std::int64_t SqliteSettingsStore::getInt(std::string_view key, std::int64_t def) const {
    return values_.getInt(key, def);
}

int SqliteSettingsStore::writePending() {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        SettingValue v = *values_.find(*it);
        sqlite3_bind_text(upsert_, 1, it->data(), int(it->size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, int(v.type));
        sqlite3_bind_int64(upsert_, 3, v.value);
        rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return rc;
    lastError_ = sqlite3_errmsg(db_);
    // A failed statement or commit can leave the transaction open; end it so the next write starts clean.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

bool SqliteSettingsStore::commit(const SettingsBatch& batch) {
    for (const auto& [key, value] : batch.writes()) {
        values_.put(key, value);
        pending_.insert(key);
    }
    if (!db_) return false;
    if (pending_.empty()) return true;
    // SQLite would write on into a removed file, and answer that it saved.
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec) && !ec) {
        log(fileName(path_) + " was removed while the game ran");
        reopen(false);
        if (!db_) return false;
    }
    const std::string key = batch.empty() ? std::string() : batch.writes().front().first;
    int rc = writePending();
    if (isDamage(rc)) {
        log(fileName(path_) + " was found damaged while saving (" + sqlite3_errstr(rc) + ")");
        reopen(true);
        rc = db_ ? writePending() : rc;
    }
    if (rc == SQLITE_OK) {
        pending_.clear();
        if (std::exchange(failing_, false))
            log("saving to " + fileName(path_) + " works again; unsaved values written");
        return true;
    }
    if (!std::exchange(failing_, true))
        log("could not save \"" + std::string(key) + "\" to " + fileName(path_) + " (" +
            (db_ ? lastError_ : std::string(sqlite3_errstr(rc))) +
            "); it is kept for this run and saved with the next change that succeeds");
    return false;
}

} // namespace kit
