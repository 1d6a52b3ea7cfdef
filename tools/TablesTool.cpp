// `stackfront-tools tables`: writes the level, boss and price tables (resources/Excel/*.csv) from
// one economy-and-difficulty curve. Everything a designer or the combat developer retunes is in
// TableCurve below; docs/tables.md explains the model. The output is a pure function of those
// numbers: running the tool twice gives the same bytes.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/DataHandWrite.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "foundation/UnitCatalogue.h"
#include "modes/DungeonPanel.h"
#include "platform/device/FileSystem.h"
#include "tools/Tool.h"
#include "tools/balance/ArmyModel.h"

namespace stackfront::tools {
namespace {

using Stackfront::DataHandWrite;
using Stackfront::StaticFuction;
using Stackfront::UnitCatalogue;

// The tuning of the three tables, in one place.
struct TableCurve {
    // Table sizes. A level past the last row replays the last row, so the last row is the
    // "endless" level.
    int levelRows = 200;
    int levelsPerMap = 20;
    int priceRows = 500;

    // Shop: the n-th unit of a line (n from 0) costs base times the growth of every unit before it, rounded to
    // priceDigits significant digits. The table rule never charges the last row, so prices stop
    // rising after priceRows - 2 purchases of a line.
    double meleeBasePrice = 100;
    double acherBasePrice = 100;
    // The first earlyPurchases units of a line rise by earlyPriceGrowth each (100 to about 10,000:
    // the first start's coins still buy the tutorial's units), then by priceGrowth. At that scale
    // a level pays tens of thousands by the end of the first map, so the reward track's gifts
    // (150,000 and up) are worth a few levels, not hundreds.
    int earlyPurchases = 25;
    double earlyPriceGrowth = 1.2;
    double priceGrowth = 1.02;
    int priceDigits = 3;
    int acherFromLevel = 2;  // the archer buy button appears at this stored level

    // The expected player: units owned (the free starting RifleMan included) when level L starts:
    //   B(L) = 1 + buyLinear * L + buyScale * L^buyPower
    // A player who merges well turns them into the fewest, highest units (see docs/tables.md).
    // Kept under ~1000 purchases by level 200: past that even a careful player fills the fifteen
    // nodes and the open bag slot with units that cannot merge, and the army stops growing
    // while the enemies would not (docs/balance.md).
    double buyLinear = 0.8;
    double buyScale = 0.7;
    double buyPower = 1.3;

    // Enemy strength = difficulty * worth of the typical player's army (the balance run's
    // "typical" profile: gifts claimed, the victory advert on one victory in three). Difficulty
    // climbs from startDifficulty at level 1 to normalDifficulty at rampLevels, then rises by up
    // to inMapRise within each map. For giftPhaseLevels levels after a gift the enemies take its
    // jump in step by step, so the gift is felt. No level is stronger than the free player's army
    // at its third try (with two consolations) over freeThirdTryMargin; that cap too rises by
    // inMapRise within a map, so a map's last level is its hardest. The second try has a cap of its
    // own (freeSecondTryMargin below).
    double startDifficulty = 0.55;
    int rampLevels = 10;
    double normalDifficulty = 0.90;
    double inMapRise = 0.10;
    int giftPhaseLevels = 5;
    double freeThirdTryMargin = 1.35;
    // The second try too: where a consolation merges the army into a few big units, the third
    // try's worth overrates it (a few big units lose to a crowd of the same worth).
    double freeSecondTryMargin = 1.2;
    // The last breatherLevels levels of a map that ends with a reward-track gift are easier: the
    // typical player's army/enemy ratio there is at least the one giftPhaseLevels levels after the
    // claim over giftCatchUpSlack (with breatherMargin to spare for the formation's rounding), so
    // that once the gift's jump is taken in the enemies stand where they stood before it. The
    // enemies cannot catch up by growing past the free player's third try, so the ratio before
    // the gift comes up instead.
    int breatherLevels = 5;
    double giftCatchUpSlack = 1.10;
    double breatherMargin = 1.04;
    // No single enemy takes more than this share of a level's strength, so formations are a
    // crowd rather than one big unit. A crowd fights above its worth against a merged army (worth
    // overrates merged units), which is what keeps strong players' late battles from being
    // formalities; the free margins above are set for it.
    double strongestShare = 0.20;

