#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace platform

namespace Stackfront {

// The room the battles are fought in: every 20 levels the player moves to the next room of the
// house (garden, living room, kitchen, bathroom, bedroom, attic, rooftop, basement), each with
// its own props and floor. Loads the room of the current level at start and switches it, with
// an announcement, when a level-up reaches a new map. One per scene.
class MapManager : public platform::Component {
public:
    static constexpr std::int32_t unlockLivingRoomMapLevel = 20;
    static constexpr std::int32_t unlockKitchenMapLevel = 40;
    static constexpr std::int32_t unlockBathRoomMapLevel = 60;
    static constexpr std::int32_t unlockBedRoomMapLevel = 80;
    static constexpr std::int32_t unlockAtticMapLevel = 100;
    static constexpr std::int32_t unlockRooftopMapLevel = 120;
    static constexpr std::int32_t unlockBasementMapLevel = 140;
    static constexpr std::int32_t mapCount = 8;
    static constexpr const char* floorMaterialFolder = "Materials/FloorMaterial";
    static constexpr const char* newMapNotificationPath = "Prefabs/UIPrefabs/NewMapNotificationPanel";
    // Stored level at which each map is reached, by map index.
    static constexpr std::array<std::int32_t, mapCount> unlockLevels{0,
                                                                    unlockLivingRoomMapLevel,
                                                                    unlockKitchenMapLevel,
                                                                    unlockBathRoomMapLevel,
                                                                    unlockBedRoomMapLevel,
                                                                    unlockAtticMapLevel,
                                                                    unlockRooftopMapLevel,
                                                                    unlockBasementMapLevel};
    // The name the announcement shows, by map index (the garden is never announced).
    static constexpr std::array<const char*, mapCount> announcedNames{"", "Living room", "Kitchen", "Bathroom", "Bedroom",
                                                                       "Attic", "Rooftop", "Basement"};

    std::vector<platform::GameObject*> totalMap;  // the eight room templates (owned by the store)
    platform::Ref<platform::GameObject> mapHolder;
    platform::Ref<platform::MeshRenderer> floorMeshRender;
    std::vector<std::shared_ptr<platform::Material>> floorMaterials;
    static platform::Ref<platform::Transform> floorCenter;

    void Awake() override;
    void OnDestroy() override;

    // After a level-up: at an unlock level, the new room, its floor and the announcement.
    void TryChangerMap();
    void CreateMap(std::int32_t index);
    static platform::Transform* GetFloorCenter();

    // The map the game starts in at a stored level (by the level shown, stored + 1).
    static std::int32_t MapIndexForLevel(std::int32_t storedLevel);
    // The map reached exactly at that stored level, or -1.
    static std::int32_t MapUnlockedAt(std::int32_t storedLevel);
    std::int32_t currentMap() const { return currentMap_; }
    // The room template's name of the current map ("GardenMap"), or "" before any.
    std::string currentMapName() const;

private:
    void LoadFloorMaterials();
    void SetFloorMaterial(std::int32_t index);
    bool duplicate_ = false;
    std::int32_t currentMap_ = -1;
};

}  // namespace Stackfront
