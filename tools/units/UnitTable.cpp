// The unit table: twenty toy models built from primitives. Each model is written at whatever size
// is natural for it and then scaled to the row's height, so the lines grow steadily from level 1
// to 10 while each type keeps its own silhouette. Models face +z, stand on y = 0, and keep their
// animated parts at fixed names: "Body" (bob, lunge, recoil) and, for the aliens, the pivots "ArmL"
// and "ArmR" (claw swings) directly below it.
#include <string>
#include <utility>
#include <vector>

#include "foundation/UnitCatalogue.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "tools/units/UnitDescription.h"

namespace stackfront::tools {
namespace {

using V = platform::Vector3;

// The five helpers Ball, Cube, Cyl, Pill and Spike fix the mesh name and put the material second,
// so a model line reads name, material, position, size, rotation. The position is relative to the
// parent part, and the rotation is Euler degrees that default to zero. Sizes read as full extents,
// so a part at y 0.06 with height 0.12 rests exactly on the ground.
ModelPart Ball(std::string n, std::string m, V p, V s, V r = {}) { return Shape(std::move(n), "Sphere", std::move(m), p, s, r); }
ModelPart Cube(std::string n, std::string m, V p, V s, V r = {}) { return Shape(std::move(n), "Box", std::move(m), p, s, r); }
// The length of a cylinder, capsule or cone is its middle size value, along y. A rotation of 90
// about x lays that length along +z, which is why barrels and snouts carry {90, 0, 0}.
ModelPart Cyl(std::string n, std::string m, V p, V s, V r = {}) { return Shape(std::move(n), "Cylinder", std::move(m), p, s, r); }
ModelPart Pill(std::string n, std::string m, V p, V s, V r = {}) { return Shape(std::move(n), "Capsule", std::move(m), p, s, r); }
// An unrotated cone points up. About x, 90 points it forward, 180 down and about -100 back and
// slightly down. About z, a positive angle leans it towards -x, which is outward for a part
// written on the left side.
ModelPart Spike(std::string n, std::string m, V p, V s, V r = {}) { return Shape(std::move(n), "Cone", std::move(m), p, s, r); }

// The pivot is always called "Arm", because the table expects the pair made from it under the
// names "ArmL" and "ArmR". Part positions are offsets from the shoulder, so turning the pivot
// swings the whole limb about that point. A model should use this helper for one pair only, or the
// names would clash.
ModelPart Arm(V shoulder, std::vector<ModelPart> parts) {
    ModelPart arm = Pivot("Arm", shoulder);
    // The vector is this function's own copy, so its parts can be moved out. They keep their order
    // as children.
    for (auto& p : parts) arm.Add(std::move(p));
    return arm;
}

// A row of spikes down the back, from (y0, z0) stepping by (dy, dz), shrinking towards the tail.
void Spines(ModelPart& body, const std::string& mat, int count, float y0, float z0, float dy, float dz, float size, float tilt) {
    // The names Spine0, Spine1 and so on restart with each call, so two rows under one parent
    // would share names. A count of zero adds nothing.
    for (int i = 0; i < count; ++i) {
        // Each spike loses 12% of the full size, not of the one before it. For size 0.16 and count
        // 3 the heights are 0.16, 0.141 and 0.122. The factor is still 0.04 at index 8 but
        // negative at index 9, so count must stay at 9 or below.
        const float k = 1.0f - 0.12f * static_cast<float>(i);
        // x is fixed at 0, so the row runs along the parent's centre line; to place it elsewhere,
        // pass a pivot as the parent. The base is half as wide as the spike is tall, and a
        // negative tilt leans the tips backwards.
        body.Add(Spike("Spine" + std::to_string(i), mat, {0, y0 + dy * static_cast<float>(i), z0 + dz * static_cast<float>(i)},
                       {size * 0.5f * k, size * k, size * 0.5f * k}, {tilt, 0, 0}));
    }
}

// ---------------------------------------------------------------- aliens

ModelPart Dretch() {
    // Each builder returns a root called "Body" with everything else below it, so moving that one
    // pivot moves the whole model.
    ModelPart b = Pivot("Body");
    b.Add(Ball("Torso", "AlienPurple", {0, 0.36f, 0}, {0.62f, 0.58f, 0.58f}));
    b.Add(Ball("Belly", "AlienViolet", {0, 0.3f, 0.14f}, {0.42f, 0.36f, 0.34f}));
    b.Add(Ball("Eye", "AlienEye", {0, 0.5f, 0.24f}, {0.22f, 0.22f, 0.12f}));
    // The eye's front surface is at z 0.24 + 0.06 = 0.3, and the pupil is centred there with a
    // depth of 0.04, so half of it stands clear. Moved back by more than 0.02 it would vanish
    // inside the eye.
    b.Add(Ball("Pupil", "AlienChitin", {0, 0.5f, 0.3f}, {0.08f, 0.11f, 0.04f}));
    // Paired parts are written once, for the left side at negative x. Here +20 about z leans the
    // left horn outwards.
    b.AddPair(Spike("Horn", "AlienAcid", {-0.14f, 0.66f, 0}, {0.08f, 0.2f, 0.08f}, {0, 0, 20}));
    b.AddPair(Ball("Foot", "AlienPurpleDark", {-0.16f, 0.06f, 0.05f}, {0.18f, 0.12f, 0.24f}));
    // The shoulder at x -0.3 lies just inside the torso's edge at -0.31, so the claw seems to grow
    // out of the body and its root stays covered while it swings.
    b.AddPair(Arm({-0.3f, 0.36f, 0.05f}, {Spike("Claw", "AlienAcid", {0, -0.02f, 0.1f}, {0.1f, 0.22f, 0.1f}, {80, 0, 0})}));
    return b;
}

ModelPart Rapter() {
    ModelPart b = Pivot("Body");
    // The capsule is tipped 70 degrees about x, which brings its upper end forward and gives the
    // body its running lean. The head at z 0.3 and the tail at z -0.44 are placed to meet the two
    // ends.
    b.Add(Pill("Torso", "AlienTeal", {0, 0.45f, 0}, {0.34f, 0.66f, 0.34f}, {70, 0, 0}));
    b.Add(Ball("Head", "AlienTeal", {0, 0.68f, 0.3f}, {0.3f, 0.26f, 0.36f}));
    b.Add(Spike("Snout", "AlienTealDark", {0, 0.65f, 0.52f}, {0.16f, 0.22f, 0.16f}, {90, 0, 0}));
    b.AddPair(Ball("Eye", "AlienEye", {-0.1f, 0.74f, 0.4f}, {0.07f, 0.07f, 0.07f}));
    b.Add(Spike("Tail", "AlienTealDark", {0, 0.4f, -0.44f}, {0.18f, 0.5f, 0.18f}, {-100, 0, 0}));
    // The three spikes step down and back from (0.7, 0.1) through (0.65, -0.04) to (0.6, -0.18) in
    // y and z, following the slope of the tilted torso. If the torso's angle changes, these steps
    // need to change with it.
    Spines(b, "AlienAcid", 3, 0.7f, 0.1f, -0.05f, -0.14f, 0.16f, -30);
    b.AddPair(Pill("Leg", "AlienTealDark", {-0.12f, 0.18f, -0.02f}, {0.12f, 0.36f, 0.12f}));
    b.AddPair(Ball("Foot", "AlienTealDark", {-0.12f, 0.03f, 0.05f}, {0.12f, 0.06f, 0.2f}));
    // At 110 degrees the claw points forward and a little below level. The Dretch's 80 keeps its
    // claw slightly above level.
    b.AddPair(Arm({-0.15f, 0.5f, 0.22f}, {Spike("Claw", "AlienAcid", {0, -0.04f, 0.08f}, {0.06f, 0.16f, 0.06f}, {110, 0, 0})}));
    return b;
}

ModelPart Basilisk() {
    ModelPart b = Pivot("Body");
    // There are no legs: the body rests on this flattened ball, whose underside is at 0.12 - 0.12
    // = 0. The second coil spans 0.19 to 0.41 and so sinks 0.05 into the first, leaving no gap
    // between them.
    b.Add(Ball("Coil0", "AlienPurple", {0, 0.12f, -0.05f}, {0.7f, 0.24f, 0.62f}));
    b.Add(Ball("Coil1", "AlienPurple", {0, 0.3f, -0.08f}, {0.52f, 0.22f, 0.46f}));
    b.Add(Pill("Neck", "AlienPurple", {0, 0.52f, 0.02f}, {0.24f, 0.44f, 0.24f}, {15, 0, 0}));
    b.Add(Ball("Belly", "AlienAcid", {0, 0.5f, 0.11f}, {0.14f, 0.34f, 0.1f}));
    b.Add(Ball("Hood", "AlienViolet", {0, 0.78f, 0.06f}, {0.52f, 0.38f, 0.12f}));
    b.Add(Ball("Head", "AlienPurple", {0, 0.8f, 0.16f}, {0.26f, 0.2f, 0.3f}));
    b.AddPair(Ball("Eye", "AlienEye", {-0.08f, 0.84f, 0.28f}, {0.06f, 0.06f, 0.06f}));
    // Turned by 180 degrees, the cone hangs point down from the head.
    b.AddPair(Spike("Fang", "AlienBone", {-0.05f, 0.7f, 0.3f}, {0.035f, 0.1f, 0.035f}, {180, 0, 0}));
    b.AddPair(Spike("HoodSpike", "AlienAcid", {-0.22f, 0.9f, 0.05f}, {0.06f, 0.16f, 0.06f}, {0, 0, 35}));
    // The tip of the tail is added singly because it shows on one side: at x 0.34 with -75 about z
    // it points out to +x, beyond the edge of the lower coil.
    b.Add(Spike("TailTip", "AlienAcid", {0.34f, 0.08f, -0.3f}, {0.1f, 0.3f, 0.1f}, {0, 0, -75}));
    b.AddPair(Arm({-0.18f, 0.56f, 0.1f}, {Spike("Claw", "AlienAcid", {0, -0.02f, 0.08f}, {0.06f, 0.18f, 0.06f}, {100, 0, 0})}));
    return b;
}

// The tyrant family: a bulky biped with claw arms; the super tyrant adds shoulder pads, horns, a
// glowing chest and a second spine row.
ModelPart TyrantBody(bool super) {
    // Both variants share these proportions, so a change to a common line alters two units. The
    // flag picks the materials and adds parts; it does not move or resize the shared ones.
    ModelPart b = Pivot("Body");
    const char* skin = super ? "AlienPurple" : "AlienTeal";
    const char* dark = super ? "AlienPurpleDark" : "AlienTealDark";
    b.AddPair(Pill("Leg", "AlienPurpleDark", {-0.16f, 0.2f, 0}, {0.2f, 0.42f, 0.2f}));
    b.AddPair(Ball("Foot", "AlienPurpleDark", {-0.16f, 0.04f, 0.06f}, {0.2f, 0.08f, 0.28f}));
    b.Add(Ball("Torso", skin, {0, 0.58f, 0}, {0.62f, 0.6f, 0.5f}));
    b.Add(Ball("Chest", super ? "AlienGlow" : dark, {0, 0.6f, 0.14f}, {0.42f, 0.4f, 0.3f}));
    b.Add(Ball("Head", skin, {0, 0.9f, 0.12f}, {0.28f, 0.24f, 0.28f}));
    b.Add(Ball("Jaw", dark, {0, 0.83f, 0.22f}, {0.22f, 0.1f, 0.2f}));
    b.AddPair(Ball("Eye", "AlienEye", {-0.07f, 0.94f, 0.24f}, {0.06f, 0.06f, 0.06f}));
    Spines(b, "AlienAcid", 4, 0.92f, -0.1f, -0.1f, -0.08f, 0.2f, -45);
    // The arm's parts are collected in a vector first, because the super variant adds one more
    // before the pair is built. Their positions are relative to the shoulder pivot set at the end.
    std::vector<ModelPart> claw{Pill("UpperArm", skin, {0, -0.12f, 0.04f}, {0.16f, 0.32f, 0.16f}, {20, 0, 0})};
    // The three talons sit side by side at x -0.05, 0 and 0.05. At 140 degrees they point forward
    // and down from the lower end of the upper arm.
    for (int i = 0; i < 3; ++i)
        claw.push_back(Spike("Talon" + std::to_string(i), "AlienBone", {-0.05f + 0.05f * static_cast<float>(i), -0.3f, 0.12f},
                             {0.05f, 0.14f, 0.05f}, {140, 0, 0}));
    if (super) {
        b.AddPair(Ball("Shoulder", "AlienTeal", {-0.3f, 0.78f, 0}, {0.26f, 0.22f, 0.26f}));
        b.AddPair(Spike("ShoulderSpike", "AlienBone", {-0.36f, 0.9f, 0}, {0.07f, 0.2f, 0.07f}, {0, 0, 25}));
        b.AddPair(Spike("Horn", "AlienBone", {-0.1f, 1.04f, 0.1f}, {0.07f, 0.24f, 0.07f}, {-20, 0, 30}));
        for (int side = 0; side < 2; ++side) {
            // Spines can place spikes only at x 0 of its parent, so each side row gets a pivot
            // that carries the sideways offset and the tilt. Separate pivots also keep the
            // repeated names Spine0 to Spine2 apart from each other and from the main row under
            // the body.
            ModelPart row = Pivot(side == 0 ? "SpinesL" : "SpinesR", {side == 0 ? -0.12f : 0.12f, 0, 0}, {0, 0, side == 0 ? -12.f : 12.f});
            Spines(row, "AlienAcid", 3, 0.86f, -0.12f, -0.12f, -0.08f, 0.16f, -45);
            b.Add(std::move(row));
        }
        // This has to come before the Arm call below, which takes the vector as it stands at that
        // moment.
        claw.push_back(Ball("Knuckle", "AlienTeal", {0, -0.26f, 0.08f}, {0.16f, 0.14f, 0.16f}));
    }
    // The vector is passed by value, so the arm is built from a copy. The pair hangs directly
    // below the body in both variants.
    b.AddPair(Arm({-0.36f, 0.7f, 0.02f}, claw));
    return b;
}
// The table stores builders as plain function pointers without arguments, so the flag needs these
// two small wrappers.
ModelPart Tyrant() { return TyrantBody(false); }
ModelPart SuperTyrant() { return TyrantBody(true); }

ModelPart AlienQueen() {
    ModelPart b = Pivot("Body");
    b.AddPair(Pill("Leg", "AlienPurpleDark", {-0.12f, 0.26f, 0}, {0.12f, 0.52f, 0.12f}));
    b.AddPair(Ball("Foot", "AlienPurpleDark", {-0.12f, 0.03f, 0.05f}, {0.12f, 0.06f, 0.22f}));
    // The egg sac hangs behind the body, its centre at z -0.3, and the glow sits further back at
    // -0.44 so that it shows at the rear. The glow ends at -0.59, just inside the sac's -0.61.
    b.Add(Ball("EggSac", "AlienViolet", {0, 0.48f, -0.3f}, {0.46f, 0.42f, 0.62f}));
    b.Add(Ball("EggGlow", "AlienGlow", {0, 0.5f, -0.44f}, {0.24f, 0.2f, 0.3f}));
    b.Add(Pill("Torso", "AlienPurple", {0, 0.76f, 0.02f}, {0.3f, 0.52f, 0.26f}));
    b.Add(Ball("Head", "AlienPurple", {0, 1.03f, 0.1f}, {0.22f, 0.2f, 0.3f}));
    b.AddPair(Ball("Eye", "AlienEye", {-0.06f, 1.06f, 0.22f}, {0.05f, 0.05f, 0.05f}));
    b.Add(Spike("Crest", "AlienMagenta", {0, 1.1f, -0.14f}, {0.4f, 0.5f, 0.14f}, {-60, 0, 0}));
    // The crown fans out around the centre: x is -0.09, 0 and 0.09 while the tilt is 20, 0 and
    // -20, so the outer spikes lean away from the middle one. The middle spike is taller, 0.18
    // against 0.13.
    for (int i = 0; i < 3; ++i)
        b.Add(Spike("Crown" + std::to_string(i), "AlienAcid", {-0.09f + 0.09f * static_cast<float>(i), 1.16f, 0.06f},
                    {0.05f, i == 1 ? 0.18f : 0.13f, 0.05f}, {0, 0, 20.0f - 20.0f * static_cast<float>(i)}));
    // The lower pair has a name of its own, so the pivots "ArmL" and "ArmR" belong to the long
    // arms below. These small arms follow the body and take no part in the claw swing.
    b.AddPair(Pill("SmallArm", "AlienViolet", {-0.17f, 0.7f, 0.14f}, {0.06f, 0.24f, 0.06f}, {60, 0, 20}));
    b.AddPair(Arm({-0.2f, 0.92f, 0.02f}, {Pill("LongArm", "AlienPurple", {0, -0.2f, 0.08f}, {0.08f, 0.46f, 0.08f}, {25, 0, 0}),
                                          Spike("Claw", "AlienAcid", {0, -0.42f, 0.2f}, {0.06f, 0.2f, 0.06f}, {130, 0, 0})}));
    return b;
}

ModelPart Dragoon() {
    ModelPart b = Pivot("Body");
    b.AddPair(Pill("HindLeg", "AlienTealDark", {-0.2f, 0.2f, -0.22f}, {0.15f, 0.42f, 0.15f}));
    b.Add(Pill("Torso", "AlienTeal", {0, 0.5f, 0}, {0.44f, 0.82f, 0.44f}, {90, 0, 0}));
    b.Add(Ball("Belly", "AlienAcid", {0, 0.4f, 0.04f}, {0.3f, 0.2f, 0.5f}));
    b.Add(Pill("Neck", "AlienTeal", {0, 0.84f, 0.34f}, {0.18f, 0.56f, 0.18f}, {35, 0, 0}));
    b.Add(Ball("Head", "AlienTealDark", {0, 1.14f, 0.52f}, {0.24f, 0.2f, 0.34f}));
    b.AddPair(Ball("Eye", "AlienEye", {-0.08f, 1.18f, 0.62f}, {0.05f, 0.05f, 0.05f}));
    b.AddPair(Spike("Horn", "AlienBone", {-0.08f, 1.26f, 0.44f}, {0.05f, 0.22f, 0.05f}, {-35, 0, -10}));
    // The wing has its own pivot at the shoulder, so the membrane and the bone share one tilt. The
    // parts reach out along -x, and -35 about z lifts that side: the far edge, 0.56 from the
    // pivot, ends up about 0.32 higher than the root.
    ModelPart wing = Pivot("Wing", {-0.18f, 0.74f, -0.02f}, {0, 0, -35});
    wing.Add(Ball("Membrane", "AlienAcid", {-0.28f, 0.02f, 0}, {0.56f, 0.05f, 0.42f}));
    // Turned by 90 about z, the capsule lies along the span. Its z of 0.16 puts it near the
    // leading edge of the membrane, which ends at 0.21.
    wing.Add(Pill("WingBone", "AlienTealDark", {-0.28f, 0.04f, 0.16f}, {0.05f, 0.56f, 0.05f}, {0, 0, 90}));
    b.AddPair(wing);
    b.Add(Spike("Tail", "AlienTealDark", {0, 0.46f, -0.62f}, {0.2f, 0.6f, 0.2f}, {-105, 0, 0}));
    Spines(b, "AlienAcid", 4, 0.76f, 0.22f, -0.01f, -0.16f, 0.16f, -20);
    // This model stands on four legs, so its front legs take the place of claw arms and move with
    // the arm pivots. They reach down to 0.42 - 0.2 - 0.21 = 0.01, close to the ground, so a
    // change to the shoulder height must be matched by the leg's length.
    b.AddPair(Arm({-0.18f, 0.42f, 0.24f}, {Pill("ForeLeg", "AlienTeal", {0, -0.2f, 0}, {0.14f, 0.42f, 0.14f}),
                                          Spike("Talon", "AlienBone", {0, -0.38f, 0.1f}, {0.06f, 0.12f, 0.06f}, {100, 0, 0})}));
    return b;
}

ModelPart AlienTerminator() {
    ModelPart b = Pivot("Body");
    b.AddPair(Pill("Leg", "AlienChitin", {-0.14f, 0.3f, 0}, {0.16f, 0.6f, 0.16f}));
    b.AddPair(Ball("Foot", "AlienChitin", {-0.14f, 0.04f, 0.06f}, {0.16f, 0.08f, 0.26f}));
    b.Add(Ball("Hips", "AlienTealDark", {0, 0.62f, 0}, {0.4f, 0.2f, 0.3f}));
    b.Add(Pill("Torso", "AlienTeal", {0, 0.94f, 0}, {0.46f, 0.6f, 0.32f}));
    b.Add(Ball("ChestPlate", "AlienChitin", {0, 0.98f, 0.1f}, {0.4f, 0.34f, 0.2f}));
    b.Add(Ball("Core", "AlienGlow", {0, 0.98f, 0.19f}, {0.1f, 0.1f, 0.06f}));
    b.Add(Ball("Head", "AlienTeal", {0, 1.34f, 0.06f}, {0.24f, 0.26f, 0.26f}));
    b.Add(Ball("Mask", "AlienChitin", {0, 1.32f, 0.16f}, {0.2f, 0.16f, 0.1f}));
    b.AddPair(Ball("Eye", "AlienGlow", {-0.05f, 1.34f, 0.21f}, {0.04f, 0.03f, 0.02f}));
    // Four strands on each side start at x -0.03 and step outwards by 0.035 to -0.135. The tilt
    // grows with them, 6, 12, 18 and 24 degrees, so they spread like a fan, and -20 about x swings
    // their lower ends forward.
    for (int i = 0; i < 4; ++i)
        b.AddPair(Pill("Dread" + std::to_string(i), "AlienChitin", {-0.03f - 0.035f * static_cast<float>(i), 1.24f, -0.1f},
                       {0.05f, 0.3f, 0.05f}, {-20, 0, 6.0f * static_cast<float>(i + 1)}));
    // The cannon sits on the right shoulder alone, so the mount, the cannon and its beam are
    // single parts at x 0.2.
    b.Add(Ball("CannonMount", "AlienChitin", {0.2f, 1.2f, -0.02f}, {0.16f, 0.14f, 0.2f}));
    b.Add(Spike("Cannon", "AlienGlow", {0.2f, 1.23f, 0.12f}, {0.08f, 0.24f, 0.08f}, {90, 0, 0}));
    // Laser sights from the shoulder cannon and the mask, lit only while it winds up a blow.
    b.Add(Cyl("LaseCannon", "AlienGlow", {0.2f, 1.23f, 0.44f}, {0.02f, 0.4f, 0.02f}, {90, 0, 0}));
    // The same rule holds here: 0.41 - 0.2 = 0.21 is the front of the mask at 0.16 + 0.05. The
    // table lists both beams by name, so a new name has to be changed there too.
    b.Add(Cyl("LaseMask", "AlienGlow", {0, 1.32f, 0.41f}, {0.015f, 0.4f, 0.015f}, {90, 0, 0}));
    b.AddPair(Arm({-0.3f, 1.1f, 0}, {Pill("Arm", "AlienTeal", {0, -0.22f, 0.04f}, {0.13f, 0.46f, 0.13f}),
                                     Spike("BladeA", "AlienBone", {-0.02f, -0.44f, 0.16f}, {0.04f, 0.3f, 0.04f}, {120, 0, 0}),
                                     Spike("BladeB", "AlienBone", {0.03f, -0.44f, 0.16f}, {0.04f, 0.3f, 0.04f}, {120, 0, 0})}));
    return b;
}

ModelPart RedWarlord() {
    ModelPart b = Pivot("Body");
    b.AddPair(Pill("Leg", "AlienPurpleDark", {-0.18f, 0.32f, 0}, {0.24f, 0.64f, 0.24f}));
    b.AddPair(Ball("Hoof", "AlienChitin", {-0.18f, 0.05f, 0.06f}, {0.24f, 0.1f, 0.3f}));
    // The cone is flattened to 0.16 deep, so it hangs like cloth behind the torso. It reaches from
    // y 0.36 to 1.36, clear of the ground and up to the shoulders.
    b.Add(Spike("Cape", "AlienPurpleDark", {0, 0.86f, -0.28f}, {0.8f, 1.0f, 0.16f}));
    b.Add(Ball("Torso", "AlienCrimson", {0, 0.98f, 0}, {0.72f, 0.66f, 0.5f}));
    b.Add(Ball("Belly", "AlienPurple", {0, 0.84f, 0.13f}, {0.46f, 0.4f, 0.3f}));
    b.AddPair(Ball("Shoulder", "AlienCrimson", {-0.36f, 1.2f, 0}, {0.3f, 0.26f, 0.3f}));
    b.AddPair(Spike("ShoulderSpike", "AlienBone", {-0.42f, 1.34f, 0}, {0.08f, 0.22f, 0.08f}, {0, 0, 30}));
    b.Add(Ball("Head", "AlienCrimson", {0, 1.4f, 0.08f}, {0.3f, 0.28f, 0.3f}));
    b.AddPair(Ball("Eye", "AlienEye", {-0.07f, 1.43f, 0.22f}, {0.06f, 0.05f, 0.04f}));
    // Each horn is bent from two cones. The first leans outwards by 40 degrees and ends near
    // (-0.26, 1.68); the second is centred close to that point and leans back inwards by 10. Move
    // them together, or the horn comes apart.
    b.AddPair(Spike("Horn", "AlienBone", {-0.16f, 1.56f, 0.04f}, {0.1f, 0.32f, 0.1f}, {0, 0, 40}));
    b.AddPair(Spike("HornTip", "AlienBone", {-0.28f, 1.68f, 0.04f}, {0.07f, 0.2f, 0.07f}, {0, 0, -10}));
    Spines(b, "AlienAcid", 3, 1.28f, -0.2f, -0.14f, -0.04f, 0.18f, -50);
    b.AddPair(Arm({-0.42f, 1.12f, 0}, {Pill("Arm", "AlienCrimson", {0, -0.24f, 0.04f}, {0.2f, 0.5f, 0.2f}),
                                       Spike("Blade", "AlienAcid", {0, -0.5f, 0.22f}, {0.08f, 0.5f, 0.08f}, {110, 0, 0})}));
    return b;
}

ModelPart XenomorphRex() {
    ModelPart b = Pivot("Body");
    // The leg pivot shifts sideways only and stays at y 0, so the heights of its parts are still
    // measured from the ground. The four parts are then paired as one group.
    ModelPart leg = Pivot("Leg", {-0.24f, 0, 0});
    leg.Add(Ball("Thigh", "AlienPurple", {0, 0.62f, -0.08f}, {0.3f, 0.5f, 0.44f}));
    leg.Add(Pill("Shin", "AlienPurpleDark", {0, 0.28f, 0.02f}, {0.16f, 0.5f, 0.16f}));
    leg.Add(Ball("Foot", "AlienChitin", {0, 0.05f, 0.12f}, {0.2f, 0.1f, 0.34f}));
    leg.Add(Spike("Toe", "AlienBone", {0, 0.05f, 0.3f}, {0.05f, 0.1f, 0.05f}, {90, 0, 0}));
    b.AddPair(leg);
    b.Add(Pill("Torso", "AlienPurple", {0, 0.92f, 0}, {0.6f, 1.0f, 0.6f}, {70, 0, 0}));
    b.Add(Ball("Belly", "AlienViolet", {0, 0.82f, 0.14f}, {0.4f, 0.36f, 0.5f}));
    b.Add(Pill("Neck", "AlienPurple", {0, 1.3f, 0.4f}, {0.3f, 0.42f, 0.3f}, {40, 0, 0}));
    b.Add(Ball("Skull", "AlienPurpleDark", {0, 1.58f, 0.52f}, {0.36f, 0.32f, 0.56f}));
    b.Add(Pill("Dome", "AlienChitin", {0, 1.7f, 0.3f}, {0.22f, 0.62f, 0.22f}, {-65, 0, 0}));
    b.Add(Ball("Jaw", "AlienPurple", {0, 1.44f, 0.62f}, {0.28f, 0.12f, 0.44f}));
    // The three teeth on each side step forward from z 0.56 to 0.76 and point down over the jaw.
    for (int i = 0; i < 3; ++i)
        b.AddPair(Spike("Tooth" + std::to_string(i), "AlienBone", {-0.1f, 1.5f, 0.56f + 0.1f * static_cast<float>(i)},
                        {0.04f, 0.09f, 0.04f}, {180, 0, 0}));
    b.AddPair(Ball("Eye", "AlienEye", {-0.13f, 1.62f, 0.66f}, {0.07f, 0.06f, 0.06f}));
    b.Add(Pill("Tail", "AlienPurple", {0, 0.86f, -0.58f}, {0.3f, 0.62f, 0.3f}, {-110, 0, 0}));
    b.Add(Spike("TailTip", "AlienPurpleDark", {0, 0.72f, -0.96f}, {0.18f, 0.5f, 0.18f}, {-100, 0, 0}));
    // This is the longest row: five spikes from y 1.36, z 0.14 down to y 0.88, z -0.74, running
    // from the neck over the back to the tail. The last has shrunk to 0.52 of 0.24, about 0.125.
    Spines(b, "AlienAcid", 5, 1.36f, 0.14f, -0.12f, -0.22f, 0.24f, -40);
    // The sacs run down the flank along a slant like the spine row's: each is 0.12 lower and 0.2
    // further back than the one before.
    for (int i = 0; i < 3; ++i)
        b.AddPair(Ball("AcidSac" + std::to_string(i), "AlienGlow", {-0.22f, 1.08f - 0.12f * static_cast<float>(i), 0.1f - 0.2f * static_cast<float>(i)},
                       {0.1f, 0.1f, 0.1f}));
    b.AddPair(Arm({-0.3f, 1.1f, 0.32f}, {Pill("Arm", "AlienPurple", {0, -0.12f, 0.06f}, {0.1f, 0.26f, 0.1f}, {40, 0, 0}),
                                        Spike("Claw", "AlienBone", {0, -0.22f, 0.16f}, {0.05f, 0.12f, 0.05f}, {120, 0, 0})}));
    return b;
}

// ---------------------------------------------------------------- army

// A toy soldier holding something forward at chest height; `weapon` parts hang from "Hands",
// a pivot at the hands. Callers add their kit.
ModelPart Soldier(const char* uniform, const char* helmet, std::vector<ModelPart> weapon) {
    // The waist, torso and head are stacked with small overlaps: the belt ends at 0.42 and the
    // torso begins at 0.41. The kit that callers add is placed against these heights, so moving a
    // part here shifts the fit on all five soldiers.
    ModelPart b = Pivot("Body");
    b.AddPair(Cube("Boot", "ArmyRubber", {-0.09f, 0.04f, 0.02f}, {0.14f, 0.08f, 0.2f}));
    b.AddPair(Cube("Leg", "ArmyOliveDark", {-0.09f, 0.22f, 0}, {0.13f, 0.3f, 0.14f}));
    b.Add(Cube("Belt", "ArmyKhaki", {0, 0.39f, 0}, {0.31f, 0.06f, 0.19f}));
    b.Add(Cube("Torso", uniform, {0, 0.54f, 0}, {0.32f, 0.26f, 0.2f}));
    b.Add(Cube("Head", "ArmySkin", {0, 0.76f, 0}, {0.18f, 0.18f, 0.18f}));
    b.Add(Ball("Helmet", helmet, {0, 0.84f, 0}, {0.26f, 0.15f, 0.26f}));
    b.Add(Cyl("Brim", helmet, {0, 0.82f, 0}, {0.3f, 0.02f, 0.3f}));
    // Tipped by -60 about x, the lower end of the arm swings forward and stops near y 0.46, z
    // 0.18. That is where the hands pivot below is placed.
    b.AddPair(Cube("Arm", uniform, {-0.19f, 0.52f, 0.08f}, {0.08f, 0.24f, 0.09f}, {-60, 0, 0}));
    // Weapon parts are measured from here, not from the ground. The rifle's "SpawnBullet" at
    // (0.06, 0.02, 0.28) is therefore at (0.06, 0.5, 0.48) in the body.
    ModelPart hands = Pivot("Hands", {0, 0.48f, 0.2f});
    for (auto& w : weapon) hands.Add(std::move(w));
    b.Add(std::move(hands));
    return b;
}

ModelPart RifleMan() {
    return Soldier("ArmyOlive", "ArmyOlive",
                   {Cube("Stock", "ArmyKhaki", {0.06f, 0, -0.06f}, {0.06f, 0.08f, 0.16f}),
                    Cube("Barrel", "ArmyGunmetal", {0.06f, 0.02f, 0.12f}, {0.04f, 0.04f, 0.28f}),
                    Pivot("SpawnBullet", {0.06f, 0.02f, 0.28f})});
}

ModelPart FlameThrower() {
    ModelPart b = Soldier("ArmyKhaki", "ArmyOliveDark",
                          {Cyl("Nozzle", "ArmyGunmetal", {0.06f, 0, 0.1f}, {0.07f, 0.34f, 0.07f}, {90, 0, 0}),
                           Cube("Grip", "ArmyGunmetalDark", {0.06f, -0.04f, 0}, {0.05f, 0.1f, 0.06f}),
                           Ball("PilotFlame", "ArmyFlame", {0.06f, 0, 0.29f}, {0.07f, 0.07f, 0.07f}),
                           Pivot("SpawnBullet", {0.06f, 0, 0.3f}),
                           // The two flame emitters: a core and a wider, slower outer flame.
                           Pivot("FireEmit1", {0.06f, 0, 0.31f}),
                           Pivot("FireEmit2", {0.06f, 0.01f, 0.3f})});
    // The mask and the tanks are worn, not held, so they are added to the body after Soldier
    // returns and use body coordinates.
    b.Add(Ball("GasMask", "ArmyGunmetal", {0, 0.74f, 0.09f}, {0.14f, 0.12f, 0.06f}));
    b.Add(Cyl("Filter", "ArmyGunmetalDark", {0, 0.7f, 0.13f}, {0.06f, 0.04f, 0.06f}, {90, 0, 0}));
    b.AddPair(Cyl("FuelTank", "ArmyFlame", {-0.07f, 0.56f, -0.17f}, {0.12f, 0.36f, 0.12f}));
    b.AddPair(Ball("TankCap", "ArmyGunmetal", {-0.07f, 0.75f, -0.17f}, {0.1f, 0.06f, 0.1f}));
    return b;
}

ModelPart Machine() {
    ModelPart b = Soldier("ArmyOlive", "ArmyGunmetal",
                          {Cube("GunBody", "ArmyGunmetalDark", {0.04f, 0, 0.04f}, {0.1f, 0.1f, 0.26f}),
                           Cyl("Barrel", "ArmyGunmetal", {0.04f, 0.01f, 0.3f}, {0.05f, 0.3f, 0.05f}, {90, 0, 0}),
                           Cyl("Shroud", "ArmyGunmetalDark", {0.04f, 0.01f, 0.22f}, {0.08f, 0.12f, 0.08f}, {90, 0, 0}),
                           Cube("AmmoBox", "ArmyOliveDark", {0.13f, -0.03f, 0.02f}, {0.08f, 0.1f, 0.12f}),
                           Pivot("SpawnBullet", {0.04f, 0.01f, 0.46f})});
    b.Add(Cube("Goggles", "ArmyGlass", {0, 0.79f, 0.09f}, {0.16f, 0.04f, 0.03f}));
    // The torso's front face is at z 0.1 and the belt spans 0.095 to 0.115, so it stands slightly
    // proud. Placed flush, the two faces would share a plane and flicker.
    b.Add(Cube("AmmoBelt", "ArmyBrass", {0, 0.56f, 0.105f}, {0.34f, 0.05f, 0.02f}, {0, 0, 35}));
    b.Add(Cube("Pack", "ArmyOliveDark", {0, 0.56f, -0.15f}, {0.26f, 0.24f, 0.12f}));
    return b;
}

ModelPart Bazooka() {
    // The hands hold nothing but the grip. The launcher rests on the right shoulder under a pivot
    // of its own, so its parts are measured from there and not from the hands.
    ModelPart b = Soldier("ArmyOlive", "ArmyKhaki", {Cube("Grip", "ArmyGunmetalDark", {0.12f, 0.06f, 0}, {0.05f, 0.1f, 0.06f})});
    ModelPart tube = Pivot("Launcher", {0.14f, 0.7f, 0.02f});
    tube.Add(Cyl("Tube", "ArmyOliveDark", {0, 0, 0}, {0.13f, 0.66f, 0.13f}, {90, 0, 0}));
    tube.Add(Cyl("Flare", "ArmyGunmetal", {0, 0, -0.33f}, {0.17f, 0.06f, 0.17f}, {90, 0, 0}));
    // The warhead's base at 0.32 is tucked into the tube, which ends at 0.33. Its tip at 0.44 is
    // exactly where "SpawnBullet" is placed.
    tube.Add(Spike("Warhead", "ArmyKhaki", {0, 0, 0.38f}, {0.1f, 0.12f, 0.1f}, {90, 0, 0}));
    tube.Add(Cube("Sight", "ArmyGunmetal", {-0.08f, 0.04f, 0.08f}, {0.03f, 0.08f, 0.04f}));
    tube.Add(Pivot("SpawnBullet", {0, 0, 0.44f}));
    b.Add(std::move(tube));
    b.Add(Cube("Pack", "ArmyKhaki", {0, 0.56f, -0.15f}, {0.24f, 0.26f, 0.1f}));
    b.AddPair(Cyl("Rocket", "ArmyOliveDark", {-0.06f, 0.78f, -0.17f}, {0.07f, 0.3f, 0.07f}));
    b.AddPair(Spike("RocketTip", "ArmyKhaki", {-0.06f, 0.96f, -0.17f}, {0.07f, 0.08f, 0.07f}));
    return b;
}

ModelPart BullsEye() {
    ModelPart b = Soldier("ArmySand", "ArmySand",
                          {Cube("Stock", "ArmyKhaki", {0.06f, 0, -0.08f}, {0.06f, 0.09f, 0.18f}),
                           Cube("Receiver", "ArmyGunmetalDark", {0.06f, 0.01f, 0.06f}, {0.06f, 0.07f, 0.14f}),
                           Cyl("Barrel", "ArmyGunmetal", {0.06f, 0.02f, 0.32f}, {0.035f, 0.44f, 0.035f}, {90, 0, 0}),
                           Cyl("Scope", "ArmyGunmetalDark", {0.06f, 0.08f, 0.06f}, {0.05f, 0.16f, 0.05f}, {90, 0, 0}),
                           Ball("Lens", "ArmyGlass", {0.06f, 0.08f, 0.14f}, {0.04f, 0.04f, 0.02f}),
                           Pivot("SpawnBullet", {0.06f, 0.02f, 0.55f})});
    b.Add(Spike("Hood", "ArmyKhaki", {0, 0.66f, -0.1f}, {0.4f, 0.46f, 0.14f}));
    b.Add(Cube("Radio", "ArmyOliveDark", {-0.06f, 0.56f, -0.17f}, {0.16f, 0.2f, 0.1f}));
    // The antenna spans 0.65 to 1.15: its foot is just inside the radio, whose top is at 0.66, and
    // the lamp is centred on its upper end.
    b.Add(Cube("Antenna", "ArmyGunmetalDark", {-0.11f, 0.9f, -0.18f}, {0.015f, 0.5f, 0.015f}));
    b.Add(Ball("AntennaTip", "ArmyLamp", {-0.11f, 1.15f, -0.18f}, {0.04f, 0.04f, 0.04f}));
    return b;
}

// A wheel on its side, axle along x.
ModelPart Wheel(const std::string& name, V p, float d, float w) { return Cyl(name, "ArmyRubber", p, {d, w, d}, {0, 0, 90}); }


ModelPart Jeep() {
    ModelPart b = Pivot("Body");
    b.Add(Cube("Hull", "ArmySand", {0, 0.3f, 0}, {0.68f, 0.24f, 1.1f}));
    b.Add(Cube("Hood", "ArmySand", {0, 0.45f, 0.32f}, {0.64f, 0.08f, 0.44f}));
    b.Add(Cube("Grille", "ArmyGunmetalDark", {0, 0.32f, 0.56f}, {0.5f, 0.16f, 0.02f}));
    b.AddPair(Cube("Lamp", "ArmyLamp", {-0.24f, 0.4f, 0.56f}, {0.08f, 0.06f, 0.02f}));
    b.Add(Cube("Windshield", "ArmyGlass", {0, 0.6f, 0.08f}, {0.6f, 0.22f, 0.03f}, {-10, 0, 0}));
    b.AddPair(Cube("Fender", "ArmyOliveDark", {-0.36f, 0.36f, 0.34f}, {0.08f, 0.04f, 0.34f}));
    // Index 0 is the front axle at z 0.34, index 1 the rear at -0.34. The index is part of the
    // name, so the two pairs stay distinct.
    for (int i = 0; i < 2; ++i) b.AddPair(Wheel("Wheel" + std::to_string(i), {-0.36f, 0.15f, i == 0 ? 0.34f : -0.34f}, 0.3f, 0.12f));
    // The spare is mounted flat against the rear, with its axle along z. It is therefore a plain
    // cylinder turned about x, not a Wheel.
    b.Add(Cyl("SpareWheel", "ArmyRubber", {0, 0.42f, -0.59f}, {0.26f, 0.08f, 0.26f}, {90, 0, 0}));
    b.Add(Cyl("Post", "ArmyGunmetal", {0, 0.56f, -0.22f}, {0.08f, 0.24f, 0.08f}));
    // The turret the unit turns towards its target: barrels along +z at rest.
    ModelPart gun = Pivot("gun", {0, 0.7f, -0.22f});
    gun.Add(Cube("GunBody", "ArmyGunmetalDark", {0, 0.04f, 0.06f}, {0.14f, 0.1f, 0.24f}));
    gun.AddPair(Cyl("Barrel", "ArmyGunmetal", {-0.035f, 0.05f, 0.32f}, {0.04f, 0.32f, 0.04f}, {90, 0, 0}));
    gun.Add(Cube("Shield", "ArmyOliveDark", {0, 0.12f, 0.16f}, {0.34f, 0.16f, 0.03f}));
    gun.Add(Cube("GunnerTorso", "ArmyOlive", {0, 0.08f, -0.16f}, {0.24f, 0.2f, 0.16f}));
    gun.Add(Cube("GunnerHead", "ArmySkin", {0, 0.26f, -0.16f}, {0.14f, 0.14f, 0.14f}));
    gun.Add(Ball("GunnerHelmet", "ArmySand", {0, 0.32f, -0.16f}, {0.2f, 0.12f, 0.2f}));
    // One spawn point serves both barrels: it lies midway between them at x 0, 0.02 ahead of their
    // ends at 0.48.
    gun.Add(Pivot("SpawnBullet", {0, 0.05f, 0.5f}));
    b.Add(std::move(gun));
    return b;
}

// The tank's turret sits on a ring turned a quarter to the right and is itself tipped back a
// quarter about x, so that its rest pose is the Euler (-90, 0, 0) the tank code resets it to and
// its aiming reference is the ring's -x axis. "TurretFrame" undoes both turns, so the turret is
// modelled like everything else (barrel along +z).
ModelPart Tank() {
    ModelPart b = Pivot("Body");
    b.Add(Cube("Hull", "ArmyOlive", {0, 0.3f, 0}, {0.76f, 0.26f, 1.16f}));
    b.Add(Cube("Glacis", "ArmyOlive", {0, 0.36f, 0.6f}, {0.76f, 0.12f, 0.2f}, {30, 0, 0}));
    b.Add(Cube("EngineDeck", "ArmyOliveDark", {0, 0.45f, -0.4f}, {0.6f, 0.04f, 0.3f}));
    b.AddPair(Cube("Track", "ArmyRubber", {-0.43f, 0.17f, 0}, {0.18f, 0.3f, 1.24f}));
    // The wheels are 0.2 wide around x -0.44 and reach out to -0.54, while the track ends at
    // -0.52. The 0.02 in between is what keeps them visible.
    for (int i = 0; i < 4; ++i)
        b.AddPair(Wheel("RoadWheel" + std::to_string(i), {-0.44f, 0.14f, -0.45f + 0.3f * static_cast<float>(i)}, 0.2f, 0.2f));
    b.AddPair(Cube("Skirt", "ArmyOliveDark", {-0.43f, 0.33f, 0}, {0.2f, 0.04f, 1.2f}));
    // A quarter turn about y carries the ring's -x axis onto the body's +z, so the aiming
    // reference points straight ahead at rest.
    ModelPart ring = Pivot("TurretRing", {0, 0.44f, -0.05f}, {0, 90, 0});
    // In this pose the local z axis of "dau" points straight up, so a turn about it sweeps the
    // turret level. The pivot has no offset and turns about the centre of the ring.
    ModelPart dau = Pivot("dau", {}, {-90, 0, 0});
    // The inverse is taken of ring times dau, in parent-to-child order, so that ring * dau * undo
    // gives no rotation at all. The angles repeat those of the two pivots above; change one and
    // this line must follow, or the turret will rest crooked.
    const platform::Quaternion undo = platform::Quaternion::Inverse(platform::Quaternion::Euler(0, 90, 0) * platform::Quaternion::Euler(-90, 0, 0));
    // Pivot takes Euler angles, so the quaternion is converted back. With the rotations cancelled
    // and two zero offsets, a point in this frame differs from body space only by the ring's
    // position: the spawn point (0, 0.14, 1.16) rests at (0, 0.58, 1.11).
    ModelPart frame = Pivot("TurretFrame", {}, undo.eulerAngles());
    frame.Add(Cube("Turret", "ArmyOlive", {0, 0.13f, 0}, {0.56f, 0.24f, 0.62f}));
    frame.Add(Cube("Mantlet", "ArmyOliveDark", {0, 0.13f, 0.34f}, {0.24f, 0.16f, 0.1f}));
    frame.Add(Cyl("Barrel", "ArmyGunmetal", {0, 0.14f, 0.74f}, {0.09f, 0.76f, 0.09f}, {90, 0, 0}));
    frame.Add(Cyl("MuzzleBrake", "ArmyGunmetalDark", {0, 0.14f, 1.1f}, {0.13f, 0.08f, 0.13f}, {90, 0, 0}));
    frame.Add(Cyl("Hatch", "ArmyOliveDark", {-0.12f, 0.27f, -0.08f}, {0.18f, 0.04f, 0.18f}));
    frame.Add(Cube("Antenna", "ArmyGunmetalDark", {0.2f, 0.5f, -0.24f}, {0.015f, 0.56f, 0.015f}));
    frame.Add(Pivot("SpawnBullet", {0, 0.14f, 1.16f}));
    // Parts are moved into their parents from the inside out. Once the frame is moved into "dau"
    // it must not be used again, so new turret parts belong above this line.
    dau.Add(std::move(frame));
    ring.Add(std::move(dau));
    b.Add(std::move(ring));
    return b;
}

ModelPart Helicopter() {
    ModelPart b = Pivot("Body");
    // The extra pivot lifts the whole aircraft by 0.3, so the skids hang at 0.4 above the ground.
    // The heights below are measured from this pivot.
    ModelPart air = Pivot("Airframe", {0, 0.3f, 0});
    air.Add(Pill("Cabin", "ArmyOlive", {0, 0.5f, 0.02f}, {0.46f, 0.9f, 0.46f}, {90, 0, 0}));
    air.Add(Ball("Canopy", "ArmyGlass", {0, 0.58f, 0.3f}, {0.36f, 0.3f, 0.34f}));
    air.Add(Pill("TailBoom", "ArmyOlive", {0, 0.58f, -0.62f}, {0.13f, 0.72f, 0.13f}, {95, 0, 0}));
    air.Add(Cube("TailFin", "ArmyOliveDark", {0, 0.74f, -0.96f}, {0.04f, 0.26f, 0.16f}, {-20, 0, 0}));
    air.Add(Cube("TailRotor", "ArmyGunmetal", {0.05f, 0.72f, -0.98f}, {0.02f, 0.34f, 0.05f}));
    air.AddPair(Cube("Skid", "ArmyGunmetal", {-0.24f, 0.1f, 0.02f}, {0.04f, 0.04f, 0.86f}));
    air.AddPair(Cube("Strut", "ArmyGunmetal", {-0.2f, 0.2f, 0.02f}, {0.03f, 0.2f, 0.03f}, {0, 0, -20}));
    air.Add(Cube("StubWing", "ArmyOliveDark", {0, 0.42f, 0.04f}, {0.96f, 0.04f, 0.18f}));
    air.AddPair(Cyl("RocketPod", "ArmyGunmetalDark", {-0.42f, 0.37f, 0.06f}, {0.1f, 0.32f, 0.1f}, {90, 0, 0}));
    air.AddPair(Ball("PodNose", "ArmyGunmetal", {-0.42f, 0.37f, 0.22f}, {0.08f, 0.08f, 0.06f}));
    // The muzzles are written out singly because the table expects exactly these two names. Each
    // lies 0.01 ahead of its pod's nose, which ends at 0.25.
    air.Add(Pivot("MuzzleLeft", {-0.42f, 0.37f, 0.26f}));
    air.Add(Pivot("MuzzleRight", {0.42f, 0.37f, 0.26f}));
    // The general spawn point shares the left muzzle's position, so if the pods move, three pivots
    // have to move.
    air.Add(Pivot("SpawnBullet", {-0.42f, 0.37f, 0.26f}));
    air.Add(Cyl("Mast", "ArmyGunmetal", {0, 0.82f, 0}, {0.07f, 0.16f, 0.07f}));
    // The hub and both blades are centred on this pivot, so a spin about y turns them in place
    // above the mast. An offset on any of them would make the rotor wobble.
    ModelPart rotor = Pivot("Rotor", {0, 0.92f, 0});
    rotor.Add(Cyl("Hub", "ArmyGunmetalDark", {}, {0.12f, 0.05f, 0.12f}));
    rotor.Add(Cube("BladeA", "ArmyGunmetalDark", {}, {0.07f, 0.015f, 1.2f}, {0, 45, 0}));
    rotor.Add(Cube("BladeB", "ArmyGunmetalDark", {}, {0.07f, 0.015f, 1.2f}, {0, -45, 0}));
    air.Add(std::move(rotor));
    b.Add(std::move(air));
    return b;
}

ModelPart BladeWolf() {
    ModelPart b = Pivot("Body");
    // Both pairs of legs share their sizes and differ in z and in the name prefix. The prefix
    // keeps the names distinct, such as "ForeLeg" and "HindLeg".
    for (int i = 0; i < 2; ++i) {
        const float z = i == 0 ? 0.28f : -0.3f;
        const std::string n = i == 0 ? "Fore" : "Hind";
        b.AddPair(Cube(n + "Leg", "ArmyGunmetal", {-0.2f, 0.28f, z}, {0.12f, 0.46f, 0.14f}));
        // The paw is shifted forward by 0.04 for the fore and hind legs alike, and its underside
        // is at y 0.
        b.AddPair(Cube(n + "Paw", "ArmyGunmetalDark", {-0.2f, 0.04f, z + 0.04f}, {0.15f, 0.08f, 0.2f}));
        b.AddPair(Cube(n + "Hip", "ArmyOlive", {-0.2f, 0.52f, z}, {0.16f, 0.16f, 0.2f}));
    }
    b.Add(Cube("Torso", "ArmyGunmetal", {0, 0.64f, 0}, {0.46f, 0.3f, 0.88f}));
    b.Add(Cube("ChestPlate", "ArmyOlive", {0, 0.6f, 0.36f}, {0.4f, 0.3f, 0.2f}, {20, 0, 0}));
    b.Add(Cube("Neck", "ArmyGunmetalDark", {0, 0.78f, 0.46f}, {0.2f, 0.18f, 0.2f}, {-30, 0, 0}));
    b.Add(Cube("Head", "ArmyGunmetal", {0, 0.9f, 0.58f}, {0.28f, 0.22f, 0.3f}));
    b.Add(Cube("Snout", "ArmyGunmetalDark", {0, 0.84f, 0.8f}, {0.18f, 0.12f, 0.22f}));
    b.Add(Cube("Jaw", "ArmyGunmetalDark", {0, 0.76f, 0.74f}, {0.16f, 0.05f, 0.24f}, {8, 0, 0}));
    b.AddPair(Cube("Eye", "ArmyLamp", {-0.09f, 0.94f, 0.73f}, {0.06f, 0.04f, 0.02f}));
    b.AddPair(Spike("Ear", "ArmyOlive", {-0.09f, 1.06f, 0.52f}, {0.08f, 0.14f, 0.06f}));
    b.Add(Cube("Tail", "ArmyGunmetal", {0, 0.78f, -0.56f}, {0.08f, 0.08f, 0.36f}, {-35, 0, 0}));
    // The blade launcher on the back turns towards the target (barrel along +z at rest).
    ModelPart axis = Pivot("Axis", {0, 0.8f, -0.08f});
    axis.Add(Cyl("Base", "ArmyGunmetalDark", {0, 0.03f, 0}, {0.26f, 0.06f, 0.26f}));
    axis.Add(Cube("Launcher", "ArmyOlive", {0, 0.14f, 0.04f}, {0.2f, 0.14f, 0.34f}));
    // Each blade is a cylinder only 0.02 thick, turned onto its side so that it stands upright as
    // a disc. At x 0.16 it clears the launcher, whose side is at 0.1, by 0.05.
    axis.AddPair(Cyl("Blade", "ArmyGunmetal", {-0.16f, 0.14f, 0.06f}, {0.28f, 0.02f, 0.28f}, {0, 0, 90}));
    axis.Add(Cube("Rail", "ArmyGunmetal", {0, 0.16f, 0.3f}, {0.06f, 0.04f, 0.24f}));
    axis.Add(Pivot("SpawnBullet", {0, 0.16f, 0.44f}));
    b.Add(std::move(axis));
    return b;
}

ModelPart MechanicalDino() {
    ModelPart b = Pivot("Body");
    // The pivot moves the leg sideways only, so its parts keep heights measured from the ground
    // and are paired as one group.
    ModelPart leg = Pivot("Leg", {-0.24f, 0, 0});
    leg.Add(Cube("Thigh", "ArmyOlive", {0, 0.62f, -0.06f}, {0.18f, 0.36f, 0.3f}, {-15, 0, 0}));
    leg.Add(Cube("Shin", "ArmyGunmetal", {0, 0.3f, 0.02f}, {0.12f, 0.4f, 0.14f}, {10, 0, 0}));
    leg.Add(Cube("Foot", "ArmyGunmetalDark", {0, 0.05f, 0.1f}, {0.2f, 0.1f, 0.32f}));
    leg.Add(Cyl("Knee", "ArmyGunmetalDark", {0, 0.46f, -0.02f}, {0.14f, 0.2f, 0.14f}, {0, 0, 90}));
    b.AddPair(leg);
    b.Add(Cube("Torso", "ArmyOlive", {0, 0.92f, 0}, {0.46f, 0.42f, 0.8f}, {-12, 0, 0}));
    b.Add(Cube("Belly", "ArmyGunmetal", {0, 0.74f, 0.06f}, {0.36f, 0.12f, 0.5f}));
    b.Add(Cube("Neck", "ArmyGunmetal", {0, 1.18f, 0.42f}, {0.22f, 0.22f, 0.3f}, {-35, 0, 0}));
    b.Add(Cube("Head", "ArmyOlive", {0, 1.36f, 0.62f}, {0.3f, 0.24f, 0.42f}));
    b.Add(Cube("Jaw", "ArmyGunmetalDark", {0, 1.23f, 0.66f}, {0.26f, 0.08f, 0.38f}, {10, 0, 0}));
    // The teeth borrow an alien material. They step forward by 0.09, from z 0.66 to 0.84, along
    // the edge of the jaw.
    for (int i = 0; i < 3; ++i)
        b.AddPair(Spike("Tooth" + std::to_string(i), "AlienBone", {-0.1f, 1.27f, 0.66f + 0.09f * static_cast<float>(i)},
                        {0.04f, 0.07f, 0.04f}, {180, 0, 0}));
    b.AddPair(Cube("Eye", "ArmyLamp", {-0.1f, 1.42f, 0.84f}, {0.06f, 0.05f, 0.02f}));
    b.Add(Cube("Tail0", "ArmyOlive", {0, 0.9f, -0.54f}, {0.3f, 0.26f, 0.4f}, {-12, 0, 0}));
    b.Add(Cube("Tail1", "ArmyGunmetal", {0, 0.8f, -0.86f}, {0.2f, 0.18f, 0.34f}, {-16, 0, 0}));
    b.Add(Spike("TailSpike", "ArmyGunmetalDark", {0, 0.72f, -1.08f}, {0.12f, 0.22f, 0.12f}, {-100, 0, 0}));
    b.AddPair(Cube("Arm", "ArmyGunmetal", {-0.26f, 0.9f, 0.38f}, {0.06f, 0.2f, 0.06f}, {40, 0, 0}));
    // The missile turret on the back: racks "Object037" (left) and "Object038" (right), each with
    // its four launch points as its first four children, then its tubes.
    ModelPart bone = Pivot("Bone.022", {0, 1.14f, -0.1f});
    bone.Add(Cyl("TurretBase", "ArmyGunmetalDark", {0, 0.03f, 0}, {0.3f, 0.06f, 0.3f}));
    bone.Add(Cube("Cannon", "ArmyGunmetal", {0, 0.1f, 0.12f}, {0.12f, 0.1f, 0.32f}));
    bone.Add(Pivot("SpawnBullet", {0, 0.1f, 0.3f}));
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.24f : 0.24f;
        // A turn of -20 about x raises the front of the rack, and everything inside it inherits
        // that tilt.
        ModelPart rack = Pivot(side == 0 ? "Object037" : "Object038", {x, 0.2f, 0}, {-20, 0, 0});
        // This loop has to run before the rack's box and missiles are added, or the launch points
        // would lose their places as children 0 to 3. The order is upper left, upper right, lower
        // left, lower right: k = 2 gives x -0.05 and y -0.05. Their own -20 adds to the rack's, so
        // they aim 40 degrees upwards.
        for (int k = 0; k < 4; ++k)
            rack.Add(Pivot("Launch" + std::to_string(k), {k % 2 == 0 ? -0.05f : 0.05f, k < 2 ? 0.05f : -0.05f, 0.16f}, {-20, 0, 0}));
        rack.Add(Cube("Rack", "ArmyOliveDark", {}, {0.2f, 0.2f, 0.3f}));
        // The positions repeat the launch points' formula, so missile k sits at launch point k;
        // keep the two in step. The cones reach z 0.2 and stick out 0.05 beyond the front of the
        // rack. They have no extra tilt and follow the rack's 20 degrees.
        for (int k = 0; k < 4; ++k)
            rack.Add(Spike("Missile" + std::to_string(k), "ArmyLamp", {k % 2 == 0 ? -0.05f : 0.05f, k < 2 ? 0.05f : -0.05f, 0.16f},
                           {0.06f, 0.08f, 0.06f}, {90, 0, 0}));
        bone.Add(std::move(rack));
    }
    // The two effect points are siblings of the racks, not children, so they turn with the turret
    // but do not take on the racks' tilt.
    bone.Add(Pivot("SpawnBulletEffectLeft", {-0.24f, 0.2f, 0.2f}));
    bone.Add(Pivot("SpawnBulletEffectRight", {0.24f, 0.2f, 0.2f}));
    b.Add(std::move(bone));
    return b;
}

// A row of this table: the unit's catalogue row gives its stem, line and level; the model is ours.
UnitDescription Row(const char* spawnCode, float height, ModelPart (*body)(), std::vector<std::string> namedParts) {
    // The spawn code must match the catalogue's spelling exactly as the table writes it, even
    // where the builder's name is spelled differently.
    const Stackfront::UnitRow* unit = Stackfront::FindUnit(spawnCode);
    if (!unit) {
        // Level 0 is out of every line's order, so the generator refuses the table.
        platform::Log::Error(std::string("units: '") + spawnCode + "' is not in the unit catalogue");
        // The row is still returned, with the spawn code in place of the stem, so the remaining
        // rows are looked up too and one run reports all unknown codes. The named parts are left
        // out.
        return {.stem = spawnCode, .spawnCode = spawnCode, .level = 0, .height = height, .body = body};
    }
    const std::string path = unit->unitPrefab;
    // The stem is what follows the last slash, so "a/b/Name" gives "Name". Without a slash, rfind
    // returns npos, adding 1 wraps it to 0, and the whole path is used.
    return {.stem = path.substr(path.rfind('/') + 1),
            .spawnCode = spawnCode,
            .melee = unit->line == Stackfront::UnitLine::Melee,
            .level = unit->lineIndex + 1,
            .height = height,
            .body = body,
            .namedParts = std::move(namedParts)};
}

}  // namespace

