#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stackfront::tools {

// The eight rooms a map is played in ("Prefabs/Map/<Room>Map"): garden, living room, kitchen,
// bathroom, bedroom, attic, rooftop terrace, basement. Each is a diorama of primitive props set
// around the board (never on it, never between the cameras and the board); the floor under the
// board is the play scene's "FloorModel", which the map manager paints with the room's floor
// material. Also writes the play scene's "MapParent", the map manager's object.
class RoomWriter {
public:
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
    // The play scene's map parent: the map manager, the floor it paints and the floor's centre;
    // the room of the current level is instantiated under it at start.
    static nlohmann::ordered_json MapParent();
    // Template paths of the eight rooms, in map order.
    static std::vector<std::string> RoomPaths();
};

}  // namespace stackfront::tools
