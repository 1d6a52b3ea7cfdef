#pragma once

namespace platform {

class RectTransform;

// A component that places the children of its object (a layout group). RectTransform calls it
// while resolving, after its own rectangle is known and before its children resolve. It should
// write the children only when something they depend on changed, so that a child moved by a
// tween stays where it was moved until the layout really changes.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void ApplyLayout(RectTransform& self) = 0;
};

}  // namespace platform
