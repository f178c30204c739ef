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