    // Coins: a victory pays for the units the curve expects before the next level; a defeat pays
    // lostCoinShare of that, but at least half the next unit's price (the first defeat pays
    // twice the table value, so it always buys one unit).
    double lostCoinShare = 0.6;
    int coinDigits = 2;

    // Bosses (bank, zombie, evil): health lasts bossSeconds of the expected army's damage (one
    // blow per unit per second); each blow takes 1/bossHitsToWipe of the army's health.
    std::array<double, 3> bossSeconds{20, 30, 45};
    std::array<double, 3> bossHitsToWipe{30, 22, 16};
    int bossDigits = 3;

    // Level 1 (row 0): a couple of the weakest enemies.
    const char* firstLevelEnemy = "Rifle man";
    int firstLevelCount = 2;

    // Enemy node numbers (1..15; 1-5 taken as the row nearest the player) in the order each line
    // fills them: melee in front, archers at the back, centre first.
    std::array<int, 15> meleeNodes{3, 2, 4, 1, 5, 8, 7, 9, 6, 10, 13, 12, 14, 11, 15};
    std::array<int, 15> acherNodes{13, 12, 14, 11, 15, 8, 7, 9, 6, 10, 3, 2, 4, 1, 5};

    // The most advertisement multipliers ever pay (victory x10, defeat x20): coins times these
    // must still fit in 32 bits.
    std::int64_t winCoinMultiplierMax = 10;
    std::int64_t lostCoinMultiplierMax = 20;
};

constexpr int kLine = UnitCatalogue::unitLineLength;
constexpr int kMaxGroups = 9;

// A unit's worth in a fight: in a duel the side with the larger damage x health wins, and for
// groups that product grows with the square of the count, so sqrt(damage x health) adds up.
double Worth(bool melee, int index) {
    const auto i = static_cast<std::size_t>(index);
    const double dame = melee ? DataHandWrite::MeleeDame[i] : DataHandWrite::AcherDame[i];
    const double heal = melee ? DataHandWrite::MeleeHeal[i] : DataHandWrite::AcherHeal[i];
    return std::sqrt(dame * heal);
}

struct Unit {
    bool melee;
    int index;
    double worth() const { return Worth(melee, index); }
};

// The army of a player who merges everything that can merge: each line's count in binary, one
// top unit per 2^9 units, at most one board's worth of units (the strongest kept).
std::vector<Unit> MergedArmy(std::int64_t melee, std::int64_t acher) {
    std::vector<Unit> units;
    for (int line = 0; line < 2; ++line) {
        std::int64_t n = line == 0 ? melee : acher;
        const std::int64_t top = std::int64_t{1} << (kLine - 1);
        for (; n >= top * 2; n -= top) units.push_back({line == 0, kLine - 1});
        for (int b = kLine - 1; b >= 0; --b)
            if (n & (std::int64_t{1} << b)) units.push_back({line == 0, b});
    }
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.worth() > b.worth(); });
    if (units.size() > static_cast<std::size_t>(StaticFuction::nodeSlotOfATeam))
        units.resize(static_cast<std::size_t>(StaticFuction::nodeSlotOfATeam));
    return units;
}

double ArmyWorth(const std::vector<Unit>& units) {
    double w = 0;
    for (const Unit& u : units) w += u.worth();
    return w;
}

// Rounds to `digits` significant digits, in integers so every platform gives the same numbers.
std::int64_t RoundSignificant(double x, int digits) {
    std::int64_t v = std::llround(x);
    if (v <= 0) return v;
    std::int64_t limit = 1;
    for (int i = 0; i < digits; ++i) limit *= 10;
    std::int64_t step = 1;
    while (v >= limit * step) step *= 10;
    return (v + step / 2) / step * step;
}

struct Purchase {
    bool melee;
    std::int64_t price;
};

struct Level {
    std::vector<std::pair<std::string, std::vector<int>>> groups;  // display name, nodes
    double enemyWorth = 0;
    std::int64_t winCoin = 0, lostCoin = 0;
    std::array<std::pair<std::int64_t, std::int64_t>, 3> boss{};
    double playerWorth = 0;  // the expected army at this level, for the report
};

class TableBuilder {
public:
    explicit TableBuilder(const TableCurve& c) : c_(c) {
        for (const auto& [name, code] : StringHolder::dictMappingNameEnemys) displayName_[code] = name;
    }

