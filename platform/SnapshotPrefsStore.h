#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/MemoryPrefsStore.h"

namespace platform {

// Somewhere a snapshot of every preference can be kept as one piece of text, replaced whole in a
// single step (the browser's local storage, say). Named slots: the snapshot and a copy set aside.
class SnapshotStorage {
public:
    virtual ~SnapshotStorage() = default;
    // The text kept in `slot`, or nothing when the slot is empty.
    virtual std::optional<std::string> Read(const std::string& slot) = 0;
    // Replaces the text of `slot`; false (and the old text kept) when it could not be stored.
    virtual bool Write(const std::string& slot, const std::string& text) = 0;
    // Where the slots live, for log lines and Location().
    virtual std::string Describe() const = 0;
};

// Preferences held in memory and written to a SnapshotStorage as a whole after every committed
// change: after each write outside a batch, and when the outermost batch commits (the batch's
// writes reach storage together or not at all). A write that cannot be stored is undone in memory
// too, so reads keep showing what storage holds.
//
// The snapshot is JSON: {"format": 1, "ints": {key: number}, "strings": {key: text}}. A snapshot
// that cannot be read is set aside in the slot "<slot>.unreadable" before anything replaces it.
class SnapshotPrefsStore : public PrefsStore {
public:
    static constexpr int kFormat = 1;

    SnapshotPrefsStore(std::unique_ptr<SnapshotStorage> storage, std::string slot);

    bool SetInt(const std::string& key, std::int32_t value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    bool SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    std::vector<std::string> Keys() const override;

    void BeginBatch() override;
    bool CommitBatch() override;
    void RollbackBatch() override;
    int BatchDepth() const override;

    std::string Location() const override;

    // The snapshot text of what memory holds now.
    std::optional<std::string> Snapshot(std::string* error) const;

private:
    void Load();
    bool Persist();
    // Runs one write outside a batch as a batch of its own, stored or undone.
    bool Write(const std::function<bool()>& change);

    std::unique_ptr<SnapshotStorage> storage_;
    std::string slot_;
    MemoryPrefsStore cache_;
};

}  // namespace platform
