// Stored and displayed texts are Windows-1252; they become Unicode only when drawn.
#pragma once
#include <string>
#include <string_view>

namespace q {

char32_t Cp1252ToUnicode(unsigned char c);
std::string Cp1252ToUtf8(std::string_view text);
// Characters with no Windows-1252 byte become '?'.
std::string Utf8ToCp1252(std::string_view text);

// Decimal digits with "," between every group of three from the right (16777216
// gives "16,777,216").
std::string ThousandsText(unsigned long long number);

// Line ends as stored (CR LF) and as shown or printed (LF): CR LF pairs become LF,
// a lone CR stays.
std::string DropCrBeforeLf(std::string_view text);
// Every line end (CR LF, LF or a lone CR) becomes CR LF.
std::string ToCrLfLineEnds(std::string_view text);

}  // namespace q
