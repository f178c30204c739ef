#include "themes/texturegroup.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "config/paths.h"
#include "config/settings.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

using FT = TextureFieldType;

int32_t* AsInt(uint32_t& v) { return reinterpret_cast<int32_t*>(&v); }

// Writer order; the reader looks keys up in the same table.
const TextureField kFields[] = {
    {"Power1", FT::Real, nullptr, [](TextureParams& p) { return &p.Power[0]; }},
    {"Power2", FT::Real, nullptr, [](TextureParams& p) { return &p.Power[1]; }},
    {"Power3", FT::Real, nullptr, [](TextureParams& p) { return &p.Power[2]; }},
    {"Power4", FT::Real, nullptr, [](TextureParams& p) { return &p.Power[3]; }},
    {"Power5", FT::Real, nullptr, [](TextureParams& p) { return &p.Power[4]; }},
    {"SeedValue1", FT::Integer, [](TextureParams& p) { return &p.SeedValue[0]; }, nullptr},
    {"SeedValue2", FT::Integer, [](TextureParams& p) { return &p.SeedValue[1]; }, nullptr},
    {"SeedValue3", FT::Integer, [](TextureParams& p) { return &p.SeedValue[2]; }, nullptr},
    {"SeedValue4", FT::Integer, [](TextureParams& p) { return &p.SeedValue[3]; }, nullptr},
    {"SeedValue5", FT::Integer, [](TextureParams& p) { return &p.SeedValue[4]; }, nullptr},
    {"Dimension1", FT::Real, nullptr, [](TextureParams& p) { return &p.Dimension[0]; }},
    {"Dimension2", FT::Real, nullptr, [](TextureParams& p) { return &p.Dimension[1]; }},
    {"Dimension3", FT::Real, nullptr, [](TextureParams& p) { return &p.Dimension[2]; }},
    {"Dimension4", FT::Real, nullptr, [](TextureParams& p) { return &p.Dimension[3]; }},
    {"Dimension5", FT::Real, nullptr, [](TextureParams& p) { return &p.Dimension[4]; }},
    {"MatrixSize", FT::Integer, [](TextureParams& p) { return &p.MatrixSize; }, nullptr},
    {"TextureType", FT::Integer, [](TextureParams& p) { return &p.TextureType; }, nullptr},
    {"ForeColour1", FT::Integer, [](TextureParams& p) { return AsInt(p.ForeColour[0]); }, nullptr},
    {"ForeColour2", FT::Integer, [](TextureParams& p) { return AsInt(p.ForeColour[1]); }, nullptr},
    {"ForeColour3", FT::Integer, [](TextureParams& p) { return AsInt(p.ForeColour[2]); }, nullptr},
    {"ForeColour4", FT::Integer, [](TextureParams& p) { return AsInt(p.ForeColour[3]); }, nullptr},
    {"ForeColour5", FT::Integer, [](TextureParams& p) { return AsInt(p.ForeColour[4]); }, nullptr},
    {"BackColour", FT::Integer, [](TextureParams& p) { return AsInt(p.BackColour); }, nullptr},
    {"CreaterCount", FT::Integer, [](TextureParams& p) { return &p.CreaterCount; }, nullptr},
    {"CreaterDepth", FT::Real, nullptr, [](TextureParams& p) { return &p.CreaterDepth; }},
    {"ColorRed0", FT::Real, nullptr, [](TextureParams& p) { return &p.ColorRed[0]; }},
    {"ColorRed1", FT::Real, nullptr, [](TextureParams& p) { return &p.ColorRed[1]; }},
    {"ColorRed2", FT::Real, nullptr, [](TextureParams& p) { return &p.ColorRed[2]; }},
    {"ColorRed3", FT::Real, nullptr, [](TextureParams& p) { return &p.ColorRed[3]; }},
    {"ColorGreen0", FT::Real, nullptr, [](TextureParams& p) { return &p.ColorGreen[0]; }},
    {"ColorGreen1", FT::Real, nullptr, [](TextureParams& p) { return &p.ColorGreen[1]; }},
    {"ColorGreen2", FT::Real, nullptr, [](TextureParams& p) { return &p.ColorGreen[2]; }},
    {"ColorGreen3", FT::Real, nullptr, [](TextureParams& p) { return &p.ColorGreen[3]; }},
    {"ColorBlue0", FT::Real, nullptr, [](TextureParams& p) { return &p.ColorBlue[0]; }},
    {"ColorBlue1", FT::Real, nullptr, [](TextureParams& p) { return &p.ColorBlue[1]; }},
    {"ColorBlue2", FT::Real, nullptr, [](TextureParams& p) { return &p.ColorBlue[2]; }},
    {"ColorBlue3", FT::Real, nullptr, [](TextureParams& p) { return &p.ColorBlue[3]; }},
    {"BubbleCount", FT::Integer, [](TextureParams& p) { return &p.BubbleCount; }, nullptr},
    {"BubbleSize", FT::Integer, [](TextureParams& p) { return &p.BubbleSize; }, nullptr},
    {"BubblePower", FT::Real, nullptr, [](TextureParams& p) { return &p.BubblePower; }},
    {"BubbleShape", FT::Integer, [](TextureParams& p) { return &p.BubbleShape; }, nullptr},
    {"PerturbationPower", FT::Real, nullptr, [](TextureParams& p) { return &p.PerturbationPower; }},
};

