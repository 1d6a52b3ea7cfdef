/*
 * Runs a headless game session from text commands and answers them in JSON. Main reads the
 * options, builds a SimSession and feeds it the script line by line; Execute splits a line,
 * Dispatch looks its command up in a registry, and the handler acts on the engine, the preference
 * store or the clock. Execute keeps the latest answer that did not come from `expect`, and
 * `expect` tests values inside it, so a script runs a command first and checks it afterwards. The
 * registry and the state providers are shared by all sessions of a process, while the engine and
 * the expectation counts belong to one session.
 */
#include "app/sim/SimRunner.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/StandardModules.h"
#include "platform/Utf8.h"
#include "platform/render/RenderModule.h"
#include "platform/device/Device.h"
#include "platform/ui/UiQuery.h"
#include "services/TimeMgr.h"

namespace stackfront::sim {
using nlohmann::json;
using namespace platform;

namespace {

// A function-local static is built on first use, so other source files can register providers from
// their own static initialisers, whatever order those run in.
std::vector<std::pair<std::string, SimSession::StateProvider>>& Providers() {
    static std::vector<std::pair<std::string, SimSession::StateProvider>> v;
    return v;
}

// Cuts at whitespace and knows no quoting: a name with a space becomes two words. Handlers that
// need such a text take it from `rest` instead.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Text after the first n words, as written.
std::string RestAfter(const std::string& line, int n) {
    // With n = 3, "set KEY string  a  b " gives "a  b": inner spacing survives, outer spacing
    // goes. With n = 0 it is a plain trim. The casts to unsigned char matter because isspace is
    // undefined for negative char values, which UTF-8 bytes can be.
    std::size_t i = 0;
    for (int k = 0; k < n; ++k) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    }
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    std::string r = line.substr(i);
    while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back()))) r.pop_back();
    return r;
}

// Accepts a number only if it fills the whole text: for "12x" stoll stops after 2 of 3 characters,
// so the result is false although `out` already holds 12. Text without a number, or one too large
// for long long, throws and ends in false as well.
bool ParseInt(const std::string& s, long long& out) {
    try {
        std::size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

bool ParseFloat(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        // stod also reads "inf" and "nan"; the finite check turns them away, so callers can rely
        // on plain range comparisons.
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Game time as a person reads it: to the microsecond.
double Seconds(double t) { return std::round(t * 1e6) / 1e6; }

// Follows a dotted path such as `lines.0.text`: a part is a key in an object and a zero-based
// index in an array. A missing key, a bad index or a step into a plain value gives null. The
// result points into `root`, so it is valid only while `root` stays unchanged. A key that itself
// contains a dot cannot be reached.
const json* Walk(const json& root, const std::string& path) {
    if (path == ".") return &root;
    const json* cur = &root;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '.')) {
        if (cur->is_object()) {
            auto it = cur->find(part);
            if (it == cur->end()) return nullptr;
            cur = &*it;
        } else if (cur->is_array()) {
            long long i;
            if (!ParseInt(part, i) || i < 0 || i >= static_cast<long long>(cur->size())) return nullptr;
            cur = &(*cur)[static_cast<std::size_t>(i)];
        } else {
            return nullptr;
        }
    }
    return cur;
}

// Answers must be valid JSON whatever bytes a command, a stored text or a log line carried: every
// text (keys included) that is not well-formed UTF-8 gets U+FFFD for its ill-formed parts.
void RepairTexts(json& j) {
    if (j.is_string()) {
        auto& s = j.get_ref<std::string&>();
        if (!Utf8::IsValid(s)) s = Utf8::Repaired(s);
    } else if (j.is_array()) {
        for (auto& e : j) RepairTexts(e);
    } else if (j.is_object()) {
        bool keysValid = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            keysValid = keysValid && Utf8::IsValid(it.key());
            RepairTexts(it.value());
        }
        // Keys of a JSON object cannot be edited in place, so the object is rebuilt, and only when
        // some key needs it. The values were repaired in the loop above and are just moved. If two
        // keys become equal after repair, the later one wins.
        if (!keysValid) {
            json repaired = json::object();
            for (auto it = j.begin(); it != j.end(); ++it) repaired[Utf8::Repaired(it.key())] = std::move(it.value());
            j = std::move(repaired);
        }
    }
}

}  // namespace

