#pragma once
// Fixture of the effect and debris tests: an engine with the standard modules over a resource
// folder (the small test templates by default), the two effect pools and the debris manager on
// their own objects, and helpers to run frames and read the log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/debris/PlasticPartsManager.h"
#include "combat/effects/BulletDestroyPool.h"
#include "combat/effects/EffectPoolManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/StandardModules.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

namespace effecttest {

constexpr float kFrame = 0.02f;

inline std::string TestResources() { return std::string(STACKFRONT_TEST_DATA_DIR) + "/resources"; }
inline std::string PartialResources() { return std::string(STACKFRONT_TEST_DATA_DIR) + "/effects/partial"; }

inline std::vector<std::string> ErrorLines() {
    std::vector<std::string> out;
    for (const auto& line : platform::Log::Drain())
        if (line.level == platform::LogLevel::Error) out.push_back(line.text);
    return out;
}

inline int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

// Children of an object that are not waiting for end-of-frame destruction.
inline int LiveChildren(const platform::GameObject* parent) {
    int n = 0;
    for (const auto& c : parent->children()) n += !c->pendingDestroy();
    return n;
}

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = platform::Resources::Root();
        UseResources(TestResources());
        platform::Log::SetEcho(false);
        platform::Log::Drain();
        platform::Random::InitState(11);
        engine = std::make_unique<platform::Engine>();
        platform::AddStandardModules(*engine, "");
    }
    void TearDown() override {
        engine.reset();
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(previousRoot_);
        platform::Log::SetEcho(true);
    }

    static void UseResources(const std::string& root) {
        platform::Resources::SetRoot(root);
        platform::Resources::ClearCache();
    }

    Stackfront::EffectPoolManager* MakePools() {
        return engine->CreateGameObject("EffectPoolManager")->AddComponent<Stackfront::EffectPoolManager>();
    }
    Stackfront::BulletDestroyPool* MakeImpactPools() {
        return engine->CreateGameObject("BulletDestroyPool")->AddComponent<Stackfront::BulletDestroyPool>();
    }
    Stackfront::PlasticPartsManager* MakeDebris() {
        return engine->CreateGameObject("PlasticPartsManager")->AddComponent<Stackfront::PlasticPartsManager>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    // Positions a lent effect and switches it on, as the game's callers do.
    static void Play(platform::ParticleSystem* effect, platform::Vector3 at = {}) {
        ASSERT_NE(effect, nullptr);
        effect->transform()->SetPosition(at);
        effect->gameObject()->SetActive(true);
    }

    std::unique_ptr<platform::Engine> engine;

private:
    std::string previousRoot_;
};

}  // namespace effecttest
