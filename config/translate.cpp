#include "config/translate.h"

#include <atomic>

#include "platform/text.h"

namespace q {

namespace {
std::atomic<TranslateHook> g_hook {nullptr};
}

void SetTranslateHook(TranslateHook hook) { g_hook = hook; }
bool HasTranslateHook() { return g_hook.load() != nullptr; }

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