std::string PathOf(GameObject* g) {
    std::string p = g->name;
    for (GameObject* a = g->parent(); a; a = a->parent()) p = a->name + "/" + p;
    return p;
}

// The map starts out with the built-in commands at the first call, whoever makes it, so a feature
// that registers during static initialisation adds to a table that is already filled.
std::map<std::string, SimSession::Handler>& SimSession::Registry() {
    static std::map<std::string, Handler> commands = BuiltInCommands();
    return commands;
}

// Registering a name again replaces its handler, and that holds for built-in names too.
void SimSession::RegisterCommand(const std::string& name, Handler handler) { Registry()[name] = std::move(handler); }
// Unlike commands, providers are appended: two under the same name both run, in order of
// registration.
void SimSession::RegisterStateProvider(const std::string& name, StateProvider provider) {
    Providers().emplace_back(name, std::move(provider));
}

// `fields` has to be an object, since its keys are copied one by one on top of "ok": true. A field
// called "ok" would therefore override the flag.
json SimSession::Ok(json fields) {
    json out = {{"ok", true}};
    for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = *it;
    return out;
}

json SimSession::Fail(const std::string& error) { return {{"ok", false}, {"error", error}}; }

// The resource root and the preference store are process-wide settings. They are put in place
// before the engine is made and the scene is loaded, so whatever reads them during start-up gets
// this session's choice.
SimSession::SimSession(SimOptions options) : options_(std::move(options)) {
    Log::SetEchoInfo(options_.verbose);
    if (!options_.resources.empty()) Resources::SetRoot(options_.resources);
    if (!options_.dataDir.empty()) {
        Device::SetPersistentDataPath(options_.dataDir);
        PlayerPrefs::OpenDefault(options_.dataDir);
    } else {
        PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
    }
    // A session is a fresh launch of the game: no advertisement has been shown in it yet, whatever
    // an earlier session in the same process did (the advert spacing lives in process-wide state).
    KestrelKit::TimeMgr::ResetAdsTimes();
    engine_ = std::make_unique<Engine>();
    AddStandardModules(*engine_, options_.dataDir);
    // Text is measured with the real fonts only while a render module exists; it needs no GL.
    RenderModule::Ensure(*engine_);
    // The scene comes last, when the modules its objects may depend on have been added to the
    // engine.
    if (!options_.scene.empty()) SceneManager::LoadSceneFileNow(options_.scene);
}

// Takes the engine down explicitly while the other members still exist. The preference store
// chosen by the constructor stays in use afterwards.
SimSession::~SimSession() { engine_.reset(); }

// Each tick advances by the same fixed frameTime rather than by measured time, so a script covers
// the same game time on a slow or a fast machine. A count of zero or less does nothing.
void SimSession::Frames(long count) {
    for (long i = 0; i < count; ++i) engine_->Tick(options_.frameTime);
}

std::optional<json> SimSession::Execute(const std::string& line) {
    // Trimming also removes the carriage return of a script with Windows line ends. After the test
    // below at least one word is left, which makes words[0] valid.
    std::string trimmed = RestAfter(line, 0);
    if (trimmed.empty() || trimmed[0] == '#') return std::nullopt;
    auto words = Split(trimmed);
    std::string command = words[0];
    std::vector<std::string> args(words.begin() + 1, words.end());
    json answer;
    try {
        answer = Dispatch(command, args, RestAfter(trimmed, 1));
    } catch (const std::exception& e) {
        // An exception from a handler becomes an ordinary failed answer, so the script goes on and
        // a following `expect` can test it.
        answer = Fail(std::string("exception: ") + e.what());
    }
    // Has to come before the answer is stored or returned: dump() in its default mode throws on
    // ill-formed UTF-8.
    RepairTexts(answer);
    // The answer to `expect` is not kept, so several in a row test the same command. Failed
    // answers are kept, which lets a script expect an error.
    if (command != "expect") last_ = answer;
    return answer;
}

