/*
 * Holds notification channels and a schedule in memory and mirrors both to one JSON file. The
 * constructor loads that file; later each change goes through Save, which marks the state as
 * pending and calls Flush unless a batch is open. Flush renders the whole state with Text and
 * writes it only if it differs from written_, the text last read or written. Ids come from a
 * counter that is saved with the schedule, so cancelling a notification does not free its id.
 */
#include "platform/services/NotificationService.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/device/Device.h"
#include "platform/device/FileSystem.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// False means only a wrong type. A missing or null field succeeds and leaves out untouched, so the
// caller's initial value is the default.
bool ReadString(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;  // absent fields keep their defaults
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Stricter than ReadString: null is refused here, and so is a number written with a fraction, such
// as 3.0.
bool ReadInt(const Json& j, const char* key, std::int64_t& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) return false;
    out = it->get<std::int64_t>();
    return true;
}

}  // namespace

NotificationService::NotificationService(std::string dataFolder) {
    if (dataFolder.empty()) dataFolder = Device::persistentDataPath();
    file_ = (std::filesystem::path(dataFolder) / FileName).string();
    Load();
}

bool NotificationService::HasChannel(const std::string& id) const {
    return std::any_of(channels_.begin(), channels_.end(), [&](const NotificationChannel& c) { return c.id == id; });
}

void NotificationService::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        Log::Error("notifications: a channel needs an id");
        return;
    }
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        // An identical registration changes nothing and asks for no save, so repeating it at each
        // start is cheap.
        if (it->name == channel.name && it->description == channel.description && it->importance == channel.importance) return;
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
    Save();
}

// Both checks come before the counter moves, so a refused call uses up no id. The channel must
// have been registered or loaded first. Ids start at 1, which leaves 0 free to mean refused.
int NotificationService::Schedule(const LocalNotification& n) {
    if (!HasChannel(n.channelId)) {
        Log::Error("notifications: '" + n.title + "' names unknown channel '" + n.channelId + "'; not scheduled");
        return 0;
    }
    if (n.repeatIntervalSeconds < 0) {
        Log::Error("notifications: '" + n.title + "' has a negative repeat interval; not scheduled");
        return 0;
    }
    int id = nextId_++;
    scheduled_.push_back({id, n});
    Save();
    return id;
}

// nextId_ is left alone: after cancelling id 5 with the counter at 6, the next notification still
// gets 6.
bool NotificationService::Cancel(int id) {
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const ScheduledNotification& s) { return s.id == id; });
    if (it == scheduled_.end()) return false;
    scheduled_.erase(it);
    Save();
    return true;
}

void NotificationService::CancelAll() {
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Save();
}

// Inside a batch this only sets the flag; the end of the outermost Batch calls Flush.
void NotificationService::Save() {
    pending_ = true;
    if (batches_ == 0) Flush();
}

void NotificationService::Flush() {
    if (!pending_) return;
    pending_ = false;
    std::string text = Text();
    if (text == written_) return;
    // written_ changes only on success. After a failed write the next change is compared with the
    // older text, differs from it and is tried again.
    if (FileSystem::WriteTextAtomic(file_, text)) written_ = std::move(text);
}

// The same state must always give the same text, because Flush compares strings to decide whether
// to write. The ordered JSON type keeps keys in the order they are added here.
std::string NotificationService::Text() const {
    Json root;
    root["version"] = 1;
    root["nextId"] = nextId_;
    Json channels = Json::array();
    for (auto& c : channels_)
        channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", NotificationImportanceName(c.importance)}});
    root["channels"] = std::move(channels);
    Json scheduled = Json::array();
    for (auto& s : scheduled_) {
        const LocalNotification& n = s.notification;
        scheduled.push_back({
            {"id", s.id},
            {"channelId", n.channelId},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"firstTime", n.firstTime},
            {"firstTimeLocal", LocalDateTime::FromSeconds(n.firstTime).ToIso()},  // for people reading the file
            {"repeatIntervalSeconds", n.repeatIntervalSeconds},
        });
    }
    root["scheduled"] = std::move(scheduled);
    // Replacing bad UTF-8 matters because dump would otherwise throw, and Flush can run in Batch's
    // destructor, where an escaping exception ends the program.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Entries are judged one by one, so a malformed one is skipped and the rest survive. Nothing is
// written here: a damaged file stays as it is until a later change is saved.
void NotificationService::Load() {
    auto text = FileSystem::ReadText(file_);
    if (!text) return;  // first start
    // Set before parsing, so it matches the file even when the content is refused, and the next
    // different state replaces it.
    written_ = *text;
    Json root;
    try {
        root = Json::parse(*text);
    } catch (const std::exception& e) {
        Log::Error("notifications: " + file_ + " is not valid JSON (" + e.what() + "); starting with no schedule");
        return;
    }
    if (!root.is_object()) {
        Log::Error("notifications: " + file_ + " does not hold an object; starting with no schedule");
        return;
    }
    std::int64_t next = 1;
    if (!ReadInt(root, "nextId", next)) Log::Error("notifications: " + file_ + ": 'nextId' is not a number");

    if (auto it = root.find("channels"); it != root.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& j = (*it)[i];
            NotificationChannel c;
            // A channel without an importance takes this text through the same parser as a written
            // one.
            std::string importance = "default";
            // The chain stops at the first bad field, and the type check comes first because the
            // readers expect an object. An empty id is refused, as in RegisterChannel.
            bool ok = j.is_object() && ReadString(j, "id", c.id) && ReadString(j, "name", c.name) &&
                      ReadString(j, "description", c.description) && ReadString(j, "importance", importance) &&
                      ParseNotificationImportance(importance, c.importance) && !c.id.empty();
            if (!ok) {
                Log::Error("notifications: " + file_ + ": channel " + std::to_string(i) + " is malformed; skipped");
                continue;
            }
            channels_.push_back(c);
        }
    }
    if (auto it = root.find("scheduled"); it != root.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& j = (*it)[i];
            ScheduledNotification s;
            LocalNotification& n = s.notification;
            std::int64_t id = 0;
            // The id is read as 64 bits and range-checked before it is narrowed to int below;
            // 4294967297 would otherwise turn into 1.
            bool ok = j.is_object() && ReadInt(j, "id", id) && id > 0 && id < 2147483647 && ReadString(j, "channelId", n.channelId) &&
                      ReadString(j, "title", n.title) && ReadString(j, "text", n.text) && ReadString(j, "smallIcon", n.smallIcon) &&
                      ReadString(j, "largeIcon", n.largeIcon) && ReadInt(j, "firstTime", n.firstTime) &&
                      ReadInt(j, "repeatIntervalSeconds", n.repeatIntervalSeconds) && n.repeatIntervalSeconds >= 0;
            if (!ok) {
                Log::Error("notifications: " + file_ + ": scheduled entry " + std::to_string(i) + " is malformed; skipped");
                continue;
            }
            s.id = static_cast<int>(id);
            // Keeps the counter above the loaded ids even if the saved one is missing or too low:
            // nextId 3 with an entry 7 gives 8. A saved 12 stays 12, which preserves ids already
            // used by cancelled entries.
            next = std::max<std::int64_t>(next, id + 1);
            scheduled_.push_back(std::move(s));
        }
    }
    // A saved counter of 0 or below becomes 1, so Schedule does not hand out its refusal value as
    // an id. The upper bound makes the value fit an int.
    nextId_ = static_cast<int>(std::clamp<std::int64_t>(next, 1, 2147483646));
}

}  // namespace platform
