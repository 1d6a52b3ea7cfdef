#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/PrefsStore.h"

namespace platform {

// Preferences held in memory only: the store for tests and the fallback when no file can be
// kept. It is also the read cache of the file-backed store, which is why it can tell what a key
// holds and which keys the open batch touched.
class MemoryPrefsStore : public PrefsStore {
public:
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
    int BatchDepth() const override;

    std::string Location() const override { return ""; }

    // The value of a key of that kind, or nothing (missing, or the other kind).
    std::optional<std::int32_t> FindInt(const std::string& key) const;
    const std::string* FindString(const std::string& key) const;
    // Keys written in the innermost open batch (inner batches that were committed included).
    std::vector<std::string> BatchKeys() const;
    std::size_t Size() const { return values_.size(); }

private:
    using Value = std::variant<std::int32_t, std::string>;
    // For each key a batch touched: what it held before (nothing = it was missing).
    using Undo = std::map<std::string, std::optional<Value>>;

    void Remember(const std::string& key);

    std::unordered_map<std::string, Value> values_;  // sorted only when Keys() asks
    std::vector<Undo> batches_;  // innermost last
};

}  // namespace platform
