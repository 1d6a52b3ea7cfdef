/*
 * Turns the whole preference store into one checksummed JSON text and puts such a text back as an
 * all-or-nothing replacement. Export reads each key with its kind and seals the result with
 * Checksum over CanonicalText; ExportToFolder names and writes it. On the way back,
 * ReadImportCandidate picks and reads a file, Inspect validates the text without touching the
 * store, and Import calls Inspect itself before it writes. Both directions must build the same
 * canonical text, so changing CanonicalText or Crc32 makes existing files fail their check. The
 * hooks and the two path overrides are process-wide state.
 */
#include "foundation/SaveBackup.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "foundation/GameInfo.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Utf8.h"
#include "platform/device/Device.h"
#include "platform/device/FileSystem.h"

namespace Stackfront {

using nlohmann::json;
using platform::PlayerPrefs;

// These hooks start empty and are shared by the whole process. Test one before calling it, as
// Import does with onImported, because calling an empty std::function throws.
std::function<void()> SaveBackup::onImported;
std::function<std::optional<std::string>(const std::string&, const std::string&, std::string*)> SaveBackup::exportSink;
std::function<void(std::function<void(const std::string&)>)> SaveBackup::importSource;

namespace {

// A function-local static is built on first use, so code that runs while other statics are being
// initialised still finds a constructed string. Empty means no override, and Folder then falls
// back to the device's data path.
std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

std::string& ImportFileOverride() {
    static std::string path;
    return path;
}

// A null `error` means the caller wants no message, so failure paths can report through here
// without a test of their own.
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// What kind a key of the game must hold, where the game reads its value (flags are presence only,
// so any kind will do for them; keys the game does not know are carried as they are).
enum class Need { Any, Int, String };

// A key equal to the prefix alone does not match, because something must follow it; `rest` is
// written only on a match.
bool HasPrefix(const std::string& key, const std::string& prefix, std::string* rest = nullptr) {
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    if (rest) *rest = key.substr(prefix.size());
    return true;
}

// "<prefix><index>" with an index 0..count-1 written as the game writes it (no leading zeros).
bool IsSlot(const std::string& key, const char* prefix, int count) {
    std::string rest;
    if (!HasPrefix(key, prefix, &rest) || rest.size() > 2) return false;
    // Comparing with the written form of each index refuses look-alikes: with count 12, "7" and
    // "11" match, while "07" and "12" do not.
    for (int i = 0; i < count; ++i)
        if (rest == std::to_string(i)) return true;
    return false;
}

// A key that no rule here covers is Any: it passes Unusable with either kind and is imported
// unchanged. When the game starts to read a new key as a number or a text, add it here, or a file
// with the wrong kind gets through.
Need NeedOf(const std::string& key) {
    static const std::set<std::string> ints = {
        SaveManager::CoinKey, SaveManager::LevelKey, SaveManager::BuyMeleeTimeKey, SaveManager::BuyAcherTimeKey,
        SaveManager::StartSkillSelectKey, SaveManager::LastSkillSelectKey, SaveManager::SettingSoundKey,
        SaveManager::SettingVolumeKey, SaveManager::SettingVibrateKey, SaveManager::SettingGraphicKey,
        SaveManager::SettingHideDamageNumbersKey, SaveManager::SettingReduceMotionKey,
        SaveManager::SettingBattleSpeedKey, SaveManager::AutoMergerTimeKey, SaveManager::LosingStreakKey,
        SaveManager::AdsLosingStreakKey, "FireStrikeLevel", "MeteorLevel", "SnowBoulderLevel", "BashLevel",
        "WindrunLevel", "StoneSkinLevel", "DragonArmorLevel", "LifeStealLevel"};
    if (ints.count(key)) return Need::Int;
    // Whatever follows this prefix is accepted, so a new card needs no entry of its own.
    if (HasPrefix(key, SaveManager::WatchedAdsInCardKey)) return Need::Int;
    if (IsSlot(key, SaveManager::UnitInFloorStatusKey, StaticFuction::nodeSlotOfATeam)) return Need::String;
    if (IsSlot(key, SaveManager::StoreBagKey, 12)) return Need::String;
    if (key == "LastTimeRaidBoss") return Need::String;
    return Need::Any;
}

// Why the game could not use these values, or "" when it can: every key it reads as a number holds
// one and every formation or bag slot a text, and the coins are not negative (the store repairs a
// negative total to 0, which would be a loss the player never saw coming).
std::string Unusable(const std::vector<SaveBackup::Entry>& entries) {
    // Stops at the first problem, so the player sees one reason. Inspect passes the entries
    // sorted, which makes it the smallest offending key.
    for (const SaveBackup::Entry& e : entries) {
        const Need need = NeedOf(e.key);
        if (need == Need::Int && !e.isInt) return "\"" + e.key + "\" holds a text where the game keeps a number";
        if (need == Need::String && e.isInt) return "\"" + e.key + "\" holds a number where the game keeps a unit code";
        if (e.key == SaveManager::CoinKey && e.isInt && e.intValue < 0)
            return "the coin total is " + std::to_string(e.intValue) + ", below 0";
    }
    return "";
}

// The byte count in front keeps a record unambiguous even when the text holds spaces or line
// breaks: "a b" becomes "3:a b", so a value cannot pass for the start of the next record.
void AppendSized(std::string& out, const std::string& text) {
    out += std::to_string(text.size());
    out += ':';
    out += text;
}

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// ---- checksum ------------------------------------------------------------------------------------

std::uint32_t SaveBackup::Crc32(const std::string& bytes) {
    // CRC-32 as zip and PNG use it (reflected, polynomial 0xEDB88320).
    static const std::array<std::uint32_t, 256> table = [] {
        // Entry i holds the result of pushing byte i through eight single-bit steps, so the main
        // loop handles a whole byte with one lookup. For i = 128, seven shifts bring the bit down
        // to 1 and the eighth step gives 0xEDB88320.
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes change the result, which a start of 0 would
    // not. Empty input gives 0xFFFFFFFF ^ 0xFFFFFFFF = 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Sorting by key makes the result independent of the caller's order, so Export and Inspect get the
// same bytes for the same content. A number 7 under "abc" becomes the line "i 3:abc 7", and a text
// "hi" becomes "s 3:abc 2:hi"; the leading letter keeps the number 7 and the text "7" apart.
// FormatVersion is part of the first line, so changing that constant changes every checksum.
std::string SaveBackup::CanonicalText(const std::string& gameVersion, const std::string& exportedAt,
                                      const std::vector<Entry>& entries) {
    std::vector<const Entry*> sorted;
    sorted.reserve(entries.size());
    for (const Entry& e : entries) sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->key < b->key; });
    std::string out = std::string(Magic) + " " + std::to_string(FormatVersion) + "\n";
    out += "game ";
    AppendSized(out, gameVersion);
    out += "\nexported ";
    AppendSized(out, exportedAt);
    out += '\n';
    for (const Entry* e : sorted) {
        out += e->isInt ? "i " : "s ";
        AppendSized(out, e->key);
        out += ' ';
        if (e->isInt) out += std::to_string(e->intValue);
        else AppendSized(out, e->text);
        out += '\n';
    }
    return out;
}

std::string SaveBackup::Checksum(const std::string& canonical) {
    // Room for eight hex digits and the terminating zero. The padding keeps leading zeros, so a
    // sum of 0x1A is written "crc32:0000001a" and Inspect can compare the strings directly.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(Crc32(canonical)));
    return std::string("crc32:") + hex;
}

// ---- export --------------------------------------------------------------------------------------

std::optional<std::string> SaveBackup::Export(std::string* error) {
    // Insertion order is kept, so the file opens with what it is and the keys follow in byte order.
    nlohmann::ordered_json ints = nlohmann::ordered_json::object(), strings = nlohmann::ordered_json::object();
    std::vector<Entry> entries;
    for (const std::string& key : PlayerPrefs::Keys()) {
        // The JSON library's dump throws on bytes that are not UTF-8, so keys and texts are tested
        // first and the export ends with a message instead. One bad key refuses the whole export:
        // a file without it would make Import delete that key.
        if (!platform::Utf8::IsValid(key)) {
            SetError(error, "a key of the store is not UTF-8 text, which the file cannot carry");
            return std::nullopt;
        }
        Entry e;
        e.key = key;
        // A key holds one kind: one that answers both integer defaults alike holds a number.
        const std::int32_t a = PlayerPrefs::GetInt(key, 0), b = PlayerPrefs::GetInt(key, 1);
        // A stored 7 answers 7 to both defaults, while a text answers 0 and then 1.
        e.isInt = a == b;
        if (e.isInt) {
            e.intValue = a;
            ints[key] = a;
        } else {
            e.text = PlayerPrefs::GetString(key);
            if (!platform::Utf8::IsValid(e.text)) {
                SetError(error, "the value of \"" + key + "\" is not UTF-8 text, which the file cannot carry");
                return std::nullopt;
            }
            strings[key] = e.text;
        }
        entries.push_back(std::move(e));
    }
    const std::string version = GameVersion();
    const std::string exported = platform::Clock::Now().ToIso();
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    file["format"] = Magic;
    file["version"] = FormatVersion;
    file["game"] = version;
    file["exported"] = exported;
    file["ints"] = std::move(ints);
    file["strings"] = std::move(strings);
    // The sum must use the same version and time strings that went into the file; a second clock
    // reading could differ. It covers the content and not the JSON layout, so a re-indented file
    // or one with reordered keys still passes Inspect.
    file["checksum"] = Checksum(CanonicalText(version, exported, entries));
    return file.dump(1, '\t') + "\n";
}

// ---- inspect -------------------------------------------------------------------------------------

SaveBackup::Inspection SaveBackup::Inspect(const std::string& text) {
    Inspection out;
    // Each refusal drops whatever was read so far, so a caller does not see half-filled contents
    // beside ok = false.
    auto refuse = [&](const std::string& why) {
        out.ok = false;
        out.error = why;
        out.contents = Contents{};
        return out;
    };
    if (text.empty()) return refuse("the file is empty");
    // Tested before parsing, so an oversized text costs no parse time or memory.
    if (text.size() > MaxFileBytes) return refuse("the file is too large to be a save of this game");
    json file;
    try {
        file = json::parse(text);
    } catch (const json::parse_error& e) {
        // A parse that ran off the end is a file cut short; anything else is not our file at all.
        if (e.byte >= text.size()) return refuse("the file is cut short (truncated)");
        return refuse("not a save file of this game");
    } catch (const json::exception&) {
        // Well-formed JSON the reader cannot hold: a number beyond any floating-point range.
        return refuse("the file is damaged (a number in it is out of range)");
    }
    // The order of these tests matters: operator[] with a name throws on JSON that is not an
    // object, such as an array.
    if (!file.is_object() || !file.contains("format") || file["format"] != Magic)
        return refuse("not a save file of this game");
    // A missing member reads as null here, because operator[] on a non-const object inserts one;
    // the next test then refuses it.
    const json& version = file["version"];
    if (!version.is_number_integer()) return refuse("the file is damaged (no format version)");
    // A newer format is turned away before the other parts are examined, since they may be laid
    // out differently.
    if (version.get<std::int64_t>() > FormatVersion)
        return refuse("the file was made by a newer version of the game (save format " +
                      std::to_string(version.get<std::int64_t>()) + "; this game reads up to " +
                      std::to_string(FormatVersion) + ")");
    if (version.get<std::int64_t>() < 1) return refuse("the file is damaged (format version below 1)");

    // Gives null for a missing member as well as for one that is not a text, so both end in the
    // same refusal below. The pointer refers into `file`.
    auto textField = [&](const char* name) -> const json* {
        auto it = file.find(name);
        return it != file.end() && it->is_string() ? &*it : nullptr;
    };
    const json* game = textField("game");
    const json* exported = textField("exported");
    const json* checksum = textField("checksum");
    auto ints = file.find("ints");
    auto strings = file.find("strings");
    if (!game || !exported || !checksum || ints == file.end() || !ints->is_object() || strings == file.end() ||
        !strings->is_object())
        return refuse("the file is damaged (a part of it is missing)");

    Contents& c = out.contents;
    c.gameVersion = game->get<std::string>();
    c.exportedAt = exported->get<std::string>();
    for (auto it = ints->begin(); it != ints->end(); ++it) {
        const json& v = it.value();
        if (!v.is_number_integer()) return refuse("the file is damaged (\"" + it.key() + "\" is not a whole number)");
        // Unsigned values are compared as unsigned, because reading 18446744073709551615 as a
        // signed 64-bit number would turn it into -1, which passes the range test. The accepted
        // range is exactly int32: 2147483647 fits and 2147483648 is refused.
        const bool fits = v.is_number_unsigned()
                              ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                              : v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                    v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!fits) return refuse("the file is damaged (\"" + it.key() + "\" is out of range)");
        c.entries.push_back(Entry{it.key(), true, static_cast<std::int32_t>(v.get<std::int64_t>()), ""});
    }
    for (auto it = strings->begin(); it != strings->end(); ++it) {
        if (!it.value().is_string()) return refuse("the file is damaged (\"" + it.key() + "\" is not a text)");
        // The same key in both objects would be a number and a text at once, and the store could
        // keep only one of them.
        if (ints->contains(it.key())) return refuse("the file is damaged (\"" + it.key() + "\" is given twice)");
        c.entries.push_back(Entry{it.key(), false, 0, it.value().get<std::string>()});
    }
    std::sort(c.entries.begin(), c.entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    // Damage is ruled out first, so a message about unusable values always concerns a file whose
    // checksum matched.
    if (checksum->get<std::string>() != Checksum(CanonicalText(c.gameVersion, c.exportedAt, c.entries)))
        return refuse("the file is damaged (its checksum does not match its content)");
    if (const std::string why = Unusable(c.entries); !why.empty())
        return refuse("the file holds values the game cannot use: " + why);

    // The map points into c.entries, so the vector must not grow or be reordered from here on.
    std::map<std::string, const Entry*> byKey;
    for (const Entry& e : c.entries) byKey[e.key] = &e;
    auto intOf = [&](const std::string& key) {
        auto it = byKey.find(key);
        return it != byKey.end() && it->second->isInt ? it->second->intValue : 0;
    };
    // Missing and empty slots are skipped, so the list holds the units without their positions:
    // slots 0 = "a", 1 = "" and 2 = "b" yield two codes.
    auto codesOf = [&](const char* prefix, int count) {
        std::vector<std::string> codes;
        for (int i = 0; i < count; ++i) {
            auto it = byKey.find(prefix + std::to_string(i));
            if (it != byKey.end() && !it->second->isInt && !it->second->text.empty()) codes.push_back(it->second->text);
        }
        return codes;
    };
    // A save without the level key counts as 0 and is shown as level 1. The range test above lets
    // the largest int32 through, and a plain + 1 on that would overflow.
    c.levelShown = SaveManager::SaturatingAdd(intOf(SaveManager::LevelKey), 1);
    c.coins = intOf(SaveManager::CoinKey);
    c.board = codesOf(SaveManager::UnitInFloorStatusKey, StaticFuction::nodeSlotOfATeam);
    c.bag = codesOf(SaveManager::StoreBagKey, 12);
    out.ok = true;
    return out;
}

// Works from Contents alone, so a file can be summarised before anything is imported.
std::string SaveBackup::Describe(const Contents& c) {
    // Amounts read as everywhere else on screen ("3k coins").
    return "Level " + std::to_string(c.levelShown) + ", " + StaticFuction::ChangerNumberToText(c.coins) +
           (c.coins == 1 ? " coin" : " coins") +
           ", " + Plural(c.board.size(), "unit", "units") + " on the board, " + std::to_string(c.bag.size()) +
           " in the bag";
}

// ---- import --------------------------------------------------------------------------------------

bool SaveBackup::Import(const std::string& text, std::string* error) {
    // The text is inspected here even if the caller has already done so, so no unchecked entry
    // reaches the store.
    const Inspection inspection = Inspect(text);
    if (!inspection.ok) {
        SetError(error, inspection.error);
        platform::Log::Error("SaveBackup: import refused: " + inspection.error);
        return false;
    }
    platform::PrefsStore& store = PlayerPrefs::Store();
    if (store.BatchDepth() > 0) {
        // Inside another change the import could not be all or nothing on its own.
        SetError(error, "the game is in the middle of saving; try again");
        platform::Log::Error("SaveBackup: import refused: a batch is open on the store");
        return false;
    }
    const std::vector<Entry>& entries = inspection.contents.entries;
    // Stored keys that the file does not name are deleted, so the result is the saved state and
    // not a mixture: a store with a and b and a file with b and c end as b and c.
    std::set<std::string> incoming;
    for (const Entry& e : entries) incoming.insert(e.key);
    // Below, each store call stands before `&& written`, so it still runs after an earlier
    // failure. Once false, the flag stays false and leads to the rollback.
    bool written = true;
    bool committed = false;
    {
        PlayerPrefs::Batch batch;
        for (const std::string& key : store.Keys())
            if (!incoming.count(key)) written = store.DeleteKey(key) && written;
        for (const Entry& e : entries)
            written = (e.isInt ? store.SetInt(e.key, e.intValue) : store.SetString(e.key, e.text)) && written;
        if (written) committed = batch.Commit();
        else batch.Rollback();
    }
    // Two flags are needed because every write can succeed and the commit still fail.
    if (!written || !committed) {
        SetError(error, "the save could not be stored; your progress is as it was");
        platform::Log::Error("SaveBackup: import failed: the store did not keep the new state; nothing changed");
        return false;
    }
    platform::Log::Info("SaveBackup: imported a save of " + std::to_string(entries.size()) + " keys (" +
                        Describe(inspection.contents) + ")");
    // Runs only after a successful commit and outside the batch's scope, so the callback is not
    // part of the transaction it reacts to.
    if (onImported) onImported();
    return true;
}

// ---- files ---------------------------------------------------------------------------------------

std::string SaveBackup::Folder() {
    if (!FolderOverride().empty()) return FolderOverride();
    return platform::Device::persistentDataPath() + "/" + FolderName;
}

void SaveBackup::SetFolder(const std::string& folder) { FolderOverride() = folder; }
void SaveBackup::SetImportFile(const std::string& path) { ImportFileOverride() = path; }
const std::string& SaveBackup::ImportFile() { return ImportFileOverride(); }

std::string SaveBackup::FileNameFor(const std::string& iso) {
    // "YYYY-MM-DDTHH:MM:SS" → "YYYYMMDD-HHMMSS": sorts by time and has no characters a file
    // system dislikes.
    std::string stamp;
    // Every digit is kept, so the input must end at whole seconds. NewestIn expects a stamp of
    // exactly 15 characters, and extra digits would make it skip the file.
    for (char ch : iso) {
        if (ch == 'T') stamp += '-';
        else if (ch >= '0' && ch <= '9') stamp += ch;
    }
    return std::string(Magic) + "-" + stamp + FileExtension;
}

std::optional<std::string> SaveBackup::ExportToFolder(const std::string& folder, std::string* error) {
    // The text is built before the folder, so a store that cannot be exported leaves no new folder
    // behind.
    std::optional<std::string> text = Export(error);
    if (!text) return std::nullopt;
    if (!platform::FileSystem::CreateDirectories(folder)) {
        SetError(error, "the folder " + folder + " cannot be made");
        return std::nullopt;
    }
    const std::string name = FileNameFor(platform::Clock::Now().ToIso());
    // The number for a repeated name goes between stem and extension, where NewestIn looks for it.
    // Counting starts at 2 because NewestIn treats the plain name as 1.
    const std::string stem = name.substr(0, name.size() - std::string(FileExtension).size());
    std::string path = folder + "/" + name;
    for (int n = 2; platform::FileSystem::Exists(path); ++n) path = folder + "/" + stem + "-" + std::to_string(n) + FileExtension;
    if (!platform::FileSystem::WriteTextAtomic(path, *text)) {
        SetError(error, "the file " + path + " cannot be written");
        return std::nullopt;
    }
    platform::Log::Info("SaveBackup: exported the save to " + path);
    return path;
}

std::optional<std::string> SaveBackup::NewestIn(const std::string& folder) {
    const std::string prefix = std::string(Magic) + "-";
    const std::string extension = FileExtension;
    // Names carry the time ("<prefix>YYYYMMDD-HHMMSS"), and a second export in the same second a
    // "-2", "-3"... suffix: the newest is the greatest time, then the greatest suffix.
    std::optional<std::string> newest;
    std::pair<std::string, long> newestKey;
    for (const std::string& name : platform::FileSystem::List(folder)) {
        const std::size_t stampSize = 15;  // YYYYMMDD-HHMMSS
        // The length test must come first: it keeps the unsigned subtractions here and in the
        // substr calls below from wrapping around.
        if (name.size() < prefix.size() + stampSize + extension.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        const std::string stamp = name.substr(prefix.size(), stampSize);
        const std::string rest = name.substr(prefix.size() + stampSize, name.size() - prefix.size() - stampSize - extension.size());
        long suffix = 1;
        if (!rest.empty()) {
            if (rest[0] != '-' || rest.size() < 2 || rest.size() > 7 ||
                rest.find_first_not_of("0123456789", 1) != std::string::npos)
                continue;
            // At most six digits get this far, so the number fits a long and stol does not throw.
            // As numbers, 10 beats 9, which a comparison of the names would get wrong.
            suffix = std::stol(rest.substr(1));
        }
        const std::pair<std::string, long> key{stamp, suffix};
        if (!newest || key > newestKey) {
            newest = name;
            newestKey = key;
        }
    }
    if (!newest) return std::nullopt;
    return folder + "/" + *newest;
}

std::optional<std::string> SaveBackup::ReadImportCandidate(std::string* path, std::string* error) {
    // A file chosen through SetImportFile wins; the folder is searched only when none is set.
    std::string file = ImportFile();
    if (file.empty()) {
        std::optional<std::string> newest = NewestIn(Folder());
        if (!newest) {
            SetError(error, "no save file in " + Folder());
            return std::nullopt;
        }
        file = *newest;
    }
    // Filled in before the read, so the caller can name the file even when reading fails; it is
    // left alone when no file was found. The returned text is still unchecked, and Inspect or
    // Import has to judge it.
    if (path) *path = file;
    std::optional<std::string> text = platform::FileSystem::ReadText(file);
    if (!text) SetError(error, "the file " + file + " cannot be read");
    return text;
}

}  // namespace Stackfront
