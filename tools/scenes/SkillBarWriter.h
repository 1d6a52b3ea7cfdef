#pragma once
#include <nlohmann/json.hpp>

namespace stackfront::tools {

// The battle's skill bar "SkillParent" on the main canvas: the eight skill buttons, one per slot
// (the child at position S is the button a player who chose slot S sees), each with its countdown
// overlay "CountdownFill" and its price label "ActivePriceText". The bar lays out only the shown
// buttons, so one or two chosen skills sit centred.
class SkillBarWriter {
public:
    static nlohmann::ordered_json Bar();
};

}  // namespace stackfront::tools