// The runner's own commands. They sit in the same registry as the commands the game's features
// add (RegisterCommand); one entry per command.
std::map<std::string, SimSession::Handler> SimSession::BuiltInCommands() {
    using Args = std::vector<std::string>;
    // The handlers capture nothing: the table is built once per process and outlives any session,
    // so the session to act on arrives as an argument.
    return {
        {"reset", [](SimSession&, const Args& args, const std::string&) -> json {
            // A store kept in a file may be somebody's real game: it is only emptied when asked twice.
            const bool force = args.size() == 1 && args[0] == "--force";
            if (!args.empty() && !force) return Fail("usage: reset [--force]");
            // An empty location means the store has no file behind it, and then plain `reset` goes
            // ahead.
            const std::string file = PlayerPrefs::Store().Location();
            if (!file.empty() && !force)
                return Fail("the store is the file " + file + "; 'reset --force' empties it");
            if (!PlayerPrefs::DeleteAll()) return Fail("the store refused to delete its keys");
            return Ok();
        }},
        {"pref", [](SimSession&, const Args& args, const std::string& rest) -> json {
            if (args.size() >= 4 && args[0] == "set" && args[2] == "int") {
                long long v;
                // The number is parsed as 64 bits first, so 2147483648 is refused instead of
                // wrapping round to a negative value.
                if (!ParseInt(args[3], v) || v < INT32_MIN || v > INT32_MAX) return Fail("not a 32-bit integer: " + args[3]);
                if (!PlayerPrefs::SetInt(args[1], static_cast<std::int32_t>(v))) return Fail("the store refused the write");
                return Ok({{"key", args[1]}});
            }
            if (args.size() >= 3 && args[0] == "set" && args[2] == "string") {
                // The text is taken from `rest`, behind "set KEY string", to keep its inner
                // spacing. With no text given, an empty string is stored.
                std::string text = args.size() >= 4 ? RestAfter(rest, 3) : std::string();
                if (!PlayerPrefs::SetString(args[1], text)) return Fail("the store refused the write");
                return Ok({{"key", args[1]}});
            }
            if (args.size() == 2 && args[0] == "get") {
                const std::string& k = args[1];
                json out = {{"key", k}, {"exists", PlayerPrefs::HasKey(k)}, {"int", nullptr}, {"string", nullptr}};
                // The kind is found by asking twice with different defaults: an integer key
                // holding 7 answers 7 both times, while a text key answers 0 and then 1 and so
                // counts as text.
                if (PlayerPrefs::HasKey(k)) {
                    // A key holds one kind; a getter of the other kind answers its default.
                    bool isInt = PlayerPrefs::GetInt(k, 0) == PlayerPrefs::GetInt(k, 1);
                    if (isInt) out["int"] = PlayerPrefs::GetInt(k, 0);
                    else out["string"] = PlayerPrefs::GetString(k);
                }
                return Ok(out);
            }
            if (args.size() == 2 && args[0] == "del") {
                PlayerPrefs::DeleteKey(args[1]);
                return Ok({{"key", args[1]}});
            }
            return Fail("usage: pref set KEY int N | pref set KEY string TEXT | pref get KEY | pref del KEY");
        }},
        {"seed", [](SimSession&, const Args& args, const std::string&) -> json {
            long long v;
            if (args.size() != 1 || !ParseInt(args[0], v)) return Fail("usage: seed N");
            // A negative seed wraps to its unsigned 64-bit value, -1 becoming
            // 18446744073709551615; the answer shows the number as it was given.
            Random::InitState(static_cast<std::uint64_t>(v));
            return Ok({{"seed", v}});
        }},
        {"clock", [](SimSession&, const Args& args, const std::string&) -> json {
            if (args.size() != 1) return Fail("usage: clock YYYY-MM-DDTHH:MM:SS");
            auto t = LocalDateTime::ParseIso(args[0]);
            if (!t) return Fail("not a date and time: " + args[0]);
            Clock::Set(*t);
            return Ok({{"clock", t->ToIso()}});
        }},
        {"frames", [](SimSession& session, const Args& args, const std::string&) -> json {
            long long n;
            // The upper limit keeps the count within a 32-bit long and bounds the run; at the
            // default frame time it is about 46 hours of game time.
            if (args.size() != 1 || !ParseInt(args[0], n) || n < 0 || n > 10'000'000) return Fail("usage: frames N");
            session.Frames(static_cast<long>(n));
            return Ok({{"frame", session.engine_->time().frameCount}});
        }},
        {"wait", [](SimSession& session, const Args& args, const std::string&) -> json {
            double seconds;
            if (args.size() != 1 || !ParseFloat(args[0], seconds) || seconds < 0 || seconds > 1e6) return Fail("usage: wait SECONDS");
            // Rounds to the nearest whole frame. Half a second divided by the float 1/60 comes out
            // just below 30, and cutting it off would run 29 frames instead of 30. A wait shorter
            // than half a frame runs none.
            session.Frames(static_cast<long>(std::llround(seconds / session.options_.frameTime)));
            return Ok({{"frame", session.engine_->time().frameCount}, {"time", Seconds(session.engine_->time().time)}});
        }},
        {"find", [](SimSession& session, const Args&, const std::string& rest) -> json {
            if (rest.empty()) return Fail("usage: find PATH");
            // Uses the unsplit text, so object names with spaces can be looked up.
            GameObject* g = session.engine_->Find(rest);
            if (!g) return Fail("no object at " + rest);
            json comps = json::array();
            for (auto& c : g->components()) comps.push_back(c->TypeName());
            // The fields for rectangle, text and interactability start as null and are filled in
            // below where the object has them, so a script can test for null instead of a missing
            // key.
            json out = {{"path", PathOf(g)},
                        {"active", g->activeSelf()},
                        {"activeInHierarchy", g->activeInHierarchy()},
                        {"rect", nullptr},
                        {"text", nullptr},
                        {"interactable", nullptr},
                        {"components", comps}};
            if (auto r = UiQuery::ScreenRect(g)) out["rect"] = {r->x, r->y, r->width, r->height};
            if (auto t = UiQuery::Text(g)) out["text"] = *t;
            if (auto i = UiQuery::Interactable(g)) out["interactable"] = *i;
            return Ok(out);
        }},
        {"log", [](SimSession&, const Args&, const std::string&) -> json {
            json lines = json::array();
            for (auto& l : Log::Drain())
                lines.push_back({{"level", l.level == LogLevel::Error ? "error" : "info"}, {"text", l.text}});
            return Ok({{"lines", lines}});
        }},
        {"state", [](SimSession& session, const Args&, const std::string&) -> json {
            json s = {{"frame", session.engine_->time().frameCount},
                      {"time", Seconds(session.engine_->time().time)},
                      {"scene", session.engine_->activeScene().name()}};
            // The field is left out when the engine has no render module.
            if (auto* render = session.engine_->GetModule<RenderModule>()) s["drawCalls"] = render->lastStats().drawCalls;
            // Providers write straight into the answer. The name they registered under is not used
            // here, so each one chooses its own keys, and a later one can overwrite an earlier
            // one's.
            for (auto& [name, provider] : Providers()) provider(session, s);
            return Ok(s);
        }},
        {"expect", [](SimSession& session, const Args& args, const std::string& rest) { return session.Expect(args, rest); }},
    };
}

