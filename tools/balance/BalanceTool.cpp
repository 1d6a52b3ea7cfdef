// `stackfront-tools balance [--profile free|typical|eager|all] [--levels A-B] [--seeds N] [--jobs N]
// [--out DIR]`: plays every level of the shipped tables headless with the army each kind of player
// owns there (docs/balance.md), writes DIR/balance.csv (one line per battle, with the coins of every
// source) and DIR/balance.svg (every profile on one picture), prints the band table of each profile
// and the design targets, and exits with 1 when a target is missed.
#include <sys/mman.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/DataDungeonMgr.h"
#include "foundation/PriceTable.h"
#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "modes/DungeonPanel.h"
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
using Stackfront::StaticFuction;
using Stackfront::UnitCatalogue;

// The coins, prices and gifts of the shipped tables, read by the game's own loaders, and the worth
// of every level's enemies.
Economy LoadEconomy(std::vector<double>& enemyWorth) {
    Economy e;
    {
        // The block ends the engine's life before the function goes on. What leaves it is plain
        // numbers pushed into vectors, so nothing kept refers to the engine's components.
        platform::Engine engine;
        platform::GameObject* holder = engine.CreateGameObject("Tables");
        DataDungeonMgr* dungeon = holder->AddComponent<DataDungeonMgr>();
        // winCoin and lostCoin grow together, so one index, the stored level, serves both.
        for (const auto& row : dungeon->dataDungeons) {
            e.winCoin.push_back(row.winCoin);
            e.lostCoin.push_back(row.lostCoin);
        }
        // One worth is appended per stored level, so the entry at index 0 belongs to the level
        // shown as 1. The caller must pass an empty vector for that to hold.
        for (std::int32_t level = 0; level < dungeon->GetDataDungeonLength(); ++level) {
            double w = 0;
            for (const auto& [code, node] : dungeon->GetEnemysLevel(level))
                w += UnitWorth(UnitCatalogue::IsMeleeSpawnCode(code), UnitCatalogue::GetLineIndex(code));
            enemyWorth.push_back(w);
        }
    }
    Stackfront::PriceTable prices;
    // A failed load leaves both price lists empty. Run takes an empty meleePrice as the sign of
    // failure.
    if (prices.Load())
        for (const auto& row : prices.dataPrices) {
            e.meleePrice.push_back(row.MuaAlien);
            e.acherPrice.push_back(row.MuaArmyMen);
        }
    // giftCoin and giftUnit are filled side by side: index i in both is the same gift.
    for (std::size_t i = 0; i < static_cast<std::size_t>(Stackfront::DungeonPanel::giftCount); ++i) {
        e.giftCoin.push_back(Stackfront::DungeonPanel::coinGifts[i]);
        e.giftUnit.emplace_back(Stackfront::DungeonPanel::unitGifts[i]);
    }
    return e;
}

// Accepts "7" as 7 to 7 and "5-20" as 5 to 20. "-5" fails because the text before the dash is
// empty and stoi throws; "20-5" fails the last check. from and to may already be overwritten when
// the result is false, so the caller must not go on with them.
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

// Text without a leading number and numbers too large for int both make stoi throw, which gives
// false. Zero and negatives are stored in out but still give false.
bool ParsePositive(const std::string& s, int& out) {
    try {
        out = std::stoi(s);
    } catch (const std::exception&) {
        return false;
    }
    return out >= 1;
}

// One level of one profile and seed: the first try, and retries after defeats (three tries at most).
struct Task {
    // Index into the profiles vector handed to RunAll, so that vector must keep its order while
    // tasks exist.
    std::size_t profile;
    int level;  // as shown
    int seed;
};

