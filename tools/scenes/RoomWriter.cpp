/*
 * Builds the game's rooms as JSON prefabs out of coloured primitives and writes one file for each.
 * A room function fills a small builder with named parts in room coordinates and hands back the
 * finished tree; a single table pairs each function with its resource path, and both the path list
 * and the writing loop read that table. The rooms carry no floor of their own: y = 0 is the shared
 * floor, which belongs to the separate map parent node. Smaller z is nearer the camera, so details
 * on a wall or a front are layered by lowering z slightly.
 */
#include "tools/scenes/RoomWriter.h"

#include <functional>

#include "tools/scenes/PanelWriterKit.h"
#include "tools/scenes/UiJson.h"

namespace stackfront::tools {

namespace sj = scenejson;
using Json = nlohmann::ordered_json;
using Kit = PanelWriterKit;
namespace {


// The board takes x in [-2.6, 2.6] and z in [-6, 4.2] on the floor; the cameras sit at z -12.5 to
// -9 about 10 up, looking forward. Props therefore stand beside the board (|x| >= 3.4), behind it
// (z >= 5.5), or low and wide to the sides; the back wall stands at kWallZ.
constexpr float kWallZ = 14.0f;

// A small builder for one room: every part is a child of the room's root.
class Room {
public:
    // The root's name matches the last part of the room's path in the table below, for example
    // "GardenMap".
    explicit Room(const std::string& name) : root_(sj::Obj(name)) {}

