/*
 * Runs the text formatters over tables of boundary values, and the object search and the delayed
 * action against a live engine. The formatter tests are plain functions of their input, so each
 * table row stands alone. The search tests build a small tree through the fixture, whose engine is
 * new for each test, so no object is carried into the next one. The delay tests use the same
 * engine but advance it by hand with Tick, because a started sequence progresses only as frames
 * pass.
 */
#include "foundation/StaticFuction.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "FoundationTestSupport.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

using Stackfront::StaticFuction;

TEST(ChangerNumberToText, Boundaries) {
    const struct {
        // Division truncates rather than rounds: 1500 gives "1k" and 2147483647 / 1000000 gives
        // "2147m". Negative numbers are never shortened, so -2000 keeps its digits.
        std::int32_t number;
        const char* text;
    } cases[] = {
        {0, "0"},          {999, "999"},          {1000, "1k"},           {1500, "1k"},
        {999999, "999k"},  {1000000, "1m"},       {2500000, "2m"},        {INT32_MAX, "2147m"},
        {-5, "-5"},        {-2000, "-2000"},
    };
    for (const auto& c : cases) EXPECT_EQ(StaticFuction::ChangerNumberToText(c.number), c.text) << c.number;
}

TEST(ConvertFromSecondsToTimeString, Boundaries) {
    const struct {
        // The hours field appears from 3600 on and is not capped at two digits. INT32_MAX is
        // 596523 * 3600 + 847, and 847 is 14 * 60 + 7, hence "596523:14:07". A negative count
        // shows as zero.
        std::int32_t seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},          {59, "00:59"},         {60, "01:00"},          {3599, "59:59"},
        {3600, "01:00:00"},    {3661, "01:01:01"},    {36000, "10:00:00"},    {359999, "99:59:59"},
        {360000, "100:00:00"}, {INT32_MAX, "596523:14:07"}, {-1, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(StaticFuction::ConvertFromSecondsToTimeString(c.seconds), c.text) << c.seconds;
}

class FindChildTest : public ::testing::Test {
protected:
    // A null parent makes a root object.
    platform::GameObject* Make(const std::string& name, platform::GameObject* parent) {
        return engine.CreateGameObject(name, parent ? parent->transform() : nullptr);
    }
    platform::Engine engine;
};

TEST_F(FindChildTest, DepthFirstPreOrderIncludingInactive) {
    // Root
    //   A (inactive)
    //     Deep
    //       Target      <- first in pre-order, below an inactive object
    //   Target          <- first among the direct children
    //   B
    //     Target
    platform::GameObject* root = Make("Root", nullptr);
    platform::GameObject* a = Make("A", root);
    platform::GameObject* deep = Make("Deep", a);
    platform::GameObject* deepTarget = Make("Target", deep);
    platform::GameObject* directTarget = Make("Target", root);
    platform::GameObject* b = Make("B", root);
    Make("Target", b);
    a->SetActive(false);

    // The search visits Root, A, Deep and then the Target below it before it reaches Root's direct
    // Target, and the inactive A does not cut its branch off.
    EXPECT_EQ(StaticFuction::FindChild(root->transform(), "Target"), deepTarget);
    // The starting object counts as a candidate itself.
    EXPECT_EQ(StaticFuction::FindChild(root->transform(), "Root"), root);
    EXPECT_EQ(StaticFuction::FindChild(root->transform(), "Deep"), deep);
    EXPECT_EQ(StaticFuction::FindChild(b->transform(), "Target"), b->children()[0].get());
    // Names must match in case and in length; a trailing space is enough to miss.
    EXPECT_EQ(StaticFuction::FindChild(root->transform(), "target"), nullptr);
    EXPECT_EQ(StaticFuction::FindChild(root->transform(), "Target "), nullptr);
    EXPECT_EQ(StaticFuction::FindChild(nullptr, "Target"), nullptr);

    EXPECT_EQ(StaticFuction::FindChildLevel0(root->transform(), "Target"), directTarget);
    // The level 0 search looks at direct children alone, so it finds neither the start object nor
    // the deeper Deep.
    EXPECT_EQ(StaticFuction::FindChildLevel0(root->transform(), "Root"), nullptr);
    EXPECT_EQ(StaticFuction::FindChildLevel0(root->transform(), "Deep"), nullptr);
    EXPECT_EQ(StaticFuction::FindChildLevel0(root->transform(), "A"), a);
}

// Runs DelayAction the way game code does: started on a component of its own.
class DelayHost : public platform::Component {};

TEST_F(FindChildTest, DelayActionWaitsGameTimeThenRunsOnce) {
    platform::GameObject* host = Make("Host", nullptr);
    auto* component = host->AddComponent<DelayHost>();
    int calls = 0;
    component->StartSequence(StaticFuction::DelayAction([&] { ++calls; }, 0.5f));
    component->StartSequence(StaticFuction::DelayAction(nullptr, 0.1f));  // no action: nothing to run
    // The two checks lie 0.1 s either side of the 0.5 s delay, so rounding in the summed frame
    // times cannot decide the result.
    for (int i = 0; i < 20; ++i) engine.Tick(0.02f);  // 0.4 s
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 10; ++i) engine.Tick(0.02f);  // 0.6 s
    EXPECT_EQ(calls, 1);
    // Another 0.6 s, longer than the delay, would expose an action that repeats.
    for (int i = 0; i < 30; ++i) engine.Tick(0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(FindChildTest, DelayActionEndsWithItsObject) {
    platform::GameObject* host = Make("Host", nullptr);
    auto* component = host->AddComponent<DelayHost>();
    int calls = 0;
    component->StartSequence(StaticFuction::DelayAction([&] { ++calls; }, 0.2f));
    engine.Tick(0.1f);
    // Switched off halfway through the 0.2 s delay. The following full second would be ample for
    // the action to run, so zero calls means that the pending sequence was dropped.
    host->SetActive(false);
    for (int i = 0; i < 10; ++i) engine.Tick(0.1f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
