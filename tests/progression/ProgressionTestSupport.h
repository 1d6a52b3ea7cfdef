/*
 * Drives the whole game from a test through text commands and lets a test swap the resource folder
 * for a scratch one. Game replaces the device services, builds a simulator session and resets it;
 * its helpers then go through that session to run commands, step frames and look up components.
 * The log helpers empty the shared log as they read it, so a test takes its lines once and in a
 * deliberate order. ScratchResources redirects the process-wide resource root for its own lifetime
 * and puts the old one back.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/SimRunner.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceServices.h"

namespace progressiontest {

// Draining takes the other levels out of the log too, so lines that are not errors are lost after
// this call. A test that needs both kinds has to drain once itself and sort them.
inline std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& line : platform::Log::Drain())
        if (line.level == platform::LogLevel::Error) out.push_back(line.text);
    return out;
}

// The mirror of Errors(), with the same cost: error lines waiting in the log are thrown away.
inline std::vector<std::string> Infos() {
    std::vector<std::string> out;
    for (const auto& line : platform::Log::Drain())
        if (line.level != platform::LogLevel::Error) out.push_back(line.text);
    return out;
}

// Counts lines, not occurrences: the comparison adds 0 or 1, so a line holding the part twice
// still counts once.
inline int Count(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

// The game driven through the scenario runner on a fresh in-memory store and fresh device
// services, with the real resources.
class Game {
public:
    // The device services are in place before the session is built, so the session starts on the
    // fresh ones. The final drain drops the lines of the start and the reset, so a test begins
    // with an empty log.
    Game() {
        platform::Log::SetEcho(false);
        platform::Device::Use(std::make_unique<platform::DeviceServices>());
        session_ = std::make_unique<stackfront::sim::SimSession>(stackfront::sim::SimOptions{});
        Run("reset");
        platform::Log::Drain();
    }

    // A command without an answer, or with "ok" other than true, is recorded as a failure but does
    // not stop the test. Answers without an "ok" field, such as a plain state, are passed on
    // unchecked.
    nlohmann::json Run(const std::string& line) {
        auto answer = session_->Execute(line);
        EXPECT_TRUE(answer.has_value()) << line;
        if (answer && answer->contains("ok")) {
            EXPECT_EQ((*answer)["ok"], true) << line << " -> " << answer->dump();
        }
        // With no answer the caller gets a null value, which can still be indexed by key, so the
        // test fails on its comparison instead of throwing here.
        return answer.value_or(nlohmann::json());
    }
    nlohmann::json State() { return Run("state"); }
    // A later start on a store holding `level`, straight into the play scene.
    void PlayAt(int level) {
        Run("pref set SetUpFirstTime int 1");
        Run("pref set level int " + std::to_string(level));
        Run("boot play");
    }
    platform::Engine& engine() { return session_->engine(); }
    double time() { return engine().time().time; }
    void Frames(long n) { session_->Frames(n); }
    // Runs frames until the game time reaches `t` seconds.
    void RunTo(double t) {
        while (time() + 1e-6 < t) session_->Frames(1);
    }
    std::string Scene() { return platform::SceneManager::GetActiveScene().name(); }
    // Null means either that no object stands at the path or that it lacks the component. Callers
    // assert on the result before using it.
    template <class T>
    T* Find(const std::string& path) {
        platform::GameObject* g = engine().Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }

private:
    std::unique_ptr<stackfront::sim::SimSession> session_;
};

// A scratch resource folder, removed at the end; the resource root points at it meanwhile.
class ScratchResources {
public:
    ScratchResources() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stackfront-progression-XXXXXX").string();
        // mkdtemp overwrites the trailing X characters in place with a unique suffix, so the
        // pattern has to be a writable string.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
        // Saved before the root changes, because it serves twice: for the restore in the
        // destructor and as the source folder of CopyFromGame.
        previous_ = platform::Resources::Root();
        platform::Resources::SetRoot(path_);
        // Without this, a resource already loaded from the real folder could be served from the
        // cache in place of the scratch one.
        platform::Resources::ClearCache();
    }
    // The root is moved back before the folder goes, so it does not point at a deleted path. The
    // error_code form of remove_all reports a failed removal without throwing out of a destructor.
    ~ScratchResources() {
        platform::Resources::SetRoot(previous_);
        platform::Resources::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would share the folder, and the first of the two to be destroyed would delete it
    // under the other.
    ScratchResources(const ScratchResources&) = delete;
    ScratchResources& operator=(const ScratchResources&) = delete;

    // Parent folders are made on demand and an existing file is replaced. Binary mode keeps line
    // ends exactly as given.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A file of the real resources copied in under another name.
    void CopyFromGame(const std::string& from, const std::string& to) const {
        const std::filesystem::path file = std::filesystem::path(path_) / to;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(std::filesystem::path(previous_) / from, file, std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::string path_, previous_;
};

}  // namespace progressiontest
