#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/UnitCatalogue.h"

namespace Stackfront {

// What the unlock and card screens show about each unit type, by line index: display name,
// damage, health and the special-effect description. Units fight with their templates' values,
// not with these; the table generator also uses them to weigh enemy formations. The columns are
// the unit catalogue's, by line.
class DataHandWrite {
public:
    static constexpr auto MeleeName = LineColumn<std::string_view>(UnitLine::Melee, &UnitRow::displayName);
    static constexpr auto MeleeDame = LineColumn<std::int32_t>(UnitLine::Melee, &UnitRow::cardDame);
    static constexpr auto MeleeHeal = LineColumn<std::int32_t>(UnitLine::Melee, &UnitRow::cardHeal);
    static constexpr auto MeleeInformation = LineColumn<std::string_view>(UnitLine::Melee, &UnitRow::information);

    static constexpr auto AcherName = LineColumn<std::string_view>(UnitLine::Acher, &UnitRow::displayName);
    static constexpr auto AcherDame = LineColumn<std::int32_t>(UnitLine::Acher, &UnitRow::cardDame);
    static constexpr auto AcherHeal = LineColumn<std::int32_t>(UnitLine::Acher, &UnitRow::cardHeal);
    static constexpr auto AcherInformation = LineColumn<std::string_view>(UnitLine::Acher, &UnitRow::information);
};

}  // namespace Stackfront
