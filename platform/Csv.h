#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One problem found in a data table, precise enough for a designer to open the file and fix it.
struct CsvError {
    std::string source;  // the file or resource path the caller gave
    int line = 0;        // 1-based physical line of the file the faulty cell starts on
    std::string column;  // header name, or "#N" for the N-th cell of a row that has no column
    std::string message;

    // "<source>:<line>: column '<col>': <message>" (the column part is left out when there is none).
    std::string ToString() const;
};

// One record row of a table, as cells. Rows with fewer cells than the header are kept short;
// rows with more have been cut to the header's width (and reported).
struct CsvRow {
    std::vector<std::string> cells;
    std::vector<int> cellLines;  // physical line each cell starts on (differs after a quoted line break)
    int line = 0;                // physical line the row starts on
    bool bad = false;            // the parser reported an error on this row; faulty cells were emptied
};

struct CsvTable {
    std::vector<std::string> header;
    std::vector<CsvRow> rows;  // in file order; rows[i] is record i
};

// What a reader does with a row that has an error.
enum class CsvBadRow {
    Skip,     // leave the row out (later records move up one index)
    Default,  // keep the row; the faulty field keeps the record's default
    Reject,   // the whole table fails
};

// The game's comma-separated data tables: splits text into a header and rows of cells, reporting
// every structural fault (with Log::Error) instead of guessing. Records are bound by CsvSchema.
class Csv {
public:
    // Returns nullopt only when there is no usable header (empty text, a broken or duplicated
    // header name). Faulty data rows are kept, flagged `bad`, with their faulty cells emptied.
    static std::optional<CsvTable> Parse(std::string_view text, const std::string& source,
                                         std::vector<CsvError>& errors);

    // A decimal 32-bit integer with optional sign and surrounding spaces. On failure `whyNot`
    // says what is wrong. The cell must not be blank (blank cells mean "default" to the caller).
    static bool ParseInt(std::string_view cell, int32_t& value, std::string& whyNot);

    // Whether a cell holds nothing but spaces and tabs.
    static bool IsBlank(std::string_view cell);

    // Logs the error as one Log::Error line and appends it to `errors`.
    static void Report(std::vector<CsvError>& errors, CsvError error);
};

}  // namespace platform