// The battles of one task. Each battle opens its own engine, so tasks are independent.
std::vector<BalanceRow> Play(const Task& task, const Profile& profile, const ArmyModel& model, const std::vector<double>& enemyWorth,
                             int& errors) {
    const BattleSimulator simulator;
    std::vector<BalanceRow> rows;
    // A win ends the loop, so one task yields one to three rows, with attempt counting up from 1.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const Army army = model.ArmyAt(task.level - 1, attempt, profile);
        // A retry does not replay the first try's random stream: each try has a seed of its own.
        const auto battleSeed = static_cast<std::uint64_t>(task.seed) + 1000u * static_cast<std::uint64_t>(attempt - 1);
        // With seed 2 the three tries fight with 2, 1002 and 2002. The level goes in as stored,
        // one below the level shown.
        const BattleResult r = simulator.Fight(task.level - 1, army.Formation(), battleSeed);
        errors += r.errors;
        // The row keeps the task's seed, not battleSeed, so that the tries of one seed stay
        // together when the report groups and sorts them.
        BalanceRow row{task.level, static_cast<std::uint64_t>(task.seed), attempt, BattleSimulator::OutcomeName(r.outcome), r.frames,
                       r.seconds, r.playerHealth, army.Describe()};
        row.profile = profile.name;
        row.startHealth = r.playerStartHealth;
        row.armyWorth = army.Worth();
        // Levels past the end of the table take the worth of its last level: with 200 entries,
        // level 250 becomes 249 and is clamped to 199.
        const auto stored = static_cast<std::size_t>(std::clamp<int>(task.level - 1, 0, static_cast<int>(enemyWorth.size()) - 1));
        row.enemyWorth = enemyWorth.empty() ? 0 : enemyWorth[stored];
        row.coins = army.earned;
        row.coinsLeft = army.coinsLeft;
        row.bagSlots = army.bagSlots;
        rows.push_back(std::move(row));
        // The returned log lines are dropped so that they do not pile up over a long run. The
        // battle's errors were already counted into r.errors.
        platform::Log::Drain();
        if (r.won()) break;
    }
    return rows;
}

// Rows travel from a worker to the parent as tab-separated lines.
std::string Encode(const BalanceRow& r) {
    std::ostringstream o;
    // 17 significant digits bring a double back unchanged, so a forked run reports the same
    // figures as a run in one process.
    o.precision(17);
    // The order of these 19 fields is the contract with Decode, which reads them by position.
    // Nothing is escaped, so no text field may hold a tab or a line break.
    o << r.profile << '\t' << r.level << '\t' << r.seed << '\t' << r.attempt << '\t' << r.result << '\t' << r.frames << '\t' << r.seconds
      << '\t' << r.playerHealth << '\t' << r.startHealth << '\t' << r.armyWorth << '\t' << r.enemyWorth << '\t' << r.coins.level << '\t'
      << r.coins.consolation << '\t' << r.coins.advert << '\t' << r.coins.gift << '\t' << r.coins.raid << '\t' << r.coinsLeft << '\t'
      << r.bagSlots << '\t' << r.army << '\n';
    return o.str();
}

// Returns true just for a battle row, which the caller then adds to the report. r is left
// untouched when the result is false.
bool Decode(const std::string& line, BalanceRow& r, int& errors) {
    std::vector<std::string> f;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) f.push_back(cell);
    // The closing line of a worker: "errors", a tab and its count. It adds to the total and gives
    // no row.
    if (f.size() == 2 && f[0] == "errors") {
        errors += std::stoi(f[1]);
        return false;
    }
    // Must match the number of fields Encode writes; a new field needs a change in both functions
    // and in this number.
    if (f.size() != 19) return false;
    r.profile = f[0];
    r.level = std::stoi(f[1]);
    r.seed = std::stoull(f[2]);
    r.attempt = std::stoi(f[3]);
    r.result = f[4];
    r.frames = std::stoi(f[5]);
    r.seconds = std::stof(f[6]);
    r.playerHealth = std::stoll(f[7]);
    r.startHealth = std::stoll(f[8]);
    r.armyWorth = std::stod(f[9]);
    r.enemyWorth = std::stod(f[10]);
    r.coins.level = std::stoll(f[11]);
    r.coins.consolation = std::stoll(f[12]);
    r.coins.advert = std::stoll(f[13]);
    r.coins.gift = std::stoll(f[14]);
    r.coins.raid = std::stoll(f[15]);
    r.coinsLeft = std::stoll(f[16]);
    r.bagSlots = std::stoi(f[17]);
    r.army = f[18];
    return true;
}

