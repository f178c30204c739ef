#include "app/printcommand.h"

#include <cstring>

#include "app/elements/resources.h"
#include "app/elements/state.h"
#include "config/settings.h"
#include "daydata/dayentry.h"
#include "platform/files.h"
#include "print/book.h"
#include "print/content.h"

q::print::PrintSource PrintSourceFromState(q::MainState& state) {
    using namespace q::print;
    if (!state.Entry.EntryText) q::LoadEntry(state);
    if (!state.DayInfoText) q::RebuildDayInfo(state);
    if (state.MoonPhase < 0) q::RecomputeMoon(state);
    std::string info;
    {
        q::Locked<char> t(state.DayInfoText.get());
        if (t) info.assign(t.get(), strnlen(t.get(), t.size()));
    }
    const q::LocalTime& d = state.DateTime;
    const std::string resources = q::FolderOf(q::elements::ResourcePath("moon.bmp"));
    PrintSource source;
    source.day = DayFromShown(d.year, d.month, d.day, info, q::DayTextOf(state), state.Entry.EntryPicture.get(),
                              MoonImage(resources, state.MoonPhase));
    const int year = d.year, month = d.month;
    const bool monday = Config().StartMonday != 0;
    source.month = [year, month, monday] {
        return GatherMonth(year, month, monday, q::DayLoadOptionsFromSettings(false), true);
    };
    source.themeLook = ThemeLook(state.Theme, int(kA4Width * 1.5), int(kA4Height * 1.5));
    return source;
}

bool RunPrintCommand(QWidget* window, q::MainState* state) {
    if (!state) return false;
    q::print::PrintSource source = PrintSourceFromState(*state);
    return q::print::RunPrintBox(window, source) == 1;
}
