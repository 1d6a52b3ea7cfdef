/*
 * Maps the records of a table text to the physical lines they start on, and lines back to records.
 * Read fetches the text from the resource store and hands it to RecordLines, which walks it once
 * from the front. The helpers below share a text index and a line counter that must move together,
 * or every later line number would be off. RecordAt then searches the finished list.
 */
#include "foundation/DataTableFile.h"

#include <algorithm>

#include "platform/Asset.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace Stackfront {
namespace {

bool AtLineEnd(std::string_view t, std::size_t i) {
    // A '\r' with no '\n' after it is ordinary cell text, not a line end.
    return i < t.size() && (t[i] == '\n' || (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n'));
}

void SkipLineEnd(std::string_view t, std::size_t& i, int& line) {
    i += t[i] == '\r' ? 2 : 1;
    ++line;
}

// Moves past one row (its line ending included), counting the lines it spans.
void SkipRow(std::string_view t, std::size_t& i, int& line) {
    const std::size_t n = t.size();
    for (;;) {
        // A quote opens a quoted cell only as the cell's first character. An unclosed one runs to
        // the end of the text.
        if (i < n && t[i] == '"') {
            ++i;
            while (i < n) {
                if (t[i] == '"') {
                    if (i + 1 < n && t[i + 1] == '"') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (AtLineEnd(t, i)) {
                    SkipLineEnd(t, i, line);
                    continue;
                }
                ++i;
            }
        }
        while (i < n && t[i] != ',' && !AtLineEnd(t, i)) ++i;
        if (i >= n) return;
        if (t[i] == ',') {
            ++i;
            continue;
        }
        SkipLineEnd(t, i, line);
        return;
    }
}

}  // namespace

std::vector<int> DataTableFile::RecordLines(std::string_view text) {
    std::vector<int> lines;
    std::size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    int line = 1;
    bool header = true;
    for (;;) {
        while (AtLineEnd(text, i)) SkipLineEnd(text, i, line);
        if (i >= text.size()) break;
        if (!header) lines.push_back(line);
        header = false;
        SkipRow(text, i, line);
    }
    return lines;
}

std::size_t DataTableFile::RecordAt(int line) const {
    const auto after = std::upper_bound(recordLines.begin(), recordLines.end(), line);
    if (after == recordLines.begin()) return static_cast<std::size_t>(-1);
    return static_cast<std::size_t>(after - recordLines.begin()) - 1;
}

std::optional<DataTableFile> DataTableFile::Read(const std::string& resourcePath, const std::string& consequence) {
    // Checked first so a missing table costs one line that also says what the game does about it.
    const std::optional<std::string> file = platform::Resources::FindFile(resourcePath, {".txt", ".csv"});
    if (!file) {
        platform::Log::Error("data table '" + resourcePath + "' not found under " + platform::Resources::Root() +
                             "; " + consequence);
        return std::nullopt;
    }
    const std::shared_ptr<platform::TextAsset> asset = platform::Resources::Load<platform::TextAsset>(resourcePath);
    if (!asset) return std::nullopt;  // the store has said why
    DataTableFile table;
    table.source = *file;
    table.text = asset->text;
    table.recordLines = RecordLines(table.text);
    return table;
}

}  // namespace Stackfront
