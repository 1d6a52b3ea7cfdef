/*
 * Counts clicks on up to three buttons and writes the totals to a label. Awake subscribes a
 * listener to each button that is set and shows the zero counts; from then on each click raises
 * its own counter and rebuilds the whole text.
 */
#include "app/sim/ClickProbe.h"

#include "platform/ComponentRegistry.h"

namespace stackfront::sim {

using ClickProbeType = ClickProbe;
STACKFRONT_REGISTER_COMPONENT_NAMED(ClickProbeType, platform::Component, "ClickProbe") {
    type.Field("first", &ClickProbe::first).Field("second", &ClickProbe::second).Field("third", &ClickProbe::third).Field("label", &ClickProbe::label);
}

void ClickProbe::Awake() {
    if (first) first->onClick.AddListener([this] {
        ++firstClicks;
        Show();
    });
    if (second) second->onClick.AddListener([this] {
        ++secondClicks;
        Show();
    });
    if (third) third->onClick.AddListener([this] {
        ++thirdClicks;
        Show();
    });
    Show();
}

void ClickProbe::Show() {
    if (label) label->text = "first " + std::to_string(firstClicks) + " second " + std::to_string(secondClicks) +
                                " third " + std::to_string(thirdClicks);
}

}  // namespace stackfront::sim
