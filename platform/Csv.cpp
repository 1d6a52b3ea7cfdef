/*
 * Turns comma-separated text into a header and rows in one forward scan, collecting faults rather
 * than stopping at the first. Parse drives it: ReadRow reads the header, then is called again for
 * each row until the text runs out. The scanning helpers share `pos` and `line` by reference, and
 * both must move together over a line ending, or reported line numbers drift. ReadRow notes a
 * fault only by its cell index; Parse knows the header, so it adds the column name and passes the
 * error to Report. ParseInt and IsBlank judge single cells and take no part in the scan.
 */
#include "platform/Csv.h"

#include <unordered_map>
#include <utility>

#include "platform/Log.h"

namespace platform {
namespace {

enum class CellFault { Unterminated, TextAfterQuote };

struct Fault {
    // Index into the row's cells, and equally into cellLines and the header.
    std::size_t cell;
    CellFault kind;
};

// One physical row as read, before it is checked against the header.
struct RawRow {
    // cells and cellLines get one entry each per cell, faulty ones included, so an index valid in
    // one is valid in the other.
    std::vector<std::string> cells;
    std::vector<int> cellLines;
    std::vector<Fault> faults;
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// A carriage return counts only when a newline follows; a lone one stays in the cell as text.
bool AtLineEnd(std::string_view text, std::size_t pos) {
    return pos < text.size() &&
           (text[pos] == '\n' || (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n'));
}

bool AtCellEnd(std::string_view text, std::size_t pos) {
    return pos >= text.size() || text[pos] == ',' || AtLineEnd(text, pos);
}

// Moves past the line ending at `pos` (which must be one).
void SkipLineEnd(std::string_view text, std::size_t& pos, int& line) {
    pos += text[pos] == '\r' ? 2 : 1;
    ++line;
}

// Reads one row from `pos` up to and including its line ending. An unterminated quote runs to the
// end of the text, so nothing is left to read after it.
RawRow ReadRow(std::string_view text, std::size_t& pos, int& line) {
    RawRow row;
    const std::size_t n = text.size();
    // Each pass reads one cell. For `a,` at the end of the text, a second pass runs with pos == n
    // and stores an empty cell, so the row has two.
    for (;;) {
        const std::size_t index = row.cells.size();
        row.cellLines.push_back(line);
        std::string cell;
        // Only a quote in the very first position opens a quoted cell; after a leading space it is
        // ordinary text.
        if (pos < n && text[pos] == '"') {
            ++pos;
            bool closed = false;
            while (pos < n) {
                const char c = text[pos];
                if (c == '"') {
                    // A doubled quote stands for one: `"a""b"` gives a"b.
                    if (pos + 1 < n && text[pos + 1] == '"') {
                        cell += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    closed = true;
                    break;
                }
                if (AtLineEnd(text, pos)) {
                    // Quoted line breaks read the same whichever line ending the file uses.
                    cell += '\n';
                    SkipLineEnd(text, pos, line);
                    continue;
                }
                cell += c;
                ++pos;
            }
            if (!closed) {
                // The text gathered so far is dropped, but an empty cell still goes in to match
                // the line already pushed.
                row.cells.emplace_back();
                row.faults.push_back({index, CellFault::Unterminated});
                return row;
            }
            while (pos < n && IsSpace(text[pos])) ++pos;
            // With `"ab"cd,e`, pos is on the c here: cd is skipped, the cell is emptied, and
            // reading goes on at the comma so that e survives.
            if (!AtCellEnd(text, pos)) {
                // Most often an inner quote that was not doubled; the cell cannot be trusted.
                while (!AtCellEnd(text, pos)) ++pos;
                cell.clear();
                row.faults.push_back({index, CellFault::TextAfterQuote});
            }
        } else {
            const std::size_t start = pos;
            while (!AtCellEnd(text, pos)) ++pos;
            cell.assign(text.substr(start, pos - start));
        }
        row.cells.push_back(std::move(cell));
        // The last row may end without a line ending.
        if (pos >= n) return row;
        if (text[pos] == ',') {
            ++pos;
            continue;
        }
        SkipLineEnd(text, pos, line);
        return row;
    }
}

// Designers' blank lines are not records; they still count for line numbers.
void SkipEmptyLines(std::string_view text, std::size_t& pos, int& line) {
    while (AtLineEnd(text, pos)) SkipLineEnd(text, pos, line);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A cell as it appears in a one-line message: line breaks escaped, long texts cut.
std::string Shown(std::string_view cell) {
    constexpr std::size_t kMax = 40;
    std::string out;
    // The limit counts input characters, so with escapes the result can be longer than 40.
    for (std::size_t i = 0; i < cell.size() && i < kMax; ++i) {
        if (cell[i] == '\n') {
            out += "\\n";
        } else if (cell[i] == '\r') {
            out += "\\r";
        } else {
            out += cell[i];
        }
    }
    if (cell.size() > kMax) out += "...";
    return out;
}

// Falls back to a 1-based position when the column is unnamed or beyond the header: index 2 gives
// "#3".
std::string ColumnName(const std::vector<std::string>& header, std::size_t cell) {
    if (cell < header.size() && !header[cell].empty()) return header[cell];
    return "#" + std::to_string(cell + 1);
}

std::string FaultMessage(CellFault kind) {
    switch (kind) {
        case CellFault::Unterminated:
            return "quoted cell is never closed; the rest of the file was not read";
        case CellFault::TextAfterQuote:
            return "text after the closing quote (write a quote inside a quoted cell as \"\")";
    }
    return {};
}

}  // namespace

std::string CsvError::ToString() const {
    std::string out = source + ":" + std::to_string(line) + ": ";
    if (!column.empty()) out += "column '" + column + "': ";
    return out + message;
}

void Csv::Report(std::vector<CsvError>& errors, CsvError error) {
    Log::Error(error.ToString());
    errors.push_back(std::move(error));
}

bool Csv::IsBlank(std::string_view cell) { return Trim(cell).empty(); }

// `value` is written only on success. Digits are checked before size, so a long number with a
// stray letter is reported as not an integer, not as out of range.
bool Csv::ParseInt(std::string_view cell, int32_t& value, std::string& whyNot) {
    const std::string_view s = Trim(cell);
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) i = 1;
    // Catches a blank cell and a lone sign alike.
    if (i == s.size()) {
        whyNot = "'" + Shown(cell) + "' is not an integer";
        return false;
    }
    for (std::size_t k = i; k < s.size(); ++k) {
        if (s[k] < '0' || s[k] > '9') {
            whyNot = "'" + Shown(cell) + "' is not an integer";
            return false;
        }
    }
    // One past INT32_MAX is the magnitude of INT32_MIN; stop growing there so long digit strings
    // cannot overflow the accumulator.
    constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
    int64_t magnitude = 0;
    // The largest value this can reach is 2147483648 * 10 + 9, which fits easily in 64 bits.
    for (; i < s.size() && magnitude <= kLimit; ++i) magnitude = magnitude * 10 + (s[i] - '0');
    // "-2147483648" passes while "2147483648" fails. The negation below is done in 64 bits, where
    // it cannot overflow.
    if (magnitude > (negative ? kLimit : int64_t{INT32_MAX})) {
        whyNot = "'" + Shown(cell) + "' is out of the 32-bit integer range";
        return false;
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

std::optional<CsvTable> Csv::Parse(std::string_view text, const std::string& source,
                                   std::vector<CsvError>& errors) {
    std::size_t pos = 0;
    int line = 1;
    // Left in place, the byte order mark would become part of the first column's name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;

    SkipEmptyLines(text, pos, line);
    if (pos >= text.size()) {
        Report(errors, {source, line, "", "no header row (the table is empty)"});
        return std::nullopt;
    }

    CsvTable table;
    const int headerLine = line;
    RawRow head = ReadRow(text, pos, line);
    if (!head.faults.empty()) {
        // No column names are settled yet, so these errors give the position instead.
        for (const Fault& f : head.faults) {
            Report(errors, {source, head.cellLines[f.cell], "#" + std::to_string(f.cell + 1),
                            "in the header: " + FaultMessage(f.kind)});
        }
        return std::nullopt;
    }
    std::unordered_map<std::string, std::size_t> seen;
    bool duplicate = false;
    for (std::size_t i = 0; i < head.cells.size(); ++i) {
        std::string name(Trim(head.cells[i]));
        // Unnamed columns (e.g. from a trailing comma) bind nothing, so several are harmless.
        if (!name.empty() && !seen.emplace(name, i).second) {
            // emplace leaves the first entry in place, so `id,hp,id` is reported as cells 1 and 3.
            // The loop goes on, so all duplicates are listed before Parse gives up.
            Report(errors, {source, headerLine, name,
                            "appears twice in the header (cells " + std::to_string(seen[name] + 1) +
                                " and " + std::to_string(i + 1) + ")"});
            duplicate = true;
        }
        table.header.push_back(std::move(name));
    }
    if (duplicate) return std::nullopt;

    const std::size_t width = table.header.size();
    for (;;) {
        SkipEmptyLines(text, pos, line);
        if (pos >= text.size()) break;
        RawRow raw = ReadRow(text, pos, line);
        CsvRow row;
        row.line = raw.cellLines.front();
        // Must be worked out before the resize below, which hides that there were extra cells.
        row.bad = !raw.faults.empty() || raw.cells.size() > width;

        // Errors in cell order, so a fault in an extra cell follows the "too many cells" line.
        std::size_t nextFault = 0;
        for (std::size_t i = 0; i < raw.cells.size(); ++i) {
            if (i == width) {
                Report(errors, {source, raw.cellLines[i], ColumnName(table.header, i),
                                "row has " + std::to_string(raw.cells.size()) + " cells but the header has " +
                                    std::to_string(width) + " columns; the extra cells were dropped"});
            }
            // ReadRow appends faults in cell order, so one cursor moving forward is enough to
            // match them.
            for (; nextFault < raw.faults.size() && raw.faults[nextFault].cell == i; ++nextFault) {
                Report(errors, {source, raw.cellLines[i], ColumnName(table.header, i),
                                FaultMessage(raw.faults[nextFault].kind)});
            }
        }
        if (raw.cells.size() > width) {
            // Both vectors are cut together to keep their indexes matching. Short rows are not
            // padded, so readers must check the size.
            raw.cells.resize(width);
            raw.cellLines.resize(width);
        }
        row.cells = std::move(raw.cells);
        row.cellLines = std::move(raw.cellLines);
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace platform
