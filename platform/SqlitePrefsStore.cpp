#include "platform/SqlitePrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// How long a write waits for another connection (a debugging tool, say) to let go of the file.
constexpr int BusyTimeoutMs = 2000;
// The companion files SQLite keeps beside the store in WAL mode.
const char* const CompanionSuffixes[] = {"-wal", "-shm"};

std::string Quoted(const std::string& key) { return "'" + key + "'"; }

// Runs a statement to its end and gives the first column of the first row as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    out.clear();
    bool first = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            if (text) out.assign(reinterpret_cast<const char*>(text),
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
            first = false;
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, long long& out) {
    std::string text;
    int rc = QueryText(db, sql, text);
    if (rc == SQLITE_OK) out = text.empty() ? 0 : std::stoll(text);
    return rc;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text.empty() ? sqlite3_errstr(rc) : text;
}

// Looks at links themselves, so a dangling link counts as a file, and so does a path whose status
// cannot be read. A leftover companion without its store counts too, so that Open moves it away as
// well.
bool AnyFileExists(const std::string& path) {
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) return true;
    for (const char* suffix : CompanionSuffixes) {
        if (fs::symlink_status(path + suffix, ec).type() != fs::file_type::not_found) return true;
    }
    return false;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

// Renames the store and its companion files to "<path>.corrupt-<stamp>" (+ "-wal", "-shm"). The
// companions go first and everything is put back on a failure: a fresh store must never pair
// with the write-ahead log of the old one, and the old one must never lose its log.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    const std::string stamp = UtcStamp();
    aside = path + ".corrupt-" + stamp;
    // The name must be free for all three files. A second move within the same second gets "-2" at
    // the end, a third "-3".
    for (int n = 2; AnyFileExists(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);

    std::vector<std::pair<std::string, std::string>> moves;
    for (const char* suffix : CompanionSuffixes) moves.emplace_back(path + suffix, aside + suffix);
    moves.emplace_back(path, aside);

    std::vector<std::pair<std::string, std::string>> done;
    for (const auto& move : moves) {
        std::error_code ec;
        if (fs::symlink_status(move.first, ec).type() == fs::file_type::not_found) continue;
        fs::rename(move.first, move.second, ec);
        if (ec) {
            error = "cannot rename " + move.first + ": " + ec.message();
            // Undone newest first: if the store itself cannot be renamed, "-shm" goes back and
            // then "-wal".
            for (auto it = done.rbegin(); it != done.rend(); ++it) {
                std::error_code back;
                fs::rename(it->second, it->first, back);
            }
            return false;
        }
        done.push_back(move);
    }
    return true;
}