// Runs the tasks in `jobs` forked workers, each with its own engines, taking the next task as they
// get free, and gathers their rows; with one job everything runs in this process.
bool RunAll(const std::vector<Task>& tasks, const std::vector<Profile>& profiles, const ArmyModel& model,
            const std::vector<double>& enemyWorth, int jobs, BalanceReport& report, int& errors) {
    // No fork here: errors are added straight to the caller's count, and rows enter the report in
    // task order.
    if (jobs <= 1 || tasks.size() < 2) {
        for (const Task& t : tasks)
            for (BalanceRow& r : Play(t, profiles[t.profile], model, enemyWorth, errors)) report.Add(std::move(r));
        return true;
    }
    // A worker beyond the number of tasks would find nothing to take.
    jobs = std::min<int>(jobs, static_cast<int>(tasks.size()));
    // The next task to take, shared by the workers: whoever is free takes it, so a worker that
    // drew long battles does not hold the run up.
    void* shared = mmap(nullptr, sizeof(std::atomic<std::size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::cerr << "balance: mmap failed: " << std::strerror(errno) << "\n";
        return false;
    }
    // The counter is built inside the mapping before the first fork. MAP_SHARED makes all workers
    // see the same memory, where an ordinary variable would become a private copy in each.
    auto* next = new (shared) std::atomic<std::size_t>(0);
    // A fork also copies text still waiting in the stream buffers; emptying them first keeps a
    // child from printing it a second time.
    std::cout.flush();
    std::cerr.flush();
    std::vector<pid_t> pids;
    std::vector<int> fds;
    for (int w = 0; w < jobs; ++w) {
        int fd[2];
        if (pipe(fd) != 0) {
            std::cerr << "balance: pipe failed: " << std::strerror(errno) << "\n";
            return false;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::cerr << "balance: fork failed: " << std::strerror(errno) << "\n";
            return false;
        }
        if (pid == 0) {
            close(fd[0]);
            // The child inherited the parent's read ends of the earlier workers' pipes and has no
            // use for them.
            for (int other : fds) close(other);
            // Counts in the child's own memory, which the parent cannot see; the total travels
            // back as the last line.
            int own = 0;
            std::string out;
            // fetch_add returns the value before the increment, so no two workers get the same
            // index. Each worker stops at its first index past the end: with 5 tasks and 2 workers
            // the counter finishes at 7.
            for (std::size_t i; (i = next->fetch_add(1)) < tasks.size();) {
                for (const BalanceRow& r : Play(tasks[i], profiles[tasks[i].profile], model, enemyWorth, own)) out += Encode(r);
                // The shift binds tighter than the comparison: rows gather until they exceed 65536
                // bytes, which saves a system call per battle.
                if (out.size() > 1 << 16) {
                    if (write(fd[1], out.data(), out.size()) < 0) _exit(3);
                    out.clear();
                }
            }
            out += "errors\t" + std::to_string(own) + "\n";
            // A write to a pipe may take part of the text, so done marks how much has gone and the
            // loop sends the rest.
            std::size_t done = 0;
            while (done < out.size()) {
                const ssize_t n = write(fd[1], out.data() + done, out.size() - done);
                if (n <= 0) _exit(3);
                done += static_cast<std::size_t>(n);
            }
            close(fd[1]);
            // _exit skips the exit handlers and static destructors that the child copied from the
            // parent, which are the parent's to run.
            _exit(0);
        }
        // The parent must drop its write end before the next fork. A copy held here or in a later
        // worker would keep the pipe from reporting end of file, and the collecting loop would not
        // finish.
        close(fd[1]);
        pids.push_back(pid);
        fds.push_back(fd[0]);
    }
    // The parent only collects: whichever pipe has lines, until every worker has closed its own.
    bool ok = true;
    // A read can end in the middle of a line, so each pipe keeps its unfinished text apart from
    // the others.
    std::vector<std::string> buffers(fds.size());
    std::vector<bool> open(fds.size(), true);
    for (std::size_t left = fds.size(); left > 0;) {
        fd_set set;
        // select overwrites the set with the pipes that are ready, so it is rebuilt on each round.
        FD_ZERO(&set);
        int top = 0;
        for (std::size_t i = 0; i < fds.size(); ++i)
            if (open[i]) {
                FD_SET(fds[i], &set);
                top = std::max(top, fds[i]);
            }
        // select wants the highest descriptor plus one. There is no timeout: the parent sleeps
        // until some pipe has data or is closed.
        if (select(top + 1, &set, nullptr, nullptr, nullptr) < 0) {
            // A signal merely interrupted the wait; the next round rebuilds the set and waits
            // again.
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!open[i] || !FD_ISSET(fds[i], &set)) continue;
            char buf[1 << 15];
            const ssize_t n = read(fds[i], buf, sizeof buf);
            // Zero means the worker closed its end. A read error also retires the pipe; how the
            // worker ended is judged below from its exit status.
            if (n <= 0) {
                open[i] = false;
                close(fds[i]);
                --left;
                continue;
            }
            buffers[i].append(buf, static_cast<std::size_t>(n));
            std::size_t start = 0;
            // Takes the complete lines and leaves the remainder: after "a\nbc" the line "a" is
            // decoded and "bc" waits for the next read.
            for (std::size_t nl; (nl = buffers[i].find('\n', start)) != std::string::npos; start = nl + 1) {
                BalanceRow r;
                if (Decode(buffers[i].substr(start, nl - start), r, errors)) report.Add(std::move(r));
            }
            buffers[i].erase(0, start);
        }
    }
    munmap(shared, sizeof(std::atomic<std::size_t>));
    // Waiting comes after the pipes are drained. The other way round, a worker blocked on a full
    // pipe could not exit and both sides would hang.
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::cerr << "balance: a worker failed (status " << status << ")\n";
            ok = false;
        }
    }
    return ok;
}