    bool Build(std::string& problem) {
        BuildPrices();
        BuildPurchases();
        levels_.assign(static_cast<std::size_t>(c_.levelRows), Level{});
        std::int64_t win = 0;
        for (int L = 0; L < c_.levelRows; ++L) {
            Level& lv = levels_[static_cast<std::size_t>(L)];
            // Coins never fall from one level to the next.
            win = std::max(win, RoundSignificant(Cost(Owned(L + 1)) - Cost(Owned(L)), c_.coinDigits));
            lv.winCoin = win;
            const double nextPrice = static_cast<double>(PurchaseAt(UnitsAt(L) - 1).price);
            lv.lostCoin = RoundSignificant(std::max(c_.lostCoinShare * static_cast<double>(win), std::ceil(nextPrice / 2)),
                                           c_.coinDigits);
            if (lv.lostCoin * 2 < static_cast<std::int64_t>(nextPrice)) lv.lostCoin = static_cast<std::int64_t>(std::ceil(nextPrice / 2));
        }
        ModelPlayers();
        std::int64_t boss[3][2] = {};
        for (int L = 0; L < c_.levelRows; ++L) {
            Level& lv = levels_[static_cast<std::size_t>(L)];
            const balance::Army army = typical_[static_cast<std::size_t>(L)];
            lv.playerWorth = army.Worth();
            PlaceEnemies(L, lv);
            double dame = 0, heal = 0;
            const balance::Army board = army.OnBoard();
            for (int i = 0; i < kLine; ++i) {
                const auto k = static_cast<std::size_t>(i);
                dame += board.melee[k] * DataHandWrite::MeleeDame[k] + board.acher[k] * DataHandWrite::AcherDame[k];
                heal += board.melee[k] * DataHandWrite::MeleeHeal[k] + board.acher[k] * DataHandWrite::AcherHeal[k];
            }
            for (std::size_t s = 0; s < 3; ++s) {
                // Bosses only grow: a stronger curve point never gives a weaker boss.
                boss[s][0] = std::max({boss[s][0], std::int64_t{1}, RoundSignificant(heal / c_.bossHitsToWipe[s], c_.bossDigits)});
                boss[s][1] = std::max({boss[s][1], std::int64_t{1}, RoundSignificant(dame * c_.bossSeconds[s], c_.bossDigits)});
                lv.boss[s] = {boss[s][0], boss[s][1]};
            }
            if (lv.winCoin * c_.winCoinMultiplierMax > INT32_MAX || lv.lostCoin * c_.lostCoinMultiplierMax > INT32_MAX ||
                lv.boss[2].second > INT32_MAX) {
                problem = "level row " + std::to_string(L) + ": coins or boss health leave the 32-bit range";
                return false;
            }
        }
        BreatheBeforeGifts();
        for (const auto& row : prices_) {
            if (row[0] > INT32_MAX || row[1] > INT32_MAX) {
                problem = "prices leave the 32-bit range";
                return false;
            }
        }
        return true;
    }

    const std::vector<Level>& levels() const { return levels_; }
    const std::vector<std::array<std::int64_t, 2>>& prices() const { return prices_; }  // melee, archer

    // The price row the shop charges after `buys` purchases of a line.
    std::int64_t PriceOf(bool melee, std::int64_t buys) const {
        const std::int64_t row = std::clamp<std::int64_t>(buys, 0, static_cast<std::int64_t>(prices_.size()) - 2);
        return prices_[static_cast<std::size_t>(row)][melee ? 0 : 1];
    }

    // Worth of an enemy row as written.
    double RowWorth(const Level& lv) const {
        double w = 0;
        for (const auto& [name, nodes] : lv.groups) {
            const std::string& code = StringHolder::dictMappingNameEnemys.at(name);
            w += Worth(UnitCatalogue::IsMeleeSpawnCode(code), UnitCatalogue::GetLineIndex(code)) * static_cast<double>(nodes.size());
        }
        return w;
    }

private:
    double Owned(int L) const {
        return 1 + c_.buyLinear * L + c_.buyScale * std::pow(static_cast<double>(L), c_.buyPower);
    }
    std::int64_t UnitsAt(int L) const { return static_cast<std::int64_t>(std::floor(Owned(L))); }

