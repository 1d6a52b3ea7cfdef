// The balance run's output: the CSV columns, and the per-level and per-band figures built from the
// battles of several seeds and tries.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/balance/BalanceReport.h"

namespace {

using stackfront::tools::balance::BalanceReport;
using stackfront::tools::balance::BalanceRow;

// A newline at the end of the text adds no empty last line, so the count is header plus rows. This
// holds only while no cell contains a line break.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Splits at commas outside quotes and drops the quote marks, so 7,"Tyrant, Dretch" gives two
// cells. A doubled quote inside a cell would simply vanish, so the test data must not rely on one.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"') quoted = !quoted;
        else if (ch == ',' && !quoted) {
            out.push_back(cell);
            cell.clear();
        } else cell += ch;
    }
    // The last cell has no comma after it. An empty line therefore gives one empty cell, not none.
    out.push_back(cell);
    return out;
}

// Nine battles: three on level 1 and six on level 21, two seeds each. The figures expected in the
// tests below are worked out from these rows, and the CSV test also relies on their order, so a
// changed or moved row changes them.
BalanceReport TwoLevels() {
    BalanceReport r;
    // Level 1: seed 1 loses once then wins, seed 2 wins at once.
    r.Add({1, 1, 1, "lost", 60, 1.2f, 0, "RifleMan"});
    // The only row that sets the profile and the start health; the others leave both at their
    // defaults.
    r.Add({1, 1, 2, "won", 300, 6.0f, 4, "Dretch RifleMan", "free", 10});
    r.Add({1, 2, 1, "won", 200, 4.0f, 7, "RifleMan"});
    // Level 21: seed 1 never wins in three (the cap counts as a loss), seed 2 wins at the third try.
    r.Add({21, 1, 1, "capped", 6000, 120.0f, 50, "Tyrant, Dretch"});
    r.Add({21, 1, 2, "lost", 500, 10.0f, 0, "Tyrant"});
    r.Add({21, 1, 3, "lost", 400, 8.0f, 0, "Tyrant"});
    r.Add({21, 2, 1, "lost", 100, 2.0f, 0, "Tyrant"});
    r.Add({21, 2, 2, "lost", 100, 2.0f, 0, "Tyrant"});
    r.Add({21, 2, 3, "won", 100, 2.0f, 9, "Tyrant"});
    return r;
}

TEST(BalanceReport, TheCsvHasOneLinePerBattleUnderItsNamedColumns) {
    std::ostringstream out;
    TwoLevels().WriteCsv(out);
    const std::vector<std::string> lines = Lines(out.str());
    // One header line and nine battles.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(Cells(lines[0]),
              (std::vector<std::string>{"profile", "level", "seed", "try", "result", "frames", "seconds", "remainingHealth", "startHealth",
                                        "armyWorth", "enemyWorth", "coinsLevel", "coinsConsolation", "coinsAdvert", "coinsGift",
                                        "coinsRaid", "coinsLeft", "bagSlots", "army"}));
    EXPECT_EQ(Cells(lines[2]), (std::vector<std::string>{"free", "1", "1", "2", "won", "300", "6.00", "4", "10", "0", "0", "0", "0",
                                                         "0", "0", "0", "0", "1", "Dretch RifleMan"}));
    const std::vector<std::string> capped = Cells(lines[4]);
    ASSERT_EQ(capped.size(), 19u) << "a cell with a comma is quoted, so the line keeps its cells";
    EXPECT_EQ(capped[18], "Tyrant, Dretch");
}

TEST(BalanceReport, LevelsCountFirstTryWinsWinsWithinThreeAndTheWorstSeedsTries) {
    const std::vector<BalanceReport::LevelSummary> levels = TwoLevels().Levels();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].level, 1);
    EXPECT_EQ(levels[0].seeds, 2);
    EXPECT_EQ(levels[0].firstTryWins, 1);
    EXPECT_EQ(levels[0].winsWithinThree, 2);
    EXPECT_EQ(levels[0].maxAttempts, 2);
    // Only the first tries count: (1.2 + 4.0) / 2 = 2.6. All three battles would give about 3.73.
    EXPECT_NEAR(levels[0].meanSeconds, 2.6, 1e-6);
    EXPECT_EQ(levels[1].firstTryWins, 0);
    EXPECT_EQ(levels[1].winsWithinThree, 1);
    // Seed 1 lost all three tries and counts as 4; seed 2 won at its third, so the worse seed
    // decides.
    EXPECT_EQ(levels[1].maxAttempts, 4) << "a seed not won in three tries";

    // A width of 20 puts level 1 in band 1-20 and level 21 in band 21-40.
    const std::vector<BalanceReport::BandSummary> bands = TwoLevels().Bands(20);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].from, 1);
    EXPECT_EQ(bands[0].to, 20);
    EXPECT_DOUBLE_EQ(bands[0].firstTryRate, 0.5);
    EXPECT_DOUBLE_EQ(bands[0].withinThreeRate, 1.0);
    EXPECT_EQ(bands[0].levelsNotWon, 0);
    EXPECT_EQ(bands[1].from, 21);
    // Seed 2 did win level 21, but one seed without a win in three tries is enough to count the
    // level as not won.
    EXPECT_EQ(bands[1].levelsNotWon, 1);
}

