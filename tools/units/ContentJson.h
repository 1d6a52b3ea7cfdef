#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace stackfront::tools {

// Writes generated content files: objects one key a line, arrays of plain values on one line
// (positions, keys), numbers rounded to 1/1000 so the files read well and diff cleanly, and a
// final newline. The same value always gives the same bytes.
class ContentJson {
public:
    static std::string Dump(const nlohmann::ordered_json& value);
    // Dump(value) written to root/relative (folders made as needed, an older file replaced); false
    // with an error line when the file cannot be written.
    static bool WriteFile(const std::string& root, const std::string& relative, const nlohmann::ordered_json& value);
    // x rounded to three decimals, without a negative zero.
    static double Round(double x);
};

}  // namespace stackfront::tools
