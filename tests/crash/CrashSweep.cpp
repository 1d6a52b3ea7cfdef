// The crash-consistency sweep: replays scripted sessions of the scenario runner on a store file
// and kills the game (SIGKILL, in a forked child) just before its N-th store commit, for every N
// the session reaches. Each time, a fresh process opens the same file as the game does after a
// real crash, reads what the disk holds, starts the play scene on it, and the sweep checks:
//   - coins are never negative;
//   - the weight of board + bag (a unit of line index k counts 2^k) changes between two crash
//     points only by purchases (+1 each) or by a unit gift in the same commit as its claim;
//   - progress that a reward pays for (a level won, a reward-track gift claimed, the defeat
//     advert's streak) is stored in the same commit as the reward, so no state on disk has a
//     reward paid whose progress a restart would offer, and pay, again;
//   - the level never falls;
//   - a restart on a crash state changes neither the coins, the unit weight nor the level.
//
// With --kill-writes the kill points are the single file writes instead (a layer under SQLite
// counts them), so the process also dies in the middle of a commit, part of its pages written.
//
// stackfront-crash-sweep [--resources DIR] [--work DIR] [--every K] [--kill-writes] [--verbose] SESSION.sim...
// Prints per session the kill points tried and the violations, and exits 1 when any was found.
// A session script runs its lines before "# sweep" unwatched (the set-up), then every commit
// counts as a kill point.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "app/sim/SimRunner.h"
#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/SqlitePrefsStore.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Options {
    std::string resources;
    std::string work;
    int every = 1;
    bool verbose = false;
    bool killWrites = false;  // --kill-writes: at every file write instead of every commit
    std::vector<std::string> sessions;
};

// What a kill point counts: store commits (the process dies just before the N-th), or single
// writes to the files (the process dies in the middle of a commit, some of its pages written).
enum class KillAt { Commit, Write };
KillAt killMode = KillAt::Commit;
long killAt = 0;    // the event that does not happen (0: none)
long commits = 0;   // events seen since the sweep marker

void CountCommit() {
    if (killMode != KillAt::Commit) return;
    ++commits;
    if (killAt > 0 && commits == killAt) raise(SIGKILL);
}

// ---- a file layer under SQLite that dies at the N-th write ---------------------------------
// Wraps the default file system of SQLite; every method forwards to the real file, and a write
// counts as an event in write mode.
struct KillFile {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs killVfs;
sqlite3_io_methods killMethods;

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<KillFile*>(f)->real; }

int KillWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (killMode == KillAt::Write) {
        ++commits;
        if (killAt > 0 && commits == killAt) raise(SIGKILL);
    }
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}

int KillOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<KillFile*>(file);
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    wrapper->base.pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, wrapper->real, flags, outFlags);
    if (rc != SQLITE_OK || !wrapper->real->pMethods) return rc;
    const sqlite3_io_methods* m = wrapper->real->pMethods;
    killMethods.iVersion = m->iVersion;
    killMethods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    killMethods.xRead = [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), d, n, o); };
    killMethods.xWrite = &KillWrite;
    killMethods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); };
    killMethods.xSync = [](sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); };
    killMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); };
    killMethods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    killMethods.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    killMethods.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); };
    killMethods.xFileControl = [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); };
    killMethods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    killMethods.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    killMethods.xShmMap = [](sqlite3_file* f, int r, int s, int e, void volatile** p) { return Real(f)->pMethods->xShmMap(Real(f), r, s, e, p); };
    killMethods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
    killMethods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    killMethods.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
    killMethods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); };
    killMethods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); };
    wrapper->base.pMethods = &killMethods;
    return rc;
}