    // A box by centre and size.
    Room& Box(const std::string& name, const std::string& color, std::initializer_list<float> centre, std::initializer_list<float> size,
              std::initializer_list<float> rot = {}) {
        // The centre is given, not the base: a box of height h that stands on the floor needs y =
        // h / 2. Names are not checked for duplicates, so loops add an index to keep them unique
        // within a room.
        sj::AddChild(root_, sj::Prop(name, "Box", color, centre, size, rot));
        return *this;
    }
    // An upright cylinder standing on `baseY` (diameter d, height h).
    Room& Cyl(const std::string& name, const std::string& color, float x, float baseY, float z, float d, float h) {
        // The cylinder mesh is two units tall, so the y scale is half the height. A trunk with d
        // 0.7 and h 2.6 on the floor gets centre y 1.3 and scale (0.7, 1.3, 0.7). Cylinders made
        // through Part or Glow skip this conversion, and their y scale must already be half the
        // length.
        sj::AddChild(root_, sj::Prop(name, "Cylinder", color, {x, baseY + h / 2, z}, {d, h / 2, d}));
        return *this;
    }
    // Any primitive with a free transform.
    Room& Part(const std::string& name, const std::string& mesh, const std::string& color, std::initializer_list<float> pos,
               std::initializer_list<float> scale, std::initializer_list<float> rot = {}) {
        // Values pass through unchanged, so this is the way to tilt a cylinder or to flatten a
        // sphere.
        sj::AddChild(root_, sj::Prop(name, mesh, color, pos, scale, rot));
        return *this;
    }
    // Here y is the centre, unlike the base height Cyl takes; a ball resting on the floor needs y
    // = d / 2.
    Room& Ball(const std::string& name, const std::string& color, float x, float y, float z, float d) {
        return Part(name, "Sphere", color, {x, y, z}, {d, d, d});
    }
    // Something that shines by itself (a bulb, a window's light).
    Room& Glow(const std::string& name, const std::string& mesh, const std::string& color, std::initializer_list<float> pos,
               std::initializer_list<float> scale, std::initializer_list<float> rot = {}) {
        // Put together by hand because the material needs the unlit flag next to its colour, which
        // keeps the brightness independent of the scene's lights. The rotation key is left out
        // when no rotation is given.
        Json o = sj::Obj(name);
        o["position"] = sj::Vec(pos);
        if (rot.size()) o["rotation"] = sj::Vec(rot);
        o["scale"] = sj::Vec(scale);
        sj::AddComponent(o, Json{{"type", "MeshRenderer"}, {"mesh", mesh}, {"material", Json{{"color", color}, {"unlit", true}}}});
        sj::AddChild(root_, o);
        return *this;
    }
    // The back wall with a skirting board.
    Room& Wall(const std::string& color, const std::string& skirting) {
        // Half the 0.3 thickness is added to z, so the front face lies exactly at kWallZ and wall
        // decorations can be placed relative to it.
        Box("BackWall", color, {0, 5, kWallZ + 0.15f}, {30, 10, 0.3f});
        // Reaches from z 13.89 to 14.01: the back sinks 0.01 into the wall, so no gap shows
        // between them.
        Box("Skirting", skirting, {0, 0.2f, kWallZ - 0.05f}, {30, 0.4f, 0.12f});
        return *this;
    }
    // A potted plant: pot, soil and a leafy crown.
    Room& Plant(const std::string& name, float x, float z, float size, const std::string& pot = "#C46A3C") {
        // All measures grow with `size`, so the parts stay joined at any scale. At size 1 the pot
        // ends at y 0.8 and the big crown starts at 0.6, inside the pot; the small crown tops out
        // at 2.3.
        Cyl(name + "Pot", pot, x, 0, z, 0.9f * size, 0.8f * size);
        Ball(name + "Leaves", "#5FA04A", x, 1.35f * size, z, 1.5f * size);
        Ball(name + "Leaves2", "#79B85A", x + 0.25f * size, 1.85f * size, z - 0.1f * size, 0.9f * size);
        return *this;
    }
    // Moves the tree out, leaving the builder empty. Call it once, as the last step of a room.
    Json Take() { return std::move(root_); }

private:
    // Owned by the builder until Take; the part methods return the builder itself so calls can be
    // chained.
    Json root_;
};

// The garden calls no Wall: the hedge closes the view at the same depth instead.
Json Garden() {
    Room r("GardenMap");
    // A tall hedge and a picket fence close the garden at the back.
    r.Box("Hedge", "#4E8A3A", {0, 1.4f, kWallZ}, {30, 2.8f, 1.4f});
    // Nine balls from x -12 to 12, centred at y 2.8, the top of the hedge, so that only their
    // upper halves round off its edge.
    for (int i = 0; i < 9; ++i) r.Ball("HedgeTop" + std::to_string(i), "#5A9A44", -12.0f + 3.0f * static_cast<float>(i), 2.8f, kWallZ - 0.1f, 2.2f);
    for (int i = 0; i < 15; ++i)
        r.Box("Picket" + std::to_string(i), "#F4F1E8", {-8.4f + 1.2f * static_cast<float>(i), 0.6f, 11.5f}, {0.22f, 1.2f, 0.1f});
    // The pickets run from x -8.4 to 8.4 and the rails from -8.7 to 8.7, just past the last ones.
    // The rails' front face is at z 11.41 against 11.45 for the pickets, so they show in front.
    r.Box("RailTop", "#F4F1E8", {0, 0.95f, 11.45f}, {17.4f, 0.14f, 0.08f});
    r.Box("RailLow", "#F4F1E8", {0, 0.4f, 11.45f}, {17.4f, 0.14f, 0.08f});
    // Two trees frame the view.
    r.Cyl("TreeTrunkL", "#8A5A3A", -6.6f, 0, 8.5f, 0.7f, 2.6f).Ball("TreeCrownL", "#5FA04A", -6.6f, 3.6f, 8.5f, 3.2f);
    r.Ball("TreeCrownL2", "#79B85A", -5.9f, 4.6f, 8.2f, 1.9f);
    r.Cyl("TreeTrunkR", "#8A5A3A", 6.9f, 0, 6.5f, 0.6f, 2.2f).Ball("TreeCrownR", "#5FA04A", 6.9f, 3.1f, 6.5f, 2.8f);
    // A flower bed along the left side.
    r.Box("FlowerBed", "#7A5236", {-4.6f, 0.15f, -0.5f}, {1.4f, 0.3f, 6.5f});
    const char* petals[] = {"#E8372F", "#F6C531", "#F08CC0", "#FFFFFF"};
    for (int i = 0; i < 8; ++i) {
        // Eight flowers from z -3.4 to 2.34 stay within the bed, which covers -3.75 to 2.75.
        // Change the count or the step together with the bed's length.
        const float z = -3.4f + 0.82f * static_cast<float>(i);
        // Even stems stand at x -4.9 and odd ones at -4.3, giving two staggered rows. The base 0.3
        // is the top of the bed. The flower below repeats the same x choice, so both must change
        // together.
        r.Cyl("Stem" + std::to_string(i), "#4E8A3A", -4.6f + (i % 2 ? 0.3f : -0.3f), 0.3f, z, 0.06f, 0.5f);
        r.Ball("Flower" + std::to_string(i), petals[i % 4], -4.6f + (i % 2 ? 0.3f : -0.3f), 0.85f, z, 0.36f);
    }
    // Bushes, a gnome and a watering can on the right.
    r.Ball("BushA", "#5A9A44", 4.8f, 0.55f, -1.5f, 1.3f).Ball("BushB", "#6AAA4E", 5.3f, 0.5f, 0.6f, 1.1f);
    r.Cyl("GnomeBody", "#2F6FE0", 4.4f, 0, 3.4f, 0.5f, 0.55f).Ball("GnomeHead", "#E8C39E", 4.4f, 0.75f, 3.4f, 0.38f);
    r.Ball("GnomeBeard", "#FFFFFF", 4.4f, 0.62f, 3.25f, 0.3f);
    r.Part("GnomeHat", "Cone", "#E8372F", {4.4f, 1.1f, 3.4f}, {0.42f, 0.55f, 0.42f});
    r.Cyl("CanBody", "#3DA89A", -4.3f, 0, -5.0f, 0.55f, 0.55f);
    // Turning by -50 about z leans the spout's top towards +x, away from the can's body. The y
    // scale 0.28 makes it 0.56 long.
    r.Part("CanSpout", "Cylinder", "#3DA89A", {-3.95f, 0.45f, -5.0f}, {0.09f, 0.28f, 0.09f}, {0, 0, -50});
    r.Cyl("SteppingStoneA", "#B8B2A6", 3.9f, 0, 7.0f, 0.9f, 0.06f).Cyl("SteppingStoneB", "#B8B2A6", 3.2f, 0, 8.4f, 0.8f, 0.06f);
    return r.Take();
}

// The wall, the window and the sofa stand at the back, and the tall furniture goes to the sides,
// so the board stays in view.
Json LivingRoom() {
    Room r("LivingRoomMap");
    r.Wall("#F2E4C9", "#FFFFFF");
    // Window with a sunny pane.
    r.Box("WindowFrame", "#FFFFFF", {-4.5f, 5.2f, kWallZ - 0.05f}, {3.4f, 2.6f, 0.12f});
    // Frame, pane and bar come forward in turn: their front faces are at z 13.89, 13.855 and
    // 13.82. Equal depths would make the surfaces flicker or hide one another.
    r.Glow("WindowPane", "Box", "#CDEBFA", {-4.5f, 5.2f, kWallZ - 0.12f}, {3.0f, 2.2f, 0.05f});
    r.Box("WindowBar", "#FFFFFF", {-4.5f, 5.2f, kWallZ - 0.16f}, {0.12f, 2.2f, 0.04f});
    // The sofa against the wall.
    r.Box("SofaSeat", "#C0504D", {1.5f, 0.55f, 12.3f}, {6, 1.1f, 2});
    r.Box("SofaBack", "#A8433F", {1.5f, 1.6f, 13.2f}, {6, 1.9f, 0.6f});
    r.Box("SofaArmL", "#A8433F", {-1.7f, 0.9f, 12.3f}, {0.6f, 1.4f, 2.1f}).Box("SofaArmR", "#A8433F", {4.7f, 0.9f, 12.3f}, {0.6f, 1.4f, 2.1f});
    r.Box("CushionA", "#F6C531", {0.2f, 1.45f, 12.75f}, {1.1f, 0.9f, 0.3f}, {-12, 8, 0});
    r.Box("CushionB", "#2CC0B0", {2.9f, 1.45f, 12.75f}, {1.1f, 0.9f, 0.3f}, {-12, -8, 0});
    // Coffee table on a rug behind the enemy side.
    r.Box("Rug", "#7FA36B", {1.5f, 0.01f, 8.8f}, {6.2f, 0.02f, 3.6f});
    r.Box("TableTop", "#8B5E3C", {1.5f, 0.85f, 8.8f}, {3.2f, 0.16f, 1.6f});
    // The lowest bit of i picks the x side and i / 2 the z side, so 0 to 3 visit the four corners;
    // i = 2 gives x 0.1 and z 9.45. The legs end at y 0.8, slightly inside the top, which starts
    // at 0.77.
    for (int i = 0; i < 4; ++i)
        r.Box("TableLeg" + std::to_string(i), "#6E4A2F", {1.5f + (i % 2 ? 1.4f : -1.4f), 0.4f, 8.8f + (i / 2 ? 0.65f : -0.65f)}, {0.14f, 0.8f, 0.14f});
    // The base 0.93 is the table's upper surface, 0.85 plus half of 0.16.
    r.Cyl("Mug", "#FFFFFF", 1.0f, 0.93f, 8.7f, 0.28f, 0.32f);
    // Bookshelf on the left, floor lamp and a plant on the right.
    r.Box("Bookshelf", "#9C6B43", {-6.3f, 2.1f, 4.5f}, {1.1f, 4.2f, 3.4f});
    const char* books[] = {"#E8372F", "#2F6FE0", "#F6C531", "#52C15A", "#8A4FC8"};
    // The bookshelf is a solid box whose right side is at x -5.75. Books centred at -5.7 reach out
    // to -5.6, which is what makes them visible. Adding the shelf number to the colour index
    // shifts the sequence by one per shelf, so equal colours do not line up.
    for (int shelf = 0; shelf < 3; ++shelf)
        for (int b = 0; b < 5; ++b)
            r.Box("Book" + std::to_string(shelf * 5 + b), books[(b + shelf) % 5],
                  {-5.7f, 0.75f + 1.3f * static_cast<float>(shelf), 3.2f + 0.55f * static_cast<float>(b)}, {0.2f, 0.9f, 0.42f});
    r.Cyl("LampPole", "#3A3F45", 6.2f, 0, 10.5f, 0.14f, 3.8f).Cyl("LampBase", "#3A3F45", 6.2f, 0, 10.5f, 0.8f, 0.1f);
    r.Part("LampShade", "Cone", "#F2D7A0", {6.2f, 4.1f, 10.5f}, {1.3f, 0.9f, 1.3f});
    r.Plant("Plant", -5.6f, 11.5f, 1.2f);
    r.Box("Frame", "#C8A878", {2.0f, 5.4f, kWallZ - 0.05f}, {2.2f, 1.6f, 0.1f}).Box("Picture", "#7FB7A4", {2.0f, 5.4f, kWallZ - 0.12f}, {1.8f, 1.2f, 0.04f});
    return r.Take();
}

// Heights build on one another here: the counter's top is at 2.2 and the stove's at 2.25, and the
// things standing on them use those values as their base.
Json Kitchen() {
    Room r("KitchenMap");
    r.Wall("#EAF2F2", "#C8D6DA");
    r.Box("Backsplash", "#9ED0D8", {0, 3.0f, kWallZ - 0.04f}, {30, 1.8f, 0.08f});
    // Counter with cabinets along the back wall, wall cabinets above.
    r.Box("Cabinets", "#E9E1D0", {0, 1.0f, 12.9f}, {18, 2.0f, 1.8f});
    r.Box("Counter", "#6C7A89", {0, 2.1f, 12.85f}, {18.2f, 0.2f, 2.0f});
    // The cabinets are 18 wide, which makes six bays of 3; the handles sit at the bay centres,
    // from -7.5 to 7.5. At z 11.98 they stick out 0.05 from the cabinet front at 12.0.
    for (int i = 0; i < 6; ++i) r.Box("Handle" + std::to_string(i), "#A0A8B0", {-7.5f + 3.0f * static_cast<float>(i), 1.6f, 11.98f}, {0.5f, 0.08f, 0.06f});
    r.Box("WallCabinets", "#E9E1D0", {0, 5.6f, 13.5f}, {16, 1.8f, 0.9f});
    // Stove with a pot, a fruit bowl.
    r.Box("Stove", "#3A3F45", {-2.5f, 2.22f, 12.8f}, {2.4f, 0.06f, 1.6f});
    // The lid's base is the pot's base plus its height: 2.25 + 0.7 = 2.95.
    r.Cyl("Pot", "#5C6570", -2.9f, 2.25f, 12.8f, 1.0f, 0.7f).Cyl("PotLid", "#7A838C", -2.9f, 2.95f, 12.8f, 1.05f, 0.06f);
    r.Cyl("Bowl", "#FFFFFF", 3.0f, 2.2f, 12.6f, 1.1f, 0.3f);
    // The bowl is a solid cylinder ending at y 2.5, so the fruit is centred above that rim to
    // show.
    r.Ball("Apple", "#E8372F", 2.8f, 2.6f, 12.6f, 0.4f).Ball("Orange", "#F0842A", 3.25f, 2.6f, 12.5f, 0.4f).Ball("Lime", "#8FD14F", 3.0f, 2.75f, 12.85f, 0.36f);
    // Fridge on the right, table and chairs on the left.
    r.Box("Fridge", "#DDE4EA", {6.6f, 2.6f, 10.2f}, {2.2f, 5.2f, 2.0f});
    // The line and the handle are on the left side, x 5.5, which faces the middle of the room.
    r.Box("FridgeLine", "#B9C3CC", {5.48f, 3.4f, 10.2f}, {0.04f, 0.06f, 2.0f});
    r.Box("FridgeHandle", "#8A939C", {5.45f, 4.3f, 9.5f}, {0.08f, 1.0f, 0.12f});
    r.Box("TableTop", "#B9874F", {-5.6f, 1.6f, 3.0f}, {2.4f, 0.16f, 3.0f});
    // The same corner scheme as the living room table, with the longer side along z.
    for (int i = 0; i < 4; ++i)
        r.Box("TableLeg" + std::to_string(i), "#8B5E3C", {-5.6f + (i % 2 ? 1.0f : -1.0f), 0.8f, 3.0f + (i / 2 ? 1.3f : -1.3f)}, {0.16f, 1.6f, 0.16f});
    r.Box("ChairSeat", "#D95F4B", {-4.1f, 0.95f, 2.2f}, {1.0f, 0.14f, 1.0f}).Box("ChairBack", "#D95F4B", {-3.65f, 1.7f, 2.2f}, {0.12f, 1.4f, 1.0f});
    // One block stands in for all four legs; its top at 0.9 reaches into the seat, which starts at
    // 0.88.
    r.Box("ChairLegs", "#8B5E3C", {-4.1f, 0.45f, 2.2f}, {0.9f, 0.9f, 0.9f});
    r.Cyl("Jug", "#F6C531", -5.8f, 1.68f, 3.4f, 0.4f, 0.6f);
    return r.Take();
}

// Wall details sit within about 0.2 of kWallZ, while the fixtures stand free in front of the wall.
Json Bathroom() {
    Room r("BathroomMap");
    r.Wall("#CFE8F0", "#A9CFDB");
    // The joints rise from the floor to y 5, where the band added next covers their upper ends.
    for (int i = 0; i < 10; ++i) r.Box("TileLine" + std::to_string(i), "#B8DCE8", {-13.5f + 3.0f * static_cast<float>(i), 2.5f, kWallZ - 0.03f}, {0.06f, 5.0f, 0.06f});
    r.Box("TileBand", "#7CC8E8", {0, 5.0f, kWallZ - 0.03f}, {30, 0.3f, 0.08f});
    // Bathtub with water and a rubber duck.
    r.Box("Tub", "#F7F7F7", {0.5f, 0.85f, 12.3f}, {7.0f, 1.7f, 3.0f});
    r.Glow("Water", "Box", "#8ED4EE", {0.5f, 1.62f, 12.3f}, {6.4f, 0.06f, 2.4f});
    r.Ball("DuckBody", "#F6C531", 1.2f, 1.85f, 12.0f, 0.55f).Ball("DuckHead", "#F6C531", 1.45f, 2.2f, 12.0f, 0.34f);
    // Turning by -90 about z lays the cone along x, so the beak points the way the head is offset
    // from the body.
    r.Part("DuckBeak", "Cone", "#F0842A", {1.68f, 2.18f, 12.0f}, {0.14f, 0.2f, 0.14f}, {0, 0, -90});
    r.Cyl("Tap", "#C9CDD2", -2.4f, 1.7f, 13.5f, 0.18f, 0.7f);
    // Turning by 90 about x lays the cylinder along z. With its length of 0.6 it runs from the tap
    // at z 13.5 to 12.9, over the tub.
    r.Part("TapSpout", "Cylinder", "#C9CDD2", {-2.4f, 2.3f, 13.2f}, {0.14f, 0.3f, 0.14f}, {90, 0, 0});
    // Toilet on the right, sink and mirror on the left.
    r.Cyl("ToiletBowl", "#FFFFFF", 5.8f, 0, 7.5f, 1.2f, 0.9f).Cyl("ToiletSeat", "#EDEDED", 5.8f, 0.9f, 7.5f, 1.3f, 0.1f);
    r.Box("ToiletTank", "#FFFFFF", {5.8f, 1.5f, 8.4f}, {1.4f, 1.2f, 0.5f});
    r.Cyl("SinkStand", "#FFFFFF", -5.8f, 0, 11.8f, 0.5f, 2.0f).Box("Basin", "#FFFFFF", {-5.8f, 2.15f, 12.0f}, {1.8f, 0.35f, 1.3f});
    r.Box("Mirror", "#E9F4F8", {-5.8f, 4.2f, kWallZ - 0.06f}, {1.8f, 2.2f, 0.08f});
    r.Box("TowelRail", "#C9CDD2", {4.2f, 3.2f, kWallZ - 0.1f}, {2.2f, 0.08f, 0.08f}).Box("Towel", "#F08CC0", {4.2f, 2.6f, kWallZ - 0.14f}, {1.6f, 1.2f, 0.06f});
    r.Box("BathMat", "#7FB7A4", {0.5f, 0.01f, 9.6f}, {3.6f, 0.02f, 1.6f});
    r.Cyl("SoapBottle", "#52C15A", -4.9f, 0, 3.0f, 0.4f, 0.7f);
    return r.Take();
}

// The bed and nightstand fill the back left, and the taller wardrobe stands far right so it does
// not cover them.
Json Bedroom() {
    Room r("BedroomMap");
    r.Wall("#EFD9E6", "#FFFFFF");
    // The bed with its headboard against the wall, a teddy on the pillow.
    r.Box("BedFrame", "#9C6B43", {-3.6f, 0.45f, 10.6f}, {3.8f, 0.9f, 6.4f});
    // The layers of the bed overlap a little in height to leave no gaps: the frame ends at 0.9,
    // the mattress covers 0.85 to 1.25 and the blanket starts at 1.23. The blanket is also 0.1
    // wider than the mattress, so its edges hang over.
    r.Box("Mattress", "#FFFFFF", {-3.6f, 1.05f, 10.6f}, {3.6f, 0.4f, 6.2f});
    r.Box("Blanket", "#6FA8DC", {-3.6f, 1.3f, 9.9f}, {3.7f, 0.14f, 4.6f});
    r.Box("Pillow", "#FFF4E0", {-3.6f, 1.45f, 12.9f}, {2.6f, 0.4f, 1.0f});
    r.Box("Headboard", "#8B5E3C", {-3.6f, 1.6f, 13.8f}, {4.0f, 3.2f, 0.3f});
    r.Ball("TeddyBody", "#A8743F", -2.6f, 1.8f, 12.4f, 0.7f).Ball("TeddyHead", "#A8743F", -2.6f, 2.35f, 12.5f, 0.5f);
    r.Ball("TeddyEarL", "#8B5E3C", -2.82f, 2.58f, 12.5f, 0.2f).Ball("TeddyEarR", "#8B5E3C", -2.38f, 2.58f, 12.5f, 0.2f);
    // Nightstand with a lamp, wardrobe and toy box on the right.
    r.Box("Nightstand", "#B9874F", {-0.6f, 0.7f, 13.1f}, {1.2f, 1.4f, 1.1f});
    r.Cyl("NightLampBase", "#F6C531", -0.6f, 1.4f, 13.1f, 0.3f, 0.6f);
    r.Glow("NightLampShade", "Cone", "#FFE9B0", {-0.6f, 2.3f, 13.1f}, {0.9f, 0.7f, 0.9f});
    r.Box("Wardrobe", "#C8A878", {6.6f, 3.0f, 10.8f}, {2.0f, 6.0f, 3.2f});
    // A thin strip on the wardrobe's left side, x 5.6, marks where the two doors meet.
    r.Box("WardrobeSplit", "#9C7B52", {5.58f, 3.0f, 10.8f}, {0.04f, 5.6f, 0.06f});
    r.Box("ToyBox", "#E8372F", {5.0f, 0.6f, 3.2f}, {1.6f, 1.2f, 1.2f}).Box("ToyBoxLid", "#F6C531", {5.0f, 1.25f, 3.2f}, {1.7f, 0.12f, 1.3f});
    r.Ball("ToyBall", "#2F6FE0", 4.4f, 0.4f, 1.5f, 0.8f);
    r.Cyl("RoundRug", "#F08CC0", 2.4f, 0, 8.6f, 3.6f, 0.02f);
    // The star is a sphere squashed to 0.1 in depth, so it reads as a flat disc on the poster.
    r.Box("Poster", "#FFF4E0", {3.0f, 5.4f, kWallZ - 0.05f}, {2.0f, 2.6f, 0.06f}).Part("PosterStar", "Sphere", "#F6C531", {3.0f, 5.4f, kWallZ - 0.1f}, {0.9f, 0.9f, 0.1f});
    return r.Take();
}

// The slopes lean inwards over the side props, so anything tall near the edges can cut into them.
Json Attic() {
    Room r("AtticMap");
    r.Wall("#8C6A4A", "#6E5238");
    // Sloping roof to both sides, beams across.
    r.Box("RoofLeft", "#7A5A3C", {-8.2f, 5.0f, 6.0f}, {0.4f, 12.0f, 28.0f}, {0, 0, -38});
    r.Box("RoofRight", "#7A5A3C", {8.2f, 5.0f, 6.0f}, {0.4f, 12.0f, 28.0f}, {0, 0, 38});
    // At this height the slopes are near x -5.7 and 5.7, so beams reaching from -8 to 8 pass
    // through them and their ends stay out of sight.
    r.Box("BeamA", "#5E4329", {0, 8.2f, 7.0f}, {16, 0.5f, 0.5f}).Box("BeamB", "#5E4329", {0, 8.2f, 11.5f}, {16, 0.5f, 0.5f});
    // A round window letting in the light.
    r.Part("WindowRim", "Cylinder", "#D9C08C", {0, 6.2f, kWallZ - 0.05f}, {2.6f, 0.06f, 2.6f}, {90, 0, 0});
    r.Glow("WindowLight", "Cylinder", "#FFF0C0", {0, 6.2f, kWallZ - 0.12f}, {2.2f, 0.04f, 2.2f}, {90, 0, 0});
    // Stacked crates and a suitcase on the left, an old trunk and a rocking horse on the right.
    r.Box("CrateA", "#B0894F", {-5.6f, 0.75f, 9.0f}, {1.5f, 1.5f, 1.5f}).Box("CrateB", "#C49A5C", {-5.4f, 2.1f, 9.1f}, {1.2f, 1.2f, 1.2f}, {0, 14, 0});
    r.Box("CrateC", "#B0894F", {-5.0f, 0.6f, 5.5f}, {1.2f, 1.2f, 1.2f}, {0, -10, 0});
    r.Box("Suitcase", "#5B7A8C", {-4.4f, 0.35f, 1.5f}, {1.0f, 0.7f, 1.6f}, {0, 20, 0});
    r.Box("Trunk", "#6E4A2F", {5.4f, 0.6f, 8.5f}, {2.2f, 1.2f, 1.3f}).Box("TrunkLid", "#5E3F28", {5.4f, 1.3f, 8.5f}, {2.3f, 0.3f, 1.4f});
    r.Box("TrunkBand", "#C8931A", {5.4f, 0.7f, 7.83f}, {0.3f, 1.1f, 0.05f});
    r.Part("HorseRocker", "Cylinder", "#9C3A2E", {4.8f, 0.15f, 3.2f}, {1.8f, 0.05f, 0.4f}, {0, 0, 0});
    r.Ball("HorseBody", "#F2E4C9", 4.8f, 1.0f, 3.2f, 1.1f).Ball("HorseHead", "#F2E4C9", 4.8f, 1.7f, 2.6f, 0.6f);
    r.Cyl("HorseLegs", "#F2E4C9", 4.8f, 0.2f, 3.2f, 0.5f, 0.5f);
    r.Cyl("BulbCord", "#3A3F45", 1.5f, 6.8f, 9.0f, 0.04f, 1.4f);
    // The bulb's top at about 6.88 covers the cord's lower end at 6.8, so the two look joined.
    r.Glow("Bulb", "Sphere", "#FFE070", {1.5f, 6.7f, 9.0f}, {0.35f, 0.35f, 0.35f});
    return r.Take();
}

// With no back wall, the sky is a large unlit box at z 24, well behind the parapet; the clouds
// stand in front of its face at 23.9.
Json Terrace() {
    Room r("TerraceMap");
    // Open sky behind a low parapet.
    r.Glow("Sky", "Box", "#A9D8F2", {0, 12, 24}, {60, 24, 0.2f});
    r.Glow("CloudA", "Sphere", "#FFFFFF", {-6, 9.5f, 23.6f}, {5, 1.8f, 0.4f}).Glow("CloudB", "Sphere", "#FFFFFF", {-4.2f, 10.2f, 23.5f}, {3, 1.6f, 0.4f});
    r.Glow("CloudC", "Sphere", "#FFFFFF", {5.5f, 12.0f, 23.6f}, {6, 2.0f, 0.4f});
    r.Box("Parapet", "#D9C08C", {0, 0.6f, 12.4f}, {30, 1.2f, 0.6f}).Box("ParapetCap", "#C8A878", {0, 1.25f, 12.4f}, {30, 0.12f, 0.8f});
    // Thirteen posts from x -9 to 9, rising from the parapet's cap at about 1.3 to the rail's
    // centre at 2.3.
    for (int i = 0; i < 13; ++i) r.Cyl("RailPost" + std::to_string(i), "#5C6570", -9.0f + 1.5f * static_cast<float>(i), 1.3f, 12.4f, 0.1f, 1.0f);
    r.Box("Rail", "#5C6570", {0, 2.3f, 12.4f}, {18.2f, 0.1f, 0.1f});
    // Chimney, water tank, aerial.
    r.Box("Chimney", "#B5533C", {6.3f, 2.2f, 10.2f}, {1.5f, 4.4f, 1.5f}).Box("ChimneyCap", "#8C3F2E", {6.3f, 4.5f, 10.2f}, {1.8f, 0.2f, 1.8f});
    r.Cyl("TankBody", "#8A9BA8", -6.4f, 0.4f, 9.8f, 2.4f, 2.8f).Part("TankTop", "Cone", "#7A8B98", {-6.4f, 3.6f, 9.8f}, {2.5f, 0.8f, 2.5f});
    // The legs are at offsets -0.9, 0 and 0.9 from the tank's centre and 2.0 deep, so three slabs
    // carry it. Their height 0.4 is the tank's base height.
    for (int i = 0; i < 3; ++i) r.Box("TankLeg" + std::to_string(i), "#5C6570", {-6.4f + (i - 1.0f) * 0.9f, 0.2f, 9.8f}, {0.16f, 0.4f, 2.0f});
    r.Cyl("Aerial", "#3A3F45", 4.0f, 0, 13.0f, 0.08f, 5.0f).Box("AerialBar", "#3A3F45", {4.0f, 4.6f, 13.0f}, {1.6f, 0.06f, 0.06f});
    // Potted plants and a deck chair at the sides.
    r.Plant("PlantL", -4.6f, 2.0f, 1.0f).Plant("PlantR", 4.7f, -1.0f, 0.9f, "#5B7A8C").Plant("PlantBack", 2.6f, 11.2f, 1.1f);
    r.Box("ChairSeat", "#F0842A", {-4.8f, 0.55f, 6.2f}, {1.2f, 0.1f, 2.0f}, {-10, 0, 0});
    r.Box("ChairBack", "#F0842A", {-4.8f, 1.2f, 7.3f}, {1.2f, 1.4f, 0.1f}, {-25, 0, 0});
    r.Box("ChairFrame", "#FFFFFF", {-4.8f, 0.28f, 6.4f}, {1.3f, 0.56f, 1.8f});
    return r.Take();
}

// Machines go on the right and the shelf on the left; the doors and lights on the machines face
// the middle of the room.
Json Basement() {
    Room r("BasementMap");
    r.Wall("#7D7A78", "#5E5B59");
    // Stone blocks on the wall, pipes running along it.
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 7; ++c)
            r.Box("Block" + std::to_string(row * 7 + c), (row + c) % 2 ? "#6F6C6A" : "#8A8784",
                  {-12.0f + 4.0f * static_cast<float>(c) + (row % 2 ? 2.0f : 0.0f), 0.9f + 1.8f * static_cast<float>(row), kWallZ - 0.04f},
                  {3.8f, 1.6f, 0.08f});
    // Laid along x by the turn of 90 about z; the y scale 15 gives a length of 30, the full width
    // of the wall.
    r.Part("PipeCopper", "Cylinder", "#B87333", {0, 7.2f, 13.6f}, {0.36f, 15, 0.36f}, {0, 0, 90});
    r.Part("PipeSteel", "Cylinder", "#5C6570", {0, 7.9f, 13.5f}, {0.28f, 15, 0.28f}, {0, 0, 90});
    // Boiler, washing machine, shelf of jars and a bare bulb.
    r.Cyl("Boiler", "#C9CDD2", 6.3f, 0, 10.6f, 2.2f, 4.4f).Cyl("BoilerCap", "#A0A8B0", 6.3f, 4.4f, 10.6f, 2.3f, 0.2f);
    r.Glow("BoilerLight", "Sphere", "#FF4030", {5.22f, 3.2f, 10.3f}, {0.14f, 0.14f, 0.14f});
    r.Box("Washer", "#EDEDED", {5.2f, 1.0f, 5.2f}, {1.8f, 2.0f, 1.8f});
    // The washer's left side is at x 4.3, and this thin disc straddles it, reaching out to 4.25.
    r.Part("WasherDoor", "Cylinder", "#3A3F45", {4.28f, 1.0f, 5.2f}, {1.1f, 0.03f, 1.1f}, {0, 0, 90});
    r.Box("ShelfFrame", "#8B5E3C", {-6.3f, 2.0f, 8.0f}, {1.0f, 4.0f, 3.2f});
    const char* jars[] = {"#E8372F", "#F6C531", "#8FD14F", "#F0842A"};
    // Like the books, the jars stick out of a solid box to be seen. The index shelf * 3 + j names
    // them 0 to 8 without repeats.
    for (int shelf = 0; shelf < 3; ++shelf)
        for (int j = 0; j < 3; ++j)
            r.Cyl("Jar" + std::to_string(shelf * 3 + j), jars[(shelf + j) % 4], -5.75f, 0.4f + 1.3f * static_cast<float>(shelf),
                  7.0f + 1.0f * static_cast<float>(j), 0.45f, 0.6f);
    r.Cyl("PaintCanA", "#2F6FE0", -4.4f, 0, 1.2f, 0.7f, 0.8f).Cyl("PaintCanB", "#FFFFFF", -4.6f, 0, 0.2f, 0.6f, 0.7f);
    r.Cyl("BulbCord", "#3A3F45", 0, 7.4f, 9.5f, 0.04f, 2.0f);
    r.Glow("Bulb", "Sphere", "#FFE070", {0, 7.3f, 9.5f}, {0.4f, 0.4f, 0.4f});
    return r.Take();
}

// The path has no extension, which Generate adds; the function makes a new tree on each call.
struct RoomEntry {
    const char* path;
    std::function<Json()> build;
};

// The one place that lists the rooms: a new room needs its function and an entry here. The table
// is built on first use and then reused, and no room is built until its function is called.
const std::vector<RoomEntry>& Rooms() {
    static const std::vector<RoomEntry> rooms{
        {"Prefabs/Map/GardenMap", Garden},     {"Prefabs/Map/LivingRoomMap", LivingRoom}, {"Prefabs/Map/KitchenMap", Kitchen},
        {"Prefabs/Map/BathroomMap", Bathroom}, {"Prefabs/Map/BedroomMap", Bedroom},       {"Prefabs/Map/AtticMap", Attic},
        {"Prefabs/Map/TerraceMap", Terrace},   {"Prefabs/Map/BasementMap", Basement},
    };
    return rooms;
}

}  // namespace

