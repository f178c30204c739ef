#include "daydata/yearbuild.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "config/translate.h"
#include "daydata/calendar.h"
#include "imaging/formats.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/text.h"

namespace q {

namespace {

std::vector<uint8_t> Compress(const uint8_t* data, size_t n) {
    uLongf bound = compressBound(uLong(n));
    std::vector<uint8_t> out(bound);
    if (compress2(out.data(), &bound, data, uLong(n), 9) != Z_OK) return {};
    out.resize(bound);
    return out;
}

void PutTable(std::vector<uint8_t>& f, size_t at, int i, uint32_t v) { PutLE32(f.data() + at + size_t(i) * 4, v); }

std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

bool IsYes(const std::string& v) {
    return EqualsNoCase(v, "yes") || EqualsNoCase(v, "true") || EqualsNoCase(v, "on") || v == "1";
}

// "123" (a day index) or "12-07" (month and day); -1 for anything else.
int DayOfStem(const std::string& stem) {
    auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (stem.size() == 3 && digits(stem)) {
        int d = std::stoi(stem);
        return d < kYearSlots ? d : -1;
    }
    if (stem.size() == 5 && stem[2] == '-' && digits(stem.substr(0, 2)) && digits(stem.substr(3))) {
        int m = std::stoi(stem.substr(0, 2)), d = std::stoi(stem.substr(3));
        if (m < 1 || m > 12 || d < 1 || d > kMonthLengths[1][m - 1]) return -1;
        return DayOfYear(0, m - 1, d);
    }
    return -1;
}

std::string StemOf(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string ToCrLf(const std::string& s) {
    std::string out;
    out.reserve(s.size() + s.size() / 16);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') continue;
        if (s[i] == '\n') out += '\r';
        out += s[i];
    }
    return out;
}

}  // namespace

std::vector<uint8_t> WriteYearFile(const YearBuildInput& in) {
    std::vector<uint8_t> f(kYearHeaderSize, 0);
    std::memcpy(f.data(), in.description.data(), std::min(in.description.size(), kDescriptionSize - 1));
    f[kFlagsAt] = in.flags;
    for (int d = 0; d < kYearSlots; ++d) {
        const YearBuildDay& day = in.days[d];
        std::vector<uint8_t> text(day.text.begin(), day.text.end());
        if (in.flags & kScrambledTexts) UnscrambleEntry(text.data(), text.size(), d);
        std::vector<uint8_t> packed = Compress(text.data(), text.size());
        PutTable(f, kTextOffsetAt, d, uint32_t(f.size()));
        PutTable(f, kTextStoredSizeAt, d, uint32_t(packed.size()));
        PutTable(f, kTextSizeAt, d, uint32_t(text.size()));
        f.insert(f.end(), packed.begin(), packed.end());

        if (day.picture.empty()) {
            PutTable(f, kDayPictureAt, d, uint32_t(-1));
            continue;
        }
        std::vector<uint8_t> pic = day.picture;
        PutTable(f, kPictureOffsetAt, d, uint32_t(f.size()));
        PutTable(f, kDayPictureAt, d, uint32_t(d));
        if (in.flags & kScrambledPictures) UnscrambleEntry(pic.data(), pic.size(), d);
        if (in.flags & kJpegPictures) {
            PutTable(f, kPictureStoredSizeAt, d, uint32_t(pic.size()));
            PutTable(f, kPictureSizeAt, d, uint32_t(pic.size()));
            f.insert(f.end(), pic.begin(), pic.end());
        } else {
            std::vector<uint8_t> z = Compress(pic.data(), pic.size());
            PutTable(f, kPictureStoredSizeAt, d, uint32_t(z.size()));
            PutTable(f, kPictureSizeAt, d, uint32_t(pic.size()));
            f.insert(f.end(), z.begin(), z.end());
        }
    }
    return f;
}

std::vector<uint8_t> PackedDibFromBmp(const std::vector<uint8_t>& file) {
    ByteReader r(file.data(), file.size());
    uint16_t magic = 0, planes = 0, bits = 0;
    uint32_t offBits = 0, hdrSize = 0, compression = 0, clrUsed = 0;
    int32_t width = 0, height = 0;
    r.u16(magic);
    r.skip(8);
    r.u32(offBits);
    r.u32(hdrSize);
    r.i32(width);
    r.i32(height);
    r.u16(planes);
    r.u16(bits);
    r.u32(compression);
    r.skip(12);
    r.u32(clrUsed);
    if (!r.ok() || magic != 0x4D42 || hdrSize < 40 || width <= 0 || height == 0 || height == INT32_MIN ||
        compression != 0)
        return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32 && bits != 16) return {};
    bool topDown = height < 0;
    uint32_t rowsCount = uint32_t(topDown ? -int64_t(height) : height);
    size_t entries = bits <= 8 ? (size_t(1) << bits) : 0;
    size_t stride = DibStride(width, bits), image;
    if (!stride || !MulSize(stride, rowsCount, image)) return {};
    size_t tableAt = 14 + hdrSize;
    size_t given = bits <= 8 ? std::min<size_t>(clrUsed ? clrUsed : entries, entries) : 0;
    if (tableAt + given * 4 > file.size() || offBits > file.size() || file.size() - offBits < image) return {};

