/*
 * Condenses the rows of simulated battles into summaries and writes them as CSV, Markdown and an
 * SVG chart. Levels groups one profile's rows by level and seed, Bands adds those summaries up
 * over ranges of levels, and Targets compares both with the balance goals. The tables and charts
 * are worked out afresh from the stored rows on each call, so no summary can go stale. Sort
 * changes the order of the CSV lines, while summaries come out in ascending level order anyway.
 */
#include "tools/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace stackfront::tools::balance {

namespace {
// Quotes a cell only when it holds a comma, a quote or a line break, and doubles the quotes inside
// it, so that a reader sees one field.
std::string CsvCell(const std::string& s) {
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string q = "\"";
    for (char ch : s) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return q + "\"";
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    // The size limit cuts an overlong number short instead of writing past the buffer.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Takes a fraction, so 0.874 becomes 87%.
std::string Percent(double rate) { return Fixed(100 * rate, 0) + "%"; }
}  // namespace

// free, typical, eager first (whatever order the rows came in), then any other name as it came.
std::vector<std::string> BalanceReport::Profiles() const {
    std::vector<std::string> seen;
    for (const BalanceRow& r : rows_)
        if (std::find(seen.begin(), seen.end(), r.profile) == seen.end()) seen.push_back(r.profile);
    std::vector<std::string> out;
    for (const char* known : {"free", "typical", "eager"})
        if (std::find(seen.begin(), seen.end(), known) != seen.end()) out.emplace_back(known);
    for (const std::string& p : seen)
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    return out;
}

void BalanceReport::Sort() {
    // The order is fixed before sorting starts, because Profiles reads the rows that the sort
    // moves about. Rows equal in all four keys keep their relative order.
    const std::vector<std::string> order = Profiles();
    auto rank = [&](const std::string& p) { return std::find(order.begin(), order.end(), p) - order.begin(); };
    std::stable_sort(rows_.begin(), rows_.end(), [&](const BalanceRow& a, const BalanceRow& b) {
        if (a.profile != b.profile) return rank(a.profile) < rank(b.profile);
        if (a.level != b.level) return a.level < b.level;
        if (a.seed != b.seed) return a.seed < b.seed;
        return a.attempt < b.attempt;
    });
}

std::vector<BalanceReport::LevelSummary> BalanceReport::Levels(const std::string& profile) const {
    // One seed's tries at one level. The pointer refers to an element of rows_, which stays put
    // because this method does not change the rows. A wonAt of 0 means no win was seen.
    struct SeedRun {
        const BalanceRow* first = nullptr;
        int wonAt = 0;
        int defeats = 0;
    };
    // Ordered maps give ascending levels and, within a level, ascending seeds, whatever order the
    // rows came in.
    std::map<int, std::map<std::uint64_t, SeedRun>> runs;
    for (const BalanceRow& r : rows_) {
        if (r.profile != profile) continue;
        SeedRun& s = runs[r.level][r.seed];
        if (r.attempt == 1) s.first = &r;
        if (r.result == "won") {
            // Keeps the earliest winning try even when a later one is read first.
            if (s.wonAt == 0 || r.attempt < s.wonAt) s.wonAt = r.attempt;
        } else {
            // Every result other than a win counts as a defeat.
            ++s.defeats;
        }
    }
    std::vector<LevelSummary> out;
    for (const auto& [level, seeds] : runs) {
        LevelSummary l;
        l.profile = profile;
        l.level = level;
        double seconds = 0, health = 0;
        for (const auto& [seed, s] : seeds) {
            // Without its first try a seed is left out entirely, its defeats included. A level
            // with no such seed still gets a summary, with zero seeds.
            if (!s.first) continue;
            ++l.seeds;
            seconds += s.first->seconds;
            const bool firstWon = s.first->result == "won";
            if (firstWon) ++l.firstTryWins;
            // Adds the share of health left, at most 1. A lost first try adds nothing but still
            // counts in the divisor, so defeats pull the mean down.
            if (firstWon && s.first->startHealth > 0)
                health += std::min(1.0, static_cast<double>(s.first->playerHealth) / static_cast<double>(s.first->startHealth));
            const bool within = s.wonAt > 0 && s.wonAt <= 3;
            if (within) ++l.winsWithinThree;
            // The value 4 stands for not won within three tries, whether a later try succeeded or
            // none did.
            l.maxAttempts = std::max(l.maxAttempts, within ? s.wonAt : 4);
            l.defeats += s.defeats;
            // The worths come from the lowest seed that has a first try; they are not averaged
            // over the seeds.
            if (l.seeds == 1) {
                l.armyWorth = s.first->armyWorth;
                l.enemyWorth = s.first->enemyWorth;
            }
        }
        l.meanSeconds = l.seeds ? seconds / l.seeds : 0;
        l.healthLeft = l.seeds ? health / l.seeds : 0;
        out.push_back(l);
    }
    return out;
}

std::vector<BalanceReport::BandSummary> BalanceReport::Bands(int width, const std::string& profile) const {
    std::vector<BandSummary> out;
    if (width <= 0) return out;
    std::map<int, std::vector<LevelSummary>> bands;
    // Levels count from 1, so with a width of 20 levels 1 to 20 fall into band 0 and level 21
    // opens band 1.
    for (const LevelSummary& l : Levels(profile)) bands[(l.level - 1) / width].push_back(l);
    for (const auto& [band, levels] : bands) {
        BandSummary b;
        b.from = band * width + 1;
        b.to = band * width + width;
        int seeds = 0, first = 0, within = 0;
        double seconds = 0, health = 0;
        for (const LevelSummary& l : levels) {
            seeds += l.seeds;
            first += l.firstTryWins;
            within += l.winsWithinThree;
            // Multiplying each mean by its seed count restores the sum, so every seed weighs the
            // same in the band. One seed at 30 s and three at 50 s give 45 s, not the 40 s of a
            // plain mean of levels.
            seconds += l.meanSeconds * l.seeds;
            health += l.healthLeft * l.seeds;
            b.defeats += l.defeats;
            // A single seed that fails within three tries is enough to count the level.
            if (l.winsWithinThree < l.seeds) ++b.levelsNotWon;
        }
        // A band without counted seeds keeps its default rates, which avoids a division by zero.
        if (seeds > 0) {
            b.firstTryRate = static_cast<double>(first) / seeds;
            b.withinThreeRate = static_cast<double>(within) / seeds;
            b.meanSeconds = seconds / seeds;
            b.healthLeft = health / seeds;
        }
        out.push_back(b);
    }
    return out;
}

// A profile without rows adds no targets, so a run of one profile is not reported as missing the
// goals of the others.
std::vector<BalanceReport::Target> BalanceReport::Targets() const {
    std::vector<Target> out;
    const std::vector<std::string> profiles = Profiles();
    auto has = [&](const char* p) { return std::find(profiles.begin(), profiles.end(), p) != profiles.end(); };
    auto band = [](const BandSummary& b) { return std::to_string(b.from) + "-" + std::to_string(b.to); };
    if (has("free")) {
        std::string missed;
        int count = 0;
        for (const LevelSummary& l : Levels("free"))
            if (l.winsWithinThree < l.seeds) {
                ++count;
                // Only the first ten levels are named, while the count covers all of them.
                if (count <= 10) missed += " " + std::to_string(l.level);
            }
        out.push_back({"free", "every level won within three tries by every seed",
                       count == 0 ? "all won" : std::to_string(count) + " levels not won:" + missed + (count > 10 ? " ..." : ""),
                       count == 0});
    }
    // Band and map targets judge whole bands only: a run of a few levels checks what it can.
    auto whole = [&](const std::string& profile, const BandSummary& b) {
        // Levels returns one summary per level, so the count matches the band's width only when
        // each of its levels was played.
        int levels = 0;
        for (const LevelSummary& l : Levels(profile)) levels += l.level >= b.from && l.level <= b.to;
        return levels == b.to - b.from + 1;
    };
    if (has("typical")) {
        for (const BandSummary& b : Bands(kBandWidth, "typical")) {
            if (!whole("typical", b)) continue;
            // Both limits are inclusive. The percentages in these texts are written out by hand
            // and have to be changed together with the constants.
            out.push_back({"typical", "levels " + band(b) + ": first-try wins 75-95%", Percent(b.firstTryRate),
                           b.firstTryRate >= kTypicalFirstTryMin && b.firstTryRate <= kTypicalFirstTryMax});
            out.push_back({"typical", "levels " + band(b) + ": health left after the first try at most 80% (a defeat 0)", Percent(b.healthLeft),
                           b.healthLeft <= kTypicalHealthLeftMax});
        }
        // A gift is felt: the army jumps at the claim (the first level of the next map) and the
        // enemies catch up within about five levels.
        const std::vector<LevelSummary> levels = Levels("typical");
        std::map<int, const LevelSummary*> at;
        // The map holds pointers into levels, so that vector must stay alive and unchanged while
        // they are used.
        for (const LevelSummary& l : levels) at[l.level] = &l;
        // Gives 0 for an absent level or an enemy worth of 0. The count comes first because
        // indexing the map would insert a null pointer.
        auto ratio = [&](int level) { return at.count(level) && at[level]->enemyWorth > 0 ? at[level]->armyWorth / at[level]->enemyWorth : 0.0; };
        for (int claim = kBandWidth + 1; at.count(claim) && at.count(claim - 5) && at.count(claim + kGiftCatchUpLevels);
             claim += kBandWidth) {
            if (claim > kBandWidth * 8 + 1) break;  // eight gifts
            const double before = at[claim - 1]->armyWorth, after = at[claim]->armyWorth;
            // A factor, not a difference: going from 1000 to 1200 gives 1.20. A previous worth of
            // 0 gives 0.
            const double jump = before > 0 ? after / before : 0;
            double usual = 0;
            // Mean ratio of the five levels before the claim. The claim level is excluded because
            // its army already includes the gift; a claim at 21 averages levels 16 to 20.
            for (int l = claim - 5; l < claim; ++l) usual += ratio(l) / 5;
            const double later = ratio(claim + kGiftCatchUpLevels);
            out.push_back({"typical", "gift at level " + std::to_string(claim) + ": army worth up at least 15%",
                           "x" + Fixed(jump, 2), jump >= kGiftJump});
            // Only a ratio that is still too high misses this target; falling below the earlier
            // mean also passes. Without a usable earlier mean it counts as missed.
            out.push_back({"typical",
                           "gift at level " + std::to_string(claim) + ": army/enemy worth back within 10% of the five levels before, " +
                               std::to_string(kGiftCatchUpLevels) + " levels later",
                           Fixed(later, 2) + " vs " + Fixed(usual, 2), usual > 0 && later <= usual * kGiftCatchUpSlack});
        }
    }
    if (has("eager")) {
        // Defeats of every try count here, not only those of first tries.
        for (const BandSummary& b : Bands(kBandWidth, "eager"))
            if (whole("eager", b))
                out.push_back({"eager", "map " + band(b) + ": at least one defeat over all seeds",
                               std::to_string(b.defeats) + " defeats", b.defeats >= 1});
    }
    return out;
}

// Writes the rows as they are stored, so call Sort first for a grouped file. The order of the
// fields has to match kCsvHeader. Only the army text is quoted when needed.
void BalanceReport::WriteCsv(std::ostream& out) const {
    out << kCsvHeader << "\n";
    for (const BalanceRow& r : rows_)
        out << r.profile << "," << r.level << "," << r.seed << "," << r.attempt << "," << r.result << "," << r.frames << ","
            << Fixed(r.seconds, 2) << "," << r.playerHealth << "," << r.startHealth << "," << Fixed(r.armyWorth, 0) << ","
            << Fixed(r.enemyWorth, 0) << "," << r.coins.level << "," << r.coins.consolation << "," << r.coins.advert << ","
            << r.coins.gift << "," << r.coins.raid << "," << r.coinsLeft << "," << r.bagSlots << "," << CsvCell(r.army) << "\n";
}

void BalanceReport::WriteBandTable(std::ostream& out, int width, const std::string& profile) const {
    out << "| levels | first-try wins | won within three tries | defeats | health left (first tries, a defeat 0) | mean length (s) | "
           "levels not won in three |\n";
    // Header, separator and rows each have seven cells; a new column has to be added to all three.
    out << "|---|---|---|---|---|---|---|\n";
    for (const BandSummary& b : Bands(width, profile))
        out << "| " << b.from << "-" << b.to << " | " << Percent(b.firstTryRate) << " | " << Percent(b.withinThreeRate) << " | "
            << b.defeats << " | " << Percent(b.healthLeft) << " | " << Fixed(b.meanSeconds, 1) << " | " << b.levelsNotWon << " |\n";
}

void BalanceReport::WriteTargets(std::ostream& out) const {
    for (const Target& t : Targets())
        out << (t.met ? "- met: " : "- MISSED: ") << t.profile << ": " << t.what << ": " << t.measured << "\n";
}

// Three stacked charts over the level axis, one line per profile: the first-try win rate (a
// five-level moving mean), the health left after a won first try, and the army's worth over the
// enemies' (log scale). Dashed lines mark the map changes every 20 levels.
void BalanceReport::WriteSvg(std::ostream& out) const {
    const std::vector<std::string> profiles = Profiles();
    // Starts above any real level, so the first row sets the minimum.
    int minLevel = 1 << 30, maxLevel = 0;
    for (const BalanceRow& r : rows_) {
        minLevel = std::min(minLevel, r.level);
        maxLevel = std::max(maxLevel, r.level);
    }
    // Without rows both ends become 1, and the next line then widens the range to at least one
    // level, because x() divides by it.
    if (maxLevel == 0) minLevel = maxLevel = 1;
    maxLevel = std::max(maxLevel, minLevel + 1);
    // The charts start at y = 40, 270 and 500, and the total height is 710, with the last 40 left
    // for the level labels.
    const int W = 900, left = 60, right = 20, top = 40, chartH = 170, gap = 60, H = top + 3 * chartH + 2 * gap + 40;
    // Spreads the levels over the 820 pixels between the margins. For levels 1 to 101, level 1
    // lies at 60, level 51 at 470 and level 101 at 880.
    auto x = [&](int level) { return left + (W - left - right) * static_cast<double>(level - minLevel) / (maxLevel - minLevel); };
    auto colour = [](const std::string& p) { return p == "free" ? "#2563eb" : p == "typical" ? "#2a9d3a" : p == "eager" ? "#d9480f" : "#555"; };
    const double ratioMin = 0.25, ratioMax = 8.0;  // army/enemy worth, log scale
    auto yOf = [&](int chart, double v) {
        const double t = top + chart * (chartH + gap);
        // On the log scale every doubling takes the same height: 0.25 to 8 is five doublings of 34
        // pixels, so a ratio of 1 lies 68 pixels above the bottom. The clamp also keeps zero away
        // from the logarithm.
        if (chart == 2) {
            const double c = std::clamp(v, ratioMin, ratioMax);
            return t + chartH * (1 - (std::log(c) - std::log(ratioMin)) / (std::log(ratioMax) - std::log(ratioMin)));
        }
        // Subtracted from 1 because y grows downwards in SVG.
        return t + chartH * (1 - std::clamp(v, 0.0, 1.0));
    };

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H << "\" viewBox=\"0 0 " << W << " " << H
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    const char* titles[3] = {"first-try win rate (mean of five levels)", "health left after a won first try",
                             "army worth / enemy worth (log scale)"};
    for (int chart = 0; chart < 3; ++chart) {
        const int t = top + chart * (chartH + gap);
        out << "<rect x=\"" << left << "\" y=\"" << t << "\" width=\"" << W - left - right << "\" height=\"" << chartH
            << "\" fill=\"none\" stroke=\"#888\"/>\n";
        // The first line is the first map start after the lowest level: 21 for a run from 1, and
        // 41 for a run from 21. Lines on the chart's own edges are left out.
        for (int level = ((minLevel - 1) / 20 + 1) * 20 + 1; level < maxLevel; level += 20)
            out << "<line x1=\"" << Fixed(x(level), 1) << "\" y1=\"" << t << "\" x2=\"" << Fixed(x(level), 1) << "\" y2=\"" << t + chartH
                << "\" stroke=\"#ccc\" stroke-dasharray=\"4 3\"/>\n";
        if (chart == 2) {
            for (double v : {0.25, 0.5, 1.0, 2.0, 4.0, 8.0}) {
                const double y = yOf(2, v);
                out << "<text x=\"" << left - 6 << "\" y=\"" << Fixed(y + 4, 1) << "\" text-anchor=\"end\">" << Fixed(v, 2) << "</text>\n";
                // Marks the ratio at which both sides are worth the same.
                if (v == 1.0)
                    out << "<line x1=\"" << left << "\" y1=\"" << Fixed(y, 1) << "\" x2=\"" << W - right << "\" y2=\"" << Fixed(y, 1)
                        << "\" stroke=\"#bbb\"/>\n";
            }
        } else {
            // Labels run from 100% at the top to 0% at the bottom; the extra 4 pixels centre the
            // text on its height.
            for (int k = 0; k <= 4; ++k)
                out << "<text x=\"" << left - 6 << "\" y=\"" << Fixed(t + chartH * k / 4.0 + 4, 1) << "\" text-anchor=\"end\">"
                    << Fixed(100 - 25 * k, 0) << "%</text>\n";
        }
        // Level labels at the first level and every multiple of the step (20 over a long run).
        const int step = maxLevel - minLevel >= 100 ? 20 : std::max(1, (maxLevel - minLevel) / 10);
        // After the first label the loop jumps to multiples of the step, so a long run from level
        // 1 shows 1, 20, 40 and so on.
        for (int level = minLevel; level <= maxLevel; level = (level / step + 1) * step)
            out << "<text x=\"" << Fixed(x(level), 1) << "\" y=\"" << t + chartH + 16 << "\" text-anchor=\"middle\">" << level
                << "</text>\n";
        out << "<text x=\"" << left << "\" y=\"" << t - 8 << "\">" << titles[chart] << "</text>\n";
    }
    // Legend entries start at x = 640 and are 80 pixels apart, which fits three names before the
    // right margin.
    for (std::size_t i = 0; i < profiles.size(); ++i)
        out << "<text x=\"" << W - right - 240 + 80 * static_cast<int>(i) << "\" y=\"" << top - 24 << "\" fill=\""
            << colour(profiles[i]) << "\">" << profiles[i] << "</text>\n";
    for (const std::string& p : profiles) {
        // The summaries are in level order, so each line runs from left to right without turning
        // back.
        const std::vector<LevelSummary> levels = Levels(p);
        for (int chart = 0; chart < 3; ++chart) {
            out << "<polyline fill=\"none\" stroke=\"" << colour(p) << "\" stroke-width=\"1.5\" points=\"";
            for (std::size_t i = 0; i < levels.size(); ++i) {
                const LevelSummary& l = levels[i];
                double v = 0;
                if (chart == 0) {
                    int seeds = 0, wins = 0;
                    // The window reaches two entries to either side and shrinks at the ends. The
                    // test on i keeps the unsigned index from wrapping below zero. Wins and seeds
                    // are added up before dividing, so levels with more seeds weigh more.
                    for (std::size_t k = i >= 2 ? i - 2 : 0; k < levels.size() && k <= i + 2; ++k) {
                        seeds += levels[k].seeds;
                        wins += levels[k].firstTryWins;
                    }
                    v = seeds ? static_cast<double>(wins) / seeds : 0;
                } else if (chart == 1) {
                    // healthLeft averages over all first tries, so this scales it back to the won
                    // ones. Four seeds with two wins at 0.6 and 0.8 have a mean of 0.35, and 0.35
                    // * 4 / 2 gives 0.7.
                    v = l.firstTryWins ? l.healthLeft * l.seeds / l.firstTryWins : 0;
                } else {
                    // With no enemy worth to divide by, the point goes to the top of the scale.
                    v = l.enemyWorth > 0 ? l.armyWorth / l.enemyWorth : ratioMax;
                }
                out << Fixed(x(l.level), 1) << "," << Fixed(yOf(chart, v), 1) << " ";
            }
            out << "\"/>\n";
        }
    }
    out << "</svg>\n";
}

}  // namespace stackfront::tools::balance