// Makes the wrapping layer SQLite's default (in the child that plays the session).
void InstallKillVfs() {
    realVfs = sqlite3_vfs_find(nullptr);
    killVfs = *realVfs;
    killVfs.zName = "crash-sweep";
    killVfs.szOsFile = static_cast<int>(sizeof(KillFile)) + realVfs->szOsFile;
    killVfs.xOpen = &KillOpen;
    killVfs.pAppData = nullptr;
    sqlite3_vfs_register(&killVfs, 1);
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every key of the store in use, as JSON (integers as numbers, strings as text).
json DumpStore() {
    json out = json::object();
    for (const std::string& key : platform::PlayerPrefs::Keys()) {
        const bool isInt = platform::PlayerPrefs::GetInt(key, 0) == platform::PlayerPrefs::GetInt(key, 1);
        if (isInt) out[key] = platform::PlayerPrefs::GetInt(key, 0);
        else out[key] = platform::PlayerPrefs::GetString(key);
    }
    return out;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

stackfront::sim::SimOptions SessionOptions(const Options& options, const std::string& dataDir) {
    stackfront::sim::SimOptions sim;
    sim.resources = options.resources;
    sim.dataDir = dataDir;
    sim.verbose = options.verbose;
    return sim;
}

// Runs in a child: the session, killed at commit `kill` (0: runs to its end and reports the
// number of commits in `report`).
[[noreturn]] void PlaySession(const Options& options, const std::vector<std::string>& lines,
                              const std::string& dataDir, long kill, const std::string& report) {
    killAt = 0;
    commits = 0;
    platform::SqlitePrefsStore::SetCommitHook(&CountCommit);
    if (options.killWrites) InstallKillVfs();
    killMode = options.killWrites ? KillAt::Write : KillAt::Commit;
    int failed = 0;
    {
        stackfront::sim::SimSession session(SessionOptions(options, dataDir));
        for (const std::string& line : lines) {
            if (line.rfind("# sweep", 0) == 0) {
                commits = 0;
                killAt = kill;
                continue;
            }
            auto answer = session.Execute(line);
            if (answer && !answer->value("ok", false)) {
                ++failed;
                std::cerr << "crash-sweep: '" << line << "' answered " << answer->dump() << "\n";
            }
        }
        WriteFile(report, json{{"commits", commits}, {"failed", failed}}.dump());
    }
    std::fflush(nullptr);
    _exit(0);
}

// Runs in a child: a restart on the store left behind; reports the disk and the restarted game.
[[noreturn]] void Restart(const Options& options, const std::string& dataDir, const std::string& report) {
    platform::SqlitePrefsStore::SetCommitHook(nullptr);
    json out;
    {
        stackfront::sim::SimSession session(SessionOptions(options, dataDir));
        out["disk"] = DumpStore();
        auto booted = session.Execute("boot play");
        out["booted"] = booted && booted->value("ok", false);
        session.Execute("wait 1");
        out["restarted"] = DumpStore();
    }
    WriteFile(report, out.dump());
    std::fflush(nullptr);
    _exit(0);
}

// Forks, runs `body` in the child, and gives how the child ended: >= 0 its exit code, < 0 the
// signal that ended it.
template <typename Body>
int InChild(Body body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (pid == 0) {
        if (!getenv("CRASH_SWEEP_CHILD_LOG")) {
            // The game's own error lines would drown the report; they go nowhere in the children.
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, STDERR_FILENO), dup2(null, STDOUT_FILENO);
        }
        body();
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return 1;
}

std::optional<json> ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    try {
        return json::parse(in);
    } catch (...) {
        return std::nullopt;
    }
}

// ---- what a store holds -------------------------------------------------------------------------

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

long long Int(const json& store, const std::string& key) {
    auto it = store.find(key);
    return it != store.end() && it->is_number_integer() ? it->get<long long>() : 0;
}

// The weight of every unit on the board and in the bag, and any code that has no line.
long long Weight(const json& store, std::string& unknown) {
    long long weight = 0;
    for (auto it = store.begin(); it != store.end(); ++it) {
        if (!StartsWith(it.key(), "unitInFloorStatus") && !StartsWith(it.key(), "storeBagKey")) continue;
        if (!it->is_string() || it->get<std::string>().empty()) continue;
        const std::int32_t line = Stackfront::UnitCatalogue::GetLineIndex(it->get<std::string>());
        if (line < 0) unknown = it->get<std::string>();
        else weight += 1LL << line;
    }
    return weight;
}

long long Purchases(const json& store) { return Int(store, "buyMeleeTime") + Int(store, "buyAcherTime"); }

// Keys whose change may come with a unit given away (the reward track's gifts, a card's grant).
bool IsGiftKey(const std::string& key) { return StartsWith(key, "rewardLevelGift") || StartsWith(key, "watchedAdsInCard"); }

std::vector<std::string> ChangedKeys(const json& a, const json& b) {
    std::vector<std::string> keys;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!b.contains(it.key()) || b[it.key()] != *it) keys.push_back(it.key());
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key())) keys.push_back(it.key());
    return keys;
}

