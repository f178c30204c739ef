// The uninstaller's fixed texts, shared by its window and its --yes run.
#pragma once

namespace unin {

inline constexpr const char* kTextNoData = "No uninstall data could be found.";
inline constexpr const char* kTextDamaged = "The uninstall data is damaged or incomplete.";
inline constexpr const char* kTextDone = "Your software has been successfully uninstalled";
inline constexpr const char* kTextLeft = "The uninstallation is not complete. These items were left in place:";
inline constexpr const char* kTextCaption = "Message";
inline constexpr const char* kTextWindowTitle = "UNINSTALL";
inline constexpr const char* kTextTitle = "Uninstall %s";
inline constexpr const char* kTextExplanation =
    "You are about to completely remove %s from your system. Click on Uninstall to proceed or on Cancel to "
    "abort this function.\n\nNote that Uninstall will not remove any file type associations for this "
    "application, if present, and it will not remove files other than those installed with the software. If "
    "you have added files or subdirectories to the parent directory of this application, these files and the "
    "directories in which they reside will not be removed.";
inline constexpr const char* kTextUninstall = "Uninstall";
inline constexpr const char* kTextCancel = "Cancel";

}  // namespace unin