    void BuildPrices() {
        prices_.clear();
        double melee = c_.meleeBasePrice, acher = c_.acherBasePrice;
        for (int n = 0; n < c_.priceRows; ++n) {
            prices_.push_back({RoundSignificant(melee, c_.priceDigits), RoundSignificant(acher, c_.priceDigits)});
            const double growth = n < c_.earlyPurchases ? c_.earlyPriceGrowth : c_.priceGrowth;
            melee *= growth;
            acher *= growth;
        }
    }

    // The purchases of the expected player in order: melee only until the archer button appears,
    // then whichever line is cheaper (at a tie the line bought less, then melee).
    void BuildPurchases() {
        purchases_.clear();
        const std::int64_t meleeOnly = UnitsAt(c_.acherFromLevel) - 1;
        const std::int64_t total = UnitsAt(c_.levelRows + 1) * 2 + 64;
        std::int64_t m = 0, a = 0;
        for (std::int64_t k = 0; k < total; ++k) {
            const std::int64_t pm = PriceOf(true, m), pa = PriceOf(false, a);
            const bool melee = k < meleeOnly || pm < pa || (pm == pa && m <= a);
            purchases_.push_back({melee, melee ? pm : pa});
            (melee ? m : a) += 1;
        }
        cumulative_.assign(1, 0);
        for (const Purchase& p : purchases_) cumulative_.push_back(cumulative_.back() + p.price);
    }

    const Purchase& PurchaseAt(std::int64_t k) const {
        return purchases_[static_cast<std::size_t>(std::clamp<std::int64_t>(k, 0, static_cast<std::int64_t>(purchases_.size()) - 1))];
    }

    // Coins spent on the first `units` - 1 purchases, with a fraction of the next one.
    double Cost(double units) const {
        const double p = std::max(0.0, units - 1);
        const auto whole = static_cast<std::int64_t>(std::floor(p));
        const double part = p - static_cast<double>(whole);
        return static_cast<double>(cumulative_[static_cast<std::size_t>(whole)]) +
               part * static_cast<double>(PurchaseAt(whole).price);
    }

    // The armies the balance run's players own on these tables: the typical player's first try
    // (enemies are matched to it) and the free player's third (the enemies never outgrow it).
    void ModelPlayers() {
        balance::Economy e;
        for (const Level& lv : levels_) {
            e.winCoin.push_back(lv.winCoin);
            e.lostCoin.push_back(lv.lostCoin);
        }
        for (const auto& row : prices_) {
            e.meleePrice.push_back(row[0]);
            e.acherPrice.push_back(row[1]);
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(Stackfront::DungeonPanel::giftCount); ++i) {
            e.giftCoin.push_back(Stackfront::DungeonPanel::coinGifts[i]);
            e.giftUnit.emplace_back(Stackfront::DungeonPanel::unitGifts[i]);
        }
        e.acherFromLevel = c_.acherFromLevel;
        e.levelsPerMap = c_.levelsPerMap;
        const balance::ArmyModel model(e);
        typical_.clear();
        freeLast_.clear();
        freeSecond_.clear();
        for (int L = 0; L < c_.levelRows; ++L) {
            typical_.push_back(model.ArmyAt(L, 1, balance::Profile::Typical()));
            freeLast_.push_back(model.ArmyAt(L, 3, balance::Profile::Free()).Worth());
            freeSecond_.push_back(model.ArmyAt(L, 2, balance::Profile::Free()).Worth());
        }
        // A gift is felt: for giftPhaseLevels levels after a claim the enemies are matched to an
        // army that takes the gift's jump in step by step.
        typicalMatched_.assign(typical_.size(), 0);
        for (std::size_t L = 0; L < typical_.size(); ++L) typicalMatched_[L] = typical_[L].Worth();
        for (int claim = c_.levelsPerMap; claim < c_.levelRows; claim += c_.levelsPerMap) {
            const double before = typicalMatched_[static_cast<std::size_t>(claim - 1)];
            for (int k = 0; k < c_.giftPhaseLevels && claim + k < c_.levelRows; ++k) {
                double& w = typicalMatched_[static_cast<std::size_t>(claim + k)];
                if (w > before) w = before + (w - before) * (k + 1) / (c_.giftPhaseLevels + 1);
            }
        }
    }

