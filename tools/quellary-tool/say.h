// The tool's messages in the user's language. A source marks its places with %1 to
// %9 (never printf's directives, so a translation cannot change what is read).
#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#include "config/translate.h"

namespace tool {

namespace detail {
inline std::string Text(std::string_view s) { return std::string(s); }
inline std::string Text(const char* s) { return s ? s : ""; }
template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
std::string Text(T v) { return std::to_string(v); }
}  // namespace detail

// The language the tool's messages are in ("de", "fr"), empty for English.
inline std::string& Language() {
    static std::string language;
    return language;
}

// The translation of a source of the tool's context, its places filled in (a place
// the arguments lack stays as it is).
template <typename... A>
std::string Tr(const char* source, const A&... args) {
    const std::string t = q::translate("Tool", source);
    const std::string values[] = {std::string(), detail::Text(args)...};
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        const int n = i + 1 < t.size() ? t[i + 1] - '0' : 0;
        if (t[i] == '%' && n >= 1 && n <= 9 && size_t(n) < sizeof...(A) + 1) {
            out += values[n];
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

// "quellary-tool GROUP: message" and the line's end (`ends` of them) on `out`.
template <typename... A>
void Say(FILE* out, const char* group, int ends, const char* source, const A&... args) {
    std::string line = group && *group ? std::string("quellary-tool ") + group + ": " : std::string();
    line += Tr(source, args...);
    line.append(size_t(ends), '\n');
    std::fwrite(line.data(), 1, line.size(), out);
}

}  // namespace tool
