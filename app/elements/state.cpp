#include "app/elements/state.h"

#include <cstring>
#include <ctime>
#include <string>

#include "config/paths.h"
#include "config/settings.h"
#include "app/dayinfo/dayinfo.h"
#include "daydata/daytext.h"
#include "sky/almanac.h"
#include "daydata/moon.h"
#include "platform/files.h"
#include "themes/background_cache.h"
#include "themes/material.h"

namespace q {

bool InitMainState(MainState& state, bool withDayInfo) {
    state.DateTime = CurrentLocalTime();
    state.MoonPhase = -1;
    if (!LoadCurrentTheme(state.Theme)) return false;
    if (withDayInfo) RebuildDayInfo(state);
    return true;
}

bool LoadEntry(MainState& state) {
    return LoadDayEntry(state.Entry, state.DateTime.month, state.DateTime.day,
                        DayLoadOptionsFromSettings(state.Browsing));
}

bool RebuildDayInfo(MainState& state) {
    return BuildDayInfo(state.DayInfoText, state.DateTime, DayInfoOptionsFromSettings());
}

int RecomputeMoon(MainState& state) {
    state.MoonPhase = MoonPhaseIndex(state.DateTime.year, state.DateTime.month, state.DateTime.day);
    return state.MoonPhase;
}

TickResult ClockTick(MainState& state) {
    TickResult r;
    const int before = state.MoonPhase;
    if (state.Browsing) return r;
    const LocalTime was = state.DateTime;
    state.DateTime = CurrentLocalTime();
    // The element repaints only for a new text: once a second with the seconds
    // shown, once a minute without them.
    std::string old;
    if (Locked<char> t(state.DayInfoText.get()); t) old.assign(t.get(), strnlen(t.get(), t.size()));
    RebuildDayInfo(state);
    {
        Locked<char> t(state.DayInfoText.get());
        r.dateRepaint = !t || old.size() != strnlen(t.get(), t.size()) || std::memcmp(old.data(), t.get(), old.size()) != 0;
    }
    // The picture moves on about once a day: once an hour is soon enough.
    if (before < 0 || was.year != state.DateTime.year || was.month != state.DateTime.month ||
        was.day != state.DateTime.day || was.hour != state.DateTime.hour)
        RecomputeMoon(state);
    r.moonRepaint = state.MoonPhase != before;
    if (was.year != state.DateTime.year || was.month != state.DateTime.month || was.day != state.DateTime.day) {
        state.Entry.EntryText.reset();
        state.Entry.EntryPicture.reset();
        r.dayChanged = true;
    }
    return r;
}

void DateChanged(MainState& state) {
    RebuildDayInfo(state);
    state.MoonPhase = -1;
    state.Entry.EntryText.reset();
    state.Entry.EntryPicture.reset();
}

bool EnsureBackground(MainState& state, int width, int height) {
    if (state.BackgroundImage) return true;
    state.BackgroundToKeep.clear();
    if (width <= 0 || height <= 0) return false;
    if (state.PlacementMode) {
        Block grey(CreateDib(width, height, nullptr, 24));
        Locked<BitmapInfoHeader> h(grey.get());
        if (!h) return false;
        uint8_t* bits = DibBits(h.get());
        const size_t stride = DibStride(width, 24);
        for (int y = 0; y < height; ++y) std::memset(bits + size_t(y) * stride, 0xA0, size_t(width) * 3);
        state.BackgroundImage = std::move(grey);
        ++state.BackgroundSerial;
        return true;
    }
    if (!state.Theme.material) return false;
    state.BackgroundImage = MakeBackground(state.Theme.material, width, height, state.BackgroundToKeep);
    ++state.BackgroundSerial;
    return bool(state.BackgroundImage);
}

Block MakeBackground(MemHandle material, int width, int height, std::vector<uint8_t>& keyToKeep) {
    keyToKeep.clear();
    std::vector<uint8_t> key;
    if (themes::IsCachedMaterial(material)) {
        key = themes::BackgroundKey(material, width, height);
        Block kept(themes::LoadCachedBackground(themes::BackgroundCacheFolder(), key, width, height));
        if (kept) return kept;
    }
    Block made(renderMaterial(material, width, height));
    if (made) keyToKeep = std::move(key);
    return made;
}

bool TakeBackground(MainState& state, Block& background, std::vector<uint8_t>& keyToKeep) {
    if (state.BackgroundImage || state.PlacementMode || !background) return false;
    state.BackgroundImage = std::move(background);
    state.BackgroundToKeep = std::move(keyToKeep);
    keyToKeep.clear();
    ++state.BackgroundSerial;
    return true;
}

bool KeepBackground(MainState& state) {
    if (state.BackgroundToKeep.empty() || !state.BackgroundImage) return true;
    const std::vector<uint8_t> key = std::move(state.BackgroundToKeep);
    state.BackgroundToKeep.clear();
    return themes::StoreCachedBackground(themes::BackgroundCacheFolder(), key, state.BackgroundImage.get());
}

std::string EntryTextOf(const MainState& state) {
    Locked<char> t(state.Entry.EntryText.get());
    if (!t) return {};
    const size_t size = t.size();
    return std::string(t.get(), strnlen(t.get(), size));
}

std::string MoonTipOf(const MainState& state, const char* separator) {
    const std::time_t t = FromLocalTime(state.DateTime);
    if (t == std::time_t(-1)) return {};
    return sky::SettingsMoonSummary(int64_t(t), separator);
}

std::string DayTextOf(const MainState& state) {
    return ComposeDayText(state.DateTime.year, state.DateTime.month, state.DateTime.day, EntryTextOf(state));
}

}  // namespace q
