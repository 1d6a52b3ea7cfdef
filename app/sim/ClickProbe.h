#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace stackfront::sim {

// A scenario fixture: counts the clicks of three buttons and shows the counts in a label, so a
// script can tell through `find` whether a tap arrived.
class ClickProbe : public platform::Component {
public:
    platform::Ref<platform::Button> first;
    platform::Ref<platform::Button> second;
    platform::Ref<platform::Button> third;
    platform::Ref<platform::Text> label;
    int firstClicks = 0;
    int secondClicks = 0;
    int thirdClicks = 0;

    void Awake() override;

private:
    void Show();
};

}  // namespace stackfront::sim
