#include "platform/device/DeviceServices.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/device/FileSystem.h"

namespace platform {
namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// An address as it may appear in a log line: control characters shown as '?'.
std::string Printable(const std::string& s) {
    std::string out;
    for (char c : s) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out.size() > 200 ? out.substr(0, 200) + "..." : out;
}

double UnscaledNow() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->time().unscaledTime : 0.0;
}

}  // namespace

DeviceServices::DeviceServices() = default;

bool DeviceServices::IsWebAddress(const std::string& url) {
    std::size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    std::size_t hostStart = colon + 3;
    std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string::npos) hostEnd = url.size();
    if (hostEnd == hostStart) return false;  // no host
    // Whitespace and control characters never belong in an address; refusing them keeps the
    // opener from seeing anything but one well-formed address.
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool DeviceServices::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("Device.OpenURL: refused '" + Printable(url) + "': only http:// and https:// addresses are opened");
        return false;
    }
    lastURL_ = url;
    ++openedCount_;
    if (headless_) {
        Log::Info("Device.OpenURL: " + url + " (headless: not opened)");
        return true;
    }
    return LaunchOpener(url);
}

bool DeviceServices::LaunchOpener(const std::string& url) {
#if defined(__EMSCRIPTEN__)
    Log::Error("Device.OpenURL: this build cannot start an opener for " + url);
    return false;
#else
    std::string program = opener_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener must not read the game's input; its output goes where ours goes.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
#ifdef POSIX_SPAWN_SETSID
    // Its own session: closing the game's terminal does not take the browser with it.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
#endif
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        Log::Error("Device.OpenURL: cannot start " + program + ": " + std::strerror(rc));
        return false;
    }
    // Nobody waits for the opener; a small reaper thread collects it so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    Log::Info("Device.OpenURL: started " + program + " for " + url);
    return true;
#endif
}

std::string DeviceServices::ResolveDataPath(const DataPathSources& s) {
    namespace fs = std::filesystem;
    if (!s.commandLine.empty()) return s.commandLine;
    if (!s.dataDirEnv.empty()) return s.dataDirEnv;
    if (!s.xdgDataHome.empty() && fs::path(s.xdgDataHome).is_absolute())
        return (fs::path(s.xdgDataHome) / "stackfront").string();
    if (!s.home.empty()) return (fs::path(s.home) / ".local" / "share" / "stackfront").string();
    return {};
}

DataPathSources DeviceServices::EnvironmentSources() {
    DataPathSources s;
    s.dataDirEnv = Env("STACKFRONT_DATA_DIR");
    s.xdgDataHome = Env("XDG_DATA_HOME");
    s.home = Env("HOME");
    return s;
}

void DeviceServices::SetPersistentDataPath(const std::string& path) { explicitDataPath_ = path; }

std::string DeviceServices::persistentDataPath() {
    DataPathSources sources = EnvironmentSources();
    sources.commandLine = explicitDataPath_;
    std::string path = ResolveDataPath(sources);
    if (path.empty()) {
        path = "stackfront-data";
        if (preparedDataPath_ != path) Log::Error("no data folder could be found (no HOME); using ./" + path);
    }
    // One attempt per folder: a folder that cannot be made is reported once, not on every call.
    if (preparedDataPath_ != path) {
        preparedDataPath_ = path;
        FileSystem::CreateDirectories(path);
    }
    return path;
}

void DeviceServices::Vibrate() {
    ++vibrations_;
    lastVibration_ = UnscaledNow();
}

}  // namespace platform
