/*
 * Checks the stateless helpers the game shares: number and time texts, the unit catalogue, the
 * mapping of enemy names, child search and delayed calls. The catalogue tests tie the lookups
 * together: a code's line index, its successor, its merge rank and its resource paths must agree,
 * and unknown codes get fixed fallback answers. The search and delay tests need live objects, so
 * FindChildTest gives each one its own Engine, and game time moves only when the test calls Tick.
 */
#include "foundation/StaticFuction.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "FoundationTestSupport.h"
#include "foundation/StringHolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

using foundationtest::Errors;
using Stackfront::StaticFuction;

TEST(ChangerNumberToText, Boundaries) {
    // Division drops the remainder and never rounds up: 1500 gives "1k" and 999999 gives "999k".
    // From 1000000 the unit is millions, so INT32_MAX, 2147483647, gives "2147m". Negative numbers
    // are written in full with no suffix.
    const struct {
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
    // Hours appear only from 3600 seconds on and may grow past two digits. For INT32_MAX, 596523
    // hours take 2147482800 seconds, and the remaining 847 are 14 minutes and 7 seconds. A
    // negative time shows as zero.
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},          {59, "00:59"},         {60, "01:00"},          {3599, "59:59"},
        {3600, "01:00:00"},    {3661, "01:01:01"},    {36000, "10:00:00"},    {359999, "99:59:59"},
        {360000, "100:00:00"}, {INT32_MAX, "596523:14:07"}, {-1, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(StaticFuction::ConvertFromSecondsToTimeString(c.seconds), c.text) << c.seconds;
}

TEST(Catalogue, SpawnCodesByLineIndex) {
    // Each line holds ten units, index 0 to 9. An index on either side of that range gives an
    // empty code.
    const struct {
        std::int32_t index;
        const char* melee;
        const char* acher;
    } cases[] = {
        {-1, "", ""}, {0, "Dretch", "RifleMan"}, {4, "SuperTytant", "BullsEye"}, {9, "XenomorphRex", "MechanicalDino"}, {10, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StaticFuction::GetMeleeSpawnCodeFollowIndex(c.index), c.melee) << c.index;
        EXPECT_EQ(StaticFuction::GetAcherSpawnCodeFollowIndex(c.index), c.acher) << c.index;
    }
}

TEST(Catalogue, NextCodeLineIndexAndAdPrice) {
    // The successor stays within its own line, so the last melee and the last archer unit both
    // have none. An unknown code gets "", -1 and 0, and the match is case-sensitive: "dretch" is
    // unknown.
    const struct {
        const char* code;
        const char* next;
        std::int32_t lineIndex;
        std::int32_t adsPrice;
    } cases[] = {
        {"Dretch", "Rapter", 0, 1},
        {"Tyrant", "SuperTytant", 3, 2},
        {"SuperTytant", "AlienQueen", 4, 3},
        {"RedWarlord", "XenomorphRex", 8, 8},
        {"XenomorphRex", "", 9, 10},
        {"RifleMan", "FlameThrower", 0, 1},
        {"Jeep", "Tank", 5, 4},
        {"MechanicalDino", "", 9, 10},
        {"SuperTyrant", "", -1, 0},  // the resource stem is not a spawn code
        {"dretch", "", -1, 0},
        {"", "", -1, 0},
        {"Wrong data from CSV", "", -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StaticFuction::GetNextLevelSpawnCode(c.code), c.next) << c.code;
        EXPECT_EQ(StaticFuction::GetLineIndex(c.code), c.lineIndex) << c.code;
        EXPECT_EQ(StaticFuction::GetAdsSllToGetUnitFromCard(c.code), c.adsPrice) << c.code;
        EXPECT_EQ(StaticFuction::IsSpawnCode(c.code), c.lineIndex >= 0) << c.code;
    }
}

TEST(Catalogue, ResourcePathsUseTheStemsOfTheResources) {
    // A path cannot be made by appending the code. The code SuperTytant leads to files named
    // SuperTyrant, and FlameThrower keeps its spelling for the prefab but becomes Flamethrower for
    // the card sprite. The folder depends on the line the unit belongs to.
    EXPECT_EQ(StaticFuction::GetUnitPrefabPath("SuperTytant"), "Prefabs/Units/MeleeUnit/SuperTyrant");
    EXPECT_EQ(StaticFuction::GetPreviewPrefabPath("SuperTytant"), "Prefabs/PreviewUnits/SuperTyrant");
    EXPECT_EQ(StaticFuction::GetCardSpritePath("SuperTytant"), "Sprite/CardAvatar/SuperTyrantSprite");
    EXPECT_EQ(StaticFuction::GetUnitPrefabPath("FlameThrower"), "Prefabs/Units/AcherUnit/FlameThrower");
    EXPECT_EQ(StaticFuction::GetCardSpritePath("FlameThrower"), "Sprite/CardAvatar/FlamethrowerSprite");
    EXPECT_EQ(StaticFuction::GetSpriteName("FlameThrower"), "FlamethrowerSprite");
    EXPECT_EQ(StaticFuction::GetUnitPrefabPath("MechanicalDino"), "Prefabs/Units/AcherUnit/MechanicalDino");
    EXPECT_EQ(StringHolder::SuperTytantSpawnCode, std::string("SuperTytant"));
}

using CatalogueLog = foundationtest::FoundationTest;

TEST_F(CatalogueLog, UnknownCodeHasNoTemplateAndLogsOnce) {
    for (const char* code : {"Wrong data from CSV", "Bogus", "SuperTyrant"}) {
        EXPECT_EQ(StaticFuction::GetUnitPrefabPath(code), "");
        // Only GetUnitPrefabPath logs an unknown code. Reading the log here also empties it, so
        // the check after the next two lookups shows that those stay silent.
        EXPECT_EQ(Errors(), std::vector<std::string>{std::string("some thing is wrong!!! not have unit: ") + code});
        EXPECT_EQ(StaticFuction::GetPreviewPrefabPath(code), "");
        EXPECT_EQ(StaticFuction::GetCardSpritePath(code), "");
        EXPECT_TRUE(Errors().empty());
    }
}

TEST(Catalogue, MergeCandidateOrderIsLevelThenMeleeBeforeArcher) {
    EXPECT_LT(StaticFuction::GetMergerCandidateIndex("Dretch"), StaticFuction::GetMergerCandidateIndex("RifleMan"));
    EXPECT_LT(StaticFuction::GetMergerCandidateIndex("RifleMan"), StaticFuction::GetMergerCandidateIndex("Rapter"));
    // The last unit of each line has no successor to merge into, so it is no candidate and gets
    // -1.
    EXPECT_EQ(StaticFuction::GetMergerCandidateIndex("XenomorphRex"), -1);
    EXPECT_EQ(StaticFuction::GetMergerCandidateIndex("MechanicalDino"), -1);
    // Every mergeable type once, ranked by level with melee first.
    for (std::int32_t i = 0; i < 9; ++i) {
        // Level i takes two neighbouring ranks: Dretch 0, RifleMan 1, Rapter 2, and so on up to 17
        // for the archer of level 8. Index 9 is left out because those units cannot merge.
        EXPECT_EQ(StaticFuction::GetMergerCandidateIndex(StaticFuction::GetMeleeSpawnCodeFollowIndex(i)), 2 * i);
        EXPECT_EQ(StaticFuction::GetMergerCandidateIndex(StaticFuction::GetAcherSpawnCodeFollowIndex(i)), 2 * i + 1);
    }
}

TEST(EnemyNameMap, ExactKeysOntoEverySpawnCode) {
    const auto& map = StringHolder::dictMappingNameEnemys;
    EXPECT_EQ(map.size(), 20u);
    // Twenty names leading to twenty different valid codes means that no unit is reached twice and
    // none of the two lines of ten is left out.
    std::set<std::string> codes;
    for (const auto& [name, code] : map) {
        EXPECT_TRUE(StaticFuction::IsSpawnCode(code)) << name;
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 20u);
    // Names are matched exactly. Other capitals, a trailing space, or the spawn code in place of
    // the enemy name all give the fallback text. Pairs such as Predator and AlienTerminator show
    // that the code cannot be worked out from the name.
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"Rifle man", "RifleMan"},       {"Raptor", "Rapter"},      {"Super Tytant", "SuperTytant"},
        {"WarLord", "RedWarlord"},       {"Predator", "AlienTerminator"}, {"Queen", "AlienQueen"},
        {"Flamethrower", "FlameThrower"}, {"Bulls eye", "BullsEye"}, {"Mechanical Dino", "MechanicalDino"},
        {"rifle man", "Wrong data from CSV"}, {"Rifle man ", "Wrong data from CSV"}, {"RifleMan", "Wrong data from CSV"},
        {"", "Wrong data from CSV"},
    };
    for (const auto& c : cases) EXPECT_EQ(StaticFuction::GetSpawnCodeFromEnemyName(c.name), c.code) << "'" << c.name << "'";
}

