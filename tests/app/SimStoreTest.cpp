// The scenario runner and the player's saved game: it keeps its store in memory unless told a
// folder on its command line, and it empties a file store only when asked with `reset --force`.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/sim/SimRunner.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

using nlohmann::json;
using stackfront::sim::SimOptions;
using stackfront::sim::SimSession;
namespace fs = std::filesystem;

namespace {

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "sim-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

json Exec(SimSession& s, const std::string& line) { return s.Execute(line).value_or(json()); }

// Runs the runner program on `script` with `env` before it; its standard output.
std::string RunSim(const std::string& env, const std::string& args, const std::string& script) {
    const std::string command = "printf '" + script + "' | " + env + " " + STACKFRONT_SIM_PATH + " " + args + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

}  // namespace

TEST(SimStore, TheEnvironmentsDataFolderIsNeverUsed) {
    Folder player;
    // The player's game, as the desktop program keeps it.
    ASSERT_TRUE(platform::PlayerPrefs::OpenDefault(player.path()));
    platform::PlayerPrefs::SetInt("level", 57);
    platform::PlayerPrefs::SetInt("coin", 123456);
    platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());

    const std::string out = RunSim("STACKFRONT_DATA_DIR=" + player.path(), "",
                                   "reset\\npref get level\\npref set coin int 230\\n");
    EXPECT_NE(out.find("\"exists\":false"), std::string::npos) << out;

    ASSERT_TRUE(platform::PlayerPrefs::OpenDefault(player.path()));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("level"), 57);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("coin"), 123456);
    platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
}

TEST(SimStore, ResetOfAFileStoreNeedsForce) {
    Folder data;
    SimOptions options;
    options.dataDir = data.path();
    {
        SimSession s(options);
        Exec(s, "pref set level int 57");
        json refused = Exec(s, "reset");
        EXPECT_EQ(refused["ok"], false);
        EXPECT_NE(refused.value("error", "").find("reset --force"), std::string::npos) << refused.dump();
        EXPECT_EQ(Exec(s, "pref get level")["int"], 57);
        EXPECT_EQ(Exec(s, "reset now")["ok"], false) << "only --force empties it";
        EXPECT_EQ(Exec(s, "reset --force")["ok"], true);
        EXPECT_EQ(Exec(s, "pref get level")["exists"], false);
    }
    // In memory a plain reset is what it always was.
    SimSession memory(SimOptions{});
    Exec(memory, "pref set level int 3");
    EXPECT_EQ(Exec(memory, "reset")["ok"], true);
    EXPECT_EQ(Exec(memory, "pref get level")["exists"], false);
    platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
}
