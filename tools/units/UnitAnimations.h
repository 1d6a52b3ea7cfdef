#pragma once
#include <nlohmann/json.hpp>

namespace stackfront::tools {

// The unit animator controllers. Battle controllers speak the vocabulary the unit code uses
// (triggers "Idle", "Walk", "Attack" for aliens and "Idle", "Aim", "Shoot", "Holding" for the
// army, bools "Victory" and, for aliens, "Dead"; states "Idle" and "Victory" that the code plays
// directly); the alien attack clip calls "DameMethod" at the frame the claws land. Preview
// controllers (card and unlock screens) are driven by the bools "Idle", "Walk", "Attack" and
// "Victory" and carry no events, since nothing on a preview receives them.
// Clips move only "Body" and, for aliens, "Body/ArmL" and "Body/ArmR", which every model has.
class UnitAnimations {
public:
    static constexpr float kDameMethodTime = 0.55f;  // normalised time of the blow in the attack clip

    // Normalised times of the walk clip where a foot comes down (the body at its lowest).
    static constexpr float kFootstepTimes[2] = {0.02f, 0.5f};

    // With `footsteps`, the walk clip calls "PlayWalkAudio" as each foot comes down.
    static nlohmann::ordered_json MeleeController(bool footsteps = false);
    static nlohmann::ordered_json AcherController();
    static nlohmann::ordered_json PreviewController(bool melee);
};

}  // namespace stackfront::tools
