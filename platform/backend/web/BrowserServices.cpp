#include "platform/backend/web/BrowserServices.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/Log.h"

namespace platform::web {
namespace {

// The item's text in memory the caller frees, or null when it is missing or storage is off.
EM_JS(char*, StorageRead, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        console.error("local storage cannot be read: " + e);
        return 0;
    }
});

EM_JS(int, StorageWrite, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        console.error("local storage refused a write: " + e);
        return 0;
    }
});

EM_JS(int, OpenTab, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank", "noopener");
    // With noopener the browser gives no handle back even when the tab opened.
    return 1;
});

// Every preference in one item, so one setItem call replaces all of them at once.
constexpr const char* kSlot = "stackfront.prefs";

}  // namespace

std::optional<std::string> LocalStorage::Read(const std::string& slot) {
    char* text = StorageRead(slot.c_str());
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

bool LocalStorage::Write(const std::string& slot, const std::string& text) { return StorageWrite(slot.c_str(), text.c_str()) != 0; }

std::unique_ptr<PrefsStore> OpenBrowserPrefs() { return std::make_unique<SnapshotPrefsStore>(std::make_unique<LocalStorage>(), kSlot); }

bool BrowserDeviceServices::LaunchOpener(const std::string& url) {
    OpenTab(url.c_str());
    Log::Info("Device.OpenURL: opened a tab for " + url);
    return true;
}

}  // namespace platform::web