const std::vector<UnitDescription>& UnitTable() {
    // The table is built once, on the first call, and later calls return the same object, so the
    // reference stays valid until the program ends and the lookup errors are logged once. The
    // strings at the end of a row must match part names in its builder; for a pair they carry the
    // L or R suffix. Within each group of ten the heights rise from row to row, from 0.72 to 1.86
    // and from 0.74 to 1.74.
    static const std::vector<UnitDescription> table{
        Row("Dretch", 0.72f, Dretch, {"ArmL", "ArmR"}),
        Row("Rapter", 0.82f, Rapter, {"ArmL", "ArmR"}),
        Row("Basilisk", 0.93f, Basilisk, {"ArmL", "ArmR"}),
        Row("Tyrant", 1.04f, Tyrant, {"ArmL", "ArmR"}),
        Row("SuperTytant", 1.16f, SuperTyrant, {"ArmL", "ArmR"}),
        Row("AlienQueen", 1.28f, AlienQueen, {"ArmL", "ArmR"}),
        Row("Dragoon", 1.4f, Dragoon, {"ArmL", "ArmR"}),
        Row("AlienTerminator", 1.53f, AlienTerminator, {"ArmL", "ArmR", "LaseCannon", "LaseMask"}),
        Row("RedWarlord", 1.68f, RedWarlord, {"ArmL", "ArmR"}),
        Row("XenomorphRex", 1.86f, XenomorphRex, {"ArmL", "ArmR"}),
        Row("RifleMan", 0.74f, RifleMan, {"SpawnBullet"}),
        Row("FlameThrower", 0.82f, FlameThrower, {"SpawnBullet", "FireEmit1", "FireEmit2"}),
        Row("Machine", 0.9f, Machine, {"SpawnBullet"}),
        Row("Bazooka", 1.0f, Bazooka, {"SpawnBullet"}),
        Row("BullsEye", 1.1f, BullsEye, {"SpawnBullet"}),
        Row("Jeep", 1.16f, Jeep, {"SpawnBullet", "gun"}),
        Row("Tank", 1.26f, Tank, {"SpawnBullet", "dau"}),
        Row("Helicopter", 1.4f, Helicopter, {"SpawnBullet", "MuzzleLeft", "MuzzleRight", "Rotor"}),
        Row("BladeWolf", 1.52f, BladeWolf, {"SpawnBullet", "Axis"}),
        Row("MechanicalDino", 1.74f, MechanicalDino,
         {"SpawnBullet", "Bone.022", "Object037", "Object038", "SpawnBulletEffectLeft", "SpawnBulletEffectRight"}),
    };
    return table;
}

}  // namespace stackfront::tools
