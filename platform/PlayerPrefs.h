#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/PrefsStore.h"

namespace platform {

// The game's settings and progress: static calls that forward to the store in use. Until Use or
// OpenDefault installs another, an in-memory store answers (nothing is kept). Main thread only.
class PlayerPrefs {
public:
    static bool SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static bool SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    static std::vector<std::string> Keys();

    // Replaces the store. Refused (with an error line) while a batch is open on the current one,
    // or for a null store.
    static void Use(std::unique_ptr<PrefsStore> store);
    static PrefsStore& Store();
    // Uses "<dataDir>/prefs.sqlite3", creating the folder. True when the settings are kept on
    // disk; false when the game runs on an in-memory store (the reason is in the log).
    static bool OpenDefault(const std::string& dataDir);

    static constexpr const char* FileName = "prefs.sqlite3";

    // Groups the writes made while it lives into one transaction. The batch commits when it goes
    // out of scope normally (or at Commit); it is rolled back at Rollback, or when it is left by
    // an exception, so a failure half-way leaves none of its writes.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // False when the writes could not be committed (then none of them are kept).
        bool Commit();
        void Rollback();

    private:
        PrefsStore& store_;
        int level_;       // the store's batch depth this batch opened
        int exceptions_;  // exceptions in flight when it began
        bool open_ = true;
    };
};

}  // namespace platform
