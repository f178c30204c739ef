// A year file: header, every text and the pictures the days name.
#include <cstdint>
#include <cstring>

#include "daydata/search.h"
#include "daydata/yearfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    q::MemorySource src({data, size});
    q::YearHeader h;
    if (!q::ReadYearHeader(src, h)) return 0;
    // JPEG pictures go out to a temporary file and the codecs; here they stay
    // compressed DIBs, which is the part of the loader that parses.
    uint8_t flags = h.Flags & uint8_t(~q::kJpegPictures);
    for (int d = 0; d < q::kYearSlots; ++d) {
        q::Block text(q::ReadEntryText(src, h, d));
        if (text) {
            q::Locked<const char> p(text.get());
            std::string_view t(p.get(), strnlen(p.get(), text.size()));
            (void)q::TextContains(t, "the");
            (void)q::SearchResultLine(d, t);
        }
        q::Block pic(q::LoadYearPicture(src, h, h.DayPicture[d], flags, ""));
    }
    return 0;
}
