/*
 * Turns the advertisement configuration, a JSON text, into an SDK key, two application identifiers
 * and two maps from (network, type, placement) to an ad unit identifier, one map per platform.
 * Load reads the resource and hands its text to LoadFromText, which empties the shared static
 * state and fills it again entry by entry. A bad entry costs just itself, while text that is not a
 * JSON object leaves everything empty. The state has no lock, so loading and lookups belong on one
 * thread.
 */
#include "services/AdsConfig.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/Asset.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace KestrelKit {
namespace {

using Json = nlohmann::json;
using platform::Log;

// Function-local statics are built at first use, so a call made during another file's static
// initialisation still finds a constructed string.
std::string& StoredSdkKey() {
    static std::string key;
    return key;
}
bool& Loaded() {
    static bool loaded = false;
    return loaded;
}

// Finds the enum value whose name equals the text exactly, case included. On no match it returns
// false and leaves out untouched; a missing field arrives as "" and matches no name.
template <class E, std::size_t N>
bool ParseName(const std::string& text, const E (&values)[N], const char* (*name)(E), E& out) {
    for (E v : values)
        if (text == name(v)) {
            out = v;
            return true;
        }
    return false;
}

// A missing field and one of the wrong kind both come back as "", so an id written as the number
// 123 counts as absent.
std::string Text(const Json& j, const char* field) {
    auto it = j.find(field);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::map<AdsConfig::Key, std::string> AdsConfig::AdsKeyAndroid;
std::map<AdsConfig::Key, std::string> AdsConfig::AdsKeyIOS;
std::string AdsConfig::AppIdAaaobAndroid;
std::string AdsConfig::AppIdAaaobIOS;

const std::string& AdsConfig::SdkKey() { return StoredSdkKey(); }
bool AdsConfig::loaded() { return Loaded(); }

// Resetting the loaded flag matters as much as emptying the maps: without it the next Load would
// return true over an empty configuration.
void AdsConfig::Clear() {
    AdsKeyAndroid.clear();
    AdsKeyIOS.clear();
    AppIdAaaobAndroid.clear();
    AppIdAaaobIOS.clear();
    StoredSdkKey().clear();
    Loaded() = false;
}

bool AdsConfig::IsWellFormedSdkKey(const std::string& key) {
    if (key.size() != SdkKeyLength) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
}

bool AdsConfig::IsWellFormedAdUnitId(const std::string& id) {
    if (id.size() != AdUnitIdLength) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

bool AdsConfig::Load() {
    // A failed read or parse leaves the flag false, so the next call tries the resource again.
    if (Loaded()) return true;
    auto text = platform::Resources::Load<platform::TextAsset>(ConfigPath);
    if (!text) {
        Log::Error(std::string("AdsConfig: no configuration at ") + ConfigPath + "; advertisements are off");
        return false;
    }
    return LoadFromText(text->text, ConfigPath);
}

bool AdsConfig::LoadFromText(const std::string& json, const std::string& source) {
    // Emptied before parsing, so a text that fails leaves nothing of the previous configuration
    // behind.
    Clear();
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::parse_error& e) {
        // The parser's own message quotes the text it choked on, which may be the key: only the
        // place is logged.
        Log::Error("AdsConfig: " + source + " is not valid JSON (at byte " + std::to_string(e.byte) + "); advertisements are off");
        return false;
    }
    if (!root.is_object()) {
        Log::Error("AdsConfig: " + source + " does not hold an object; advertisements are off");
        return false;
    }

    std::string key = Text(root, "sdkKey");
    // A missing or malformed key does not end the load. The messages give its length at most,
    // never its characters.
    if (key.empty()) Log::Error("AdsConfig: " + source + " has no \"sdkKey\"");
    else if (!IsWellFormedSdkKey(key))
        Log::Error("AdsConfig: the SDK key in " + source + " is not " + std::to_string(SdkKeyLength) +
                   " letters, digits, '-' or '_' (it has " + std::to_string(key.size()) + " characters); it is used as it is");
    StoredSdkKey() = key;

    // The names an entry may use. A new enum value must be added here too, or entries naming it
    // are skipped as unknown.
    static constexpr AdsNetwork networks[] = {AdsNetwork::Mediated, AdsNetwork::aaaob};
    static constexpr AdsType types[] = {AdsType::Banner, AdsType::Interstitial, AdsType::RewardVideo, AdsType::AppOpenAds};
    static constexpr AdditionAdsType additions[] = {AdditionAdsType::General};

    // Shared by both platforms, so an identifier used once for android and once for ios is
    // reported as well. The repeat is still stored.
    std::set<std::string> seen;
    auto units = root.find("adUnits");
    if (units == root.end() || !units->is_array()) {
        Log::Error("AdsConfig: " + source + " has no \"adUnits\" list");
    } else {
        for (std::size_t i = 0; i < units->size(); ++i) {
            const Json& u = (*units)[i];
            std::string where = "AdsConfig: " + source + ": ad unit " + std::to_string(i);
            if (!u.is_object()) {
                Log::Error(where + " is not an object; skipped");
                continue;
            }
            std::string platformName = Text(u, "platform");
            AdsNetwork network{};
            AdsType type{};
            AdditionAdsType addition{};
            if (platformName != "android" && platformName != "ios") {
                Log::Error(where + " names platform \"" + platformName + "\" (android or ios); skipped");
                continue;
            }
            if (!ParseName(Text(u, "network"), networks, &AdsNetworkName, network) ||
                !ParseName(Text(u, "type"), types, &AdsTypeName, type) ||
                !ParseName(Text(u, "addition"), additions, &AdditionAdsTypeName, addition)) {
                Log::Error(where + " names an unknown network, type or placement; skipped");
                continue;
            }
            std::string id = Text(u, "id");
            if (id.empty()) {
                Log::Error(where + " has no \"id\"; skipped");
                continue;
            }
            if (!IsWellFormedAdUnitId(id))
                Log::Error(where + " (" + AdsTypeName(type) + "): \"" + id + "\" is not 16 hexadecimal digits; it is used as it is");
            if (!seen.insert(id).second)
                Log::Error(where + " (" + AdsTypeName(type) + ") repeats the identifier " + id + "; every type and platform needs its own");
            auto& map = platformName == "android" ? AdsKeyAndroid : AdsKeyIOS;
            // emplace does not overwrite: of two entries with the same platform, network, type and
            // placement, the earlier one stays.
            if (!map.emplace(Key{network, type, addition}, id).second)
                Log::Error(where + " repeats " + platformName + " " + AdsTypeName(type) + "; the first entry is kept");
        }
    }

    if (auto ids = root.find("aaaobAppIds"); ids != root.end() && ids->is_object()) {
        AppIdAaaobAndroid = Text(*ids, "android");
        AppIdAaaobIOS = Text(*ids, "ios");
        for (const std::string* id : {&AppIdAaaobAndroid, &AppIdAaaobIOS})
            if (!id->empty() && id->size() != AppIdLength)
                Log::Error("AdsConfig: " + source + ": an application identifier of the second network is not " +
                           std::to_string(AppIdLength) + " characters long");
    }

    // Set even when entries were skipped, so a later Load keeps this result and does not repeat
    // the messages.
    Loaded() = true;
    // Entries for ios do not count here, because GetAdUnitId looks in the Android map alone.
    return !StoredSdkKey().empty() || !AdsKeyAndroid.empty();
}

std::optional<std::string> AdsConfig::GetAdUnitId(AdsNetwork network, AdsType type, AdditionAdsType addition) {
    auto it = AdsKeyAndroid.find(Key{network, type, addition});
    if (it == AdsKeyAndroid.end()) {
        Log::Error(std::string("AdsConfig: no ad unit identifier for ") + AdsNetworkName(network) + "/" + AdsTypeName(type) + "/" +
                   AdditionAdsTypeName(addition));
        return std::nullopt;
    }
    return it->second;
}

}  // namespace KestrelKit
