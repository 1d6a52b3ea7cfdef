#pragma once
#include <string>
#include <vector>

#include "tools/art/Canvas.h"

namespace stackfront::tools {

// The map pictures of the level panel and the new-map announcement: one framed little scene per
// room of the house, in map order (garden, living room, kitchen, bathroom, bedroom, attic,
// rooftop, basement). The sprite names are the ones the level panel looks pictures up by.
class RoomPainter {
public:
    static const std::vector<std::string>& SpriteNames();
    // The picture of map `index` (0..7); an unknown index logs an error and gives an empty frame.
    static Canvas Paint(int index, int size);
};

}  // namespace stackfront::tools