// Failures that say nothing about the file's content: it may be a good store that this process
// cannot use right now (read-only, no permission, cannot be opened, busy, out of space).
bool IsTransient(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_INTERRUPT:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

// The player's store is for the player only: a missing file is created 0600 (SQLite gives its
// "-wal" and "-shm" files the mode of the store), and an existing one of ours loses any group or
// other bits, whatever the umask. Also says, once, when the file is there but empty: that is a
// store whose content was lost (a new game starts in it).
void PrepareFile(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return;  // SQLite's own open says why
        ::fchmod(fd, 0600);
        ::close(fd);
        return;
    }
    if (!S_ISREG(info.st_mode)) return;
    if ((info.st_mode & 077) != 0 && info.st_uid == ::geteuid()) ::chmod(path.c_str(), info.st_mode & 0700);
    if (info.st_size == 0) {
        Log::Error("PlayerPrefs: the store " + path + " is empty (0 bytes); a new game starts in it");
    }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Both the upsert and the delete take the key as ?1. SQLITE_TRANSIENT makes SQLite copy the bytes,
// so the caller's string need not outlive the call.
void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

namespace {
SqlitePrefsStore::CommitHook commitHook = nullptr;
}

void SqlitePrefsStore::SetCommitHook(CommitHook hook) { commitHook = hook; }

void SqlitePrefsStore::BeforeCommit() const {
    if (commitHook) commitHook();
}

SqlitePrefsStore::SqlitePrefsStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

// Statements are finalized before the close, since sqlite3_close refuses a connection that still
// has some. Finalizing a null pointer does nothing, so a store given up before Prepare is closed
// the same way.
SqlitePrefsStore::~SqlitePrefsStore() {
    if (depth_ > 0) {
        Log::Error("PlayerPrefs: the store " + path_ +
                   " was closed with a batch open; the batch's writes are dropped");
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close(db_);
}

std::unique_ptr<PrefsStore> SqlitePrefsStore::Open(const std::string& path) {
    PrepareFile(path);
    OpenFailure failure = OpenFailure::None;
    std::string reason;
    if (auto store = TryOpen(path, failure, reason)) return store;

    if (failure == OpenFailure::Unavailable) {
        // Read-only, no permission, out of space, locked by another program, an I/O error: the
        // file itself may be fine, so it stays where it is for the next start.
        Log::Error("PlayerPrefs: cannot open the store " + path + " (" + reason +
                   "); left it untouched and using an in-memory store: settings will not be kept");
        return std::make_unique<MemoryPrefsStore>();
    }

    if (AnyFileExists(path)) {
        std::string aside;
        std::string moveError;
        if (!MoveAside(path, aside, moveError)) {
            Log::Error("PlayerPrefs: the store " + path + " is unusable (" + reason +
                       ") and could not be moved aside to " + aside + " (" + moveError +
                       "); using an in-memory store: settings will not be kept");
            return std::make_unique<MemoryPrefsStore>();
        }
        Log::Error("PlayerPrefs: the store " + path + " is unusable (" + reason +
                   "); moved it aside to " + aside + " and started an empty store");
    }

    PrepareFile(path);
    if (auto store = TryOpen(path, failure, reason)) return store;
    Log::Error("PlayerPrefs: cannot create a store at " + path + " (" + reason +
               "); using an in-memory store: settings will not be kept");
    return std::make_unique<MemoryPrefsStore>();
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::TryOpen(const std::string& path,
                                                            OpenFailure& failure,
                                                            std::string& reason) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const std::string& why) -> std::unique_ptr<SqlitePrefsStore> {
        failure = IsTransient(code) ? OpenFailure::Unavailable : OpenFailure::Unusable;
        reason = why;
        return nullptr;
    };
    if (rc != SQLITE_OK) {
        std::string why = ErrorText(db, rc);
        sqlite3_close(db);
        return fail(rc, why);
    }
    // From here on the store owns the handle and closes it on every path.
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path, db));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // Until the file has proved to be ours nothing may be written to it: closing would otherwise
    // checkpoint and delete a write-ahead log that may still hold the player's last writes.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A file this process may read but not write opens read-only without a word: every write
    // would then fail. It is a store we cannot use now, not a damaged one.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    // The first read of the header is where a file that is not a database shows itself.
    long long objects = 0;
    rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));

    std::string check;
    rc = QueryText(db, "PRAGMA integrity_check", check);
    if (rc != SQLITE_OK) return fail(rc, "integrity check failed: " + ErrorText(db, rc));
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + check);

    long long version = 0;
    rc = QueryInt(db, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    const bool fresh = version == 0 && objects == 0;
    if (version == 0 && !fresh) return fail(SQLITE_ERROR, "it holds tables of another program");
    if (version != 0 && version != SchemaVersion) {
        return fail(SQLITE_ERROR, "unknown schema version " + std::to_string(version));
    }
    if (!fresh && !store->CheckTable(reason)) return fail(sqlite3_errcode(db), reason);

    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    if (mode != "wal") {
        // Still safe (a rollback journal with full syncs), only slower.
        Log::Error("PlayerPrefs: the store " + path + " cannot use WAL mode; it runs in " + mode +
                   " mode");
    }
    // FULL: each commit syncs the log to the device, so a value outlives not only a killed
    // process but also a power cut right after the write returned.
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));

    if (fresh) {
        rc = sqlite3_exec(db,
                          "BEGIN IMMEDIATE;"
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
                          " ivalue INTEGER, svalue TEXT);"
                          "PRAGMA user_version=1;"
                          "COMMIT;",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            std::string why = ErrorText(db, rc);
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(rc, "cannot create the table: " + why);
        }
    }

    if (!store->Prepare(reason) || !store->Load(reason)) {
        rc = sqlite3_errcode(db);
        return fail(rc == SQLITE_OK ? SQLITE_ERROR : rc, reason);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    failure = OpenFailure::None;
    return store;
}

// Steps through the table_info rows, where field 1 is the name, 2 the type, 3 the not-null flag
// and 5 the place in the primary key. A missing table gives no rows, so a final count of 0 means
// there is none.
bool SqlitePrefsStore::CheckTable(std::string& reason) {
    // The columns must be the ones this version writes, in this order.
    static const char* const Expected[][2] = {
        {"key", "TEXT"}, {"kind", "INTEGER"}, {"ivalue", "INTEGER"}, {"svalue", "TEXT"}};
    sqlite3_stmt* info = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &info, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        return false;
    }
    std::size_t column = 0;
    bool shapeOk = true;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        const std::string name = ColumnText(info, 1);
        const std::string type = ColumnText(info, 2);
        const bool notNull = sqlite3_column_int(info, 3) != 0;
        const bool primary = sqlite3_column_int(info, 5) != 0;
        // The column >= 4 test must come first, as it keeps a fifth row from indexing past
        // Expected. The key alone may be primary, and kind must be NOT NULL; that flag is not
        // checked on the others.
        if (column >= 4 || sqlite3_stricmp(name.c_str(), Expected[column][0]) != 0 ||
            sqlite3_stricmp(type.c_str(), Expected[column][1]) != 0 ||
            primary != (column == 0) || (column == 1 && !notNull)) {
            shapeOk = false;
        }
        ++column;
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) {
        reason = ErrorText(db_, rc);
        return false;
    }
    if (!shapeOk || column != 4) {
        reason = column == 0 ? "it has no prefs table" : "its prefs table has other columns";
        return false;
    }
    return true;
}

