#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/Csv.h"
#include "platform/Log.h"

namespace platform {

// Binds the fields of a data record to table columns by name, so designers may reorder, add or
// drop columns without touching code. T is default-constructed for each row; a field whose cell
// is empty, absent or faulty keeps that default.
template <class T>
class CsvSchema {
public:
    CsvSchema& Int(const std::string& column, int32_t T::*field) {
        bindings_.push_back({column, field});
        return *this;
    }

    CsvSchema& String(const std::string& column, std::string T::*field) {
        bindings_.push_back({column, field});
        return *this;
    }

    // One record per row, in file order. Every error is logged and appended to `errorsOut`;
    // `policy` decides what becomes of a row that has one. Returns nullopt when the table has no
    // usable header, or under Reject when any row has an error.
    std::optional<std::vector<T>> Read(std::string_view text, const std::string& source, CsvBadRow policy,
                                       std::vector<CsvError>* errorsOut = nullptr) const {
        std::vector<CsvError> local;
        std::vector<CsvError>& errors = errorsOut ? *errorsOut : local;

        std::optional<CsvTable> table = Csv::Parse(text, source, errors);
        if (!table) return std::nullopt;

        const std::vector<std::size_t> columns = FindColumns(table->header, source);

        std::vector<T> records;
        records.reserve(table->rows.size());
        bool rejected = false;
        for (const CsvRow& row : table->rows) {
            T record{};
            bool bad = row.bad;
            for (std::size_t b = 0; b < bindings_.size(); ++b) {
                const std::size_t col = columns[b];
                // Short rows (an editor dropping trailing empty cells) read as empty cells.
                if (col == kMissing || col >= row.cells.size()) continue;
                const std::string& cell = row.cells[col];
                if (const auto* str = std::get_if<std::string T::*>(&bindings_[b].field)) {
                    if (!cell.empty()) record.*(*str) = cell;
                    continue;
                }
                if (Csv::IsBlank(cell)) continue;
                int32_t value = 0;
                std::string whyNot;
                if (Csv::ParseInt(cell, value, whyNot)) {
                    record.*std::get<int32_t T::*>(bindings_[b].field) = value;
                } else {
                    Csv::Report(errors, {source, row.cellLines[col], bindings_[b].column, whyNot});
                    bad = true;
                }
            }
            if (!bad || policy == CsvBadRow::Default) {
                records.push_back(std::move(record));
            } else if (policy == CsvBadRow::Reject) {
                rejected = true;  // keep going so every error in the file is reported at once
            }
        }
        if (rejected) return std::nullopt;
        return records;
    }

private:
    static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

    struct Binding {
        std::string column;
        std::variant<int32_t T::*, std::string T::*> field;
    };

    // Header index of each binding's column, or kMissing. A dropped column is often deliberate,
    // so it is information, not an error.
    std::vector<std::size_t> FindColumns(const std::vector<std::string>& header, const std::string& source) const {
        std::unordered_map<std::string_view, std::size_t> index;
        for (std::size_t i = 0; i < header.size(); ++i) index.emplace(header[i], i);
        std::vector<std::size_t> columns;
        std::unordered_set<std::string_view> reported;
        for (const Binding& b : bindings_) {
            const auto it = index.find(b.column);
            if (it != index.end()) {
                columns.push_back(it->second);
                continue;
            }
            columns.push_back(kMissing);
            if (reported.insert(b.column).second) {
                Log::Info(source + ": no column '" + b.column + "'; its field keeps the default");
            }
        }
        return columns;
    }

    std::vector<Binding> bindings_;
};

}  // namespace platform
