#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/MemoryPrefsStore.h"
#include "platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Preferences kept in an SQLite file, so that a value is on disk before the call that wrote it
// returns. All rows are loaded on open and every read is answered from memory; writes go straight
// through, and the memory copy only changes once the disk has taken the write.
class SqlitePrefsStore : public PrefsStore {
public:
    // Opens the store at `path`, creating it when missing. A file that is not a store of ours
    // (not a database, damaged, another schema) is moved aside to "<path>.corrupt-<UTC time>"
    // and an empty store takes its place. Never returns null: when no file can be used at all,
    // the answer is a MemoryPrefsStore, after an error line saying settings will not be kept.
    static std::unique_ptr<PrefsStore> Open(const std::string& path);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    bool SetInt(const std::string& key, std::int32_t value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    bool SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    std::vector<std::string> Keys() const override;

    void BeginBatch() override;
    bool CommitBatch() override;
    void RollbackBatch() override;
    int BatchDepth() const override { return depth_; }

    std::string Location() const override { return path_; }

    // Called just before each transaction goes to the file (a write outside a batch, or the
    // commit of an outermost batch). The crash tests stop the process there; null for none.
    using CommitHook = void (*)();
    static void SetCommitHook(CommitHook hook);

    // What the rows of the table hold in their `kind` column.
    static constexpr int KindInt = 1;
    static constexpr int KindString = 2;
    static constexpr int SchemaVersion = 1;

private:
    enum class OpenFailure { None, Unusable, Unavailable };

    SqlitePrefsStore(std::string path, sqlite3* db);
    static std::unique_ptr<SqlitePrefsStore> TryOpen(const std::string& path, OpenFailure& failure,
                                                     std::string& reason);
    bool CheckTable(std::string& reason);
    bool Prepare(std::string& reason);
    bool Load(std::string& reason);

    bool CanWrite(const std::string& key) const;
    void BeforeCommit() const;
    bool Step(sqlite3_stmt* statement, const std::string& what);
    bool Exec(const char* sql, const std::string& what);
    void AbandonBatch();
    void EndLevel();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    MemoryPrefsStore cache_;
    int depth_ = 0;
    // The transaction of the open batch is gone (a write or its start failed): the batch's writes
    // are refused until its outermost level ends.
    bool failedBatch_ = false;
};

}  // namespace platform
