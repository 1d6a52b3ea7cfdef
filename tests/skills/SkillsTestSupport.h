// The engine the skill-window tests share: the standard modules on the shipped resources, an
// in-memory store after the first-time set-up, the log silenced, and taps through real input.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/SaveManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/StandardModules.h"
#include "platform/input/Input.h"
#include "platform/ui/UiQuery.h"

namespace skillstest {

class SkillsOnShippedResources : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Log::Drain();
        previousRoot_ = platform::Resources::Root();
        platform::Resources::SetRoot(STACKFRONT_RESOURCES_DIR);
        platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        platform::AddStandardModules(engine, "");
        Stackfront::SaveManager::CheckFirstTimePlay();
    }
    void TearDown() override { platform::Resources::SetRoot(previousRoot_); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }
    // A press and release at an element's centre, through the interface's input path.
    void Tap(platform::GameObject* g) {
        ASSERT_NE(g, nullptr);
        auto centre = platform::UiQuery::ScreenCenter(g);
        ASSERT_TRUE(centre.has_value()) << g->name;
        platform::Input::InjectPointer(platform::PointerAction::Down, *centre);
        Frames(1);
        platform::Input::InjectPointer(platform::PointerAction::Up, *centre);
        Frames(2);
    }

    platform::Engine engine;

private:
    std::string previousRoot_;
};

}  // namespace skillstest