// Matrix sizes from files are held to the range the editor offers.
constexpr int32_t kMatrixMin = 32, kMatrixMax = 1024;

const TextureField* FindField(std::string_view key) {
    for (const auto& f : kFields)
        if (q::EqualsNoCase(f.key, key)) return &f;
    return nullptr;
}

// Lines as a fixed 8192-byte line buffer reads them: a longer line arrives in
// pieces; a NUL byte ends the text of its line; trailing bytes of 32 or less go.
class LineSplitter {
public:
    explicit LineSplitter(std::span<const uint8_t> data) : data_(data) {}
    bool next(std::string_view& line) {
        if (pos_ >= data_.size()) return false;
        size_t start = pos_, end = pos_;
        const size_t limit = std::min(data_.size(), start + kPiece);
        while (end < limit && data_[end] != '\n') ++end;
        pos_ = (end < data_.size() && data_[end] == '\n') ? end + 1 : end;
        auto* p = reinterpret_cast<const char*>(data_.data()) + start;
        size_t n = end - start;
        if (const void* z = std::memchr(p, 0, n)) n = size_t(static_cast<const char*>(z) - p);
        while (n > 0 && static_cast<unsigned char>(p[n - 1]) <= 32) --n;
        line = std::string_view(p, n);
        return true;
    }

private:
    static constexpr size_t kPiece = 8191;
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

// Splits "key = value" at the first '='; false for comments and lines without one.
bool SplitKeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
    if (line.empty() || line[0] == ';') return false;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = line.substr(0, eq);
    while (!key.empty() && static_cast<unsigned char>(key.back()) <= 32) key.remove_suffix(1);
    value = line.substr(eq + 1);
    while (!value.empty() && (static_cast<unsigned char>(value.front()) < 33 || value.front() == '='))
        value.remove_prefix(1);
    while (!value.empty() && static_cast<unsigned char>(value.back()) <= 32) value.remove_suffix(1);
    return true;
}

void ApplyField(TextureItem& item, std::string_view key, std::string_view value, bool& named) {
    if (q::EqualsNoCase(key, "TextureName")) {
        item.name.assign(value.substr(0, kTextureNameMax));
        named = true;
        return;
    }
    const TextureField* f = FindField(key);
    if (!f) return;
    if (f->type == FT::Integer) {
        int32_t v = ParseTextureInteger(value);
        if (q::EqualsNoCase(f->key, "MatrixSize")) v = std::clamp(v, kMatrixMin, kMatrixMax);
        *f->intField(item.params) = v;
    } else {
        *f->realField(item.params) = ParseTextureReal(value);
    }
}

}  // namespace

std::span<const TextureField> TextureFields() { return kFields; }

int32_t ParseTextureInteger(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    int64_t v = 0;
    const int64_t cap = int64_t(1) << 33;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = std::min(cap, v * 10 + (s[i] - '0'));
    if (neg) v = -v;
    // Written unsigned, so values up to 2^32 - 1 come back as the same 32 bits.
    v = std::clamp<int64_t>(v, INT32_MIN, UINT32_MAX);
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

float ParseTextureReal(std::string_view s) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string text(s.substr(0, 256));
    if (!cLocale) return std::strtof(text.c_str(), nullptr);
    return strtof_l(text.c_str(), nullptr, cLocale);
}

std::string FormatTextureReal(float v) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, double(v), std::chars_format::fixed, 6);
    return std::string(buf, r.ptr);
}

std::string FormatTextureInteger(int32_t v) { return std::to_string(static_cast<uint32_t>(v)); }

size_t InsertTextureItem(std::vector<TextureItem>& items, TextureItem item) {
    auto less = [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            auto lx = static_cast<unsigned char>((x >= 'A' && x <= 'Z') ? x + 32 : x);
            auto ly = static_cast<unsigned char>((y >= 'A' && y <= 'Z') ? y + 32 : y);
            return lx < ly;
        });
    };
    auto at = std::upper_bound(items.begin(), items.end(), item.name,
                               [&](const std::string& n, const TextureItem& e) { return less(n, e.name); });
    size_t pos = size_t(at - items.begin());
    items.insert(at, std::move(item));
    return pos;
}