TEST(BalanceReport, TheChartIsOneSvgWithALinePerSeries) {
    std::ostringstream out;
    TwoLevels().WriteSvg(out);
    const std::string svg = out.str();
    // Searching backwards from position 0 can match only at the very start, so nothing may come
    // before the tag.
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    std::size_t polylines = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++polylines;
    EXPECT_EQ(polylines, 3u);
}

// One battle of seed 1. With the default start health of 100, left reads directly as a percentage.
BalanceRow Battle(const char* profile, int level, int attempt, const char* result, std::int64_t left, std::int64_t start = 100) {
    BalanceRow r{level, 1, attempt, result, 100, 2.0f, left, "Dretch"};
    r.profile = profile;
    r.startHealth = start;
    return r;
}

// Returns the first target with this exact profile whose text contains part, or nullptr if there
// is none. The pointer leads into the given vector, so the caller must keep that vector alive
// rather than pass a temporary.
const BalanceReport::Target* Find(const std::vector<BalanceReport::Target>& targets, const std::string& profile, const std::string& part) {
    for (const auto& t : targets)
        if (t.profile == profile && t.what.find(part) != std::string::npos) return &t;
    return nullptr;
}

TEST(BalanceReport, TargetsAreMetOrMissedPerProfileBandAndMap) {
    BalanceReport r;
    // free: level 3 lost three times.
    for (int level = 1; level <= 3; ++level) r.Add(Battle("free", level, 1, level == 3 ? "lost" : "won", 50));
    r.Add(Battle("free", 3, 2, "lost", 0));
    r.Add(Battle("free", 3, 3, "lost", 0));
    // typical: levels 1-20 won at once with half the health left, 3 of 20 lost first (85%);
    // levels 21-40 all won at once with 90% left: a stretch of formalities.
    for (int level = 1; level <= 40; ++level) {
        const bool lostFirst = level <= 3;
        // 17 of the 20 levels in the first band are won at once, which gives the 85% expected
        // below.
        r.Add(Battle("typical", level, 1, lostFirst ? "lost" : "won", lostFirst ? 0 : level <= 20 ? 50 : 90));
        if (lostFirst) r.Add(Battle("typical", level, 2, "won", 40));
    }
    // eager: a defeat in map 1 only.
    for (int level = 1; level <= 40; ++level) r.Add(Battle("eager", level, 1, level == 7 ? "lost" : "won", 95));
    r.Add(Battle("eager", 7, 2, "won", 95));
    // A band with only some of its levels is not judged.
    r.Add(Battle("typical", 41, 1, "won", 99));

    const std::vector<BalanceReport::Target> t = r.Targets();
    // Stops the test here if the target is absent, because the next lines use the pointer.
    ASSERT_NE(Find(t, "free", "every level"), nullptr);
    EXPECT_FALSE(Find(t, "free", "every level")->met);
    EXPECT_NE(Find(t, "free", "every level")->measured.find("3"), std::string::npos) << "the level is named";
    ASSERT_NE(Find(t, "typical", "1-20: first-try"), nullptr);
    EXPECT_TRUE(Find(t, "typical", "1-20: first-try")->met);
    EXPECT_EQ(Find(t, "typical", "1-20: first-try")->measured, "85%");
    EXPECT_TRUE(Find(t, "typical", "1-20: health")->met);
    EXPECT_FALSE(Find(t, "typical", "21-40: first-try")->met) << "100% first-try wins is above 95%";
    EXPECT_FALSE(Find(t, "typical", "21-40: health")->met);
    // The single defeat at level 7 meets the target for the first map, while the second map, won
    // throughout at the first try, misses it.
    EXPECT_TRUE(Find(t, "eager", "map 1-20")->met);
    EXPECT_FALSE(Find(t, "eager", "map 21-40")->met);
    EXPECT_EQ(Find(t, "typical", "41-60"), nullptr);

    // Bands are per profile.
    EXPECT_DOUBLE_EQ(r.Bands(20, "typical")[0].firstTryRate, 0.85);
    EXPECT_EQ(r.Bands(20, "eager")[0].defeats, 1);
    // The profiles come in the order they were first added, not sorted by name.
    EXPECT_EQ(r.Profiles(), (std::vector<std::string>{"free", "typical", "eager"}));
}

}  // namespace