// Compiles the three writes once, for Step to run many times. If one fails, those already compiled
// stay in their members and the destructor finalizes them.
bool SqlitePrefsStore::Prepare(std::string& reason) {
    const char* const upsert =
        "INSERT OR REPLACE INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4)";
    int rc = SQLITE_OK;
    if ((rc = sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr)) != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        return false;
    }
    return true;
}

// Fills the cache row by row. A bad row is logged and skipped; only an SQLite error ends the load
// with false, and TryOpen then discards the store with its half-filled cache.
bool SqlitePrefsStore::Load(std::string& reason) {
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ivalue, svalue FROM prefs", -1, &rows,
                                nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        return false;
    }
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const std::string key = ColumnText(rows, 0);
        const int kind = sqlite3_column_int(rows, 1);
        std::string problem;
        if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) {
            problem = "its key is not text";
        } else if (kind == KindInt) {
            // Read as 64 bits so that the range test sees the real value: 2147483648 is rejected
            // here, where a 32-bit read would turn it into -2147483648.
            const sqlite3_int64 value = sqlite3_column_int64(rows, 2);
            if (sqlite3_column_type(rows, 2) != SQLITE_INTEGER ||
                value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                problem = "its integer is missing or out of range";
            } else {
                cache_.SetInt(key, static_cast<std::int32_t>(value));
            }
        } else if (kind == KindString) {
            if (sqlite3_column_type(rows, 3) != SQLITE_TEXT) {
                problem = "its string is missing";
            } else {
                cache_.SetString(key, ColumnText(rows, 3));
            }
        } else {
            problem = "unknown kind " + std::to_string(kind);
        }
        // One bad row (written by some other tool) is not worth losing every other setting for;
        // it stays on disk, unseen, until the key is written again.
        if (!problem.empty()) {
            Log::Error("PlayerPrefs: ignoring key " + Quoted(key) + " in " + path_ + ": " + problem);
        }
    }
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) {
        reason = ErrorText(db_, rc);
        return false;
    }
    return true;
}

// Refuses a write in a failed batch. The transaction is already gone, so the statement would
// otherwise commit on its own, outside the batch.
bool SqlitePrefsStore::CanWrite(const std::string& key) const {
    if (!failedBatch_) return true;
    Log::Error("PlayerPrefs: key " + Quoted(key) + " not saved to " + path_ +
               ": its batch has already failed");
    return false;
}

bool SqlitePrefsStore::Step(sqlite3_stmt* statement, const std::string& what) {
    if (depth_ == 0) BeforeCommit();
    const int rc = sqlite3_step(statement);
    const std::string error = rc == SQLITE_DONE ? std::string() : ErrorText(db_, rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    Log::Error("PlayerPrefs: " + what + " in " + path_ + " failed (" + error + ")");
    // Some errors (a full disk among them) make SQLite give up the whole transaction.
    if (depth_ > 0 && sqlite3_get_autocommit(db_)) AbandonBatch();
    return false;
}

bool SqlitePrefsStore::Exec(const char* sql, const std::string& what) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    std::string error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    Log::Error("PlayerPrefs: " + what + " in " + path_ + " failed (" + error + ")");
    return false;
}

// Brings both sides back to the state before the outermost batch. SQLite may have rolled back by
// itself, hence the autocommit test. The cache is unwound to level 0, while depth_ stays, because
// the callers still owe their CommitBatch or RollbackBatch calls.
void SqlitePrefsStore::AbandonBatch() {
    if (failedBatch_) return;
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    while (cache_.BatchDepth() > 0) cache_.RollbackBatch();
    failedBatch_ = true;
    Log::Error("PlayerPrefs: the open batch in " + path_ + " was rolled back; none of its writes are kept");
}

// The failure mark outlives inner levels. If a write fails at depth 3, the calls that end levels 3
// and 2 leave the mark set, and the one that ends level 1 clears it, so the next batch can write.
void SqlitePrefsStore::EndLevel() {
    --depth_;
    if (depth_ == 0) failedBatch_ = false;
}

