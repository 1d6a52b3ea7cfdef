#pragma once
#include <functional>

#include "platform/Component.h"

namespace Stackfront {

// The play scene's game-wide settings and start: frame rate and time scale on creation; the daily
// reminders, the banner and the theme music before the first frame; an app-open advertisement
// when the game goes to the background. One per play scene: a second one removes its own object.
class GameManager : public platform::Component {
public:
    // Set in the scene: battle units ignore every hit that is not from a skill.
    bool ImmortalArmy = false;

    // Called on every focus change after the advertisement request; the raid event plugs in its
    // clock re-check here.
    std::function<void(bool focus)> onFocusChanged;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    static bool IsImmortalArmy();

private:
    bool duplicate_ = false;
};

}  // namespace Stackfront
