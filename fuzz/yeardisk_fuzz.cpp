// A year file on disk, read as the program reads it: the file-backed reader, every
// text, and the pictures the days name, JPEG ones through their temporary file.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "daydata/search.h"
#include "daydata/yearfile.h"
#include "platform/files.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = q::JoinPath(FuzzScratchFolder(), "fuzz.year");
    if (!q::WriteFileAtomic(path, std::span<const uint8_t>(data, size))) return 0;
    q::YearFile file(path);
    q::YearHeader h;
    if (!file.IsOpen() || !q::ReadYearHeader(file, h)) return 0;
    std::set<int> slots;
    for (int d = 0; d < q::kYearSlots; ++d) {
        q::Block text(q::ReadEntryText(file, h, d));
        if (text) {
            q::Locked<const char> p(text.get());
            (void)q::TextContains(std::string_view(p.get(), strnlen(p.get(), text.size())), "day");
        }
        // Each picture slot once, and a few of them: a JPEG costs a file and a decode.
        if (slots.size() < 4 && slots.insert(h.DayPicture[d]).second)
            q::Block picture(q::LoadYearPicture(file, h, h.DayPicture[d], h.Flags, FuzzScratchFolder()));
    }
    q::SearchYear(path, "the", [](const std::string&) {});
    return 0;
}