json SimSession::Dispatch(const std::string& command, const std::vector<std::string>& args, const std::string& rest) {
    if (auto it = Registry().find(command); it != Registry().end()) return it->second(*this, args, rest);
    return Fail("unknown command '" + command + "'");
}

// Compares one value of the last answer with an expected one and counts the outcome. Without an
// operator the test is for equality: `expect ok true` is the same as `expect ok == true`.
json SimSession::Expect(const std::vector<std::string>& args, const std::string& rest) {
    if (args.empty()) return Fail("usage: expect PATH [==|!=|<|<=|>|>=|contains|size] VALUE");
    const std::string& path = args[0];
    std::string op = "==";
    std::string valueText = RestAfter(rest, 1);
    static const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "contains", "size"};
    // A second word that matches an operator is taken as one, so comparing with the text "size"
    // itself needs `== size`.
    if (args.size() >= 2)
        for (const char* o : ops)
            if (args[1] == o) {
                op = o;
                valueText = RestAfter(rest, 2);
            }
    // The value is read as JSON first: 3 is a number, "3" in quotes a text, null the JSON null.
    // What does not parse, such as `3 coins`, is taken as text.
    json expected;
    try {
        expected = json::parse(valueText);
    } catch (...) {
        expected = valueText;  // a bare word is a text
    }
    // Null when the path leads nowhere. In that case only != passes; the other operators all fail.
    const json* actual = Walk(last_, path);
    bool pass = false;
    if (op == "==") pass = actual && *actual == expected;
    else if (op == "!=") pass = !actual || *actual != expected;
    else if (op == "size") pass = actual && (actual->is_array() || actual->is_object()) && json(actual->size()) == expected;
    else if (op == "contains") {
        // In an array one element has to equal the value; in a text the value has to occur as a
        // part. To look for digits in a text, quote them, because a bare 12 is read as a number
        // and never matches a text.
        if (actual && actual->is_array())
            for (auto& e : *actual) pass = pass || e == expected;
        else if (actual && actual->is_string() && expected.is_string())
            pass = actual->get<std::string>().find(expected.get<std::string>()) != std::string::npos;
    } else if (actual && actual->is_number() && expected.is_number()) {
        double a = actual->get<double>(), e = expected.get<double>();
        // The other operators were handled above, so the last branch of the chain can only be >=.
        pass = op == "<" ? a < e : op == "<=" ? a <= e : op == ">" ? a > e : a >= e;
    }
    if (pass) {
        ++passedExpects_;
        return Ok();
    }
    ++failedExpects_;
    // The expected value comes straight from the script and may hold ill-formed UTF-8, so it is
    // dumped with replacement instead of throwing. The actual value was repaired before it was
    // stored.
    return Fail("expected " + path + " " + op + " " + expected.dump(-1, ' ', false, json::error_handler_t::replace) + ", got " +
                (actual ? actual->dump() : std::string("nothing")));
}