class FindChildTest : public ::testing::Test {
protected:
    // A null parent makes a top-level object.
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
    // Switching A off makes everything below it inactive in the scene, yet the search must still
    // go into it and find the deepest Target first.
    a->SetActive(false);

    EXPECT_EQ(StaticFuction::FindChild(root->transform(), "Target"), deepTarget);
    // The search begins with the starting object itself, so it can return the root.
    EXPECT_EQ(StaticFuction::FindChild(root->transform(), "Root"), root);
    EXPECT_EQ(StaticFuction::FindChild(root->transform(), "Deep"), deep);
    EXPECT_EQ(StaticFuction::FindChild(b->transform(), "Target"), b->children()[0].get());
    EXPECT_EQ(StaticFuction::FindChild(root->transform(), "target"), nullptr);
    EXPECT_EQ(StaticFuction::FindChild(root->transform(), "Target "), nullptr);
    // A null start gives null instead of being followed.
    EXPECT_EQ(StaticFuction::FindChild(nullptr, "Target"), nullptr);

    // This variant looks at direct children only. It passes over the Target below Deep and finds
    // neither the root itself nor Deep, which is one level further down.
    EXPECT_EQ(StaticFuction::FindChildLevel0(root->transform(), "Target"), directTarget);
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
    for (int i = 0; i < 20; ++i) engine.Tick(0.02f);  // 0.4 s
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 10; ++i) engine.Tick(0.02f);  // 0.6 s
    EXPECT_EQ(calls, 1);
    // Another 0.6 s, longer than the delay itself, shows that the action does not repeat.
    for (int i = 0; i < 30; ++i) engine.Tick(0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(FindChildTest, DelayActionEndsWithItsObject) {
    platform::GameObject* host = Make("Host", nullptr);
    auto* component = host->AddComponent<DelayHost>();
    int calls = 0;
    component->StartSequence(StaticFuction::DelayAction([&] { ++calls; }, 0.2f));
    engine.Tick(0.1f);
    // The host is switched off after 0.1 s of a 0.2 s delay. The sequence belongs to a component
    // of that object, so the action must not run, though another full second of game time passes.
    host->SetActive(false);
    for (int i = 0; i < 10; ++i) engine.Tick(0.1f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