    double Difficulty(int L) const {
        double d = c_.normalDifficulty;
        if (L < c_.rampLevels && c_.rampLevels > 1)
            d = c_.startDifficulty + (c_.normalDifficulty - c_.startDifficulty) * (L - 1) / (c_.rampLevels - 1);
        return d + c_.inMapRise * (L % c_.levelsPerMap) / (c_.levelsPerMap - 1);
    }

    void PlaceEnemies(int L, Level& lv) {
        std::vector<Unit> units;
        if (L == 0) {
            const std::string& code = StringHolder::dictMappingNameEnemys.at(c_.firstLevelEnemy);
            for (int i = 0; i < c_.firstLevelCount; ++i)
                units.push_back({UnitCatalogue::IsMeleeSpawnCode(code), UnitCatalogue::GetLineIndex(code)});
        } else {
            // Matched to the typical player, but never stronger than the free player can beat at its
            // third try; no level is easier than the first one.
            const auto l = static_cast<std::size_t>(L);
            // The cap rises within a map like the difficulty, so a map's last level stays its hardest.
            const double inMap = 1 - c_.inMapRise * (c_.levelsPerMap - 1 - L % c_.levelsPerMap) / (c_.levelsPerMap - 1);
            const double freeCap = std::min(freeLast_[l] / c_.freeThirdTryMargin, freeSecond_[l] / c_.freeSecondTryMargin);
            double budget = std::min(Difficulty(L) * typicalMatched_[l], inMap * freeCap);
            // A new map starts below the last level of the one before, whatever the armies did.
            if (L % c_.levelsPerMap == 0) budget = std::min(budget, (1 - c_.inMapRise) * levels_[l - 1].enemyWorth);
            budget = std::max(budget, levels_[0].enemyWorth);
            units = Decompose(budget, c_.strongestShare, L % 2 == 0);
        }
        Group(units, lv);
    }

    // Eases the last levels of every map that ends with a gift (see breatherLevels). Enemies only
    // get weaker here, so every level stays winnable by the free player.
    void BreatheBeforeGifts() {
        const int gifts = static_cast<int>(Stackfront::DungeonPanel::giftCount);
        for (int map = 1; map <= gifts; ++map) {
            const int claim = map * c_.levelsPerMap;
            const int later = claim + c_.giftPhaseLevels;
            if (later >= c_.levelRows) break;
            const auto at = [&](int L) -> Level& { return levels_[static_cast<std::size_t>(L)]; };
            const double laterRatio = typical_[static_cast<std::size_t>(later)].Worth() / at(later).enemyWorth;
            const double wanted = laterRatio / c_.giftCatchUpSlack * c_.breatherMargin;
            bool eased = false;
            for (int L = std::max(1, claim - c_.breatherLevels); L < claim; ++L) {
                const double budget = typical_[static_cast<std::size_t>(L)].Worth() / wanted;
                if (budget >= at(L).enemyWorth) continue;
                at(L).groups.clear();
                Group(Decompose(std::max(budget, levels_[0].enemyWorth), c_.strongestShare, L % 2 == 0), at(L));
                eased = true;
            }
            // The claim level still opens its map below the last level of the one before.
            if (eased && at(claim).enemyWorth > (1 - c_.inMapRise) * at(claim - 1).enemyWorth) {
                at(claim).groups.clear();
                Group(Decompose(std::max((1 - c_.inMapRise) * at(claim - 1).enemyWorth, levels_[0].enemyWorth), c_.strongestShare,
                                claim % 2 == 0),
                      at(claim));
            }
        }
    }

    // Spends a worth budget on enemies, the two lines taking turns, each turn the strongest unit
    // that still fits (and is at most `share` of the whole); stops when nothing fits or the enemy
    // side is full.
    static std::vector<Unit> Decompose(double budget, double share, bool meleeFirst) {
        std::vector<Unit> units;
        const double cap = budget * share;
        bool melee = meleeFirst;
        int misses = 0;
        while (misses < 2 && units.size() < static_cast<std::size_t>(StaticFuction::nodeSlotOfATeam)) {
            int pick = -1;
            for (int i = kLine - 1; i >= 0 && pick < 0; --i)
                if (Worth(melee, i) <= budget && (Worth(melee, i) <= cap || i == 0)) pick = i;
            if (pick < 0) {
                ++misses;
            } else {
                misses = 0;
                units.push_back({melee, pick});
                budget -= Worth(melee, pick);
            }
            melee = !melee;
        }
        if (units.empty()) units.push_back({false, 0});  // never an empty level
        return units;
    }

