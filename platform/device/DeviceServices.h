#pragma once
#include <cstdint>
#include <string>

#include "platform/device/DataPathSources.h"
#include "platform/device/NetworkReachability.h"

namespace platform {

// What the game asks of the device it runs on: network state, opening web addresses, the folder
// for its own files, vibration. This class is the desktop version; a front-end for another
// platform replaces it through Device::Use. Headless mode (the default: tests, the scenario
// runner) never starts another program and only records what would have happened.
class DeviceServices {
public:
    DeviceServices();
    virtual ~DeviceServices() = default;

    bool headless() const { return headless_; }
    void SetHeadless(bool headless) { headless_ = headless; }

    virtual NetworkReachability internetReachability() const { return reachability_; }
    virtual void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

    // Accepts only http:// and https:// addresses. On the desktop it starts the system opener
    // with the address as its one argument (no shell) and does not wait for it. Returns false
    // (with an error line) when the address is refused or the opener cannot be started.
    virtual bool OpenURL(const std::string& url);
    const std::string& lastOpenedURL() const { return lastURL_; }
    int openedURLCount() const { return openedCount_; }
    // The program OpenURL starts ("xdg-open"); looked up on PATH.
    void SetOpener(const std::string& program) { opener_ = program; }
    const std::string& opener() const { return opener_; }

    // The folder for the game's own files, created the first time it is asked for. An explicit
    // path (SetPersistentDataPath, given --data-dir) wins over the environment.
    virtual std::string persistentDataPath();
    void SetPersistentDataPath(const std::string& path);

    virtual void Vibrate();
    int vibrationCount() const { return vibrations_; }
    double lastVibrationTime() const { return lastVibration_; }  // unscaled engine seconds

    // The data folder from the given sources: command line, then STACKFRONT_DATA_DIR, then
    // $XDG_DATA_HOME/stackfront, then $HOME/.local/share/stackfront. Empty when none applies.
    static std::string ResolveDataPath(const DataPathSources& sources);
    // The sources as the process environment gives them (no command line).
    static DataPathSources EnvironmentSources();
    // True for the addresses OpenURL accepts.
    static bool IsWebAddress(const std::string& url);

protected:
    // Starts the opener; false when it could not be started.
    virtual bool LaunchOpener(const std::string& url);

private:
    bool headless_ = true;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalArea;
    std::string lastURL_;
    int openedCount_ = 0;
    std::string opener_ = "xdg-open";
    std::string explicitDataPath_;
    std::string preparedDataPath_;  // the folder already made (or tried), so it is made once
    int vibrations_ = 0;
    double lastVibration_ = 0;
};

}  // namespace platform
