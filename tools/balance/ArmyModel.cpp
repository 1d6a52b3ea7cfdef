/*
 * Replays a player's shop history to work out the army owned at a level and turns that army into a
 * saved formation or a short text. ArmyAt alternates income, read through Row, with Spend, which
 * asks PriceOf for both lines and lets AddUnit merge each purchase. Army holds only counts per
 * line index, so Formation and Describe first cut it down with OnBoard to what fits on the nodes.
 * The model keeps no state between calls apart from the economy, so each army is rebuilt from the
 * first level.
 */
#include "tools/balance/ArmyModel.h"

#include <algorithm>
#include <utility>

#include "foundation/StaticFuction.h"
#include "platform/Log.h"

namespace stackfront::tools::balance {

using Stackfront::StaticFuction;

int Army::Units() const {
    int n = 0;
    for (int i = 0; i < kLine; ++i) n += melee[static_cast<std::size_t>(i)] + acher[static_cast<std::size_t>(i)];
    return n;
}

// Trims a copy, so the army itself keeps the unit in the bag. With 16 units owned exactly one is
// dropped, from the lowest index that holds any.
Army Army::OnBoard() const {
    Army board = *this;
    // Drop the weakest first; at the same index the soldier goes to the bag.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kLine) && board.Units() > kNodes; ++i) {
        while (board.acher[i] > 0 && board.Units() > kNodes) --board.acher[i];
        while (board.melee[i] > 0 && board.Units() > kNodes) --board.melee[i];
    }
    return board;
}

namespace {
// Aliens fill the row nearest the enemy from the centre out, soldiers the back row.
constexpr std::array<int, Army::kNodes> kMeleeNodes{2, 1, 3, 0, 4, 7, 6, 8, 5, 9, 12, 11, 13, 10, 14};
constexpr std::array<int, Army::kNodes> kAcherNodes{12, 11, 13, 10, 14, 7, 6, 8, 5, 9, 2, 1, 3, 0, 4};
}  // namespace

// Each unit takes the first free node in its line's order, and an empty string marks a node as
// free. Three aliens and one soldier land on nodes 2, 1, 3 and 12.
std::vector<std::string> Army::Formation() const {
    const Army board = OnBoard();
    std::vector<std::string> slots(static_cast<std::size_t>(kNodes));
    auto place = [&](const std::array<int, kLine>& line, bool isMelee, const std::array<int, kNodes>& order) {
        // Higher indices go first, so the strongest units get the centre nodes.
        for (int i = kLine - 1; i >= 0; --i) {
            for (int k = 0; k < line[static_cast<std::size_t>(i)]; ++k) {
                const std::string code = isMelee ? StaticFuction::GetMeleeSpawnCodeFollowIndex(i)
                                                 : StaticFuction::GetAcherSpawnCodeFollowIndex(i);
                for (int node : order) {
                    if (slots[static_cast<std::size_t>(node)].empty()) {
                        slots[static_cast<std::size_t>(node)] = code;
                        break;
                    }
                }
            }
        }
    };
    // Aliens are placed first and may spill into the back row. Twelve of them take nodes 0 to 9,
    // 12 and 11, so the first soldier gets node 13.
    place(board.melee, true, kMeleeNodes);
    place(board.acher, false, kAcherNodes);
    return slots;
}

std::string Army::Describe() const {
    const Army board = OnBoard();
    std::string out;
    for (int line = 0; line < 2; ++line) {
        const auto& counts = line == 0 ? board.melee : board.acher;
        for (int i = kLine - 1; i >= 0; --i) {
            const int n = counts[static_cast<std::size_t>(i)];
            if (n == 0) continue;
            if (!out.empty()) out += ' ';
            out += line == 0 ? StaticFuction::GetMeleeSpawnCodeFollowIndex(i) : StaticFuction::GetAcherSpawnCodeFollowIndex(i);
            if (n > 1) {
                out += '*';
                out += std::to_string(n);
            }
        }
    }
    return out;
}

// The checks read economy_, since the parameter has been moved from. A bad table is only logged
// here; Row and PriceOf test the same conditions and answer 0 or -1.
ArmyModel::ArmyModel(Economy economy) : economy_(std::move(economy)) {
    if (economy_.winCoin.empty() || economy_.winCoin.size() != economy_.lostCoin.size())
        platform::Log::Error("balance: the level table has no rows or uneven coin columns; every level pays 0");
    if (economy_.meleePrice.empty() || economy_.meleePrice.size() != economy_.acherPrice.size())
        platform::Log::Error("balance: the price table has no rows or uneven price columns; nothing can be bought");
}

int ArmyModel::ConsolationMultiplier(int streak) {
    if (streak <= 1) return 2;
    if (streak == 2) return 3;
    return 5;
}

