#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// File helpers for the game's own data (settings, schedules, logs in the data folder). Every
// failure writes one error line naming the file and returns false / nothing; a file that simply
// does not exist is not an error for the readers. Writers create the missing parent folders.
// What they create is the player's only, whatever the umask: files 0600, folders 0700.
class FileSystem {
public:
    static bool Exists(const std::string& path);
    // Removes a file (or an empty folder). True when something was removed.
    static bool Delete(const std::string& path);
    static bool CreateDirectories(const std::string& folder);

    static std::optional<std::string> ReadText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);

    static bool WriteText(const std::string& path, const std::string& text);
    static bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static bool AppendText(const std::string& path, const std::string& text);

    // Writes a temporary file next to the target, flushes it to disk and renames it over the
    // target, so a reader (or a crash half-way) sees either the old content or the new, never a
    // mix. The temporary file gets an unguessable name and is created new (O_EXCL, O_NOFOLLOW);
    // it is removed when anything fails.
    static bool WriteTextAtomic(const std::string& path, const std::string& text);
    static bool WriteBytesAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // The same for files that are not the player's (the content tools' generated resources): the
    // file gets the usual mode of a new file (0666 less the umask) instead of 0600.
    static bool WriteSharedFileAtomic(const std::string& path, const std::string& bytes);

    // Names of the entries directly in a folder (files and folders), sorted; empty when the
    // folder does not exist.
    static std::vector<std::string> List(const std::string& folder);
};

}  // namespace platform
