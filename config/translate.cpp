#include "config/translate.h"

#include <atomic>

#include "platform/text.h"

namespace q {

namespace {
std::atomic<TranslateHook> g_hook {nullptr};
std::atomic<LongDateHook> g_longDate {nullptr};
}

void SetTranslateHook(TranslateHook hook) { g_hook = hook; }
bool HasTranslateHook() { return g_hook.load() != nullptr; }
void SetLongDateHook(LongDateHook hook) { g_longDate = hook; }

std::string LocalLongDate(int year, int month, int day, bool withDayName) {
    LongDateHook hook = g_longDate.load();
    return hook ? hook(year, month, day, withDayName) : std::string();
}

std::string translate(const char* context, const char* source) {
    TranslateHook hook = g_hook.load();
    if (!hook || !source || !*source) return source ? source : "";
    return hook(context, source);
}

std::string TranslateCp(const char* context, const char* cp1252Source) {
    if (!g_hook.load() || !cp1252Source) return cp1252Source ? cp1252Source : "";
    const std::string utf8 = Cp1252ToUtf8(cp1252Source);
    const std::string out = translate(context, utf8.c_str());
    if (out == utf8) return cp1252Source;
    return Utf8ToCp1252(out);
}

}  // namespace q

namespace q {

std::string TranslateWith(const char* context, const char* source, std::initializer_list<std::string> args) {
    const std::string t = translate(context, source);
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        const size_t n = i + 1 < t.size() && t[i] == '%' ? size_t(t[i + 1] - '0') : 0;
        if (n >= 1 && n <= 9 && n <= args.size()) {
            out += *(args.begin() + (n - 1));
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

}  // namespace q
