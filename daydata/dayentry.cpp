#include "daydata/dayentry.h"

#include <algorithm>

#include "daydata/calendar.h"
#include "daydata/personal.h"
#include "daydata/yearfile.h"
#include "imaging/dib.h"
#include "imaging/formats.h"
#include "platform/files.h"

namespace q {

namespace {

// Scales an image to cover 120 x 165 and cuts out its centre.
DibHandle FitPersonalPicture(DibHandle source) {
    return CoverAndCut(source, kPersonalPictureWidth, kPersonalPictureHeight);
}

DibHandle LoadGraphic(const std::string& name, const DayLoadOptions& o) {
    // Only a plain name inside the Personal folder: no '/' and no "..".
    if (!IsPlainFileName(name)) return nullptr;
    auto path = FindFileNoCase(o.personalFolder, name);
    if (!path) return nullptr;
    Block image(ReadImageFile(path->c_str()));
    if (!image) return nullptr;
    return FitPersonalPicture(image.get());
}

DibHandle LoadInternalPicture(int32_t n, const DayLoadOptions& o) {
    YearFile file(o.yearPath);
    YearHeader header;
    if (!file.IsOpen() || !ReadYearHeader(file, header)) return nullptr;
    n = std::clamp<int32_t>(n, 0, kYearSlots - 1);
    if (header.PictureOffset[n] == 0) n = 0;
    return LoadYearPicture(file, header, n, header.Flags, o.tempFolder);
}

}  // namespace

bool LoadPersonalEntry(DayEntry& entry, int month, int day, const DayLoadOptions& o) {
    if (month < 1 || month > 12) return false;
    std::optional<PersonalDay> read = ReadPersonalDayOf(o.personalFolder, month - 1, day);
    if (!read) return false;
    PersonalDay& pd = *read;
    // As long as a year-file entry may be, and no longer.
    if (pd.text.size() > kEntryTextLimit) pd.text.resize(kEntryTextLimit);
    Block text(PersonalTextBlock(pd.text));
    if (!text) return false;
    entry.EntryText = std::move(text);
    entry.EntryPicture.reset();

    const std::string& line = pd.pictureLine;
    if (line.compare(0, 8, ":GRAPHIC") == 0) {
        entry.EntryPicture.reset(LoadGraphic(PictureLineArgument(line), o));
        return bool(entry.EntryPicture);
    }
    if (line.compare(0, 8, ":PICTURE") == 0) {
        entry.EntryPicture.reset(LoadInternalPicture(PictureNumber(PictureLineArgument(line)), o));
        return bool(entry.EntryPicture);
    }
    return true;  // text only
}

bool LoadDayEntry(DayEntry& entry, int month, int day, const DayLoadOptions& o) {
    entry.DayIndex = std::clamp(DayIndexOfDate(month, day), 0, kYearSlots - 1);
    if (!o.browsing || o.includePersonal) {
        if (LoadPersonalEntry(entry, month, day, o)) return true;
    }
    entry.EntryPicture.reset();
    entry.EntryText.reset();

    YearFile file(o.yearPath);
    YearHeader header;
    if (!file.IsOpen() || !ReadYearHeader(file, header)) return false;
    int d = entry.DayIndex;
    int p = header.DayPicture[d];
    if (p >= 0) {
        Block picture(LoadYearPicture(file, header, p, header.Flags, o.tempFolder));
        if (!picture) return false;
        entry.EntryPicture = std::move(picture);
    }
    Block text(ReadEntryText(file, header, d));
    if (!text) {
        entry.EntryPicture.reset();
        return false;
    }
    entry.EntryText = std::move(text);
    return true;
}

}  // namespace q

#include "config/paths.h"
#include "config/settings.h"

namespace q {

DayLoadOptions DayLoadOptionsFromSettings(bool browsing) {
    DayLoadOptions o;
    const Settings& s = Config();
    if (IsPlainFileName(s.YearPath))
        o.yearPath = FindFileNoCase(ProgramPath(), s.YearPath).value_or(ProgramPath(s.YearPath));
    o.personalFolder = PersonalPath();
    o.tempFolder = ProductFolderPath();
    o.browsing = browsing;
    o.includePersonal = s.CalendarIncludePersonal != 0;
    return o;
}

}  // namespace q
