/*
 * Turns a JSON value into indented text and writes it under a root folder. Dump starts a recursive
 * writer that picks a layout for each object or array: one line if its content is simple enough,
 * otherwise one entry a line with deeper indentation. Keys keep the order in which the
 * ordered_json holds them, so callers decide the order in the file.
 */
#include "tools/units/ContentJson.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/device/FileSystem.h"

namespace stackfront::tools {
namespace {

using nlohmann::ordered_json;

// Looks through nested arrays, so a list of pairs such as [[0, 1], [0.7, 0.955]] counts as flat;
// one object at any depth does not. An empty array is flat.
bool IsFlat(const ordered_json& a) {
    for (const auto& v : a)
        if (v.is_object() || (v.is_array() && !IsFlat(v))) return false;
    return true;
}

std::string Scalar(const ordered_json& v) {
    if (v.is_number_float()) {
        const double r = ContentJson::Round(v.get<double>());
        // A whole value loses its fraction, so 1.0f prints as 1. The 1e9 bound keeps the cast well
        // inside the range of long long.
        if (r == std::floor(r) && std::fabs(r) < 1e9) return std::to_string(static_cast<long long>(r));
        return ordered_json(r).dump();
    }
    return v.dump();
}

// A small object of plain values reads best on one line.
constexpr std::size_t kInlineWidth = 100;
// On false, `line` is left half built, so the caller must drop it and lay the object out again.
bool Inline(const ordered_json& o, std::string& line) {
    line = "{";
    bool first = true;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const ordered_json& v = it.value();
        if (v.is_object() || (v.is_array() && !IsFlat(v))) return false;
        line += (first ? "" : ", ") + ordered_json(it.key()).dump() + ": ";
        first = false;
        if (v.is_array()) {
            line += "[";
            for (std::size_t i = 0; i < v.size(); ++i) line += (i ? ", " : "") + Scalar(v[i]);
            line += "]";
        } else {
            line += Scalar(v);
        }
        // The width counts neither the indentation nor the key before the object.
        if (line.size() > kInlineWidth) return false;
    }
    line += "}";
    return true;
}

// The caller has already placed the cursor, so the opening bracket gets no padding; `inner`
// indents the entries and `pad` the closing bracket.
void Write(const ordered_json& v, int indent, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<std::size_t>(indent + 1) * 2, ' ');
    if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        std::string line;
        if (Inline(v, line)) {
            out += line;
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += inner + ordered_json(it.key()).dump() + ": ";
            Write(it.value(), indent + 1, out);
        }
        out += "\n" + pad + "}";
    } else if (v.is_array()) {
        // Flat arrays have no width limit, unlike inlined objects.
        if (IsFlat(v)) {
            out += "[";
            bool first = true;
            for (const auto& e : v) {
                if (!first) out += ", ";
                first = false;
                if (e.is_array()) Write(e, indent + 1, out);
                else out += Scalar(e);
            }
            out += "]";
            return;
        }
        out += "[\n";
        bool first = true;
        for (const auto& e : v) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            Write(e, indent + 1, out);
        }
        out += "\n" + pad + "]";
    } else {
        out += Scalar(v);
    }
}

}  // namespace

double ContentJson::Round(double x) {
    const double r = std::round(x * 1000.0) / 1000.0;
    // Rounding -0.0004 gives -0.0, which equals 0 and is replaced by plain 0.0.
    return r == 0 ? 0.0 : r;
}

std::string ContentJson::Dump(const nlohmann::ordered_json& value) {
    std::string out;
    Write(value, 0, out);
    out += "\n";
    return out;
}

bool ContentJson::WriteFile(const std::string& root, const std::string& relative, const nlohmann::ordered_json& value) {
    const std::filesystem::path file = std::filesystem::path(root) / relative;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!platform::FileSystem::WriteSharedFileAtomic(file.string(), Dump(value))) {
        platform::Log::Error("units: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace stackfront::tools
