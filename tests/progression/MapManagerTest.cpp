// Maps: which room a stored level plays in, the switch (with its announcement) exactly at the
// unlock levels, the floor materials padded to eight, one map manager a scene, and room content
// that stays off the board and out of the cameras' way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/StringHolder.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/StandardModules.h"
#include "platform/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "progression/MapManager.h"
#include "progression/ProgressionTestSupport.h"
#include "services/SceneDirectory.h"

namespace {

using Stackfront::MapManager;
using progressiontest::Game;

TEST(MapIndex, FollowsTheLevelShownToThePlayer) {
    // Stored level L is shown as L + 1: shown 1..20 garden, 21..40 living room, ... above 140 basement.
    const struct {
        // The unlocked field is the map that opens exactly at that level, or -1 for none. The map
        // is level / 20 held between 0 and 7: 39 gives 1, 40 gives 2, and 9999 stays at 7. Level 0
        // opens nothing, and neither do 160 and 180, though they are multiples of 20.
        int level, map, unlocked;
    } cases[] = {
        {0, 0, -1},   {18, 0, -1},  {19, 0, -1},  {20, 1, 1},   {21, 1, -1},  {39, 1, -1},  {40, 2, 2},
        {60, 3, 3},   {80, 4, 4},   {99, 4, -1},  {100, 5, 5},  {120, 6, 6},  {139, 6, -1}, {140, 7, 7},
        {141, 7, -1}, {160, 7, -1}, {180, 7, -1}, {9999, 7, -1}, {-3, 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapManager::MapIndexForLevel(c.level), c.map) << "stored level " << c.level;
        EXPECT_EQ(MapManager::MapUnlockedAt(c.level), c.unlocked) << "stored level " << c.level;
    }
}

TEST(MapAtStart, LoadsTheRoomAndFloorOfTheStoredLevelWithoutAnnouncing) {
    const struct {
        int level;
        const char* room;
        const char* floor;
    } cases[] = {
        {0, "GardenMap", "Map0GardenFloor"},         {20, "LivingRoomMap", "Map1LivingRoomFloor"},
        {45, "KitchenMap", "Map2KitchenFloor"},      {60, "BathroomMap", "Map3BathRoomFloor"},
        {99, "BedroomMap", "Map4BedRoomFloor"},      {100, "AtticMap", "Map5AtticFloor"},
        {139, "TerraceMap", "Map6RooftopFloor"},     {140, "BasementMap", "Map7BasementFloor"},
        {300, "BasementMap", "Map7BasementFloor"},
    };
    for (const auto& c : cases) {
        // A new game for each case, so every room is loaded by the start-up path and not by a
        // switch from the case before.
        Game game;
        game.PlayAt(c.level);
        const auto state = game.State();
        EXPECT_EQ(state["map"], c.room) << "stored level " << c.level;
        // Levels 20, 60, 100 and 140 are unlock levels, yet starting at one must not announce its
        // map; only reaching it in play does.
        EXPECT_EQ(state["newMapOpen"], false) << "stored level " << c.level;
        // An ASSERT, because the next check reads through this pointer.
        ASSERT_NE(Stackfront::Directory().mapManager.get(), nullptr);
        EXPECT_EQ(Stackfront::Directory().mapManager->floorMeshRender->material,
                  platform::Resources::Load<platform::Material>(std::string("Materials/FloorMaterial/") + c.floor));
        // The room stands under the map parent, next to the floor and its centre.
        platform::GameObject* parent = game.engine().Find("MapParent");
        ASSERT_NE(parent, nullptr);
        // Exactly three children: the floor, its centre and one room. A second room left behind
        // would make it four.
        EXPECT_EQ(parent->transform()->childCount(), 3);
        EXPECT_NE(MapManager::GetFloorCenter(), nullptr);
        EXPECT_EQ(progressiontest::Errors(), std::vector<std::string>{}) << "stored level " << c.level;
    }
}

TEST(MapChange, HappensExactlyAtTheUnlockLevels) {
    Game game;
    // One below the first level checked: each levelup adds one, so step 0 is looked at on level 18
    // and step 2 on the unlock level 20.
    game.PlayAt(17);
    const char* expected[] = {"GardenMap", "GardenMap", "LivingRoomMap", "LivingRoomMap"};  // after 18, 19, 20, 21
    for (int step = 0; step < 4; ++step) {
        game.Run("levelup");
        game.Frames(1);
        const auto state = game.State();
        EXPECT_EQ(state["map"], expected[step]) << "at stored level " << 18 + step;
        EXPECT_EQ(state["newMapOpen"], step == 2) << "at stored level " << 18 + step;
        // The announcement has to be closed by its button here, since step 3 expects newMapOpen to
        // be false again at level 21.
        if (step == 2) {
            game.Run("wait 0.5");
            game.Run("tap MainCanvas/NewMapNotificationPanel/NewMapBoard/CloseButton");
            game.Run("wait 0.5");
        }
    }
    // The garden was replaced, not added to.
    EXPECT_EQ(game.engine().Find("MapParent")->transform()->childCount(), 3);
    EXPECT_EQ(Stackfront::Directory().mapManager->floorMeshRender->material, platform::Resources::Load<platform::Material>("Materials/FloorMaterial/Map1LivingRoomFloor"));
    // At 160 the basement stays and nothing is announced.
    game.Run("pref set level int 159");
    game.Run("levelup");
    EXPECT_EQ(game.State()["newMapOpen"], false);
    EXPECT_EQ(game.State()["map"], "LivingRoomMap");
}

TEST(MapManagerSingle, ASecondMapManagerRemovesItself) {
    Game game;
    game.PlayAt(0);
    // Kept as a raw pointer to compare with later: the directory must still name this manager
    // after the second one has come and gone.
    MapManager* first = Stackfront::Directory().mapManager.get();
    platform::GameObject* extra = game.engine().CreateGameObject("ExtraMap");
    extra->AddComponent<MapManager>();
    // Gives the engine frames in which to carry out the removal before the scene is searched.
    game.Frames(2);
    EXPECT_EQ(Stackfront::Directory().mapManager.get(), first);
    // The whole object goes, not just its component.
    EXPECT_EQ(game.engine().Find("ExtraMap"), nullptr);
}

TEST(FloorMaterials, FewerThanEightRepeatTheLast) {
    progressiontest::ScratchResources scratch;
    // Only two materials for eight maps. A takes the first place and B, the last one, fills places
    // 1 to 7.
    scratch.Write("Materials/FloorMaterial/A.json", R"({"color": "#112233"})");
    scratch.Write("Materials/FloorMaterial/B.json", R"({"color": "#445566"})");
    platform::Engine engine;
    platform::AddStandardModules(engine, "");
    platform::Log::SetEcho(false);
    // Keeps the preferences in memory, so the level set here does not touch stored ones.
    platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
    // Must come before the MapManager is added: the floor is checked for map 3 right after that,
    // without a frame being run.
    platform::PlayerPrefs::SetInt("level", 60);
    // Clears messages from the set-up, so the count of missing templates below starts from
    // nothing.
    platform::Log::Drain();
    platform::GameObject* parent = engine.CreateGameObject("MapParent");
    platform::GameObject* floor = engine.CreateGameObject("FloorModel", parent->transform());
    // The renderer has to be in place before the manager is added, as the manager puts the
    // material of the current map on it.
    floor->AddComponent<platform::MeshRenderer>();
    engine.CreateGameObject("FloorCenter", parent->transform());
    auto* maps = parent->AddComponent<MapManager>();
    ASSERT_EQ(maps->floorMaterials.size(), 8u);
    const auto a = platform::Resources::Load<platform::Material>("Materials/FloorMaterial/A");
    const auto b = platform::Resources::Load<platform::Material>("Materials/FloorMaterial/B");
    EXPECT_EQ(maps->floorMaterials[0], a);
    for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ(maps->floorMaterials[i], b) << i;
    // Stored level 60 plays in the bathroom, map 3: the padded material.
    EXPECT_EQ(floor->GetComponent<platform::MeshRenderer>()->material, b);
    // The missing room templates were each reported; the game goes on without a room.
    EXPECT_EQ(progressiontest::Count(progressiontest::Errors(), "MapManager: no room template"), 8);
    EXPECT_EQ(maps->mapHolder.get(), nullptr);
    // 60 / 20 = 3. The map index is set even though there is no room to show for it.
    EXPECT_EQ(maps->currentMap(), 3);
}

// Corners of the primitives' unit shapes in their own space.
std::vector<platform::Vector3> Corners(const std::string& mesh) {
    // Half sizes: a unit cube reaches 0.5 each way from its centre. Cylinders and capsules are 2
    // high, and a plane is 10 by 10 with no height. Any other mesh name is measured as a cube.
    float hx = 0.5f, hy = 0.5f, hz = 0.5f;
    if (mesh == "Cylinder" || mesh == "Capsule") hy = 1.0f;
    if (mesh == "Plane") hx = hz = 5.0f, hy = 0.0f;
    std::vector<platform::Vector3> out;
    // Each bit of i picks the sign on one axis: 5 is binary 101, giving +x, -y, +z. For a plane
    // the upper and lower corners coincide, which does no harm to a minimum or maximum.
    for (int i = 0; i < 8; ++i) out.push_back({i & 1 ? hx : -hx, i & 2 ? hy : -hy, i & 4 ? hz : -hz});
    return out;
}

TEST(RoomContent, EveryRoomKeepsOffTheBoardAndOutOfTheCamerasWay) {
    Game game;
    game.PlayAt(0);
    for (const char* path : StringHolder::mapPrefabs) {
        platform::GameObject* prefab = platform::Resources::LoadTemplate(path);
        ASSERT_NE(prefab, nullptr) << path;
        platform::GameObject* room = platform::Instantiate(prefab, nullptr);
        int props = 0;
        for (auto* renderer : room->GetComponentsInChildren<platform::MeshRenderer>(true)) {
            ++props;
            // Starts the box inside out, so the first corner replaces both ends of each range.
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minZ = 1e9f, maxZ = -1e9f;
            for (const auto& c : Corners(renderer->mesh)) {
                // All eight corners go to world space because a prop may be turned or scaled. The
                // result is a box along the world axes, which for a turned prop can be larger than
                // the prop, so the checks err on the strict side.
                const platform::Vector3 w = renderer->transform()->TransformPoint(c);
                minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
                minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
                minZ = std::min(minZ, w.z), maxZ = std::max(maxZ, w.z);
            }
            const std::string what = std::string(path) + " / " + renderer->gameObject()->name;
            // The board and the air over it, where the units stand and fight.
            const bool overBoard = maxX > -2.6f && minX < 2.6f && maxZ > -6.0f && minZ < 4.2f && maxY > 0.05f;
            EXPECT_FALSE(overBoard) << what << " stands on the board";
            // Between the cameras (z -12.5 .. -9, about 10 up) and the board nothing stands tall.
            const bool inFront = maxX > -3.5f && minX < 3.5f && minZ < -6.0f && maxY > 0.5f;
            EXPECT_FALSE(inFront) << what << " blocks the cameras";
            // Part of the prop must rise above y = 0; one sunk completely would not be seen but
            // would still count towards the 15 below.
            EXPECT_GT(maxY, 0.0f) << what << " is under the floor";
        }
        EXPECT_GE(props, 15) << path << " is too bare";
        // Rooms are removed as the loop goes. Only a room's own children are measured, so one room
        // cannot affect the figures of the next.
        platform::Destroy(room);
    }
}

}  // namespace
