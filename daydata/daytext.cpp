#include "daydata/daytext.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace q {

namespace {

struct Source {
    int order;
    DaySectionSource get;
};

std::vector<Source>& Sources() {
    static std::vector<Source> sources;
    return sources;
}

}  // namespace

void AddDaySectionSource(int order, DaySectionSource source) {
    auto& all = Sources();
    auto at = std::upper_bound(all.begin(), all.end(), order, [](int o, const Source& s) { return o < s.order; });
    all.insert(at, Source{order, std::move(source)});
}

void ClearDaySectionSources() { Sources().clear(); }

std::string DaySectionText(int order, int year, int month, int day) {
    std::string out;
    for (const Source& s : Sources()) {
        if (s.order != order || !s.get) continue;
        std::string text = s.get(year, month, day);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (text.empty()) continue;
        if (!out.empty()) out += "\r\n";
        out += text;
    }
    return out;
}

std::string DaySectionsText(int year, int month, int day) {
    std::string out;
    for (const Source& s : Sources()) {
        std::string text = s.get ? s.get(year, month, day) : std::string();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (text.empty()) continue;
        out += text;
        out += "\r\n\r\n";
    }
    return out;
}

std::string ComposeDayText(int year, int month, int day, std::string_view entryText) {
    std::string out = DaySectionsText(year, month, day);
    out.append(entryText);
    return out;
}

}  // namespace q
