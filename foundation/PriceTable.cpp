#include "foundation/PriceTable.h"

#include <algorithm>
#include <string>

#include "foundation/DataTableFile.h"
#include "foundation/StringHolder.h"
#include "platform/CsvSchema.h"
#include "platform/Log.h"

namespace Stackfront {

bool PriceTable::Load() {
    dataPrices.clear();
    const std::string consequence = "the shop has no prices and sells nothing";
    const std::optional<DataTableFile> file = DataTableFile::Read(StringHolder::DataPriceCharacterTable, consequence);
    if (!file) return false;

    // A faulty price row is left out rather than kept at price 0: the rows after it move up one
    // purchase, which keeps prices rising, while a zero price would hand out free units.
    std::vector<platform::CsvError> errors;
    const auto schema = platform::CsvSchema<DataPriceCharacter>()
                            .Int("STT", &DataPriceCharacter::STT)
                            .Int("MuaArmyMen", &DataPriceCharacter::MuaArmyMen)
                            .Int("MuaAlien", &DataPriceCharacter::MuaAlien);
    // Read with Default so every record lines up with its line; bad rows are dropped below.
    std::optional<std::vector<DataPriceCharacter>> rows =
        schema.Read(file->text, file->source, platform::CsvBadRow::Default, &errors);
    if (!rows) {
        platform::Log::Error(file->source + ": the price table could not be read; " + consequence);
        return false;
    }
    std::vector<bool> bad(rows->size(), false);
    for (const platform::CsvError& e : errors) {
        const std::size_t r = file->RecordAt(e.line);
        if (r < bad.size()) bad[r] = true;
    }
    for (std::size_t r = 0; r < rows->size(); ++r) {
        if (bad[r]) continue;  // its error line has been written by the reader
        const DataPriceCharacter& row = (*rows)[r];
        const char* column = row.MuaArmyMen <= 0 ? "MuaArmyMen" : row.MuaAlien <= 0 ? "MuaAlien" : nullptr;
        if (column) {
            const std::int32_t value = row.MuaArmyMen <= 0 ? row.MuaArmyMen : row.MuaAlien;
            platform::Csv::Report(errors, {file->source, file->LineOf(r), column,
                                           "price row " + std::to_string(r) + ": price " + std::to_string(value) +
                                               " is not positive (empty cells count as 0); the row is dropped"});
            continue;
        }
        dataPrices.push_back(row);
    }
    if (dataPrices.empty()) {
        platform::Log::Error(file->source + ": no usable price rows; " + consequence);
        return false;
    }
    if (dataPrices.size() == 1) {
        platform::Log::Error(file->source + ": only one price row; it is charged for every purchase");
    }
    return true;
}

std::int32_t PriceTable::PriceRow(std::int32_t buyCount) const {
    const auto rows = static_cast<std::int32_t>(dataPrices.size());
    if (rows == 0) return -1;
    // The last row is never charged; with a single row there is nothing else to charge.
    const std::int32_t last = std::max(0, rows - 2);
    return std::clamp(buyCount, 0, last);
}

const DataPriceCharacter* PriceTable::RowFor(std::int32_t buyCount) const {
    const std::int32_t row = PriceRow(buyCount);
    return row < 0 ? nullptr : &dataPrices[static_cast<std::size_t>(row)];
}

}  // namespace Stackfront
