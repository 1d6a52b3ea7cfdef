/*
 * Replays a player's progress from the first level to work out the army owned at a given level and
 * try. ArmyAt drives the replay: before each level it claims due gifts and lets Spend buy units,
 * then it books the victory coins, which the next level's shopping uses. AddUnit merges after each
 * new unit, and that keeps the lines compact and lets Spend buy even with a full bag. The Army
 * methods that describe or value the result first reduce it to the board with OnBoard.
 */
#include "tools/balance/ArmyModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/DataHandWrite.h"
#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "hud/LosePanelManager.h"
#include "hud/WinPanelManager.h"
#include "platform/Log.h"

namespace stackfront::tools::balance {

using Stackfront::StaticFuction;
using Stackfront::UnitCatalogue;

int Army::Units() const {
    int n = 0;
    for (int i = 0; i < kLine; ++i) n += melee[static_cast<std::size_t>(i)] + acher[static_cast<std::size_t>(i)];
    return n;
}

// Works on a copy, so the owned army keeps its bag. Coins, merges and the other counters are
// carried over unchanged, and an army of fifteen units or fewer keeps them all.
Army Army::OnBoard() const {
    Army board = *this;
    // Drop the weakest first; at the same index the soldier goes to the bag.
    board.bagSlots = 0;
    // Both loops recheck the total before each removal, so exactly fifteen units remain. With 17
    // units, one of them a soldier and one an alien at index 0, just those two go.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kLine) && board.Units() > kNodes; ++i) {
        while (board.acher[i] > 0 && board.Units() > kNodes) --board.acher[i];
        while (board.melee[i] > 0 && board.Units() > kNodes) --board.melee[i];
    }
    return board;
}

double UnitWorth(bool melee, int index) {
    using Stackfront::DataHandWrite;
    if (index < 0 || index >= Army::kLine) return 0;
    const auto i = static_cast<std::size_t>(index);
    const double dame = melee ? DataHandWrite::MeleeDame[i] : DataHandWrite::AcherDame[i];
    const double heal = melee ? DataHandWrite::MeleeHeal[i] : DataHandWrite::AcherHeal[i];
    // The square root keeps worth in proportion: damage 100 with health 400 gives 200, and
    // doubling both gives 400. Negative products count as 0, because the root would not be a
    // number.
    return std::sqrt(std::max(0.0, dame * heal));
}

double Army::Worth() const {
    const Army board = OnBoard();
    double w = 0;
    for (int i = 0; i < kLine; ++i)
        w += board.melee[static_cast<std::size_t>(i)] * UnitWorth(true, i) + board.acher[static_cast<std::size_t>(i)] * UnitWorth(false, i);
    return w;
}

Profile Profile::Free() { return Profile{}; }

Profile Profile::Typical() {
    Profile p;
    p.name = "typical";
    p.claimsGifts = true;
    p.victoryAdvertEvery = 3;
    p.victoryMultiplier = AverageArrow();
    // Bag slots stay at the default of one here; Spend opens more when they are needed.
    p.opensBagSlots = true;
    return p;
}

Profile Profile::Eager() {
    Profile p;
    p.name = "eager";
    p.claimsGifts = true;
    p.victoryAdvertEvery = 1;
    p.victoryMultiplier = BestArrow();
    p.defeatAdvert = true;
    // All slots are open from the start, so opensBagSlots can stay off. The number has to follow
    // kBagSlotsMax, to which ArmyAt clamps it.
    p.bagSlots = 12;
    return p;
}

// The match is exact, including case, and out is left untouched when the name is unknown.
bool Profile::ByName(const std::string& name, Profile& out) {
    if (name == "free") out = Free();
    else if (name == "typical") out = Typical();
    else if (name == "eager") out = Eager();
    else return false;
    return true;
}

// The arrow sweeps the bar at a constant speed, so each zone pays in proportion to its width.
double Profile::AverageArrow() {
    using Stackfront::WinPanelManager;
    constexpr int steps = 6600;
    double sum = 0;
    for (int k = 0; k < steps; ++k) {
        // Samples the middle of each step, so neither end of the bar counts double. A zone
        // covering a quarter of the bar gets about 1650 of the 6600 samples and so a quarter of
        // the weight.
        const double x = WinPanelManager::arrowStartX + (WinPanelManager::arrowEndX - WinPanelManager::arrowStartX) * (k + 0.5) / steps;
        sum += WinPanelManager::zoneMultiplier[static_cast<std::size_t>(WinPanelManager::ZoneOf(x))];
    }
    return sum / steps;
}

double Profile::BestArrow() {
    int best = 1;
    for (int m : Stackfront::WinPanelManager::zoneMultiplier) best = std::max(best, m);
    return best;
}

