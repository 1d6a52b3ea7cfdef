#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/SimRunner.h"
#include "board/UnitManager.h"
#include "hud/LosePanelManager.h"
#include "hud/UIManager.h"
#include "hud/WinPanelManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SceneDirectory.h"

namespace hudtest {

// Lines below error level are discarded too, so a test that needs them must drain the log itself.
inline std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& line : platform::Log::Drain())
        if (line.level == platform::LogLevel::Error) out.push_back(line.text);
    return out;
}

// A direct child of the main screen by name, leaving out those already destroyed.
inline platform::GameObject* FindLive(Stackfront::UIManager* hud, const std::string& name) {
    for (const auto& child : hud->gameObject()->children())
        if (child->name == name && !child->pendingDestroy()) return child.get();
    return nullptr;
}

inline bool Shown(const platform::Ref<platform::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }

// One runner line that must succeed; its answer.
inline nlohmann::json ExecOk(stackfront::sim::SimSession& session, const std::string& line) {
    auto answer = session.Execute(line);
    EXPECT_TRUE(answer.has_value()) << line;
    nlohmann::json j = answer.value_or(nlohmann::json());
    EXPECT_EQ(j.value("ok", false), true) << line << ": " << j.dump();
    return j;
}

// A fresh store with the level, the coins and the given prefs, the random generator seeded.
inline void PrepareStore(stackfront::sim::SimSession& session, std::int32_t level, std::int32_t coins,
                         const std::vector<std::string>& prefs) {
    ExecOk(session, "reset");
    ExecOk(session, "seed 5");
    ExecOk(session, "pref set level int " + std::to_string(level));
    ExecOk(session, "pref set coin int " + std::to_string(coins));
    for (const auto& p : prefs) ExecOk(session, "pref set " + p);
}

// Opens the play scene on the session's store ("boot play": a first start, or a restart of the app
// on the same store) and finds its main screen and board.
inline void BootPlay(stackfront::sim::SimSession& session, Stackfront::UIManager*& hud, Stackfront::UnitManager*& board) {
    ExecOk(session, "boot play");
    hud = Stackfront::Directory().uiManager.get();
    board = Stackfront::Directory().unitManager.get();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(board, nullptr);
}

// The real play scene through the scenario runner, booted on a fresh store with the given prefs
// ("KEY int N" or "KEY string TEXT" each).
class HudTest : public ::testing::Test {
protected:
    // Draining here keeps lines left by an earlier test out of this one's errors.
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Log::Drain();
    }
    void TearDown() override { platform::Log::SetEcho(true); }

    nlohmann::json Exec(const std::string& line) { return ExecOk(session, line); }

    void Boot(std::int32_t level, std::int32_t coins = 0, const std::vector<std::string>& prefs = {}) {
        PrepareStore(session, level, coins, prefs);
        BootPlay(session, hud, board);
        if (HasFatalFailure()) return;
        win = hud->winPanelManager.get();
        lose = hud->losePanelManager.get();
        ASSERT_NE(win, nullptr);
        ASSERT_NE(lose, nullptr);
        bootErrors = Errors();
    }

    void Wait(float seconds) { Exec("wait " + std::to_string(seconds)); }

    stackfront::sim::SimSession session{stackfront::sim::SimOptions{}};
    // Not owned, and looked up again by each Boot; anything a test set on the old scene's objects
    // must be set again afterwards.
    Stackfront::UIManager* hud = nullptr;
    Stackfront::UnitManager* board = nullptr;
    Stackfront::WinPanelManager* win = nullptr;
    Stackfront::LosePanelManager* lose = nullptr;
    std::vector<std::string> bootErrors;
};

}  // namespace hudtest
