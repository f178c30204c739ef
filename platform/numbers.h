// Whole numbers typed by a user (command-line arguments): parsed with their range
// checked, never wrapped or silently cut. And the row a list keeps selected.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace q {

// Decimal digits with an optional leading '-', nothing before or after, inside
// [min, max]; nothing otherwise.
std::optional<int64_t> ParseWholeNumber(std::string_view text, int64_t min, int64_t max);

// The same, with the message for a refusal: "'TEXT' is not a number from MIN to MAX".
bool ParseWholeNumber(std::string_view text, int64_t min, int64_t max, int64_t& out, std::string& error);

// "WxH" (or "WXH"), both sides parsed as above.
bool ParseSize(std::string_view text, int64_t min, int64_t max, int64_t& width, int64_t& height, std::string& error);

// After removing entry `removed` from a list that now has `count` entries: the
// same position, else the one before, else the first; -1 for an empty list.
int SelectionAfterRemoval(int removed, int count);

}  // namespace q