// An unchanged value succeeds without a disk write. Otherwise the row is replaced whole, with
// svalue set to NULL, so a key that held a string becomes an integer. The cache follows only after
// the database accepted the row, so a failed write does not show up in reads.
bool SqlitePrefsStore::SetInt(const std::string& key, std::int32_t value) {
    std::optional<std::int32_t> current = cache_.FindInt(key);
    if (current && *current == value) return true;
    if (!CanWrite(key)) return false;
    BindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, KindInt);
    sqlite3_bind_int64(upsert_, 3, value);
    sqlite3_bind_null(upsert_, 4);
    if (!Step(upsert_, "saving key " + Quoted(key))) return false;
    cache_.SetInt(key, value);
    return true;
}

std::int32_t SqlitePrefsStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

// Same order as SetInt: compare, check the batch, write the row, then the cache. Here ivalue
// becomes NULL.
bool SqlitePrefsStore::SetString(const std::string& key, const std::string& value) {
    const std::string* current = cache_.FindString(key);
    if (current && *current == value) return true;
    if (!CanWrite(key)) return false;
    BindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, KindString);
    sqlite3_bind_null(upsert_, 3);
    sqlite3_bind_text(upsert_, 4, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (!Step(upsert_, "saving key " + Quoted(key))) return false;
    cache_.SetString(key, value);
    return true;
}

std::string SqlitePrefsStore::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

bool SqlitePrefsStore::HasKey(const std::string& key) const { return cache_.HasKey(key); }

// A key that is not cached counts as deleted already, so a row that Load ignored stays on disk.
bool SqlitePrefsStore::DeleteKey(const std::string& key) {
    if (!cache_.HasKey(key)) return true;
    if (!CanWrite(key)) return false;
    BindKey(delete_, key);
    if (!Step(delete_, "deleting key " + Quoted(key))) return false;
    cache_.DeleteKey(key);
    return true;
}

bool SqlitePrefsStore::DeleteAll() {
    // Runs even when nothing is cached: rows this version ignored on load go as well.
    if (!CanWrite("(all keys)")) return false;
    if (!Step(deleteAll_, "deleting all keys")) return false;
    cache_.DeleteAll();
    return true;
}

std::vector<std::string> SqlitePrefsStore::Keys() const { return cache_.Keys(); }

// The depth grows even when the start fails or the batch has already failed, so each BeginBatch
// still pairs with one ending call. The caller learns of the failure when CommitBatch returns
// false.
void SqlitePrefsStore::BeginBatch() {
    ++depth_;
    if (failedBatch_) return;
    // IMMEDIATE takes the write lock now, so a batch cannot fail half-way for want of it.
    const bool outermost = depth_ == 1;
    // Inner levels share one savepoint name; RELEASE and ROLLBACK TO act on the most recent
    // savepoint of that name, which is the innermost level.
    if (!Exec(outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT prefs_batch", "starting a batch")) {
        AbandonBatch();
        return;
    }
    cache_.BeginBatch();
}

bool SqlitePrefsStore::CommitBatch() {
    if (depth_ == 0) {
        Log::Error("PlayerPrefs: CommitBatch called with no batch open");
        return false;
    }
    if (failedBatch_) {
        EndLevel();
        return false;
    }
    if (depth_ > 1) {
        if (!Exec("RELEASE prefs_batch", "ending an inner batch")) {
            AbandonBatch();
            EndLevel();
            return false;
        }
        cache_.CommitBatch();
        EndLevel();
        return true;
    }
    BeforeCommit();
    if (!Exec("COMMIT", "committing a batch")) {
        std::vector<std::string> keys = cache_.BatchKeys();
        std::string names;
        for (std::size_t i = 0; i < keys.size() && i < 8; ++i) {
            names += (i ? ", " : "") + Quoted(keys[i]);
        }
        if (keys.size() > 8) names += " and " + std::to_string(keys.size() - 8) + " more";
        Log::Error("PlayerPrefs: keys not saved: " + (names.empty() ? std::string("none") : names));
        AbandonBatch();
        EndLevel();
        return false;
    }
    cache_.CommitBatch();
    EndLevel();
    return true;
}

void SqlitePrefsStore::RollbackBatch() {
    if (depth_ == 0) {
        Log::Error("PlayerPrefs: RollbackBatch called with no batch open");
        return;
    }
    if (failedBatch_) {
        EndLevel();
        return;
    }
    if (depth_ > 1) {
        // ROLLBACK TO undoes the writes but leaves the savepoint on the stack, so RELEASE has to
        // remove it. Without that, the next ending call would act on this level's savepoint
        // instead of the enclosing one.
        if (!Exec("ROLLBACK TO prefs_batch; RELEASE prefs_batch", "rolling back an inner batch")) {
            AbandonBatch();
        } else {
            cache_.RollbackBatch();
        }
        EndLevel();
        return;
    }
    Exec("ROLLBACK", "rolling back a batch");
    cache_.RollbackBatch();
    EndLevel();
}

}  // namespace platform
