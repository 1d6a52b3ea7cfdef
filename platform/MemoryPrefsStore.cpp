/*
 * Holds preferences in a hash map and supports nested batches through a stack of undo maps. Each
 * write first passes through Remember, which saves the key's earlier value in the innermost batch.
 * Rollback puts those values back, and commit hands them to the enclosing batch or, at the
 * outermost level, discards them.
 */
#include "platform/MemoryPrefsStore.h"

#include <algorithm>

#include "platform/Log.h"

namespace platform {

// Must run before the change to values_, since it copies what the key holds now. Outside a batch
// there is nothing to undo.
void MemoryPrefsStore::Remember(const std::string& key) {
    if (batches_.empty()) return;
    Undo& undo = batches_.back();
    if (undo.count(key) != 0) return;  // the value before the batch is already kept
    auto it = values_.find(key);
    if (it == values_.end()) {
        // An empty entry records that the key was missing, so rollback erases it instead of
        // restoring a value.
        undo.emplace(key, std::nullopt);
    } else {
        undo.emplace(key, it->second);
    }
}

bool MemoryPrefsStore::SetInt(const std::string& key, std::int32_t value) {
    Remember(key);
    values_[key] = value;
    return true;
}

std::int32_t MemoryPrefsStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    std::optional<std::int32_t> value = FindInt(key);
    return value ? *value : defaultValue;
}

bool MemoryPrefsStore::SetString(const std::string& key, const std::string& value) {
    Remember(key);
    values_[key] = value;
    return true;
}

std::string MemoryPrefsStore::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
    const std::string* value = FindString(key);
    return value ? *value : defaultValue;
}

bool MemoryPrefsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

bool MemoryPrefsStore::DeleteKey(const std::string& key) {
    // Deleting a missing key counts as success and leaves no trace in the batch.
    if (values_.count(key) == 0) return true;
    Remember(key);
    values_.erase(key);
    return true;
}

bool MemoryPrefsStore::DeleteAll() {
    // The keys have to be remembered before the clear, while their values still exist.
    for (const auto& entry : values_) Remember(entry.first);
    values_.clear();
    return true;
}

std::vector<std::string> MemoryPrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void MemoryPrefsStore::BeginBatch() { batches_.emplace_back(); }

bool MemoryPrefsStore::CommitBatch() {
    if (batches_.empty()) {
        Log::Error("PlayerPrefs: CommitBatch called with no batch open");
        return false;
    }
    Undo inner = std::move(batches_.back());
    batches_.pop_back();
    if (!batches_.empty()) {
        // The outer batch may still be rolled back, to the values from before the inner one
        // began unless the outer batch had touched the key first.
        Undo& outer = batches_.back();
        // emplace keeps an existing entry. If the outer batch saved 1 and the inner one saved 2
        // for the same key, 1 stays and an outer rollback restores it.
        for (auto& entry : inner) outer.emplace(entry.first, std::move(entry.second));
    }
    return true;
}

void MemoryPrefsStore::RollbackBatch() {
    if (batches_.empty()) {
        Log::Error("PlayerPrefs: RollbackBatch called with no batch open");
        return;
    }
    Undo undo = std::move(batches_.back());
    batches_.pop_back();
    // Writes to values_ directly, without Remember: the keys return to their state at the start of
    // this batch, so the outer undo map is still right.
    for (auto& entry : undo) {
        if (entry.second) {
            values_[entry.first] = std::move(*entry.second);
        } else {
            values_.erase(entry.first);
        }
    }
}

int MemoryPrefsStore::BatchDepth() const { return static_cast<int>(batches_.size()); }

std::optional<std::int32_t> MemoryPrefsStore::FindInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const std::int32_t* value = std::get_if<std::int32_t>(&it->second)) return *value;
    return std::nullopt;
}

const std::string* MemoryPrefsStore::FindString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    // Gives null for an integer. Otherwise it points into the map, so use it before that key is
    // written or deleted.
    return std::get_if<std::string>(&it->second);
}

std::vector<std::string> MemoryPrefsStore::BatchKeys() const {
    std::vector<std::string> keys;
    if (batches_.empty()) return keys;
    for (const auto& entry : batches_.back()) keys.push_back(entry.first);
    return keys;
}

}  // namespace platform
