/*
 * Fights one battle of the real game without a player and measures it. The formation and level are
 * written into an in-memory save, the play scene is opened from that save, and the engine is
 * ticked in fixed steps until the board reports a result or the time cap is reached. Preferences,
 * the random generator, the log and the scene directory are global state, so two battles must not
 * overlap in one process.
 */
#include "tools/balance/BattleSimulator.h"

#include <memory>

#include "board/UnitManager.h"
#include "combat/units/UnitBase.h"
#include "foundation/SaveManager.h"
#include "foundation/StartUp.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/StandardModules.h"
#include "services/SceneDirectory.h"

namespace stackfront::tools::balance {

using Stackfront::UnitManager;

const char* BattleSimulator::OutcomeName(BattleResult::Outcome outcome) {
    switch (outcome) {
        case BattleResult::Outcome::Won: return "won";
        case BattleResult::Outcome::Lost: return "lost";
        case BattleResult::Outcome::Capped: return "capped";
    }
    // Reached only by a value outside the enum.
    return "lost";
}

BattleResult BattleSimulator::Fight(int level, const std::vector<std::string>& formation, std::uint64_t seed) const {
    BattleResult result;
    // A fresh store in memory keeps the battle off any saved progress and must be in place before
    // SaveManager is used.
    platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
    Stackfront::SaveManager::CheckFirstTimePlay();
    // The save gets one entry per board slot: a short formation leaves the rest empty, a long one
    // is cut.
    std::vector<std::string> slots(static_cast<std::size_t>(UnitManager::nodeSlotOfATeam));
    for (std::size_t i = 0; i < formation.size() && i < slots.size(); ++i) slots[i] = formation[i];
    Stackfront::SaveManager::SaveTotalPlayerUnitInformation(slots);
    Stackfront::SaveManager::SetLevel(level);
    platform::Random::InitState(seed);

    // The log's count keeps running, so this battle's errors are the difference taken at the end.
    const std::size_t errorsBefore = platform::Log::ErrorCount();
    auto engine = std::make_unique<platform::Engine>();
    platform::AddStandardModules(*engine, "");
    if (!Stackfront::StartUp::OpenPlayScene(*engine)) {
        platform::Log::Error("balance: cannot open the play scene");
        result.errors = 1;
        return result;
    }
    // Gives the scene up to 120 frames to become active.
    for (int i = 0; i < 120 && platform::SceneManager::GetActiveScene().name() != Stackfront::StartUp::playSceneName; ++i)
        engine->Tick(frameTime);
    engine->Tick(frameTime);
    engine->Tick(frameTime);
    UnitManager* board = Stackfront::Directory().unitManager.get();
    if (!board) {
        platform::Log::Error("balance: the play scene has no board");
        result.errors = 1;
        return result;
    }
    // The set-up frames drew nothing from the generator that the battle depends on; reseeding here
    // makes the battle depend on the seed alone.
    platform::Random::InitState(seed);
    board->StartBattle();
    // Measured after StartBattle and before the first battle frame, so no damage is included.
    for (const auto& unit : board->playerAlive)
        if (unit && unit->IsAlive() && unit->currenHeal > 0) result.playerStartHealth += unit->currenHeal;
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one to floating-point
    // error.
    const int cap = static_cast<int>(capSeconds / frameTime + 0.5f);
    result.outcome = BattleResult::Outcome::Capped;
    for (int f = 1; f <= cap; ++f) {
        engine->Tick(frameTime);
        if (board->battlePhase == UnitManager::BattlePhase::Won || board->battlePhase == UnitManager::BattlePhase::Lost) {
            result.outcome = board->battlePhase == UnitManager::BattlePhase::Won ? BattleResult::Outcome::Won
                                                                                   : BattleResult::Outcome::Lost;
            result.frames = f;
            break;
        }
        result.frames = f;
    }
    result.seconds = static_cast<float>(result.frames) * frameTime;
    for (const auto& unit : board->playerAlive)
        if (unit && unit->IsAlive() && unit->currenHeal > 0) result.playerHealth += unit->currenHeal;
    result.errors = static_cast<int>(platform::Log::ErrorCount() - errorsBefore);
    // The engine goes first, so its teardown still finds this battle's store; the empty store then
    // leaves nothing for the next user.
    engine.reset();
    platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
    return result;
}

}  // namespace stackfront::tools::balance