    size_t total;
    if (file.size() < 54 || !AddSize(40 + entries * 4, image, total)) return {};
    std::vector<uint8_t> dib(total, 0);
    std::memcpy(dib.data(), file.data() + 14, 40);
    PutLE32(dib.data(), 40);
    PutLE32(dib.data() + 8, rowsCount);
    PutLE32(dib.data() + 20, uint32_t(image));
    PutLE32(dib.data() + 32, 0);
    PutLE32(dib.data() + 36, 0);
    if (given) std::memcpy(dib.data() + 40, file.data() + tableAt, given * 4);
    uint8_t* rows = dib.data() + 40 + entries * 4;
    for (uint32_t y = 0; y < rowsCount; ++y) {
        uint32_t from = topDown ? rowsCount - 1 - y : y;
        std::memcpy(rows + size_t(y) * stride, file.data() + offBits + size_t(from) * stride, stride);
    }
    return dib;
}

bool LoadYearSource(const std::string& folder, const std::string& picturesFolder, YearBuildInput& out,
                    std::string& error) {
    if (!FolderExists(folder)) {
        error = q::TranslateWith("DayData", QT_TRANSLATE_NOOP("DayData", "no such folder: %1"), {folder});
        return false;
    }
    bool utf8 = true;
    std::string pictures = picturesFolder;
    out.flags = 0;
    if (auto cfg = FindFileNoCase(folder, "year.txt")) {
        auto bytes = ReadFileBytes(*cfg, 1 << 20);
        if (!bytes) {
            error = q::TranslateWith("DayData", QT_TRANSLATE_NOOP("DayData", "cannot read %1"), {*cfg});
            return false;
        }
        std::string all(bytes->begin(), bytes->end());
        size_t pos = 0;
        int lineNo = 0;
        while (pos <= all.size()) {
            size_t nl = all.find('\n', pos);
            std::string line = all.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
            pos = nl == std::string::npos ? all.size() + 1 : nl + 1;
            ++lineNo;
            line = Trim(line);
            if (line.empty() || line[0] == '#') continue;
            size_t eq = line.find('=');
            if (eq == std::string::npos) {
                error = *cfg + ":" + std::to_string(lineNo) + ": expected key = value";
                return false;
            }
            std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
            if (EqualsNoCase(key, "description")) out.description = value;
            else if (EqualsNoCase(key, "encoding")) {
                if (EqualsNoCase(value, "utf-8")) utf8 = true;
                else if (EqualsNoCase(value, "windows-1252")) utf8 = false;
                else {
                    error = *cfg + ": encoding is utf-8 or windows-1252";
                    return false;
                }
            } else if (EqualsNoCase(key, "scramble-texts")) {
                if (IsYes(value)) out.flags |= kScrambledTexts;
            } else if (EqualsNoCase(key, "scramble-pictures")) {
                if (IsYes(value)) out.flags |= kScrambledPictures;
            } else if (EqualsNoCase(key, "jpeg-pictures")) {
                if (IsYes(value)) out.flags |= kJpegPictures;
            } else if (EqualsNoCase(key, "pictures")) {
                if (pictures.empty()) pictures = value.empty() || value[0] == '/' ? value : JoinPath(folder, value);
            } else {
                error = *cfg + ":" + std::to_string(lineNo) + ": unknown key '" + key + "'";
                return false;
            }
        }
    }
    if (utf8) out.description = Utf8ToCp1252(out.description);

    std::array<std::string, kYearSlots> textFrom, pictureFrom;
    for (const std::string& name : ListFilesNoCase(folder, "*.txt")) {
        if (EqualsNoCase(name, "year.txt")) continue;
        int d = DayOfStem(StemOf(name));
        if (d < 0) continue;  // notes and other files may share the folder
        if (!textFrom[d].empty()) {
            error = name + " and " + textFrom[d] + " are both day " + std::to_string(d);
            return false;
        }
        textFrom[d] = name;
        auto bytes = ReadFileBytes(JoinPath(folder, name), 1 << 20);
        if (!bytes) {
            error = q::TranslateWith("DayData", QT_TRANSLATE_NOOP("DayData", "cannot read %1"), {name});
            return false;
        }
        std::string text(bytes->begin(), bytes->end());
        if (utf8) text = Utf8ToCp1252(text);
        out.days[d].text = ToCrLf(text);
    }

    bool jpeg = out.flags & kJpegPictures;
    std::vector<std::string> folders{folder};
    if (!pictures.empty()) {
        if (!FolderExists(pictures)) {
            error = q::TranslateWith("DayData", QT_TRANSLATE_NOOP("DayData", "no such pictures folder: %1"), {pictures});
            return false;
        }
        folders.push_back(pictures);
    }
    for (const std::string& dir : folders) {
        for (const std::string& name : ListFilesNoCase(dir, "*.*")) {
            std::string ext = ExtensionOf(name);
            if (EqualsNoCase(ext, "txt")) continue;
            int d = DayOfStem(StemOf(name));
            if (d < 0 || ImageFormatOfPath(name.c_str()) < 0) continue;
            if (!pictureFrom[d].empty()) {
                error = name + " and " + pictureFrom[d] + " are both pictures of day " + std::to_string(d);
                return false;
            }
            pictureFrom[d] = name;
            std::string path = JoinPath(dir, name);
            auto bytes = ReadFileBytes(path, size_t(64) << 20);
            if (!bytes) {
                error = q::TranslateWith("DayData", QT_TRANSLATE_NOOP("DayData", "cannot read %1"), {path});
                return false;
            }
            bool isJpeg = EqualsNoCase(ext, "jpg") || EqualsNoCase(ext, "jpeg");
            if (jpeg) {
                if (!isJpeg) {
                    error = path + ": jpeg-pictures needs .jpg pictures";
                    return false;
                }
                if (bytes->size() > kDayPictureLimit) {
                    error = path + ": the picture is larger than a day's picture may be (16 MB)";
                    return false;
                }
                out.days[d].picture = std::move(*bytes);
                continue;
            }
            std::vector<uint8_t> dib;
            if (EqualsNoCase(ext, "bmp")) dib = PackedDibFromBmp(*bytes);
            if (dib.empty()) {
                Block image(ReadImageFile(path.c_str()));
                Locked<uint8_t> p(image.get());
                if (p) dib.assign(p.get(), p.get() + image.size());
            }
            if (dib.empty() || !IsUsablePackedDib(dib.data(), dib.size())) {
                error = path + ": not an image this builder can store";
                return false;
            }
            if (dib.size() > kDayPictureLimit) {
                error = path + ": the picture is larger than a day's picture may be (16 MB decoded)";
                return false;
            }
            out.days[d].picture = std::move(dib);
        }
    }
    return true;
}

}  // namespace q
