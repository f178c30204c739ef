// colours show FILE: the named colours of a colour table as the chooser lists them.
#include <cstdio>
#include <cstring>

#include "imaging/colourtable.h"
#include "platform/text.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"

int ColoursCommand(int argc, char** argv) {
    if (argc >= 1 && (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h"))) {
        tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool colours show FILE"));
        tool::Say(stdout, "", 1,
                  QT_TRANSLATE_NOOP("Tool", "  prints each entry of the colour table as NAME<TAB>R,G,B, sorted by name;\n"
                                    "  lines of the file that do not parse are left out, as the program does."));
        return 0;
    }
    if (argc != 2 || std::strcmp(argv[0], "show") != 0) {
        tool::Say(stderr, "", 1, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool colours show FILE"));
        return 2;
    }
    std::vector<q::NamedColour> list;
    if (!q::LoadColourTable(argv[1], list)) {
        tool::Say(stderr, "colours", 1, QT_TRANSLATE_NOOP("Tool", "cannot read the colour table %1"), argv[1]);
        return 1;
    }
    for (const q::NamedColour& e : list)
        std::printf("%s\t%u,%u,%u\n", q::Cp1252ToUtf8(e.name).c_str(), e.colour & 0xFF, (e.colour >> 8) & 0xFF,
                    (e.colour >> 16) & 0xFF);
    return 0;
}
