#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace stackfront::tools::balance {

// One fought battle of the balance run.
struct BalanceRow {
    int level = 1;  // as the player sees it (stored level + 1)
    std::uint64_t seed = 0;
    int attempt = 1;  // 1 = first try; later tries carry the consolations of the defeats before
    std::string result;  // won, lost or capped
    int frames = 0;
    float seconds = 0;
    std::int64_t playerHealth = 0;
    std::string army;
};

// Per-level and per-band figures of a balance run, and the files it writes: out/balance.csv (one
// line per battle) and out/balance.svg (win rates and battle length by level, drawn by hand).
class BalanceReport {
public:
    struct LevelSummary {
        int level = 0;
        int seeds = 0;
        int firstTryWins = 0;
        int winsWithinThree = 0;
        double meanSeconds = 0;  // first tries
        int maxAttempts = 0;     // tries the worst seed needed (4 = not won in three)
    };
    struct BandSummary {
        int from = 0, to = 0;
        double firstTryRate = 0, withinThreeRate = 0, meanSeconds = 0;
        int levelsNotWon = 0;  // levels some seed could not win within three tries
    };

    static constexpr const char* kCsvHeader = "level,seed,try,result,frames,seconds,remainingHealth,army";

    void Add(BalanceRow row) { rows_.push_back(std::move(row)); }
    const std::vector<BalanceRow>& rows() const { return rows_; }

    std::vector<LevelSummary> Levels() const;
    std::vector<BandSummary> Bands(int width) const;

    void WriteCsv(std::ostream& out) const;
    void WriteSvg(std::ostream& out) const;
    // A Markdown table of the bands.
    void WriteBandTable(std::ostream& out, int width) const;

private:
    std::vector<BalanceRow> rows_;
};

}  // namespace stackfront::tools::balance
