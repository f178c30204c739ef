// quellary-tool year: build year files from a source folder, list and search them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "daydata/search.h"
#include "daydata/yearbuild.h"
#include "daydata/yearfile.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/numbers.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"

namespace {

void YearUsage(FILE* out) {
    tool::Say(out, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool year build SOURCE OUT.year [--pictures DIR]\n"
                 "       quellary-tool year dump FILE [--day N] [--raw]\n"
                 "       quellary-tool year search FILE TEXT [--raw]"));
    tool::Say(out, "", 1,
              QT_TRANSLATE_NOOP("Tool",
                                "build   writes a year file from a source folder: NNN.txt (day index 000-365)\n"
                                "        or MM-DD.txt per day, an optional picture per day beside it (NNN.bmp,\n"
                                "        MM-DD.jpg, ...) and an optional year.txt of settings (description,\n"
                                "        encoding, scramble-texts, scramble-pictures, jpeg-pictures, pictures).\n"
                                "dump    prints DAYINDEX<TAB>PICTURESLOT<TAB>first line for every entry (slot -1\n"
                                "        for none), or with --day N the whole text of that entry.\n"
                                "search  prints the result lines \"DAYINDEX,first line\" of the entries containing\n"
                                "        TEXT (ASCII letters in any case).\n"
                                "Texts are printed as UTF-8; --raw prints the file's Windows-1252 bytes."));
}

// On a terminal: UTF-8 with LF line ends; --raw: the stored bytes.
void Print(const std::string& s, bool raw) {
    std::string out = s;
    if (!raw) out = q::Cp1252ToUtf8(q::DropCrBeforeLf(s));
    std::fwrite(out.data(), 1, out.size(), stdout);
}

std::string TextOf(MemHandle h) {
    q::Locked<const char> p(h);
    if (!p) return {};
    return std::string(p.get(), strnlen(p.get(), MemSize(h)));
}

std::string FirstLine(const std::string& t) {
    size_t end = 0;
    while (end < t.size() && static_cast<unsigned char>(t[end]) >= 32) ++end;
    return t.substr(0, end);
}

bool ParseIndex(const char* s, int& out) {
    auto v = q::ParseWholeNumber(s, 0, q::kYearSlots - 1);
    if (v) out = int(*v);
    return bool(v);
}

int Build(int argc, char** argv) {
    std::string pictures;
    std::vector<std::string> pos;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--pictures") && i + 1 < argc) pictures = argv[++i];
        else pos.push_back(argv[i]);
    }
    if (pos.size() != 2) {
        YearUsage(stderr);
        return 2;
    }
    q::YearBuildInput in;
    std::string err;
    if (!q::LoadYearSource(pos[0], pictures, in, err)) {
        tool::Say(stderr, "year build", 1, "%1", err);
        return 1;
    }
    if (!q::WriteFileAtomic(pos[1], q::WriteYearFile(in))) {
        tool::Say(stderr, "year build", 1, QT_TRANSLATE_NOOP("Tool", "cannot write %1"), pos[1]);
        return 1;
    }
    return 0;
}

int Dump(int argc, char** argv) {
    bool raw = false;
    int day = -1;
    const char* path = nullptr;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--raw")) raw = true;
        else if (!std::strcmp(argv[i], "--day") && i + 1 < argc) {
            if (!ParseIndex(argv[++i], day)) {
                tool::Say(stderr, "year dump", 1, QT_TRANSLATE_NOOP("Tool", "--day takes a day index 0-365"));
                return 2;
            }
        } else if (!path) path = argv[i];
        else {
            YearUsage(stderr);
            return 2;
        }
    }
    if (!path) {
        YearUsage(stderr);
        return 2;
    }
    q::YearFile file(path);
    q::YearHeader header;
    if (!file.IsOpen() || !q::ReadYearHeader(file, header)) {
        tool::Say(stderr, "year dump", 1, QT_TRANSLATE_NOOP("Tool", "%1 is not a readable year file"), path);
        return 1;
    }
    if (day >= 0) {
        q::Block text(q::ReadEntryText(file, header, day));
        if (!text) {
            tool::Say(stderr, "year dump", 1, QT_TRANSLATE_NOOP("Tool", "entry %1 cannot be read"), day);
            return 1;
        }
        Print(TextOf(text.get()), raw);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    int bad = 0;
    for (int d = 0; d < q::kYearSlots; ++d) {
        q::Block text(q::ReadEntryText(file, header, d));
        if (!text) {
            tool::Say(stderr, "year dump", 1, QT_TRANSLATE_NOOP("Tool", "entry %1 cannot be read"), d);
            ++bad;
            continue;
        }
        int slot = header.DayPicture[d] < 0 ? -1 : header.DayPicture[d];
        std::printf("%d\t%d\t", d, slot);
        Print(FirstLine(TextOf(text.get())) + "\n", raw);
    }
    return std::fflush(stdout) == 0 && bad == 0 ? 0 : 1;
}

int Search(int argc, char** argv) {
    bool raw = false;
    std::vector<std::string> pos;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--raw")) raw = true;
        else pos.push_back(argv[i]);
    }
    if (pos.size() != 2 || pos[1].empty()) {
        YearUsage(stderr);
        return 2;
    }
    std::string needle = raw ? pos[1] : q::Utf8ToCp1252(pos[1]);
    bool ok = q::SearchYear(pos[0], needle, [&](const std::string& line) { Print(line + "\n", raw); });
    if (!ok) {
        // The window's own message, in the user's language.
        tool::Say(stderr, "", 1, "%1", q::translate("Dialogs", "There has been an error accessing the current Year file."));
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int YearCommand(int argc, char** argv) {
    if (argc < 1 || !std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h")) {
        YearUsage(argc < 1 ? stderr : stdout);
        return argc < 1 ? 2 : 0;
    }
    if (!std::strcmp(argv[0], "build")) return Build(argc - 1, argv + 1);
    if (!std::strcmp(argv[0], "dump")) return Dump(argc - 1, argv + 1);
    if (!std::strcmp(argv[0], "search")) return Search(argc - 1, argv + 1);
    tool::Say(stderr, "year", 1, QT_TRANSLATE_NOOP("Tool", "unknown command '%1'"), argv[0]);
    YearUsage(stderr);
    return 2;
}
