/*
 * Mirrors an in-memory preference cache into one storage slot as JSON text. Construction fills the
 * cache from the slot once, and reads are then answered from the cache alone. Changes go through
 * Write, which wraps a lone change in a cache batch so that it can be undone if Persist fails,
 * while changes inside a caller's batch wait for the outermost CommitBatch.
 */
#include "platform/SnapshotPrefsStore.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace platform {

// The storage must not be null: Load uses it at once.
SnapshotPrefsStore::SnapshotPrefsStore(std::unique_ptr<SnapshotStorage> storage, std::string slot)
    : storage_(std::move(storage)), slot_(std::move(slot)) {
    Load();
}

void SnapshotPrefsStore::Load() {
    std::optional<std::string> text = storage_->Read(slot_);
    // An empty slot is a normal first start: the cache stays empty and nothing is logged.
    if (!text) return;
    std::string problem;
    // Entries collect here first, so a bad one halfway through leaves cache_ empty, not partly
    // filled.
    MemoryPrefsStore loaded;
    try {
        nlohmann::json doc = nlohmann::json::parse(*text);
        // A missing format reads as 0 and is refused. The object test comes first because value()
        // throws on anything else.
        if (!doc.is_object() || doc.value("format", 0) != kFormat) {
            problem = "not a preference snapshot of format " + std::to_string(kFormat);
        } else {
            // Named copies keep the JSON alive while items() refers to it in the loops; a missing
            // section counts as empty.
            const nlohmann::json ints = doc.value("ints", nlohmann::json::object());
            const nlohmann::json strings = doc.value("strings", nlohmann::json::object());
            if (!ints.is_object() || !strings.is_object()) problem = "its ints or strings are not objects";
            for (const auto& [key, value] : ints.items()) {
                if (!problem.empty()) break;
                constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
                constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
                // Unsigned is tested first because is_number_integer() is also true for unsigned
                // values, and a huge one could wrap to a negative in get<std::int64_t>(). So
                // 2147483648 is refused, -2147483648 passes the signed test, and 1.0 is refused as
                // a float.
                const bool fits = value.is_number_unsigned()  ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                                  : value.is_number_integer() ? value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax
                                                              : false;
                if (!fits) {
                    problem = "the integer '" + key + "' is not a 32-bit number";
                    break;
                }
                loaded.SetInt(key, value.get<std::int32_t>());
            }
            for (const auto& [key, value] : strings.items()) {
                if (!problem.empty()) break;
                if (!value.is_string()) {
                    problem = "the text '" + key + "' is not a string";
                    break;
                }
                loaded.SetString(key, value.get<std::string>());
            }
        }
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (problem.empty()) {
        cache_ = std::move(loaded);
        return;
    }
    // Nothing the player owns may vanish under a later write: the unreadable text is set aside.
    const std::string aside = slot_ + ".unreadable";
    // The main slot keeps its old text until the next successful Persist replaces it; an earlier
    // copy set aside is overwritten here.
    const bool kept = storage_->Write(aside, *text);
    Log::Error("PlayerPrefs: the snapshot in " + Location() + " cannot be read (" + problem + "); starting empty" +
               (kept ? ", the old text is kept in " + aside : " and the old text could not be set aside"));
}

std::optional<std::string> SnapshotPrefsStore::Snapshot(std::string* error) const {
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const std::string& key : cache_.Keys()) {
        if (auto i = cache_.FindInt(key)) ints[key] = *i;
        else if (const std::string* s = cache_.FindString(key)) strings[key] = *s;
    }
    nlohmann::json doc = {{"format", kFormat}, {"ints", std::move(ints)}, {"strings", std::move(strings)}};
    try {
        return doc.dump();
    } catch (const std::exception& e) {  // a key or text that is not UTF-8
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Logs either kind of failure itself and leaves the cache alone, so callers only have to roll
// back.
bool SnapshotPrefsStore::Persist() {
    std::string why;
    std::optional<std::string> text = Snapshot(&why);
    if (!text) {
        Log::Error("PlayerPrefs: cannot write " + Location() + ": " + why);
        return false;
    }
    if (!storage_->Write(slot_, *text)) {
        Log::Error("PlayerPrefs: " + Location() + " refused the write (storage full or unavailable)");
        return false;
    }
    return true;
}

bool SnapshotPrefsStore::Write(const std::function<bool()>& change) {
    // Inside an open batch only the cache changes; the outermost commit stores it.
    if (cache_.BatchDepth() > 0) return change();
    cache_.BeginBatch();
    change();
    if (cache_.BatchKeys().empty()) {  // nothing changed: nothing to store
        cache_.CommitBatch();
        return true;
    }
    // Persist runs while the batch is still open, since the snapshot is taken from the changed
    // cache and a refusal must still be reversible.
    if (!Persist()) {
        cache_.RollbackBatch();
        return false;
    }
    cache_.CommitBatch();
    return true;
}

// Writing the value a key already holds changes nothing, so storage is not touched.
bool SnapshotPrefsStore::SetInt(const std::string& key, std::int32_t value) {
    // A missing key gives an empty optional, which never equals value, so storing 0 under a new
    // key is still written.
    if (cache_.BatchDepth() == 0 && cache_.FindInt(key) == value) return true;
    return Write([&] { return cache_.SetInt(key, value); });
}
bool SnapshotPrefsStore::SetString(const std::string& key, const std::string& value) {
    const std::string* held = cache_.FindString(key);
    if (cache_.BatchDepth() == 0 && held && *held == value) return true;
    return Write([&] { return cache_.SetString(key, value); });
}
bool SnapshotPrefsStore::DeleteKey(const std::string& key) {
    return Write([&] { return cache_.DeleteKey(key); });
}
bool SnapshotPrefsStore::DeleteAll() {
    return Write([&] { return cache_.DeleteAll(); });
}

std::int32_t SnapshotPrefsStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}
std::string SnapshotPrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return cache_.GetString(key, defaultValue);
}
bool SnapshotPrefsStore::HasKey(const std::string& key) const { return cache_.HasKey(key); }
std::vector<std::string> SnapshotPrefsStore::Keys() const { return cache_.Keys(); }

void SnapshotPrefsStore::BeginBatch() { cache_.BeginBatch(); }

bool SnapshotPrefsStore::CommitBatch() {
    // At depth 2, for example, the commit only folds into the cache's outer batch.
    if (cache_.BatchDepth() != 1) return cache_.CommitBatch();
    // The outermost batch: its writes reach storage in one snapshot, or are all undone.
    if (!cache_.BatchKeys().empty() && !Persist()) {
        // This already ends the batch, so the caller must not roll back again after false.
        cache_.RollbackBatch();
        return false;
    }
    return cache_.CommitBatch();
}

// Storage needs no undo, because a batch's writes reach it only at the outermost commit.
void SnapshotPrefsStore::RollbackBatch() { cache_.RollbackBatch(); }
int SnapshotPrefsStore::BatchDepth() const { return cache_.BatchDepth(); }

std::string SnapshotPrefsStore::Location() const { return storage_->Describe() + " [" + slot_ + "]"; }

}  // namespace platform
