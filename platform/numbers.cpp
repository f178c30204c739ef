#include "platform/numbers.h"

#include <algorithm>
#include <charconv>

namespace q {

std::optional<int64_t> ParseWholeNumber(std::string_view text, int64_t min, int64_t max) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no '+' and no blanks, and reports overflow instead of wrapping.
    auto [at, ec] = std::from_chars(text.data(), end, v, 10);
    if (text.empty() || ec != std::errc() || at != end || v < min || v > max) return std::nullopt;
    return v;
}

bool ParseWholeNumber(std::string_view text, int64_t min, int64_t max, int64_t& out, std::string& error) {
    if (auto v = ParseWholeNumber(text, min, max)) {
        out = *v;
        return true;
    }
    error = "'" + std::string(text) + "' is not a number from " + std::to_string(min) + " to " + std::to_string(max);
    return false;
}

bool ParseSize(std::string_view text, int64_t min, int64_t max, int64_t& width, int64_t& height, std::string& error) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        error = "'" + std::string(text) + "' is not a size WIDTHxHEIGHT";
        return false;
    }
    return ParseWholeNumber(text.substr(0, x), min, max, width, error) &&
           ParseWholeNumber(text.substr(x + 1), min, max, height, error);
}

int SelectionAfterRemoval(int removed, int count) {
    if (count <= 0) return -1;
    if (removed < count) return std::max(removed, 0);
    return count - 1;
}

}  // namespace q
