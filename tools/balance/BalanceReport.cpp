/*
 * Collects the battles of a run and condenses them in two steps: Levels groups the rows by level
 * and seed, and Bands folds those summaries into ranges of levels. WriteCsv prints the raw rows,
 * WriteSvg draws from Levels and WriteBandTable prints Bands. The figures are worked out afresh on
 * each call, so rows added later show up in the next output.
 */
#include "tools/balance/BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace stackfront::tools::balance {

namespace {
// A cell holding a comma, quote or line break is wrapped in quotes and its own quotes are doubled,
// so a"b becomes "a""b". Other cells pass unchanged.
std::string CsvCell(const std::string& s) {
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string q = "\"";
    for (char ch : s) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return q + "\"";
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}
}  // namespace

std::vector<BalanceReport::LevelSummary> BalanceReport::Levels() const {
    // level -> seed -> (first try seconds, first try won, try of the first win or 0)
    struct SeedRun {
        float firstSeconds = 0;
        bool firstWon = false;
        int wonAt = 0;
        bool seen = false;
    };
    // Ordered maps return the levels in ascending order, whatever the order of the rows. WriteSvg
    // relies on this when it takes the first and last entry as its axis ends.
    std::map<int, std::map<std::uint64_t, SeedRun>> runs;
    for (const BalanceRow& r : rows_) {
        SeedRun& s = runs[r.level][r.seed];
        if (r.attempt == 1) {
            s.seen = true;
            s.firstSeconds = r.seconds;
            s.firstWon = r.result == "won";
        }
        // Keeps the lowest winning try, so rows of one seed may arrive in any order.
        if (r.result == "won" && (s.wonAt == 0 || r.attempt < s.wonAt)) s.wonAt = r.attempt;
    }
    std::vector<LevelSummary> out;
    for (const auto& [level, seeds] : runs) {
        LevelSummary l;
        l.level = level;
        double seconds = 0;
        for (const auto& [seed, s] : seeds) {
            // A seed without a first-try row is left out entirely, since it has no first-try
            // length or result to count.
            if (!s.seen) continue;
            ++l.seeds;
            seconds += s.firstSeconds;
            if (s.firstWon) ++l.firstTryWins;
            const bool within = s.wonAt > 0 && s.wonAt <= 3;
            if (within) ++l.winsWithinThree;
            // Three seeds that win at try 1, win at try 3 and never win give firstTryWins 1,
            // winsWithinThree 2 and maxAttempts 4.
            l.maxAttempts = std::max(l.maxAttempts, within ? s.wonAt : 4);
        }
        l.meanSeconds = l.seeds ? seconds / l.seeds : 0;
        out.push_back(l);
    }
    return out;
}

std::vector<BalanceReport::BandSummary> BalanceReport::Bands(int width) const {
    std::vector<BandSummary> out;
    if (width <= 0) return out;
    std::map<int, std::vector<LevelSummary>> bands;
    // Levels count from 1, hence the shift: with width 20, level 20 falls in band 0 (1-20) and
    // level 21 in band 1 (21-40). Bands without rows do not appear.
    for (const LevelSummary& l : Levels()) bands[(l.level - 1) / width].push_back(l);
    for (const auto& [band, levels] : bands) {
        BandSummary b;
        b.from = band * width + 1;
        b.to = band * width + width;
        int seeds = 0, first = 0, within = 0;
        double seconds = 0;
        for (const LevelSummary& l : levels) {
            seeds += l.seeds;
            first += l.firstTryWins;
            within += l.winsWithinThree;
            // Multiplying by the seeds turns each mean back into a sum, so a level with more seeds
            // weighs more in the band's mean.
            seconds += l.meanSeconds * l.seeds;
            // One seed that fails all three tries is enough to count the level.
            if (l.winsWithinThree < l.seeds) ++b.levelsNotWon;
        }
        if (seeds > 0) {
            b.firstTryRate = static_cast<double>(first) / seeds;
            b.withinThreeRate = static_cast<double>(within) / seeds;
            b.meanSeconds = seconds / seeds;
        }
        out.push_back(b);
    }
    return out;
}

// The fields must keep the order of the names in kCsvHeader.
void BalanceReport::WriteCsv(std::ostream& out) const {
    out << kCsvHeader << "\n";
    for (const BalanceRow& r : rows_)
        out << r.level << "," << r.seed << "," << r.attempt << "," << r.result << "," << r.frames << "," << Fixed(r.seconds, 2)
            << "," << r.playerHealth << "," << CsvCell(r.army) << "\n";
}

void BalanceReport::WriteBandTable(std::ostream& out, int width) const {
    out << "| levels | first-try wins | won within three tries | mean length (s) | levels not won in three |\n";
    out << "|---|---|---|---|---|\n";
    for (const BandSummary& b : Bands(width))
        out << "| " << b.from << "-" << b.to << " | " << Fixed(100 * b.firstTryRate, 0) << "% | " << Fixed(100 * b.withinThreeRate, 0)
            << "% | " << Fixed(b.meanSeconds, 1) << " | " << b.levelsNotWon << " |\n";
}