// Returned for the caller to embed in a scene, not written to a file here. The node sits at the
// origin, so the room coordinates used above match the floor's.
nlohmann::ordered_json RoomWriter::MapParent() {
    Json parent = sj::Obj("MapParent");
    sj::AddComponent(parent, Json{{"type", "MapManager"}});
    // The floor every room shares; the map manager gives it the room's material.
    sj::AddChild(parent, sj::Prop("FloorModel", "Plane", "Materials/FloorMaterial/Map0GardenFloor", {0, 0, 0}, {4, 1, 4}));
    // Midway between the two sides' front rows.
    Json centre = sj::Obj("FloorCenter");
    // This is also the middle of the board's z range: (-6 + 4.2) / 2 = -0.9.
    centre["position"] = sj::Vec({0, 0, -0.9f});
    sj::AddChild(parent, centre);
    return parent;
}

// Gives the paths in table order and without ".json"; no room is built for this.
std::vector<std::string> RoomWriter::RoomPaths() {
    std::vector<std::string> out;
    for (const auto& r : Rooms()) out.push_back(r.path);
    return out;
}

bool RoomWriter::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    bool ok = true;
    // The write stands before `&& ok` on purpose: with the operands swapped, one failure would
    // skip all later rooms. This way every room is attempted and the result is true only if all
    // succeed.
    for (const auto& r : Rooms()) ok = Kit::Write(resourceRoot, std::string(r.path) + ".json", r.build(), written) && ok;
    return ok;
}

}  // namespace stackfront::tools
