// A year source folder from untrusted bytes: year.txt, two day texts and a BMP
// picture, split at "\n@@\n". What the builder accepts must read back as written.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "daydata/yearbuild.h"
#include "daydata/yearfile.h"
#include "platform/files.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const char* names[] = {"year.txt", "000.txt", "12-07.txt", "000.bmp"};
    std::string_view parts[4];
    for (int i = 0; i < 4; ++i) {
        size_t cut = in.find("\n@@\n");
        parts[i] = in.substr(0, cut);
        in = cut == std::string_view::npos ? std::string_view() : in.substr(cut + 4);
    }
    const std::string& folder = FuzzScratchFolder();
    for (int i = 0; i < 4; ++i) {
        std::string path = q::JoinPath(folder, names[i]);
        if (parts[i].empty()) q::RemoveFile(path);
        else q::WriteFileAtomic(path, parts[i]);
    }
    (void)q::PackedDibFromBmp(std::vector<uint8_t>(parts[3].begin(), parts[3].end()));

    // A "pictures" line may point anywhere; the empty folder given instead wins.
    const std::string pictures = q::JoinPath(folder, "pictures");
    q::MakeFolders(pictures);
    q::YearBuildInput build;
    std::string error;
    if (!q::LoadYearSource(folder, pictures, build, error)) return 0;
    std::vector<uint8_t> file = q::WriteYearFile(build);
    q::MemorySource src(file);
    q::YearHeader h;
    if (!q::ReadYearHeader(src, h)) std::abort();
    for (int d : {0, 341}) {
        q::Block text(q::ReadEntryText(src, h, d));
        if (!text) std::abort();
        q::Locked<const char> t(text.get());
        const std::string& want = build.days[d].text;
        if (std::memcmp(t.get(), want.data(), std::min(want.size(), q::kEntryTextLimit)) != 0) std::abort();
        q::Block picture(q::LoadYearPicture(src, h, d, h.Flags & uint8_t(~q::kJpegPictures), ""));
        if (!build.days[d].picture.empty() && !(h.Flags & q::kJpegPictures) && !picture) std::abort();
    }
    return 0;
}
