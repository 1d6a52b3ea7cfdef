#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Stackfront {

// A copy of the whole player state — every key of the preference store with its kind and value —
// as one small text file the player can keep and bring back (another phone, a cleared browser).
// The file names its format and version and carries a checksum over a canonical form of its
// content, so a damaged, cut-short, foreign or newer file is refused before anything changes.
// Importing replaces the store in one batch: all of the file or none of it.
class SaveBackup {
public:
    static constexpr const char* Magic = "stackfront-save";
    static constexpr int FormatVersion = 1;
    static constexpr const char* FolderName = "backups";
    static constexpr const char* FileExtension = ".json";
    // A player's save is a few kilobytes; anything far bigger is not one of ours.
    static constexpr std::size_t MaxFileBytes = 1u << 20;

    struct Entry {
        std::string key;
        bool isInt = true;
        std::int32_t intValue = 0;
        std::string text;
        bool operator==(const Entry&) const = default;
    };

    // What a file holds, as the player sees it.
    struct Contents {
        std::vector<Entry> entries;  // byte order of the keys
        std::string gameVersion;     // the game that wrote it
        std::string exportedAt;      // local time of the export, "YYYY-MM-DDTHH:MM:SS"
        std::int32_t levelShown = 1; // stored level + 1
        std::int32_t coins = 0;
        std::vector<std::string> board;  // codes on the board's nodes, empty nodes left out
        std::vector<std::string> bag;    // codes in the bag, empty slots left out
    };

    struct Inspection {
        bool ok = false;
        std::string error;  // why the file is refused; "" when ok
        Contents contents;
    };

    // The text of a backup of the store as it is now; nothing (with the reason) when the store
    // holds something the file cannot carry (a key that is not UTF-8 text).
    static std::optional<std::string> Export(std::string* error = nullptr);
    // Reads a backup without changing anything.
    static Inspection Inspect(const std::string& text);
    // Replaces the whole store with the file's content, in one batch. False with the reason when
    // the file is refused or the store could not keep it; then the store is as it was.
    static bool Import(const std::string& text, std::string* error = nullptr);

    // One line for the panel: "Level 12, 3k coins, 4 units on the board, 2 in the bag".
    static std::string Describe(const Contents& contents);

    // The canonical text the checksum is taken over, and the checksum ("crc32:" + 8 hex digits).
    static std::string CanonicalText(const std::string& gameVersion, const std::string& exportedAt,
                                     const std::vector<Entry>& entries);
    static std::string Checksum(const std::string& canonical);
    static std::uint32_t Crc32(const std::string& bytes);

    // ---- files (the desktop) ----
    // The folder exports go to and imports are looked for in: the one given (--backup-dir) or the
    // data folder's "backups".
    static std::string Folder();
    static void SetFolder(const std::string& folder);  // "" goes back to the default
    // A file to import instead of the newest of the folder (--import-save); "" = the newest.
    static void SetImportFile(const std::string& path);
    static const std::string& ImportFile();
    // "stackfront-save-YYYYMMDD-HHMMSS.json" for the time given.
    static std::string FileNameFor(const std::string& isoLocalTime);
    // Writes a backup into `folder` under a time-stamped name (a "-2", "-3"... suffix when taken);
    // the path written, or nothing with the reason.
    static std::optional<std::string> ExportToFolder(const std::string& folder, std::string* error = nullptr);
    // The newest backup in `folder` (by its time-stamped name), or nothing.
    static std::optional<std::string> NewestIn(const std::string& folder);
    // The text of the file to import on the desktop: ImportFile() when set, else the newest of
    // Folder(). Nothing with the reason.
    static std::optional<std::string> ReadImportCandidate(std::string* path, std::string* error);

    // ---- hooks ----
    // Runs after an import replaced the store, so the game can start again from it (the HUD
    // plugs in a restart from the loading scene; the settings flags are re-read before it).
    static std::function<void()> onImported;
    // Where an export goes when it is not a file of the data folder (the browser plugs in a
    // download): given the text and a file name, returns what to show the player, or nothing
    // (with the reason) on failure. Null on the desktop.
    static std::function<std::optional<std::string>(const std::string& text, const std::string& name,
                                                    std::string* error)>
        exportSink;
    // Where an import comes from when it is not a file of the data folder (the browser plugs in a
    // file picker): asks for a file and later hands its text to the callback. Null on the desktop.
    static std::function<void(std::function<void(const std::string& text)>)> importSource;
};

}  // namespace Stackfront
