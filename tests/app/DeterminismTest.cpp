// Same seed, same pinned clock, same commands: two runs of the scenario runner answer byte for
// byte the same. The session (tests/data/determinism/session.sim) buys, merges, upgrades and
// chooses skills, fights battles with skills cast, takes rewards and fights a raid, and dumps the
// full `state` after every step; its own expectations make sure each step really happened.
// Two processes, so that anything hanging on addresses, hash order or the wall clock shows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DeterminismTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("stackfront-determinism-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // One run of the runner on the session; its answers, one line each.
    std::vector<std::string> Run(const std::string& name) {
        const fs::path out = dir_ / (name + ".jsonl"), err = dir_ / (name + ".err");
        const std::string cmd = "env -u STACKFRONT_DATA_DIR SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy '" +
                                std::string(STACKFRONT_SIM_PATH) + "' --check --resources '" + STACKFRONT_RESOURCES_DIR + "' '" +
                                std::string(STACKFRONT_TEST_DATA_DIR) + "/determinism/session.sim' > '" + out.string() + "' 2> '" +
                                err.string() + "'";
        const int status = std::system(cmd.c_str());
        std::ifstream errors(err);
        std::stringstream text;
        text << errors.rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " failed:\n" << text.str();
        std::vector<std::string> lines;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path dir_;
};

TEST_F(DeterminismTest, TwoRunsOfAScriptedSessionGiveTheSameStateByteForByte) {
    const std::vector<std::string> first = Run("first"), second = Run("second");
    ASSERT_GT(first.size(), 40u) << "the session did not run";
    int states = 0;
    for (const auto& line : first) {
        states += line.find("\"scene\":") != std::string::npos;
        // A refused tap would leave the session doing less than it says, the same way twice.
        EXPECT_NE(line.find("\"ok\":true"), std::string::npos) << line.substr(0, 300);
    }
    EXPECT_GE(states, 10) << "the session dumps the full state after every step";
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] == second[i]) continue;
        std::size_t at = 0;
        while (at < first[i].size() && at < second[i].size() && first[i][at] == second[i][at]) ++at;
        const std::size_t from = at > 80 ? at - 80 : 0;
        ADD_FAILURE() << "answer " << i + 1 << " differs at byte " << at << ":\n  first:  ..." << first[i].substr(from, 200)
                      << "\n  second: ..." << second[i].substr(from, 200);
        break;
    }
}

}  // namespace
