#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/SnapshotPrefsStore.h"
#include "platform/device/DeviceServices.h"

namespace platform::web {

// The browser's local storage as snapshot storage: each slot is one item, replaced whole by one
// synchronous call, so a snapshot is either entirely the old one or entirely the new one, and it is
// in the browser's hands when the write returns (it outlives a reload or a closed tab).
class LocalStorage : public SnapshotStorage {
public:
    std::optional<std::string> Read(const std::string& slot) override;
    bool Write(const std::string& slot, const std::string& text) override;
    std::string Describe() const override { return "the browser's local storage"; }
};

// The preference store of the browser build.
std::unique_ptr<PrefsStore> OpenBrowserPrefs();

// The device in a browser: web addresses open in a new tab.
class BrowserDeviceServices : public DeviceServices {
protected:
    bool LaunchOpener(const std::string& url) override;
};

}  // namespace platform::web
