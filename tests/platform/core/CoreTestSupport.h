/*
 * Gives engine tests a fixture and a shared trace. Probes append to the trace through Note while
 * Frames or Engine::Tick runs, and the test then compares it with the expected order. The trace is
 * one static list for the whole program, so a fixture that reads it must clear it first.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace coretest {

// A fresh engine per test, with the log quiet and read back as lines.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Log::Drain();
    }
    void TearDown() override { platform::Log::SetEcho(true); }

    // Draining empties the log, so each call returns errors logged since the last drain and
    // discards lines of other levels.
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (auto& line : platform::Log::Drain())
            if (line.level == platform::LogLevel::Error) out.push_back(line.text);
        return out;
    }
    static bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }

    platform::Engine engine;
};

// What the probes saw, in order: "name.Step".
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}
inline void Note(const std::string& what) { Trace().push_back(what); }

}  // namespace coretest