struct Checker {
    long violations = 0;
    std::vector<std::string> notes;

    void Fail(long point, const std::string& what) {
        notes.push_back("kill point " + std::to_string(point) + ": " + what);
    }
    void FailCommit(const std::string& what) { notes.push_back(what); }

    // One crash state (the disk) and the game restarted on it.
    bool CheckPoint(long point, const json& disk, const json& restarted, bool booted) {
        const std::size_t before = notes.size();
        std::string unknown;
        const long long diskWeight = Weight(disk, unknown);
        if (!unknown.empty()) Fail(point, "the disk holds the unknown unit code " + unknown);
        if (Int(disk, "coin") < 0) Fail(point, "the disk holds " + std::to_string(Int(disk, "coin")) + " coins");
        if (!booted) Fail(point, "the game did not start again on the store");
        const long long restartedWeight = Weight(restarted, unknown);
        if (restartedWeight - Purchases(restarted) != diskWeight - Purchases(disk))
            Fail(point, "the restart changed the unit weight from " + std::to_string(diskWeight) + " to " + std::to_string(restartedWeight));
        if (Int(restarted, "coin") != Int(disk, "coin"))
            Fail(point, "the restart changed the coins from " + std::to_string(Int(disk, "coin")) + " to " + std::to_string(Int(restarted, "coin")));
        if (Int(restarted, "level") < Int(disk, "level")) Fail(point, "the restart lowered the level");
        return notes.size() == before;
    }

    // Two crash states one commit apart: the commit between them.
    bool CheckCommit(long point, const json& a, const json& b) {
        const std::size_t before = notes.size();
        std::string unknown;
        const long long dWeight = Weight(b, unknown) - Weight(a, unknown);
        const long long dBought = Purchases(b) - Purchases(a);
        const std::vector<std::string> changed = ChangedKeys(a, b);
        bool gift = false;
        std::string progress;
        for (const std::string& key : changed) {
            gift = gift || IsGiftKey(key);
            const bool claimed = StartsWith(key, "rewardLevelGift") && !a.contains(key) && b.contains(key);
            const bool rose = (key == "level" || key == "adsLosingStreak") && Int(b, key) > Int(a, key);
            if (claimed || rose) progress = key;
        }
        if (dWeight != dBought && !(gift && dWeight > dBought)) {
            FailCommit("commit " + std::to_string(point) + " changed the unit weight by " + std::to_string(dWeight) + " with " +
                            std::to_string(dBought) + " purchases");
        }
        if (!progress.empty() && Int(b, "coin") <= Int(a, "coin") && dWeight <= dBought) {
            std::string keys;
            for (const std::string& key : changed) keys += (keys.empty() ? "" : ", ") + key;
            FailCommit("commit " + std::to_string(point) + " stored the progress " + progress +
                            " without the reward it pays for (changed: " + keys + ")");
        }
        if (Int(b, "level") < Int(a, "level")) FailCommit("commit " + std::to_string(point) + " lowered the level");
        return notes.size() == before;
    }
};

