// The browser has no files that outlive the page, so the file-backed preference store is not
// built for it; the page keeps preferences in the browser's storage (BrowserServices) and never
// asks for a file store. Should anything ask, it gets one that keeps nothing, with a clear line.
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/SqlitePrefsStore.h"

namespace platform {

std::unique_ptr<PrefsStore> SqlitePrefsStore::Open(const std::string& path) {
    Log::Error("PlayerPrefs: no file store in the browser build (asked for " + path + "); settings will not be kept");
    return std::make_unique<MemoryPrefsStore>();
}

}  // namespace platform
