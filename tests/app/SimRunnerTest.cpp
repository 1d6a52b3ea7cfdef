#include <gtest/gtest.h>

#include "app/sim/SimRunner.h"
#include "platform/Log.h"

using nlohmann::json;
using stackfront::sim::SimOptions;
using stackfront::sim::SimSession;

namespace {

// A missing answer is recorded as a failure but does not stop the test; the caller gets a null
// json and its own checks go on.
json Exec(SimSession& s, const std::string& line) {
    auto answer = s.Execute(line);
    EXPECT_TRUE(answer.has_value()) << line;
    return answer.value_or(json());
}

}  // namespace

// Calls Execute directly, since Exec treats a missing answer as a failure.
TEST(SimRunner, CommentsAndBlankLinesAreNotAnswered) {
    SimSession s(SimOptions{});
    EXPECT_FALSE(s.Execute("").has_value());
    EXPECT_FALSE(s.Execute("   # a note").has_value());
}

TEST(SimRunner, PrefGetReportsTheKindThatIsStored) {
    SimSession s(SimOptions{});
    Exec(s, "reset");
    Exec(s, "pref set level int 0");
    Exec(s, "pref set raid string 2026-03-01T10:30:00");
    json level = Exec(s, "pref get level");
    // A stored 0 must come back as 0, not as null, which marks the kind that is not stored.
    EXPECT_EQ(level["int"], 0);
    EXPECT_TRUE(level["string"].is_null());
    json raid = Exec(s, "pref get raid");
    EXPECT_TRUE(raid["int"].is_null());
    EXPECT_EQ(raid["string"], "2026-03-01T10:30:00");
    // A string that reads as a number is still a string.
    Exec(s, "pref set odd string 12");
    EXPECT_EQ(Exec(s, "pref get odd")["string"], "12");
}

TEST(SimRunner, ExpectationsCompareAgainstTheLastAnswer) {
    SimSession s(SimOptions{});
    Exec(s, "frames 3");
    struct Case {
        const char* line;
        bool ok;
    } cases[] = {
        {"expect frame 3", true},      {"expect frame == 4", false}, {"expect frame >= 3", true},
        {"expect frame < 3", false},   {"expect ok true", true},     {"expect missing.path 1", false},
        {"expect frame != 2", true},
    };
    // Counts the cases meant to fail, three in this table, to compare with the session's own
    // tally.
    int failed = 0;
    for (auto& c : cases) {
        json a = Exec(s, c.line);
        EXPECT_EQ(a["ok"], c.ok) << c.line << " -> " << a.dump();
        failed += c.ok ? 0 : 1;
    }
    EXPECT_EQ(s.failedExpectations(), failed);
    // An expectation does not replace the answer it inspects.
    EXPECT_EQ(Exec(s, "expect frame 3")["ok"], true);
}

TEST(SimRunner, BadArgumentsAnswerWithAnErrorAndChangeNothing) {
    SimSession s(SimOptions{});
    for (const char* line : {"frames -1", "frames x", "wait abc", "seed", "clock tomorrow", "pref set k int 1.5", "pref"}) {
        json a = Exec(s, line);
        EXPECT_EQ(a["ok"], false) << line;
        EXPECT_TRUE(a["error"].is_string()) << line;
    }
    // The frame is still 0, so neither the rejected "frames" lines nor the "wait" line advanced
    // the game.
    EXPECT_EQ(Exec(s, "state")["frame"], 0);
}

// The runner's own commands and the features' sit in one registry: a feature's command answers as
// itself, a newly registered one is reached like the built-in ones, and a word nobody registered
// is an unknown command.
TEST(SimRunner, EveryCommandIsReachedThroughOneRegistry) {
    SimSession s(SimOptions{});
    EXPECT_EQ(Exec(s, "battle")["error"], "usage: battle start");
    EXPECT_EQ(Exec(s, "frames")["error"], "usage: frames N");
    SimSession::RegisterCommand("registrytest", [](SimSession&, const std::vector<std::string>& args, const std::string& rest) {
        return SimSession::Ok({{"args", args.size()}, {"rest", rest}});
    });
    json a = Exec(s, "registrytest one two");
    EXPECT_EQ(a["ok"], true);
    EXPECT_EQ(a["args"], 2);
    EXPECT_EQ(a["rest"], "one two");
    EXPECT_EQ(Exec(s, "nosuchcommand 1")["error"], "unknown command 'nosuchcommand'");
}

TEST(SimRunner, LogReturnsLinesSinceTheLastCall) {
    SimSession s(SimOptions{});
    // Drains lines left by earlier work, so that exactly one is expected below.
    Exec(s, "log");
    platform::Log::Error("something broke");
    json a = Exec(s, "log");
    // Stops the test here on a wrong count, because the next lines index the first entry.
    ASSERT_EQ(a["lines"].size(), 1u);
    EXPECT_EQ(a["lines"][0]["level"], "error");
    EXPECT_EQ(a["lines"][0]["text"], "something broke");
    EXPECT_TRUE(Exec(s, "log")["lines"].empty());
}

// Bytes that are not UTF-8 may come from the command line, a stored text or a log line; every
// answer still serialises, with U+FFFD where the bytes were.
TEST(SimRunner, AnswersStayValidJsonWhateverTheBytes) {
    SimSession s(SimOptions{});
    Exec(s, "reset");
    struct Case {
        const char* line;
        const char* field;  // dotted path of a text in the answer that must carry the replacement, if any
    } cases[] = {
        {"find \xff", "error"},
        {"no\xc3-such-command", "error"},
        {"pref set bad\xe0\x80 string x", "key"},
        {"pref set storeBagKey0 string Rifle\xed\xa0\x80Man", nullptr},
        {"pref get storeBagKey0", "string"},
        {"expect frame == \xf8\x88", "error"},
        {"state", "bag.0"},
    };
    for (auto& c : cases) {
        json a = Exec(s, c.line);
        std::string text;
        ASSERT_NO_THROW(text = a.dump()) << c.line;
        EXPECT_EQ(json::parse(text), a) << c.line;
        if (!c.field) continue;
        const json* at = &a;
        std::string path = c.field;
        for (std::size_t start = 0, dot; start <= path.size(); start = dot + 1) {
            dot = path.find('.', start);
            if (dot == std::string::npos) dot = path.size();
            const std::string part = path.substr(start, dot - start);
            at = at->is_array() ? &(*at)[std::stoul(part)] : &(*at)[part];
        }
        ASSERT_TRUE(at->is_string()) << c.line << " -> " << text;
        EXPECT_NE(at->get<std::string>().find("\xEF\xBF\xBD"), std::string::npos) << c.line << " -> " << text;
    }
    // A log line with a bad byte, and an object key with one.
    platform::Log::Error("broken \x80 text");
    EXPECT_NO_THROW(Exec(s, "log").dump());
}

TEST(SimRunner, TheProgramAnswersABadByteInsteadOfAborting) {
    const std::string command = std::string("printf 'find \\377\\n' | ") + STACKFRONT_SIM_PATH + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    const int status = pclose(out);
    EXPECT_EQ(status, 0) << text;
    json answer = json::parse(text, nullptr, false);
    ASSERT_FALSE(answer.is_discarded()) << text;
    EXPECT_EQ(answer["ok"], false);
}