// Two stacked charts over the level axis: first-try and within-three win rates (0-100%), and the
// mean length of the first try in seconds. Dashed lines mark the map changes every 20 levels.
void BalanceReport::WriteSvg(std::ostream& out) const {
    const std::vector<LevelSummary> levels = Levels();
    const int W = 900, H = 560, left = 60, right = 20, top = 30, chartH = 200, gap = 70;
    const int minLevel = levels.empty() ? 1 : levels.front().level;
    // A single level gets an axis one level wide, because x() divides by the difference between
    // the two ends.
    const int maxLevel = levels.empty() ? 1 : std::max(levels.back().level, minLevel + 1);
    double maxSeconds = 10;
    for (const LevelSummary& l : levels) maxSeconds = std::max(maxSeconds, l.meanSeconds);
    // Rounds up to a ten above the longest mean: 47.3 gives 50, and exactly 50 gives 60. The curve
    // therefore stays below the chart's upper edge.
    maxSeconds = (static_cast<int>(maxSeconds / 10) + 1) * 10.0;
    auto x = [&](int level) { return left + (W - left - right) * static_cast<double>(level - minLevel) / (maxLevel - minLevel); };
    // SVG y grows downwards, so the rate is inverted: 100% lies at y 30 and 0% at y 230.
    auto yRate = [&](double rate) { return top + chartH * (1 - rate); };
    const int top2 = top + chartH + gap;
    auto ySec = [&](double s) { return top2 + chartH * (1 - s / maxSeconds); };

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H << "\" viewBox=\"0 0 " << W << " " << H
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (int chart = 0; chart < 2; ++chart) {
        const int t = chart == 0 ? top : top2;
        out << "<rect x=\"" << left << "\" y=\"" << t << "\" width=\"" << W - left - right << "\" height=\"" << chartH
            << "\" fill=\"none\" stroke=\"#888\"/>\n";
        // Starts at the first level of the next block of 20: from level 1 the lines stand at 21,
        // 41 and so on. A change that falls on either edge of the chart gets no line.
        for (int level = ((minLevel - 1) / 20 + 1) * 20 + 1; level < maxLevel; level += 20)
            out << "<line x1=\"" << Fixed(x(level), 1) << "\" y1=\"" << t << "\" x2=\"" << Fixed(x(level), 1) << "\" y2=\"" << t + chartH
                << "\" stroke=\"#ccc\" stroke-dasharray=\"4 3\"/>\n";
        // Five labels run from top to bottom: 100% to 0%, or with maxSeconds 60 the values 60, 45,
        // 30, 15 and 0.
        for (int k = 0; k <= 4; ++k) {
            const double y = t + chartH * k / 4.0;
            const std::string label = chart == 0 ? Fixed(100 - 25 * k, 0) + "%" : Fixed(maxSeconds * (4 - k) / 4, 0) + " s";
            out << "<text x=\"" << left - 6 << "\" y=\"" << Fixed(y + 4, 1) << "\" text-anchor=\"end\">" << label << "</text>\n";
        }
        // Levels 1 to 200 give a step of 19 and labels 1, 20, 39 up to 191. Ranges shorter than
        // ten would give a step of 0 and an endless loop without the max.
        for (int level = minLevel; level <= maxLevel; level += std::max(1, (maxLevel - minLevel) / 10))
            out << "<text x=\"" << Fixed(x(level), 1) << "\" y=\"" << t + chartH + 16 << "\" text-anchor=\"middle\">" << level
                << "</text>\n";
    }
    out << "<text x=\"" << left << "\" y=\"" << top - 10 << "\">win rate by level (blue: first try, green: within three tries)</text>\n";
    out << "<text x=\"" << left << "\" y=\"" << top2 - 10 << "\">mean battle length of the first try (seconds; frame cap counts in full)</text>\n";
    auto polyline = [&](const char* colour, auto yOf) {
        out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.5\" points=\"";
        for (const LevelSummary& l : levels) out << Fixed(x(l.level), 1) << "," << Fixed(yOf(l), 1) << " ";
        out << "\"/>\n";
    };
    // Drawn before the blue first-try line, which therefore stays visible where the two coincide.
    // The colours must match the caption above.
    polyline("#2a9d3a", [&](const LevelSummary& l) { return yRate(l.seeds ? double(l.winsWithinThree) / l.seeds : 0); });
    polyline("#2563eb", [&](const LevelSummary& l) { return yRate(l.seeds ? double(l.firstTryWins) / l.seeds : 0); });
    polyline("#d9480f", [&](const LevelSummary& l) { return ySec(l.meanSeconds); });
    out << "</svg>\n";
}

}  // namespace stackfront::tools::balance
