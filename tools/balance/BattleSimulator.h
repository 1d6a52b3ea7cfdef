#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace stackfront::tools::balance {

// The outcome of one headless battle.
struct BattleResult {
    enum class Outcome { Won, Lost, Capped };
    Outcome outcome = Outcome::Lost;
    int frames = 0;                 // frames from the start button to the outcome (or the cap)
    float seconds = 0;              // the same in game time
    std::int64_t playerHealth = 0;  // health left on the player's living units
    std::int64_t playerStartHealth = 0;  // the same when the battle started
    int errors = 0;                 // error lines logged during the battle

    bool won() const { return outcome == Outcome::Won; }
};

// Fights one level's battle the way the game does, with nothing drawn: a fresh engine with the
// standard modules, the play scene opened as at start-up with the given saved formation and stored
// level (so the board places the level's real enemy formation from the shipped tables and
// templates), then the board's own StartBattle and fixed frames until the board reports a victory
// or a defeat. A battle still running at the cap counts as lost.
class BattleSimulator {
public:
    float frameTime = 0.02f;     // one fixed physics step per frame
    float capSeconds = 120.0f;   // a battle that long counts as a defeat

    BattleResult Fight(int level, const std::vector<std::string>& formation, std::uint64_t seed) const;

    static const char* OutcomeName(BattleResult::Outcome outcome);
};

}  // namespace stackfront::tools::balance
