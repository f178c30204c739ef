// tile list GROUP: the header of a tile group and one line per record.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"
#include "tools/quellary-tool/data_lookup.h"
#include "tools/quellary-tool/tile_list.h"

int TileCommand(int argc, char** argv) {
    if (argc >= 1 && (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h"))) {
        tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool tile list GROUP"));
        tool::Say(stdout, "", 1,
                  QT_TRANSLATE_NOOP("Tool", "  GROUP is an .mtx file, or a name looked up in the user's folder and the defaults."));
        return 0;
    }
    if (argc != 2 || std::strcmp(argv[0], "list") != 0) {
        tool::Say(stderr, "", 1, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool tile list GROUP"));
        return 2;
    }
    std::string path = tool::FindDataFile(argv[1]);
    auto bytes = q::ReadFileBytes(path);
    if (!bytes) {
        tool::Say(stderr, "tile", 1, QT_TRANSLATE_NOOP("Tool", "cannot read %1"), path);
        return 1;
    }
    std::string listing;
    const int code = tool::ListTileRecords(*bytes, path, listing);
    if (listing.empty()) {
        tool::Say(stderr, "tile", 1, QT_TRANSLATE_NOOP("Tool", "%1 is not a tile group"), path);
        return 1;
    }
    std::fwrite(listing.data(), 1, listing.size(), stdout);
    return code;
}