// Exit codes: 2 for bad arguments, 1 for a failed run, a missed target or logged errors, 0
// otherwise.
int Run(const std::vector<std::string>& args) {
    int from = 1, to = 200, seeds = 3;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string outDir = "out", profileName = "free";
    const char* usage =
        "usage: stackfront-tools balance [--profile free|typical|eager|all] [--levels A-B] [--seeds N] [--jobs N] [--out DIR]"
        "   (levels as shown, from 1)\n";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        // A range that does not parse makes this condition false and falls through to the usage
        // text, unlike --seeds and --jobs, which have messages of their own.
        if (args[i] == "--levels" && hasValue && ParseRange(args[i + 1], from, to)) {
            ++i;
        } else if (args[i] == "--seeds" && hasValue) {
            if (!ParsePositive(args[++i], seeds)) {
                std::cerr << "balance: --seeds wants a positive number\n";
                return 2;
            }
        } else if (args[i] == "--jobs" && hasValue) {
            if (!ParsePositive(args[++i], jobs)) {
                std::cerr << "balance: --jobs wants a positive number\n";
                return 2;
            }
        } else if (args[i] == "--profile" && hasValue) {
            profileName = args[++i];
        } else if (args[i] == "--out" && hasValue) {
            outDir = args[++i];
        } else {
            std::cerr << usage;
            return 2;
        }
    }
    std::vector<Profile> profiles;
    if (profileName == "all") {
        profiles = {Profile::Free(), Profile::Typical(), Profile::Eager()};
    } else {
        Profile p;
        if (!Profile::ByName(profileName, p)) {
            std::cerr << "balance: unknown profile '" << profileName << "'\n" << usage;
            return 2;
        }
        profiles.push_back(p);
    }
    // The root has to be set before LoadEconomy, which reads the tables.
    platform::Resources::SetRoot(ResourceRoot());
    platform::Resources::ClearCache();
    platform::Log::SetEcho(false);
    std::vector<double> enemyWorth;
    const Economy economy = LoadEconomy(enemyWorth);
    // Echo is off, so the loaders' messages are still in the log; they are printed here to show
    // why a table is empty.
    if (economy.winCoin.empty() || economy.meleePrice.empty()) {
        for (const auto& line : platform::Log::Drain()) std::cerr << line.text << "\n";
        std::cerr << "balance: the level or price table could not be read from " << ResourceRoot() << "\n";
        return 1;
    }
    platform::Log::Drain();
    const ArmyModel model(economy);
    // Defaults give 200 levels x 1 profile x 3 seeds = 600 tasks, and so 600 to 1800 battles
    // depending on the retries.
    std::vector<Task> tasks;
    for (int level = from; level <= to; ++level)
        for (std::size_t p = 0; p < profiles.size(); ++p)
            for (int s = 1; s <= seeds; ++s) tasks.push_back({p, level, s});

    BalanceReport report;
    int errors = 0;
    const auto start = std::chrono::steady_clock::now();  // only for the speed line below
    const bool ok = RunAll(tasks, profiles, model, enemyWorth, jobs, report, errors);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) return 1;
    // Workers deliver rows in the order they finish. Sorting makes the files independent of that
    // order and of the number of jobs.
    report.Sort();

    // The error code overload keeps a failure from throwing; a directory that cannot be used shows
    // up when the files are written.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    const std::filesystem::path csv = std::filesystem::path(outDir) / "balance.csv";
    const std::filesystem::path svg = std::filesystem::path(outDir) / "balance.svg";
    // Both files are composed in memory first, so each is handed over whole to the atomic write.
    std::ostringstream csvOut, svgOut;
    report.WriteCsv(csvOut);
    report.WriteSvg(svgOut);
    if (!platform::FileSystem::WriteSharedFileAtomic(csv.string(), csvOut.str()) ||
        !platform::FileSystem::WriteSharedFileAtomic(svg.string(), svgOut.str())) {
        std::cerr << "balance: cannot write " << csv.string() << " or " << svg.string() << "\n";
        return 1;
    }
    // The summary: the band table of each profile and the targets, printed and kept as Markdown.
    std::ostringstream summary;
    for (const std::string& p : report.Profiles()) {
        summary << "\nprofile " << p << "\n\n";
        report.WriteBandTable(summary, BalanceReport::kBandWidth, p);
    }
    summary << "\ntargets:\n\n";
    report.WriteTargets(summary);
    int missed = 0;
    // A target not met adds 1; the sum decides the exit code.
    for (const auto& t : report.Targets()) missed += !t.met;
    const int levels = to - from + 1;
    char line[240];
    std::snprintf(line, sizeof line, "%zu profiles x %d levels x %d seeds, %zu battles, %d error lines, %d targets missed\n",
                  profiles.size(), levels, seeds, report.rows().size(), errors, missed);
    summary << "\n" << line;
    const std::filesystem::path md = std::filesystem::path(outDir) / "balance-summary.md";
    // Failing to write the summary gives a message but does not change the exit code, as the same
    // text is printed below.
    if (!platform::FileSystem::WriteSharedFileAtomic(md.string(), "# Balance run summary\n" + summary.str()))
        std::cerr << "balance: cannot write " << md.string() << "\n";
    std::cout << summary.str();
    std::snprintf(line, sizeof line, "balance: %zu battles in %.1f s on %d workers\n", report.rows().size(), wall, jobs);
    std::cout << line << "balance: wrote " << csv.string() << ", " << svg.string() << " and " << md.string() << "\n";
    // Logged errors fail the run even when all targets are met, since a battle that went wrong
    // makes its figures doubtful.
    return missed == 0 && errors == 0 ? 0 : 1;
}

const RegisterTool kBalance("balance", "fight every level headless with each profile's army; out/balance.csv and .svg, targets", Run);

}  // namespace
}  // namespace stackfront::tools
