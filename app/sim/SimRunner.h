#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
class GameObject;
}

namespace stackfront::sim {

struct SimOptions {
    std::string resources;   // resource root; empty = the build's default
    std::string dataDir;     // preference store folder; empty = in memory
    std::string scene;       // a scene file to open at start
    bool check = false;      // a failed `expect` makes the run fail
    bool verbose = false;    // echo information lines of the engine log to stderr
    float frameTime = 1.0f / 60.0f;
};

// Drives the real game headless, one command a line, each answered by one line of JSON.
class SimSession {
public:
    using Handler = std::function<nlohmann::json(SimSession&, const std::vector<std::string>& args, const std::string& rest)>;
    using StateProvider = std::function<void(SimSession&, nlohmann::json& state)>;

    explicit SimSession(SimOptions options);
    ~SimSession();

    // Runs one line; returns nothing for blank lines and comments.
    std::optional<nlohmann::json> Execute(const std::string& line);

    platform::Engine& engine() { return *engine_; }
    const SimOptions& options() const { return options_; }
    void Frames(long count);
    int failedExpectations() const { return failedExpects_; }
    int passedExpectations() const { return passedExpects_; }

    // Commands and state fields that the game's features add.
    static void RegisterCommand(const std::string& name, Handler handler);
    static void RegisterStateProvider(const std::string& name, StateProvider provider);

    static nlohmann::json Ok(nlohmann::json fields = nlohmann::json::object());
    static nlohmann::json Fail(const std::string& error);

private:
    // Every command, the runner's own (BuiltInCommands) and the features' (RegisterCommand).
    static std::map<std::string, Handler>& Registry();
    static std::map<std::string, Handler> BuiltInCommands();
    nlohmann::json Dispatch(const std::string& command, const std::vector<std::string>& args, const std::string& rest);
    nlohmann::json Expect(const std::vector<std::string>& args, const std::string& rest);

    SimOptions options_;
    std::unique_ptr<platform::Engine> engine_;
    nlohmann::json last_;
    int failedExpects_ = 0;
    int passedExpects_ = 0;
};

int Main(int argc, char** argv);
// The game playing itself for `levels` won levels from a fresh store, or with `fromSave` from the
// store as it is (app/sim/Demo.cpp); 0 when it got there without an error line.
int RunDemo(SimSession& session, int levels, const std::string& shotsDir, bool fromSave = false);
// Slash-separated path of an object from its scene root, as `find` answers it.
std::string PathOf(platform::GameObject* g);

}  // namespace stackfront::sim
