#pragma once
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

namespace platform {

// A ribbon through a list of points that always faces the camera (lasers, aiming lines). Points
// are world positions, or local to the object when useWorldSpace is off. Additive lines glow over
// what is behind them, which is how lasers read as light.
class LineRenderer : public Component {
public:
    std::vector<Vector3> points;
    float width = 0.1f;
    Color color = Color::white();
    bool useWorldSpace = true;
    bool additive = false;

    void SetPositions(std::vector<Vector3> p) { points = std::move(p); }
    int positionCount() const { return static_cast<int>(points.size()); }
    // The points in world space.
    std::vector<Vector3> WorldPoints() const;

    void OnEnable() override;
    void OnDisable() override;
    ~LineRenderer() override;
};

}  // namespace platform
