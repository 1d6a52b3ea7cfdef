/*
 * Forwards static preference calls to one process-wide store and manages which store that is.
 * OpenDefault chooses a store for a data folder and installs it through Use, which refuses a swap
 * while a batch is open. A Batch binds to the store current at its construction and ends its level
 * there exactly once, by Commit, Rollback or its destructor.
 */
#include "platform/PlayerPrefs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/SqlitePrefsStore.h"
#include "platform/device/FileSystem.h"

namespace platform {
namespace {

// Built on first use, so calls made during static initialisation find a store too. The pointer is
// never null, because Use turns null away; the forwarding calls rely on that.
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    return store;
}

// Batches end innermost first; ending an outer one early ends the innermost level instead.
void WarnIfOutOfOrder(const PrefsStore& store, int level) {
    // Must run before the store ends the level: the innermost batch then finds the depth equal to
    // its own level, and a greater depth means an inner batch is still open.
    if (store.BatchDepth() != level) {
        Log::Error("PlayerPrefs: a batch ended while a batch inside it was still open");
    }
}

}  // namespace

bool PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
    return Current()->SetInt(key, value);
}

std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    return Current()->GetInt(key, defaultValue);
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    return Current()->SetString(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Current()->GetString(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) { return Current()->HasKey(key); }
bool PlayerPrefs::DeleteKey(const std::string& key) { return Current()->DeleteKey(key); }
bool PlayerPrefs::DeleteAll() { return Current()->DeleteAll(); }
std::vector<std::string> PlayerPrefs::Keys() { return Current()->Keys(); }

void PlayerPrefs::Use(std::unique_ptr<PrefsStore> store) {
    if (!store) {
        Log::Error("PlayerPrefs: Use was given no store; keeping the current one");
        return;
    }
    // An open Batch holds on to the current store; swapping it would leave the batch dangling.
    if (Current()->BatchDepth() > 0) {
        Log::Error("PlayerPrefs: cannot switch stores while a batch is open; keeping the current one");
        return;
    }
    // Destroys the previous store, so a reference obtained earlier from Store() must not be used
    // after this.
    Current() = std::move(store);
}

PrefsStore& PlayerPrefs::Store() { return *Current(); }

bool PlayerPrefs::OpenDefault(const std::string& dataDir) {
    std::unique_ptr<PrefsStore> store;
    if (dataDir.empty()) {
        Log::Error("PlayerPrefs: no data folder given; using an in-memory store: settings will not be kept");
        store = std::make_unique<MemoryPrefsStore>();
    } else {
        // The data folder is the player's only (0700, created so whatever the umask); one left
        // by an earlier version loses its group and other bits. Opening below fails with its own
        // line when the folder really is unusable.
        if (FileSystem::CreateDirectories(dataDir)) {
            struct stat info {};
            // The mask picks the group and other bits: 0755 leaves 055 and is tightened, 0700
            // leaves 0 and is not touched. A folder owned by another user keeps its mode.
            if (::stat(dataDir.c_str(), &info) == 0 && (info.st_mode & 077) != 0 && info.st_uid == ::geteuid())
                ::chmod(dataDir.c_str(), 0700);
        }
        store = SqlitePrefsStore::Open((std::filesystem::path(dataDir) / FileName).string());
    }
    // Read before the move below empties the pointer. An empty location marks a store that keeps
    // nothing.
    const bool kept = !store->Location().empty();
    // Serves only to be compared afterwards: if Use refused because a batch was open, the new
    // store is already destroyed and the current one differs, so the result is false.
    const PrefsStore* opened = store.get();
    Use(std::move(store));
    return kept && Current().get() == opened;
}

// The level is worked out before BeginBatch raises the depth: with no batch open the depth is 0
// and this one becomes level 1.
PlayerPrefs::Batch::Batch()
    : store_(*Current()), level_(store_.BatchDepth() + 1), exceptions_(std::uncaught_exceptions()) {
    store_.BeginBatch();
}

PlayerPrefs::Batch::~Batch() {
    if (!open_) return;
    // Compares counts instead of testing for any exception, so a batch begun during unwinding
    // (count 1) and left normally (still 1) commits.
    if (std::uncaught_exceptions() > exceptions_) {
        Rollback();
    } else {
        Commit();
    }
}

bool PlayerPrefs::Batch::Commit() {
    if (!open_) {
        Log::Error("PlayerPrefs: this batch has already ended");
        return false;
    }
    // Marked as ended before the store is called, so the destructor cannot end a second level,
    // even when the commit fails.
    open_ = false;
    WarnIfOutOfOrder(store_, level_);
    return store_.CommitBatch();
}

void PlayerPrefs::Batch::Rollback() {
    if (!open_) {
        Log::Error("PlayerPrefs: this batch has already ended");
        return;
    }
    open_ = false;
    WarnIfOutOfOrder(store_, level_);
    store_.RollbackBatch();
}

}  // namespace platform