    // Groups units by type (strongest first, at most nine groups; weaker extra types are left
    // out) and gives each its nodes.
    void Group(std::vector<Unit> units, Level& lv) const {
        std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.worth() > b.worth(); });
        std::vector<std::pair<Unit, int>> types;
        for (const Unit& u : units) {
            auto it = std::find_if(types.begin(), types.end(),
                                   [&](const auto& t) { return t.first.melee == u.melee && t.first.index == u.index; });
            if (it != types.end()) ++it->second;
            else if (types.size() < static_cast<std::size_t>(kMaxGroups)) types.push_back({u, 1});
        }
        std::array<bool, 16> taken{};
        auto nextNode = [&](bool melee) {
            for (int n : melee ? c_.meleeNodes : c_.acherNodes)
                if (!taken[static_cast<std::size_t>(n)]) {
                    taken[static_cast<std::size_t>(n)] = true;
                    return n;
                }
            return 0;
        };
        for (const auto& [unit, count] : types) {
            const std::string code = unit.melee ? StaticFuction::GetMeleeSpawnCodeFollowIndex(unit.index)
                                                : StaticFuction::GetAcherSpawnCodeFollowIndex(unit.index);
            std::vector<int> nodes;
            for (int i = 0; i < count; ++i) nodes.push_back(nextNode(unit.melee));
            lv.groups.push_back({displayName_.at(code), nodes});
        }
        lv.enemyWorth = RowWorth(lv);
    }

    const TableCurve& c_;
    std::map<std::string, std::string> displayName_;  // spawn code -> level-table name
    std::vector<std::array<std::int64_t, 2>> prices_;
    std::vector<Purchase> purchases_;
    std::vector<std::int64_t> cumulative_;
    std::vector<Level> levels_;
    std::vector<balance::Army> typical_;
    std::vector<double> typicalMatched_, freeLast_, freeSecond_;
};

// The modelled player on the finished tables: spends every coin as soon as it can (cheaper line
// first), merges everything, wins when its army's worth reaches the enemy's, and on a defeat is
// paid the consolation (x2, x3, x5 with the losing streak) and tries again.
struct Playthrough {
    std::vector<int> defeats;  // per level
    int stuckAt = -1;
};

Playthrough Play(const TableBuilder& t, const TableCurve& c) {
    Playthrough out;
    std::int64_t coins = 0, m = 0, a = 0;  // a: archer purchases; the army also has the starter
    auto spend = [&](int level) {
        for (;;) {
            const std::int64_t pm = t.PriceOf(true, m), pa = t.PriceOf(false, a);
            const bool acherOpen = level >= c.acherFromLevel;
            const bool melee = !acherOpen || pm < pa || (pm == pa && m <= a);
            const std::int64_t price = melee ? pm : pa;
            if (coins < price) return;
            coins -= price;
            (melee ? m : a) += 1;
        }
    };
    for (int L = 0; L < static_cast<int>(t.levels().size()); ++L) {
        const Level& lv = t.levels()[static_cast<std::size_t>(L)];
        int streak = 0, losses = 0;
        spend(L);
        while (ArmyWorth(MergedArmy(m, a + 1)) < lv.enemyWorth) {
            streak = std::min(streak + 1, 3);
            coins += lv.lostCoin * (streak == 1 ? 2 : streak == 2 ? 3 : 5);
            spend(L);
            if (++losses > 50) {
                out.stuckAt = L;
                return out;
            }
        }
        out.defeats.push_back(losses);
        coins += lv.winCoin;
    }
    return out;
}

std::string Cell(const std::string& s) {
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string q = "\"";
    for (char ch : s) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return q + "\"";
}

std::string JoinNodes(const std::vector<int>& nodes) {
    std::string s;
    for (int n : nodes) s += (s.empty() ? "" : ",") + std::to_string(n);
    return s;
}

