#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// One parameter value of an analytics event: a text, a whole number or a real number. Built
// implicitly from the game's values, so params read as {{"level", 3}, {"mode", "arena"}}.
class AnalyticsValue {
public:
    enum class Type { Text, Integer, Real };

    AnalyticsValue(const char* text) : type_(Type::Text), text_(text ? text : "") {}
    AnalyticsValue(std::string text) : type_(Type::Text), text_(std::move(text)) {}
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    AnalyticsValue(I value) : type_(Type::Integer), integer_(static_cast<std::int64_t>(value)) {}
    template <class F, std::enable_if_t<std::is_floating_point_v<F>, int> = 0>
    AnalyticsValue(F value) : type_(Type::Real), real_(static_cast<double>(value)) {}
    // A flag is sent as the number 0 or 1 by the game itself; no silent pointer-to-bool here.
    AnalyticsValue(bool) = delete;

    Type type() const { return type_; }
    const std::string& text() const { return text_; }
    std::int64_t integer() const { return integer_; }
    double real() const { return real_; }

    bool operator==(const AnalyticsValue& o) const {
        return type_ == o.type_ && text_ == o.text_ && integer_ == o.integer_ && real_ == o.real_;
    }

private:
    Type type_;
    std::string text_;
    std::int64_t integer_ = 0;
    double real_ = 0;
};

// Event parameters in the order the game gave them.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

}  // namespace platform
