// `stackfront-tools balance [--levels A-B] [--seeds N] [--out DIR]`: plays every level of the
// shipped tables headless with the army the economy model says a player owns there (docs/balance.md)
// and writes DIR/balance.csv (one line per battle) and DIR/balance.svg (win rate and length by level).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/DataDungeonMgr.h"
#include "foundation/PriceTable.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/device/FileSystem.h"
#include "tools/Tool.h"
#include "tools/balance/ArmyModel.h"
#include "tools/balance/BalanceReport.h"
#include "tools/balance/BattleSimulator.h"

namespace stackfront::tools {
namespace {

using namespace balance;

// The coins and prices of the shipped tables, read by the game's own loaders.
Economy LoadEconomy() {
    Economy e;
    {
        platform::Engine engine;
        platform::GameObject* holder = engine.CreateGameObject("Tables");
        DataDungeonMgr* dungeon = holder->AddComponent<DataDungeonMgr>();
        for (const auto& row : dungeon->dataDungeons) {
            e.winCoin.push_back(row.winCoin);
            e.lostCoin.push_back(row.lostCoin);
        }
    }
    Stackfront::PriceTable prices;
    if (prices.Load())
        for (const auto& row : prices.dataPrices) {
            e.meleePrice.push_back(row.MuaAlien);
            e.acherPrice.push_back(row.MuaArmyMen);
        }
    return e;
}

bool ParseRange(const std::string& s, int& from, int& to) {
    const auto dash = s.find('-');
    try {
        if (dash == std::string::npos) {
            from = to = std::stoi(s);
        } else {
            from = std::stoi(s.substr(0, dash));
            to = std::stoi(s.substr(dash + 1));
        }
    } catch (const std::exception&) {
        return false;
    }
    return from >= 1 && to >= from;
}

int Run(const std::vector<std::string>& args) {
    int from = 1, to = 200, seeds = 3;
    std::string outDir = "out";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--levels" && hasValue && ParseRange(args[i + 1], from, to)) {
            ++i;
        } else if (args[i] == "--seeds" && hasValue) {
            try {
                seeds = std::stoi(args[++i]);
            } catch (const std::exception&) {
                seeds = 0;
            }
            if (seeds < 1) {
                std::cerr << "balance: --seeds wants a positive number\n";
                return 2;
            }
        } else if (args[i] == "--out" && hasValue) {
            outDir = args[++i];
        } else {
            std::cerr << "usage: stackfront-tools balance [--levels A-B] [--seeds N] [--out DIR]   (levels as shown, from 1)\n";
            return 2;
        }
    }
    platform::Resources::SetRoot(ResourceRoot());
    platform::Resources::ClearCache();
    platform::Log::SetEcho(false);
    const Economy economy = LoadEconomy();
    if (economy.winCoin.empty() || economy.meleePrice.empty()) {
        for (const auto& line : platform::Log::Drain()) std::cerr << line.text << "\n";
        std::cerr << "balance: the level or price table could not be read from " << ResourceRoot() << "\n";
        return 1;
    }
    const ArmyModel model(economy);
    const BattleSimulator simulator;
    BalanceReport report;
    int errors = 0;
    const auto start = std::chrono::steady_clock::now();  // only for the speed line below
    for (int level = from; level <= to; ++level) {
        for (int s = 1; s <= seeds; ++s) {
            for (int attempt = 1; attempt <= 3; ++attempt) {
                const Army army = model.ArmyAt(level - 1, attempt);
                // A retry does not replay the first try's random stream: each try has a seed of its own.
                const auto battleSeed = static_cast<std::uint64_t>(s) + 1000u * static_cast<std::uint64_t>(attempt - 1);
                const BattleResult r = simulator.Fight(level - 1, army.Formation(), battleSeed);
                errors += r.errors;
                report.Add({level, static_cast<std::uint64_t>(s), attempt, BattleSimulator::OutcomeName(r.outcome), r.frames, r.seconds,
                            r.playerHealth, army.Describe()});
                if (r.won()) break;
            }
        }
        platform::Log::Drain();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    const std::filesystem::path csv = std::filesystem::path(outDir) / "balance.csv";
    const std::filesystem::path svg = std::filesystem::path(outDir) / "balance.svg";
    std::ostringstream csvOut, svgOut;
    report.WriteCsv(csvOut);
    report.WriteSvg(svgOut);
    if (!platform::FileSystem::WriteSharedFileAtomic(csv.string(), csvOut.str()) ||
        !platform::FileSystem::WriteSharedFileAtomic(svg.string(), svgOut.str())) {
        std::cerr << "balance: cannot write " << csv.string() << " or " << svg.string() << "\n";
        return 1;
    }
    int notWon = 0;
    for (const auto& l : report.Levels())
        if (l.winsWithinThree < l.seeds) {
            ++notWon;
            std::cout << "balance: level " << l.level << " not won within three tries by " << (l.seeds - l.winsWithinThree) << " of "
                      << l.seeds << " seeds\n";
        }
    report.WriteBandTable(std::cout, 20);
    const int levels = to - from + 1;
    char line[200];
    std::snprintf(line, sizeof line, "balance: %d levels x %d seeds, %zu battles in %.1f s (%.1f levels/s), %d error lines, %d levels not won in three\n",
                  levels, seeds, report.rows().size(), wall, levels / (wall > 0 ? wall : 1), errors, notWon);
    std::cout << line << "balance: wrote " << csv.string() << " and " << svg.string() << "\n";
    return 0;
}

const RegisterTool kBalance("balance", "fight every level headless with the modelled army; out/balance.csv and .svg", Run);

}  // namespace
}  // namespace stackfront::tools
