/*
 * Builds the room and floor that match the player's level and swaps them when a level-up reaches a
 * new map. Awake claims the scene's single manager slot, loads room templates and floor materials,
 * then creates the starting room; TryChangerMap repeats the last step after a level-up and adds
 * the announcement. One map index selects the room, the floor and the name, so those lists must
 * keep the same order. The new level has to be saved before TryChangerMap is called.
 */
#include "progression/MapManager.h"

#include <algorithm>

#include "board/TransformHolder.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "progression/LevelPanelManager.h"
#include "services/SceneDirectory.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(MapManager, platform::Component) {}

// Shared by all instances: set by the manager that holds the slot and cleared when that one is
// destroyed.
platform::Ref<platform::Transform> MapManager::floorCenter;

namespace {
using platform::Log;
}  // namespace

void MapManager::Awake() {
    // A second manager leaves here, before it can overwrite the shared floorCenter or build a
    // second room.
    if (!SceneDirectory::Claim(Directory().mapManager, this)) {
        duplicate_ = true;
        platform::Destroy(gameObject());
        return;
    }
    platform::GameObject* centre = StaticFuction::FindChild(transform(), "FloorCenter");
    if (!centre) Log::Error("MapManager: the map has no \"FloorCenter\"");
    floorCenter = centre ? centre->transform() : nullptr;

    platform::GameObject* floor = StaticFuction::FindChild(transform(), "FloorModel");
    floorMeshRender = floor ? floor->GetComponent<platform::MeshRenderer>() : nullptr;
    if (!floorMeshRender) Log::Error("MapManager: the map has no \"FloorModel\" renderer");
    LoadFloorMaterials();
    totalMap.clear();
    for (const char* path : StringHolder::mapPrefabs) {
        platform::GameObject* room = platform::Resources::LoadTemplate(path);
        if (!room) Log::Error(std::string("MapManager: no room template at ") + path);
        // A missing template is kept as null, so that later rooms do not move to the wrong map
        // index.
        totalMap.push_back(room);
    }
    // Must follow the loading above, since both calls below index the loaded lists.
    const std::int32_t index = MapIndexForLevel(LevelPanelManager::StoredLevel());
    CreateMap(index);
    SetFloorMaterial(index);
}

void MapManager::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the slot and floor centre of the manager
    // still in use.
    if (Directory().mapManager.get() != this) return;
    Directory().mapManager.Reset();
    floorCenter = nullptr;
}

void MapManager::LoadFloorMaterials() {
    floorMaterials = platform::Resources::LoadAll<platform::Material>(floorMaterialFolder);
    // Returning here also protects the padding below, because back() on an empty vector is
    // undefined. With 3 materials loaded, maps 3 to 7 reuse the third.
    if (floorMaterials.empty()) {
        Log::Error(std::string("MapManager: no floor materials under ") + floorMaterialFolder);
        return;
    }
    // Fewer than one a map: the last one covers the rest.
    while (static_cast<std::int32_t>(floorMaterials.size()) < mapCount) floorMaterials.push_back(floorMaterials.back());
}

void MapManager::SetFloorMaterial(std::int32_t index) {
    if (!floorMeshRender || index < 0 || index >= static_cast<std::int32_t>(floorMaterials.size())) return;
    floorMeshRender->material = floorMaterials[static_cast<std::size_t>(index)];
}

// Stored level 19 is shown as 20, which is not above 20, so it stays on map 0; stored 20 is shown
// as 21 and gives map 1. From stored 140 on no limit matches and the last map is returned. The
// limits must be in ascending order.
std::int32_t MapManager::MapIndexForLevel(std::int32_t storedLevel) {
    const std::int64_t shown = static_cast<std::int64_t>(storedLevel) + 1;
    for (std::int32_t i = 1; i < mapCount; ++i)
        if (shown <= unlockLevels[static_cast<std::size_t>(i)]) return i - 1;
    return mapCount - 1;
}

// Compares for equality, so 40 gives map 2 and 41 gives -1: the room changes once, on the level
// that reaches it.
std::int32_t MapManager::MapUnlockedAt(std::int32_t storedLevel) {
    for (std::int32_t i = 1; i < mapCount; ++i)
        if (storedLevel == unlockLevels[static_cast<std::size_t>(i)]) return i;
    return -1;
}

void MapManager::CreateMap(std::int32_t index) {
    if (index < 0 || index >= mapCount) {
        Log::Error("MapManager: there is no map " + std::to_string(index));
        return;
    }
    if (mapHolder) platform::Destroy(mapHolder.get());
    mapHolder = nullptr;
    // Set before the template is checked, so currentMap names the chosen map even when its room
    // could not be loaded.
    currentMap_ = index;
    platform::GameObject* room = static_cast<std::size_t>(index) < totalMap.size() ? totalMap[static_cast<std::size_t>(index)] : nullptr;
    if (!room) return;  // logged when the templates were loaded
    platform::Transform* parent = Directory().mapParent
                                      ? Directory().mapParent.get()
                                      : transform();
    mapHolder = platform::Instantiate(room, parent);
}

void MapManager::TryChangerMap() {
    const std::int32_t index = MapUnlockedAt(SaveManager::GetLevel());
    if (index < 0) return;
    // Room and floor change first, so a missing canvas or announcement does not hold back the new
    // map.
    CreateMap(index);
    SetFloorMaterial(index);
    platform::Transform* canvas = Directory().mainCanvas.get();
    if (!canvas) {
        Log::Error("MapManager: no main canvas for the new-map announcement");
        return;
    }
    platform::GameObject* prefab = platform::Resources::LoadTemplate(newMapNotificationPath);
    if (!prefab) {
        Log::Error(std::string("MapManager: no announcement at ") + newMapNotificationPath);
        return;
    }
    platform::Instantiate(prefab, canvas);
}

platform::Transform* MapManager::GetFloorCenter() { return floorCenter.get(); }

std::string MapManager::currentMapName() const {
    if (currentMap_ < 0) return "";
    std::string path = StringHolder::mapPrefabs[static_cast<std::size_t>(currentMap_)];
    // Keeps what follows the last slash. Without a slash, rfind gives npos, adding 1 wraps to 0,
    // and the whole path is returned.
    return path.substr(path.rfind('/') + 1);
}

}  // namespace Stackfront