int Sweep(const Options& options, const std::string& session, long& triedTotal, long& violationsTotal) {
    const std::vector<std::string> lines = ReadLines(session);
    if (lines.empty()) {
        std::cerr << "crash-sweep: cannot read " << session << "\n";
        return 2;
    }
    const std::string name = fs::path(session).stem().string();
    const fs::path work = fs::path(options.work) / name;
    const std::string dataDir = (work / "data").string();
    const std::string report = (work / "report.json").string();
    auto freshStore = [&] {
        fs::remove_all(work);
        fs::create_directories(dataDir);
    };

    freshStore();
    const int whole = InChild([&] { PlaySession(options, lines, dataDir, 0, report); });
    auto reference = ReadJson(report);
    if (whole != 0 || !reference) {
        std::cerr << "crash-sweep: " << name << ": the session did not run to its end\n";
        return 2;
    }
    if (reference->value("failed", 0) > 0)
        std::cerr << "crash-sweep: " << name << ": " << reference->value("failed", 0)
                  << " commands of the session failed (CRASH_SWEEP_CHILD_LOG=1 shows them)\n";
    const long total = reference->value("commits", 0L);

    // Kill point N leaves the disk as it was after N-1 commits; N = total + 1 is the whole session.
    Checker checker;
    std::optional<json> previous;
    long previousPoint = 0;
    long tried = 0, broken = 0;
    for (long point = 1; point <= total + 1; ++point) {
        const bool last = point == total + 1;
        if (!last && point != 1 && (point - 1) % options.every != 0) continue;
        freshStore();
        const int ended = InChild([&] { PlaySession(options, lines, dataDir, last ? 0 : point, report); });
        if (!last && ended != -SIGKILL) {
            checker.Fail(point, "the session did not reach this commit again (ended " + std::to_string(ended) + ")");
            ++tried, ++broken;
            continue;
        }
        const std::string restartReport = (work / "restart.json").string();
        InChild([&] { Restart(options, dataDir, restartReport); });
        auto state = ReadJson(restartReport);
        ++tried;
        if (!state) {
            checker.Fail(point, "the restart did not report");
            ++broken;
            continue;
        }
        bool ok = checker.CheckPoint(point, (*state)["disk"], (*state)["restarted"], (*state)["booted"].get<bool>());
        if (previous && previousPoint == point - 1) ok = checker.CheckCommit(point - 1, *previous, (*state)["disk"]) && ok;
        if (!ok) ++broken;
        previous = (*state)["disk"];
        previousPoint = point;
    }
    for (const std::string& note : checker.notes) std::cout << "  " << name << ": " << note << "\n";
    std::cout << name << ": " << total << (options.killWrites ? " file writes" : " commits") << ", kill points tried " << tried << ", violations " << broken << "\n";
    triedTotal += tried;
    violationsTotal += broken;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.work = (fs::temp_directory_path() / ("stackfront-crash-" + std::to_string(getpid()))).string();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "crash-sweep: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--resources") options.resources = value();
        else if (a == "--work") options.work = value();
        else if (a == "--every") options.every = std::max(1, std::atoi(value().c_str()));
        else if (a == "--verbose") options.verbose = true;
        else if (a == "--kill-writes") options.killWrites = true;
        else options.sessions.push_back(a);
    }
    if (options.sessions.empty()) {
        std::cerr << "usage: stackfront-crash-sweep [--resources DIR] [--work DIR] [--every K] [--kill-writes] SESSION.sim...\n";
        return 2;
    }
    long tried = 0, violations = 0;
    for (const std::string& session : options.sessions)
        if (int rc = Sweep(options, session, tried, violations); rc != 0) return rc;
    std::cout << "crash sweep: kill points tried " << tried << ", violations " << violations << "\n";
    std::error_code ec;
    fs::remove_all(options.work, ec);
    return violations == 0 ? 0 : 1;
}
