// The open-file dialogs for pictures: tiles, personal-day pictures (several files)
// and animations, each with a preview of the selected file.
#pragma once
#include <string>
#include <vector>

class QWidget;

enum class ImageOpenVariant { Tiles, PersonalDays, Animations };

// `path` holds, on entry, a path whose folder is where the dialog starts. True when the
// user chose a file: `path` is then the (first) chosen file and `chosen`, when given,
// every chosen file as a full path (several only in the PersonalDays variant).
// `filterIndex` (the ImageFileOpenIndex setting; the Animations variant ignores it) and
// `showPreview` (ShowFileOpenPreview) are read and, after OK, written back.
bool OpenImageFile(QWidget* owner, ImageOpenVariant variant, std::string& path, int& filterIndex,
                   int& showPreview, std::vector<std::string>* chosen = nullptr);