bool ParseTextureGroup(std::span<const uint8_t> data, std::vector<TextureItem>& items, int32_t& writeable) {
    items.clear();
    LineSplitter lines(data);
    std::string_view line;
    if (!lines.next(line) || line != kTextureGroupMagic) return false;

    std::string_view key, value;
    bool more = lines.next(line);
    while (more) {
        if (q::EqualsNoCase(line, ":BEGINITEM")) {
            TextureItem item;
            bool named = false;
            // The item runs to ":ENDITEM" or to the end of the file.
            while ((more = lines.next(line))) {
                if (q::EqualsNoCase(line, ":ENDITEM")) break;
                if (SplitKeyValue(line, key, value)) ApplyField(item, key, value, named);
            }
            if (!named) item.name = kUnnamedTexture;
            if (items.size() < kTextureGroupMaxItems) InsertTextureItem(items, std::move(item));
            if (more) more = lines.next(line);
            continue;
        }
        if (SplitKeyValue(line, key, value) && q::EqualsNoCase(key, "Writeable")) writeable = ParseTextureInteger(value);
        more = lines.next(line);
    }
    return true;
}

bool ReadTextureGroupFile(const std::string& path, std::vector<TextureItem>& items, int32_t& writeable) {
    auto bytes = q::ReadFileBytes(path, kTextureGroupMaxFileSize);
    if (!bytes) {
        items.clear();
        return false;
    }
    return ParseTextureGroup(*bytes, items, writeable);
}

std::string CtimeText(int year, int month, int day, int weekday, int hour, int minute, int second) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", kDays[std::clamp(weekday, 0, 6)],
                  kMonths[std::clamp(month, 1, 12) - 1], day, hour, minute, second, year);
    return std::string(buf).substr(0, 24);
}

TextureGroupStamp CurrentTextureGroupStamp() {
    q::LocalTime t = q::CurrentLocalTime();
    TextureGroupStamp s;
    s.updateTime = CtimeText(t.year, t.month, t.day, t.weekday, t.hour, t.minute, t.second);
    s.owner = q::Utf8ToCp1252(q::RegisteredOwner());
    s.organisation = q::Utf8ToCp1252(q::RegisteredOrganisation());
    return s;
}

namespace {
// A stored text must stay on its line.
std::string OneLine(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return out;
}
}  // namespace

std::string FormatTextureGroup(const std::vector<TextureItem>& items, const TextureGroupStamp& stamp, int writeable) {
    std::string out;
    auto line = [&](std::string_view s) {
        out += s;
        out += "\r\n";
    };
    line(kTextureGroupMagic);
    line(";This is a machine-generated text file. If you edit it by hand, you");
    line(";run the very real and tangible risk of causing all time and space to");
    line(";implode upon itself and bring about the extinction of reality as we");
    line(";know it. Think carefully...");
    line("Version=5.0a");
    line("Patch=23");
    line("Itemcount=" + std::to_string(items.size()));
    line("Writeable=" + std::to_string(writeable));
    line("UpdateTimeDate=" + OneLine(stamp.updateTime.substr(0, 24)));
    line("MachineName=" + OneLine(stamp.owner));
    line("MachineOrganization=" + OneLine(stamp.organisation));
    line(";Items begin");
    for (const auto& item : items) {
        TextureParams p = item.params;
        line(":BEGINITEM");
        line("TextureName=" + OneLine(item.name));
        for (const auto& f : kFields) {
            std::string v = f.type == FT::Integer ? FormatTextureInteger(*f.intField(p))
                                                  : FormatTextureReal(*f.realField(p));
            line(std::string(f.key) + "=" + v);
        }
        line(":ENDITEM");
    }
    line(";Items end -- beyond this point be dragons.");
    return out;
}

bool WriteTextureGroupFile(const std::string& path, const std::vector<TextureItem>& items, bool createBackup,
                           const TextureGroupStamp& stamp) {
    if (createBackup && q::FileExists(path)) {
        std::string bak = path + ".bak";
        q::RemoveFile(bak);
        q::CopyFileAtomic(path, bak);
    }
    return q::WriteFileAtomic(path, FormatTextureGroup(items, stamp));
}

std::string CurrentTextureGroupPath() { return ProductFolderPath(Config().DefaultTextureFileName); }

bool ReadCurrentTextureGroup(std::vector<TextureItem>& items, int32_t& writeable) {
    std::string path = CurrentTextureGroupPath();
    if (path.empty() || !q::IsPlainFileName(Config().DefaultTextureFileName)) {
        items.clear();
        return false;
    }
    return ReadTextureGroupFile(path, items, writeable);
}

bool WriteCurrentTextureGroup(const std::vector<TextureItem>& items) {
    std::string path = CurrentTextureGroupPath();
    if (path.empty() || !q::IsPlainFileName(Config().DefaultTextureFileName)) return false;
    return WriteTextureGroupFile(path, items, Config().CreateBackups != 0);
}
