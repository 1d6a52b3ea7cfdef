#pragma once
#include "board/UnitManager.h"

namespace Stackfront {

// The battle phase as tools and tests spell it: "setup", "running", "won", "lost".
inline const char* BattlePhaseName(UnitManager::BattlePhase phase) {
    switch (phase) {
        case UnitManager::BattlePhase::Setup: return "setup";
        case UnitManager::BattlePhase::Running: return "running";
        case UnitManager::BattlePhase::Won: return "won";
        case UnitManager::BattlePhase::Lost: return "lost";
    }
    return "setup";
}

}  // namespace Stackfront
