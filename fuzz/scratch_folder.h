// Targets that must go through real files share one scratch folder per process,
// made at the first input and removed with its contents when the process ends.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::string& FuzzScratchFolder() {
    struct Folder {
        std::string path;
        Folder() {
            char t[] = "/tmp/quellary-fuzz-XXXXXX";
            if (!::mkdtemp(t)) std::abort();  // nowhere to put the file under test
            path = t;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}
