#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tools/balance/ArmyModel.h"

namespace stackfront::tools::balance {

// One fought battle of the balance run.
struct BalanceRow {
    BalanceRow() = default;
    BalanceRow(int level, std::uint64_t seed, int attempt, std::string result, int frames, float seconds, std::int64_t playerHealth,
               std::string army, std::string profile = "free", std::int64_t startHealth = 0)
        : level(level), seed(seed), attempt(attempt), result(std::move(result)), frames(frames), seconds(seconds),
          playerHealth(playerHealth), army(std::move(army)), profile(std::move(profile)), startHealth(startHealth) {}

    int level = 1;  // as the player sees it (stored level + 1)
    std::uint64_t seed = 0;
    int attempt = 1;  // 1 = first try; later tries carry the consolations of the defeats before
    std::string result;  // won, lost or capped
    int frames = 0;
    float seconds = 0;
    std::int64_t playerHealth = 0;
    std::string army;
    std::string profile = "free";
    std::int64_t startHealth = 0;  // the player's health when the battle started
    double armyWorth = 0, enemyWorth = 0;
    Coins coins;  // received by the start of this battle, by source
    std::int64_t coinsLeft = 0;
    int bagSlots = 1;  // bag slots open
};

// Per-level and per-band figures of a balance run, the design targets it is held to, and the files
// it writes: balance.csv (one line per battle) and balance.svg (every profile on one picture).
class BalanceReport {
public:
    struct LevelSummary {
        std::string profile;
        int level = 0;
        int seeds = 0;
        int firstTryWins = 0;
        int winsWithinThree = 0;
        int defeats = 0;          // lost tries, all seeds
        double meanSeconds = 0;   // first tries
        double healthLeft = 0;    // first tries: mean share of the starting health left (0 when lost)
        int maxAttempts = 0;      // tries the worst seed needed (4 = not won in three)
        double armyWorth = 0, enemyWorth = 0;  // first try
    };
    struct BandSummary {
        int from = 0, to = 0;
        double firstTryRate = 0, withinThreeRate = 0, meanSeconds = 0, healthLeft = 0;
        int levelsNotWon = 0;  // levels some seed could not win within three tries
        int defeats = 0;
    };
    struct Target {
        std::string profile, what, measured;
        bool met = false;
    };

    static constexpr const char* kCsvHeader =
        "profile,level,seed,try,result,frames,seconds,remainingHealth,startHealth,armyWorth,enemyWorth,"
        "coinsLevel,coinsConsolation,coinsAdvert,coinsGift,coinsRaid,coinsLeft,bagSlots,army";

    // The design targets.
    static constexpr double kTypicalFirstTryMin = 0.75, kTypicalFirstTryMax = 0.95;
    static constexpr double kTypicalHealthLeftMax = 0.80;
    static constexpr int kBandWidth = 20;
    static constexpr double kGiftJump = 1.15;  // army worth at the claim over the level before
    static constexpr int kGiftCatchUpLevels = 5;
    static constexpr double kGiftCatchUpSlack = 1.10;

    void Add(BalanceRow row) { rows_.push_back(std::move(row)); }
    const std::vector<BalanceRow>& rows() const { return rows_; }
    // Rows in order of profile (see Profiles), level, seed and try.
    void Sort();

    // The profiles present: free, typical, eager, then others in the order first added.
    std::vector<std::string> Profiles() const;
    std::vector<LevelSummary> Levels(const std::string& profile = "free") const;
    std::vector<BandSummary> Bands(int width, const std::string& profile = "free") const;
    // Every target that applies to the profiles and levels present.
    std::vector<Target> Targets() const;

    void WriteCsv(std::ostream& out) const;
    void WriteSvg(std::ostream& out) const;
    // A Markdown table of the bands of one profile.
    void WriteBandTable(std::ostream& out, int width, const std::string& profile = "free") const;
    void WriteTargets(std::ostream& out) const;

private:
    std::vector<BalanceRow> rows_;
};

}  // namespace stackfront::tools::balance
