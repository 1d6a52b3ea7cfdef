#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Where the player's preferences live. A key holds one value of one kind (a 32-bit integer or a
// UTF-8 string); writing the other kind replaces it. Reading a key as the wrong kind, or a key
// that is missing, gives the caller's default.
//
// Writes return true once the change is committed (or is part of the open batch, or there was
// nothing to change) and false when it failed; a failed write changes nothing, so reads keep
// showing what the store really holds.
//
// Batches group writes into one transaction. They nest: an inner batch folds into the outer one,
// and only the outermost commit makes the writes permanent. Reads see the writes of open batches.
// Stores are used from the main thread only.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual bool SetInt(const std::string& key, std::int32_t value) = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    // Every key, sorted (byte order), for the debugging tools.
    virtual std::vector<std::string> Keys() const = 0;

    virtual void BeginBatch() = 0;
    // Ends the innermost batch keeping its writes; false if the batch could not be committed
    // (then none of the writes of the outermost batch remain).
    virtual bool CommitBatch() = 0;
    // Ends the innermost batch dropping its writes.
    virtual void RollbackBatch() = 0;
    virtual int BatchDepth() const = 0;

    // The file behind the store, or "" when nothing is kept beyond this session.
    virtual std::string Location() const = 0;
};

}  // namespace platform
