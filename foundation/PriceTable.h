#pragma once
#include <cstdint>
#include <vector>

#include "foundation/DataPriceCharacter.h"

namespace Stackfront {

// The shop's price table ("Excel/dataPriceCharacter") and the rule that picks the row charged for
// the next unit of a line: the line's buy count clamped to 0 .. rows - 2, so the last row is never
// charged. Rows whose prices are not positive whole numbers are dropped at load (a free unit would
// break the economy), with one error line each.
class PriceTable {
public:
    std::vector<DataPriceCharacter> dataPrices;

    // (Re)reads the table; false (and an error line) when no usable row is left. The shop must not
    // sell while the table is empty.
    bool Load();

    // Index of the row charged when `buyCount` units of a line were bought before; -1 when the
    // table is empty. A table of one row charges that row for every purchase.
    std::int32_t PriceRow(std::int32_t buyCount) const;
    // That row, or nullptr when the table is empty.
    const DataPriceCharacter* RowFor(std::int32_t buyCount) const;
};

}  // namespace Stackfront
