#pragma once

namespace Stackfront {

// The state enumerations of the battle units, kept together so unit classes, animation hooks and
// templates all agree on the same numbers.
class EnumHolder {
public:
    enum class MeleeUnitState { IDLE = 0, WALK = 1, INFIGHT = 2, ATTACK = 3, DEAD = 4, VICTORY = 5 };
    enum class AcherUnitState { IDLE = 0, AIM = 1, SHOOT = 2, DEAD = 3, VICTORY = 4 };
};

}  // namespace Stackfront

namespace platform {
template <class E>
struct EnumNames;

// Templates may write the states by name ("IDLE") as well as by number.
template <>
struct EnumNames<Stackfront::EnumHolder::MeleeUnitState> {
    static constexpr const char* names[] = {"IDLE", "WALK", "INFIGHT", "ATTACK", "DEAD", "VICTORY"};
};
template <>
struct EnumNames<Stackfront::EnumHolder::AcherUnitState> {
    static constexpr const char* names[] = {"IDLE", "AIM", "SHOOT", "DEAD", "VICTORY"};
};
}  // namespace platform