// Returns 0 on success, 1 when --check is on and an expectation failed, and 2 for a bad option or
// an unreadable script. A demo run returns RunDemo's result instead.
int Main(int argc, char** argv) {
    SimOptions options;
    std::string script;
    bool demo = false;
    int demoLevels = 30;
    std::string demoShots;
    auto needValue = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            std::cerr << "stackfront-sim: " << flag << " needs a value\n";
            std::exit(2);
        }
        // Moves the caller's index onto the value, so the option loop does not read it again as an
        // option or a script name.
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--scene") options.scene = needValue(i, "--scene");
        else if (a == "--resources") options.resources = needValue(i, "--resources");
        else if (a == "--data-dir") options.dataDir = needValue(i, "--data-dir");
        else if (a == "--check") options.check = true;
        else if (a == "--verbose") options.verbose = true;
        else if (a == "--demo") demo = true;
        else if (a == "--levels") demoLevels = std::atoi(needValue(i, "--levels"));
        else if (a == "--shots") demoShots = needValue(i, "--shots");
        else if (a == "--help" || a == "-h") {
            std::cout << "usage: stackfront-sim [--resources DIR] [--data-dir DIR] [--scene FILE] [--check] [--verbose] [SCRIPT]\n"
                         "       stackfront-sim --demo [--levels N] [--shots DIR]\n"
                         "Reads commands (one per line, # comments) from SCRIPT or standard input and answers each\n"
                         "with one line of JSON. Without --data-dir the preference store lives in memory\n"
                         "(STACKFRONT_DATA_DIR is not read); on a file store `reset` needs `reset --force`.\n"
                         "--demo plays N levels (30) from a fresh store by itself, one line per battle, and writes a\n"
                         "screenshot per level into DIR when a renderer is available.\n";
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "stackfront-sim: unknown option " << a << "\n";
            return 2;
        } else {
            script = a;
        }
    }
    // The store is a file only when --data-dir names one: STACKFRONT_DATA_DIR names the player's
    // own game, which a script (most begin with `reset`) must never touch by accident.
    if (demo) {
        // A demo run ends here: a script name and --check have no effect on it.
        SimSession session(options);
        return RunDemo(session, demoLevels, demoShots);
    }

    std::ifstream file;
    if (!script.empty()) {
        file.open(script);
        // Checked before the session is built, so a mistyped script name ends the run before a
        // store is opened or an engine started.
        if (!file) {
            std::cerr << "stackfront-sim: cannot read " << script << "\n";
            return 2;
        }
    }
    std::istream& in = script.empty() ? std::cin : file;
    SimSession session(options);
    std::string line;
    while (std::getline(in, line)) {
        // endl flushes after each answer, so a program that drives the runner through a pipe can
        // read one answer before it sends the next command.
        if (auto answer = session.Execute(line)) std::cout << answer->dump() << std::endl;
    }
    // The summary goes to standard error, which leaves only JSON answers on standard output.
    // Failed commands other than `expect` do not change the exit code.
    if (options.check) {
        std::cerr << "expectations: " << session.passedExpectations() << " passed, " << session.failedExpectations() << " failed\n";
        return session.failedExpectations() == 0 ? 0 : 1;
    }
    return 0;
}

}  // namespace stackfront::sim
