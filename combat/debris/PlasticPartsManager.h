#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace platform {
class GameObject;
class Rigidbody;
}  // namespace platform

namespace Stackfront {

// Throws a handful of toy-soldier plastic pieces into the air where a ranged unit falls, lets them
// shrink away and keeps them for the next fall. Fewer pieces fly while many are already in the air.
class PlasticPartsManager : public platform::Component {
public:
    static constexpr std::int32_t plasticPartAtleast = 20;  // idle pieces the clean-up keeps
    static constexpr std::int32_t manyPartsFlying = 13;     // from here a fall throws 2 or 3, not 4 or 5
    static constexpr float newPieceShrinkDelay = 2.0f;
    static constexpr float reusedPieceShrinkDelay = 1.7f;
    static constexpr float shrinkTime = 1.0f;

    std::vector<platform::Ref<platform::Rigidbody>> plasticParts;  // idle pieces, top last
    std::vector<platform::Ref<platform::GameObject>> plasticPrefabs;
    platform::Vector3 randomPositionAdd{0.25f, 0.15f, 0.25f};
    float explodeVelocity = 3.5f;
    float explodeAngular = 540.0f;
    std::int32_t activePartsCount = 0;

    // A burst of pieces around `position`.
    void CreateADeadEffect(platform::Vector3 position);
    // Destroys idle pieces until plasticPartAtleast remain.
    void ClearUpPlasticBodyParts();

    // Idle pieces still alive.
    std::int32_t IdleCount() const;

    void Awake() override;

private:
    platform::Rigidbody* NewPiece();
    platform::Rigidbody* PopIdle();
    void Throw(platform::Rigidbody* piece, platform::Vector3 centre, bool reused);

    bool reportedNoTemplates_ = false;
};

}  // namespace Stackfront
