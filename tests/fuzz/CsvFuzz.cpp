// The data-table reader on any bytes: it reports and goes on, never crashes, and what it returns
// keeps its own promises (rows no wider than the header, a start line for every cell).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Csv.h"
#include "platform/CsvSchema.h"
#include "platform/Log.h"

using namespace platform;

namespace {

struct Row {
    std::int32_t id = 0;
    std::string name;
    std::int32_t count = 7;
};

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<CsvError> errors;
    if (auto table = Csv::Parse(text, "fuzz.csv", errors)) {
        int previous = 0;
        for (const CsvRow& row : table->rows) {
            Check(row.cells.size() <= table->header.size());
            Check(row.cellLines.size() == row.cells.size());
            Check(row.line >= previous);
            previous = row.line;
            for (const std::string& cell : row.cells) {
                std::int32_t value = 0;
                std::string whyNot;
                if (!Csv::IsBlank(cell) && !Csv::ParseInt(cell, value, whyNot)) Check(!whyNot.empty());
            }
        }
    }
    for (const CsvError& e : errors) Check(!e.ToString().empty());
    const auto schema = CsvSchema<Row>().Int("id", &Row::id).String("name", &Row::name).Int("count", &Row::count);
    for (CsvBadRow policy : {CsvBadRow::Skip, CsvBadRow::Default, CsvBadRow::Reject}) schema.Read(text, "fuzz.csv", policy);
    Log::Drain();
    return 0;
}
