#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace stackfront::tools::balance {

// What the shop and the level table pay and charge, as plain numbers: one entry per level row
// (victory and defeat coins) and one per price row (melee and archer price).
struct Economy {
    std::vector<std::int64_t> winCoin, lostCoin;
    std::vector<std::int64_t> meleePrice, acherPrice;
    int acherFromLevel = 2;  // the archer buy button appears at this stored level
};

// A merged army: how many units of each line index stand on the board, and what buying it cost.
struct Army {
    static constexpr int kLine = 10;
    static constexpr int kNodes = 15;
    static constexpr int kBagSlots = 1;  // the bag slot open from the first start
    std::array<int, kLine> melee{}, acher{};
    std::int64_t meleeBought = 0, acherBought = 0;
    std::int64_t coinsLeft = 0;
    int merges = 0;

    // Units owned, on the board and in the bag.
    int Units() const;
    // The units that fight: the strongest fifteen (a sixteenth, the weakest, waits in the bag).
    Army OnBoard() const;
    // The saved formation of this army: 15 node codes, aliens on the front row (centre first),
    // soldiers at the back, the strongest first.
    std::vector<std::string> Formation() const;
    // Short text: "Tyrant RifleMan*2 ..." strongest first.
    std::string Describe() const;
};

// The army a player who merges sensibly owns at a level: every coin the tables paid so far is
// spent as soon as it arrives on the cheaper line (aliens only before the archer button appears),
// every pair of equal units merges, and nothing is bought once the fifteen nodes and the open bag
// slot are full; with one place left it buys the line whose unit merges away, so the two lines do
// not fill the board with units that cannot merge. A try
// after defeats at the same level adds the consolations those defeats paid (x2, x3, x5 with the
// losing streak). Earlier levels count as won at the first try: the model never banks
// consolations it did not need.
class ArmyModel {
public:
    explicit ArmyModel(Economy economy);

    // The army for stored level `level`, try `attempt` (1 = first try).
    Army ArmyAt(int level, int attempt) const;
    // Coins a defeat pays on the `streak`-th defeat in a row (1..3 and beyond).
    static int ConsolationMultiplier(int streak);

    const Economy& economy() const { return economy_; }

private:
    std::int64_t PriceOf(bool melee, std::int64_t buys) const;
    std::int64_t Row(const std::vector<std::int64_t>& column, int level) const;
    void Spend(Army& army, int level) const;
    static void AddUnit(std::array<int, Army::kLine>& line, Army& army);

    Economy economy_;
};

}  // namespace stackfront::tools::balance