std::string LevelCsv(const TableBuilder& t, const TableCurve& c) {
    std::ostringstream out;
    out << "level,idMap";
    for (int k = 1; k <= kMaxGroups; ++k) out << ",enemy" << k << ",posIndexEnemy" << k;
    out << ",winCoin,lostCoin\n";
    for (std::size_t L = 0; L < t.levels().size(); ++L) {
        const Level& lv = t.levels()[L];
        out << L << "," << static_cast<int>(L) / c.levelsPerMap;
        for (std::size_t k = 0; k < static_cast<std::size_t>(kMaxGroups); ++k) {
            if (k < lv.groups.size()) out << "," << Cell(lv.groups[k].first) << "," << Cell(JoinNodes(lv.groups[k].second));
            else out << ",,";
        }
        out << "," << lv.winCoin << "," << lv.lostCoin << "\n";
    }
    return out.str();
}

std::string BossCsv(const TableBuilder& t) {
    std::ostringstream out;
    out << "level,piggyBankAttack,piggyBankHeal,piggyZombieAttack,piggyZombieHeal,piggyEvilAttack,piggyEvilHeal\n";
    for (std::size_t L = 0; L < t.levels().size(); ++L) {
        out << L;
        for (const auto& [attack, heal] : t.levels()[L].boss) out << "," << attack << "," << heal;
        out << "\n";
    }
    return out.str();
}

std::string PriceCsv(const TableBuilder& t) {
    std::ostringstream out;
    out << "STT,MuaArmyMen,MuaAlien\n";
    for (std::size_t n = 0; n < t.prices().size(); ++n) out << n << "," << t.prices()[n][1] << "," << t.prices()[n][0] << "\n";
    return out.str();
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!platform::FileSystem::WriteSharedFileAtomic(file.string(), text)) {
        std::cerr << "tables: cannot write " << file.string() << "\n";
        return false;
    }
    return true;
}

int Run(const std::vector<std::string>& args) {
    bool report = false;
    for (const std::string& a : args) {
        if (a == "--report") {
            report = true;
        } else {
            std::cerr << "usage: stackfront-tools tables [--report]\n";
            return 2;
        }
    }
    const TableCurve curve;
    TableBuilder builder(curve);
    std::string problem;
    if (!builder.Build(problem)) {
        std::cerr << "tables: " << problem << "; nothing written\n";
        return 1;
    }
    const Playthrough play = Play(builder, curve);
    if (play.stuckAt >= 0) {
        std::cerr << "tables: the modelled player cannot get past level row " << play.stuckAt << "; nothing written\n";
        return 1;
    }
    const std::filesystem::path dir = std::filesystem::path(ResourceRoot()) / "Excel";
    if (!WriteFile(dir / "dataUnit.csv", LevelCsv(builder, curve)) || !WriteFile(dir / "dataBoss.csv", BossCsv(builder)) ||
        !WriteFile(dir / "dataPriceCharacter.csv", PriceCsv(builder)))
        return 1;

    int total = 0;
    std::string perMap;
    for (std::size_t L = 0; L < play.defeats.size(); L += static_cast<std::size_t>(curve.levelsPerMap)) {
        int d = 0;
        for (std::size_t i = L; i < std::min(play.defeats.size(), L + static_cast<std::size_t>(curve.levelsPerMap)); ++i) d += play.defeats[i];
        total += d;
        perMap += (perMap.empty() ? "" : " ") + std::to_string(d);
    }
    std::cout << "tables: " << builder.levels().size() << " level rows, " << builder.levels().size() << " boss rows, "
              << builder.prices().size() << " price rows written to " << dir.string() << "\n"
              << "tables: modelled player: " << total << " defeats over " << play.defeats.size()
              << " levels (per map: " << perMap << ")\n";
    if (report) {
        std::cout << "row,playerWorth,enemyWorth,enemies,winCoin,lostCoin,defeats\n";
        for (std::size_t L = 0; L < builder.levels().size(); ++L) {
            const Level& lv = builder.levels()[L];
            std::size_t count = 0;
            for (const auto& g : lv.groups) count += g.second.size();
            char line[160];
            std::snprintf(line, sizeof line, "%zu,%.0f,%.0f,%zu,%lld,%lld,%d\n", L, lv.playerWorth, lv.enemyWorth, count,
                          static_cast<long long>(lv.winCoin), static_cast<long long>(lv.lostCoin), play.defeats[L]);
            std::cout << line;
        }
    }
    return 0;
}

const RegisterTool kTables("tables", "write the level, boss and price tables (resources/Excel) from the tuning curve", Run);

}  // namespace
}  // namespace stackfront::tools
