#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Stackfront {

// The text of one data table from the resource store, with what the game's own checks need to
// point a designer at a cell: the file it came from and the line each record starts on.
class DataTableFile {
public:
    std::string source;            // the file, as error lines name it
    std::string text;
    std::vector<int> recordLines;  // physical line (1-based) of each record, in record order

    // Line record `record` starts on, or 0 when it is not known.
    int LineOf(std::size_t record) const { return record < recordLines.size() ? recordLines[record] : 0; }
    // The record a physical line belongs to (a quoted cell may span lines); npos before the first.
    std::size_t RecordAt(int line) const;

    // Reads "<resource root>/<resourcePath>.txt" or ".csv", as the resource store does. When it is missing, logs one error line
    // naming the path and what the game does without it (`consequence`) and returns nothing.
    static std::optional<DataTableFile> Read(const std::string& resourcePath, const std::string& consequence);

    // The line each record of a table text starts on, by the table format's rules (header first,
    // empty lines skipped, line breaks inside quoted cells belong to their cell).
    static std::vector<int> RecordLines(std::string_view text);
};

}  // namespace Stackfront
