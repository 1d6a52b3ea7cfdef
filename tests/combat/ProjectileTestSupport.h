// The engine the projectile tests share: the standard modules on the test resources, the log
// silenced, the random generator seeded, optionally the effects switch on; all of it goes back
// after each test.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/SettingManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/StandardModules.h"

namespace projectiletest {

class EngineOnTestResources : public ::testing::Test {
protected:
    EngineOnTestResources(std::uint64_t seed, bool effectsOn) : seed_(seed), effectsOn_(effectsOn) {}

    void SetUp() override {
        previousRoot_ = platform::Resources::Root();
        platform::Resources::SetRoot(std::string(STACKFRONT_TEST_DATA_DIR) + "/resources");
        platform::Resources::ClearCache();
        platform::Log::SetEcho(false);
        platform::Log::Drain();
        platform::Random::InitState(seed_);
        previousGraphic_ = Stackfront::SettingManager::graphicStatus;
        if (effectsOn_) Stackfront::SettingManager::graphicStatus = true;
        engine = std::make_unique<platform::Engine>();
        platform::AddStandardModules(*engine, std::string(STACKFRONT_TEST_DATA_DIR));
    }
    void TearDown() override {
        engine.reset();
        Stackfront::SettingManager::graphicStatus = previousGraphic_;
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(previousRoot_);
        platform::Log::SetEcho(true);
    }

    std::unique_ptr<platform::Engine> engine;

private:
    std::uint64_t seed_;
    bool effectsOn_;
    std::string previousRoot_;
    bool previousGraphic_ = false;
};

}  // namespace projectiletest