// Levels past the table use its last row: with 3 rows, level 7 reads row 2. Negative amounts count
// as 0.
std::int64_t ArmyModel::Row(const std::vector<std::int64_t>& column, int level) const {
    if (column.empty() || economy_.winCoin.size() != economy_.lostCoin.size()) return 0;
    const auto last = static_cast<int>(column.size()) - 1;
    return std::max<std::int64_t>(0, column[static_cast<std::size_t>(std::clamp(level, 0, last))]);
}

// The shop charges the row of the line's buy count, clamped to 0 .. rows - 2; -1 when nothing is for sale.
std::int64_t ArmyModel::PriceOf(bool melee, std::int64_t buys) const {
    const auto& column = melee ? economy_.meleePrice : economy_.acherPrice;
    if (column.empty() || economy_.meleePrice.size() != economy_.acherPrice.size()) return -1;
    // With 5 rows the top is 3, so the eighth purchase still pays row 3. A single-row table uses
    // row 0.
    const auto top = std::max<std::int64_t>(0, static_cast<std::int64_t>(column.size()) - 2);
    const std::int64_t price = column[static_cast<std::size_t>(std::clamp<std::int64_t>(buys, 0, top))];
    return price > 0 ? price : -1;
}

// A bought unit lands as the line's lowest unit; equal pairs merge upwards (the top unit does not merge).
void ArmyModel::AddUnit(std::array<int, Army::kLine>& line, Army& army) {
    line[0] += 1;
    // Works like a binary carry: counts 1, 1, 0 become 2, 1, 0, then 0, 2, 0, then 0, 0, 1, which
    // adds two merges. Stopping at the first index without a pair is enough, because earlier calls
    // left at most one unit at each index below the top.
    for (std::size_t i = 0; i + 1 < line.size() && line[i] >= 2; ++i) {
        line[i] -= 2;
        line[i + 1] += 1;
        ++army.merges;
    }
}

namespace {
// Units a line holds after one more unit of it lands and merges.
int UnitsAfterBuying(std::array<int, Army::kLine> line) {
    line[0] += 1;
    for (std::size_t i = 0; i + 1 < line.size() && line[i] >= 2; ++i) {
        line[i] -= 2;
        line[i + 1] += 1;
    }
    int n = 0;
    for (int c : line) n += c;
    return n;
}
int Count(const std::array<int, Army::kLine>& line) {
    int n = 0;
    for (int c : line) n += c;
    return n;
}
}  // namespace

void ArmyModel::Spend(Army& army, int level) const {
    constexpr int capacity = Army::kNodes + Army::kBagSlots;
    for (;;) {
        const int owned = army.Units();
        if (owned >= capacity) return;  // the shop needs a free node, and the bag is full
        // Prices are read again on each pass because they follow the buy counts, which the
        // previous pass raised.
        const std::int64_t pm = PriceOf(true, army.meleeBought), pa = PriceOf(false, army.acherBought);
        bool melee = true;
        if (level >= economy_.acherFromLevel && pa > 0) {
            // At equal prices the line with fewer purchases wins, so the two lines take turns.
            melee = pm <= 0 ? false : (pm < pa || (pm == pa && army.meleeBought <= army.acherBought));
            if (owned + 1 >= capacity && pm > 0) {
                // The last place: buy what merges away, or the board fills for good.
                const int afterMelee = UnitsAfterBuying(army.melee) + Count(army.acher);
                const int afterAcher = Count(army.melee) + UnitsAfterBuying(army.acher);
                if (afterMelee != afterAcher) melee = afterMelee < afterAcher;
            }
        }
        const std::int64_t price = melee ? pm : pa;
        // If the chosen line is too dear, the loop ends without trying the other, and the coins
        // stay for the next call. As prices here are above 0, each pass lowers coinsLeft and the
        // loop must end.
        if (price <= 0 || army.coinsLeft < price) return;
        army.coinsLeft -= price;
        if (melee) {
            ++army.meleeBought;
            AddUnit(army.melee, army);
        } else {
            ++army.acherBought;
            AddUnit(army.acher, army);
        }
    }
}

Army ArmyModel::ArmyAt(int level, int attempt) const {
    Army army;
    army.acher[0] = 1;  // the first start puts a free RifleMan on the board
    for (int l = 0; l < level; ++l) {
        // Coins won at level l are spent in the next round, under that level's archer rule. The
        // first round has no coins and buys nothing.
        Spend(army, l);
        army.coinsLeft += Row(economy_.winCoin, l);
    }
    Spend(army, level);
    // Try 3 adds two defeats: with a lostCoin of 10 that is 20 and then 30 coins, each spent
    // before the next arrives. Try 1 adds none.
    for (int streak = 1; streak < attempt; ++streak) {
        army.coinsLeft += Row(economy_.lostCoin, level) * ConsolationMultiplier(streak);
        Spend(army, level);
    }
    return army;
}

}  // namespace stackfront::tools::balance
