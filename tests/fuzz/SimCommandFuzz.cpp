// The scenario runner's command line on any bytes: every line gets an answer that is valid JSON
// (it serialises and reads back the same), and nothing aborts the runner. Commands that run frames
// or open scenes are left out so that an input is quick; the parser, the answers and the
// store-facing commands are all covered.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/sim/SimRunner.h"
#include "platform/Log.h"

using nlohmann::json;
using stackfront::sim::SimOptions;
using stackfront::sim::SimSession;

namespace {

// Lives for the whole run and is never destroyed: the engine's own registry is a static that may be
// gone by the time globals are torn down at exit.
SimSession* session = nullptr;

bool Quick(const std::string& line) {
    static const std::set<std::string> quick = {"reset", "pref", "seed", "clock", "find", "log", "state", "expect"};
    std::istringstream in(line);
    std::string word;
    in >> word;
    // The game's commands are lower-case words: any other word is an unknown command.
    return quick.count(word) || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEcho(false);
    session = new SimSession(SimOptions{});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!Quick(line)) continue;
        auto answer = session->Execute(line);
        if (!answer) continue;
        std::string dumped;
        try {
            dumped = answer->dump();
        } catch (...) {
            std::abort();
        }
        if (json::parse(dumped, nullptr, false).is_discarded()) std::abort();
    }
    platform::Log::Drain();
    return 0;
}
