/*
 * Gives board tests a repeatable world: an engine over the test resources, an empty in-memory save
 * and a fixed random seed. A test may save a formation first; Boot then loads the scene, supplies
 * the level table and ticks once, so the board starts with both in place. After that Frames moves
 * time on, and ExpectBoardInvariants compares the board, its saved slots and its unit pools with
 * each other. Errors are read by draining the log, so each one is seen once.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/UnitManager.h"
#include "foundation/DataDungeonMgr.h"
#include "foundation/SaveManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "services/SceneDirectory.h"

namespace boardtest {

// Empties the whole log, lines of other levels included, so a second call returns only what was
// logged since. Keep the result when it has to be searched more than once.
inline std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& line : platform::Log::Drain())
        if (line.level == platform::LogLevel::Error) out.push_back(line.text);
    return out;
}

inline int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

// A level row of the level table: up to nine (enemy name, node cell) groups.
inline ModelDataLevelDungeon Row(const std::vector<std::pair<std::string, std::string>>& groups) {
    ModelDataLevelDungeon row;
    for (std::size_t k = 0; k < groups.size() && k < 9; ++k) {
        // The fields are numbered from 1 and the groups from 0, so groups[0] fills enemy field 1
        // and groups[8] field 9; later groups are dropped.
        row.*ModelDataLevelDungeon::EnemyField(static_cast<int>(k) + 1) = groups[k].first;
        row.*ModelDataLevelDungeon::PosIndexEnemyField(static_cast<int>(k) + 1) = groups[k].second;
    }
    return row;
}

// The board scene with the test unit templates, a fresh in-memory store and a level table given
// by the test. Everything global goes back after the test.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = platform::Resources::Root();
        platform::Resources::SetRoot(std::string(STACKFRONT_TEST_DATA_DIR) + "/resources");
        platform::Resources::ClearCache();
        platform::Log::SetEcho(false);
        platform::Log::Drain();
        platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        platform::Random::InitState(7);
        engine = std::make_unique<platform::Engine>();
    }
    void TearDown() override {
        // The engine goes first, so its objects are destroyed while the test's resources and save
        // are still in place.
        engine.reset();
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(previousRoot_);
        platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        platform::Log::SetEcho(true);
    }

    // Loads the scene and runs the first frame, in which the board starts up.
    Stackfront::UnitManager* Boot(std::vector<ModelDataLevelDungeon> levels = {}) {
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value; callers have to check the pointer themselves.
        EXPECT_TRUE(platform::SceneManager::LoadSceneFileNow(std::string(STACKFRONT_TEST_DATA_DIR) + "/scenes/board.json"));
        platform::GameObject* tables = engine->CreateGameObject("Tables");
        dungeon = tables->AddComponent<DataDungeonMgr>();
        dungeon->dataDungeons = std::move(levels);
        platform::Log::Drain();  // the level file itself is not in the test resources
        engine->Tick(0.02f);
        board = Stackfront::Directory().unitManager.get();
        EXPECT_NE(board, nullptr);
        return board;
    }

    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine->Tick(dt);
    }

    static void SaveFormation(const std::vector<std::string>& codes) {
        // Code i goes to node i; nodes past the given codes are saved as empty, and codes past the
        // fifteenth are dropped.
        std::vector<std::string> slots(15, "");
        for (std::size_t i = 0; i < codes.size() && i < 15; ++i) slots[i] = codes[i];
        Stackfront::SaveManager::SaveTotalPlayerUnitInformation(slots);
    }

    // Live unit objects under a parent (those waiting for end-of-frame destruction excluded).
    static int LiveUnitsUnder(const platform::Transform* parent) {
        // Only direct children are counted, and inactive ones count too, which is what lets this
        // serve the pool as well as the floor.
        int n = 0;
        for (const auto& child : parent->gameObject()->children())
            if (!child->pendingDestroy() && child->GetComponent<Stackfront::UnitBase>()) ++n;
        return n;
    }

    std::unique_ptr<platform::Engine> engine;
    // Both pointers are borrowed from the engine: null until Boot, and stale once TearDown has
    // reset it.
    DataDungeonMgr* dungeon = nullptr;
    Stackfront::UnitManager* board = nullptr;

private:
    std::string previousRoot_;
};

// Everything the board promises between operations; failures name the step.
inline void ExpectBoardInvariants(Stackfront::UnitManager& board, const std::string& step) {
    const std::vector<std::string> saved = Stackfront::SaveManager::LoadPlayerUnitInformation(15);
    // A failed ASSERT leaves this helper but not the calling test, so a loop over many steps has
    // to look at HasFailure itself.
    ASSERT_EQ(board.playerNodesInformation.size(), 15u) << step;
    for (int i = 0; i < 15; ++i) {
        const std::string& code = board.playerNodesInformation[static_cast<std::size_t>(i)];
        EXPECT_EQ(code, saved[static_cast<std::size_t>(i)]) << step << ": saved slot " << i;
        Stackfront::UnitBase* unit = board.GetPlayerInFloor(i);
        // Fails both ways: for a code with no unit, and for a unit with no code.
        EXPECT_EQ(code.empty(), unit == nullptr) << step << ": node " << i;
        if (!unit) continue;
        EXPECT_EQ(unit->spawnCode, code) << step << ": node " << i;
        EXPECT_TRUE(unit->gameObject()->activeSelf()) << step << ": node " << i;
        EXPECT_FALSE(unit->gameObject()->pendingDestroy()) << step << ": node " << i;
        EXPECT_EQ(unit->transform()->parent(), board.playerUnitParent.get()) << step << ": node " << i;
        const platform::Vector3 node = board.GetPlayerNodePosition(i), at = unit->transform()->position();
        EXPECT_NEAR(at.x, node.x, 1e-4f) << step << ": node " << i;
        EXPECT_NEAR(at.y, 0.0f, 1e-4f) << step << ": node " << i;
        EXPECT_NEAR(at.z, node.z, 1e-4f) << step << ": node " << i;
        for (int j = i + 1; j < 15; ++j) EXPECT_NE(board.GetPlayerInFloor(j), unit) << step << ": nodes " << i << ", " << j;
    }
    for (const auto* pool : {&board.dretchPool, &board.rifleManPool}) {
        EXPECT_LE(pool->size(), 5u) << step;
        for (const auto& ref : *pool) {
            // Has to come before the uses of ref below, which would otherwise follow a reference
            // to a destroyed unit.
            ASSERT_TRUE(ref) << step << ": a pooled unit was destroyed";
            EXPECT_FALSE(ref->gameObject()->activeSelf()) << step;
            EXPECT_EQ(ref->transform()->parent(), board.playerUnitPoolParent.get()) << step;
            for (int i = 0; i < 15; ++i) EXPECT_NE(board.GetPlayerInFloor(i), ref.get()) << step << ": pooled unit on node " << i;
        }
    }
}

}  // namespace boardtest