namespace {
constexpr int kBagSlotsMax = 12;  // the bag's slots
// Aliens fill the row nearest the enemy from the centre out, soldiers the back row.
constexpr std::array<int, Army::kNodes> kMeleeNodes{2, 1, 3, 0, 4, 7, 6, 8, 5, 9, 12, 11, 13, 10, 14};
// Each of the two orders lists every node from 0 to 14 once, so a board of at most fifteen units
// always finds room whatever its mix.
constexpr std::array<int, Army::kNodes> kAcherNodes{12, 11, 13, 10, 14, 7, 6, 8, 5, 9, 2, 1, 3, 0, 4};
}  // namespace

std::vector<std::string> Army::Formation() const {
    const Army board = OnBoard();
    std::vector<std::string> slots(static_cast<std::size_t>(kNodes));
    // Takes the first free node in the given order for each unit, highest index first, so the
    // strongest get the best places. An empty string marks a free node, so a unit's code must not
    // be empty.
    auto place = [&](const std::array<int, kLine>& line, bool isMelee, const std::array<int, kNodes>& order) {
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
    // Aliens choose first and soldiers fill around them. With seven aliens and eight soldiers, the
    // aliens take the front row and nodes 7 and 6; the soldiers take the back row and then 8, 5
    // and 9.
    place(board.melee, true, kMeleeNodes);
    place(board.acher, false, kAcherNodes);
    return slots;
}

// Lists the aliens before the soldiers, each line from its highest index down, with a count only
// for two or more. An army with no units gives an empty string.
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

// Bad tables are only logged here. Row and PriceOf repeat the checks and answer 0 or -1, so the
// model still runs. A map length below 1 is replaced, because ArmyAt divides by it.
ArmyModel::ArmyModel(Economy economy) : economy_(std::move(economy)) {
    if (economy_.winCoin.empty() || economy_.winCoin.size() != economy_.lostCoin.size())
        platform::Log::Error("balance: the level table has no rows or uneven coin columns; every level pays 0");
    if (economy_.meleePrice.empty() || economy_.meleePrice.size() != economy_.acherPrice.size())
        platform::Log::Error("balance: the price table has no rows or uneven price columns; nothing can be bought");
    if (economy_.levelsPerMap < 1) economy_.levelsPerMap = 20;
}

int ArmyModel::ConsolationMultiplier(int streak) {
    if (streak <= 1) return 2;
    if (streak == 2) return 3;
    return 5;
}

bool ArmyModel::TakesVictoryAdvert(const Profile& profile, int level) {
    if (profile.victoryAdvertEvery <= 0) return false;
    // Picks the last level of each group: with one in three these are levels 2, 5 and 8, and with
    // one in one every level. The check above also keeps zero out of the modulo.
    return level % profile.victoryAdvertEvery == profile.victoryAdvertEvery - 1;
}

std::int64_t ArmyModel::Row(const std::vector<std::int64_t>& column, int level) const {
    if (column.empty() || economy_.winCoin.size() != economy_.lostCoin.size()) return 0;
    const auto last = static_cast<int>(column.size()) - 1;
    // Levels past the table reuse its last row, and a negative amount pays nothing.
    return std::max<std::int64_t>(0, column[static_cast<std::size_t>(std::clamp(level, 0, last))]);
}

// The shop charges the row of the line's buy count, clamped to 0 .. rows - 2; -1 when nothing is for sale.
std::int64_t ArmyModel::PriceOf(bool melee, std::int64_t buys) const {
    const auto& column = melee ? economy_.meleePrice : economy_.acherPrice;
    if (column.empty() || economy_.meleePrice.size() != economy_.acherPrice.size()) return -1;
    // With five rows, buys 0 to 3 pay rows 0 to 3 and every later buy pays row 3 again. A table
    // with a single row uses that row.
    const auto top = std::max<std::int64_t>(0, static_cast<std::int64_t>(column.size()) - 2);
    const std::int64_t price = column[static_cast<std::size_t>(std::clamp<std::int64_t>(buys, 0, top))];
    return price > 0 ? price : -1;
}

// A unit lands at `index` of its line; equal pairs merge upwards (the top unit does not merge).
void ArmyModel::AddUnit(std::array<int, Army::kLine>& line, int index, Army& army) {
    line[static_cast<std::size_t>(index)] += 1;
    // One purchase can set off a chain: with one unit each at indexes 0 and 1, a new unit at 0
    // leaves a single unit at index 2 and counts two merges. Afterwards every count below the top
    // index is 0 or 1, provided it was so before. Spend relies on this.
    for (std::size_t i = static_cast<std::size_t>(index); i + 1 < line.size() && line[i] >= 2; ++i) {
        line[i] -= 2;
        line[i + 1] += 1;
        ++army.merges;
    }
}

void ArmyModel::Spend(Army& army, int level) const {
    // Each pass buys one unit or opens one slot. Prices are read again every time, since a
    // purchase moves its line to another price row. The loop ends because every purchase costs at
    // least one coin and slots are capped.
    for (;;) {
        const std::int64_t pm = PriceOf(true, army.meleeBought), pa = PriceOf(false, army.acherBought);
        const bool acherShown = level >= economy_.acherFromLevel && pa > 0;
        bool melee = true;
        if (army.Units() < army.Capacity()) {
            // A place is free: the cheaper line, a tie going to the line bought fewer times.
            if (acherShown) melee = pm <= 0 ? false : (pm < pa || (pm == pa && army.meleeBought <= army.acherBought));
        } else {
            // Board and bag full: only a unit that merges at once with the line's lowest unit sells.
            const bool meleeMerges = pm > 0 && army.melee[0] > 0;
            const bool acherMerges = acherShown && army.acher[0] > 0;
            if (!meleeMerges && !acherMerges) {
                // A slot is opened only when the cheapest unit on sale can be paid for, so the
                // next pass is sure to fill it.
                const std::int64_t cheapest = acherShown && pa > 0 && (pm <= 0 || pa < pm) ? pa : pm;
                if (!army.opensBagSlots || army.bagSlots >= kBagSlotsMax || cheapest <= 0 || army.coinsLeft < cheapest) return;
                ++army.bagSlots;
                ++army.slotsOpened;
                continue;
            }
            melee = meleeMerges && (!acherMerges || pm <= pa);
        }
        const std::int64_t price = melee ? pm : pa;
        // Too few coins for the chosen line ends the shopping; what is left is saved for the next
        // call.
        if (price <= 0 || army.coinsLeft < price) return;
        army.coinsLeft -= price;
        if (melee) {
            ++army.meleeBought;
            AddUnit(army.melee, 0, army);
        } else {
            ++army.acherBought;
            AddUnit(army.acher, 0, army);
        }
    }
}

// The gift of reward-track box `map`: its coins, and its unit on a free place. With board and bag
// full the game refuses the claim, so the gift waits.
bool ArmyModel::ClaimGift(Army& army, int map) const {
    const auto m = static_cast<std::size_t>(map);
    const std::string unit = m < economy_.giftUnit.size() ? economy_.giftUnit[m] : "";
    if (!unit.empty()) {
        // Refuses before anything has changed, so the same gift can be tried again later with its
        // coins still unpaid.
        if (army.Units() >= army.Capacity()) return false;
        const int index = UnitCatalogue::GetLineIndex(unit);
        // A code without a line index adds no unit, but the coins below are still paid.
        if (index >= 0) {
            AddUnit(UnitCatalogue::IsMeleeSpawnCode(unit) ? army.melee : army.acher, index, army);
            ++army.giftUnits;
        }
    }
    const std::int64_t coins = m < economy_.giftCoin.size() ? std::max<std::int64_t>(0, economy_.giftCoin[m]) : 0;
    army.coinsLeft += coins;
    army.earned.gift += coins;
    return true;
}

Army ArmyModel::ArmyAt(int level, int attempt, const Profile& profile) const {
    Army army;
    army.bagSlots = std::clamp(profile.bagSlots, 0, kBagSlotsMax);
    army.opensBagSlots = profile.opensBagSlots;
    army.acher[0] = 1;  // the first start puts a free RifleMan on the board
    // Counts gifts across all levels of the replay. A refused gift stops the claiming, so gifts
    // stay in order and the refused one is tried again before the next level.
    int giftsTaken = 0;
    auto setUp = [&](int l) {
        // Boxes of the maps cleared before this level, claimed in order.
        const int cleared = profile.claimsGifts ? std::min<int>(l / economy_.levelsPerMap, static_cast<int>(economy_.giftCoin.size())) : 0;
        while (giftsTaken < cleared && ClaimGift(army, giftsTaken)) ++giftsTaken;
        Spend(army, l);
    };
    for (int l = 0; l < level; ++l) {
        setUp(l);
        const std::int64_t win = Row(economy_.winCoin, l);
        army.earned.level += win;
        army.coinsLeft += win;
        if (TakesVictoryAdvert(profile, l)) {
            // The plain reward is already booked, so only the surplus counts as advert income: 100
            // coins at 2.5 add 150. Rounding is needed because an average multiplier can be
            // fractional.
            const auto extra = static_cast<std::int64_t>(std::llround(win * (profile.victoryMultiplier - 1)));
            army.earned.advert += extra;
            army.coinsLeft += extra;
        }
    }
    // Shops for the requested level itself without its victory coins, which have not been earned
    // yet.
    setUp(level);
    // Runs once per earlier defeat, so a first try adds nothing and a third try adds two
    // consolations.
    for (int streak = 1; streak < attempt; ++streak) {
        const std::int64_t lost = Row(economy_.lostCoin, level);
        const std::int64_t plain = lost * ConsolationMultiplier(streak);
        army.earned.consolation += plain;
        army.coinsLeft += plain;
        if (profile.defeatAdvert) {
            const std::int64_t paid = lost * Stackfront::LosePanelManager::AdsMultiplier(streak - 1);
            // Splits the payment so that the two sources add up to the coins received. With 50
            // lost coins, a first defeat and an advert multiplier of 10, 100 count as consolation
            // and 400 as advert.
            army.earned.advert += paid - plain;
            army.coinsLeft += paid - plain;
        }
        Spend(army, level);
    }
    return army;
}

}  // namespace stackfront::tools::balance
