// The open-file dialogs for pictures: tiles, personal-day pictures (several files)
// and animations, each with a preview of the selected file ("CommonOpenFileNameEx").
#pragma once
#include <QWidget>
#include <string>
#include <vector>

#include "imaging/imagepreview.h"

class QCheckBox;
class QLabel;
class QPainter;

enum class ImageOpenVariant { Tiles, PersonalDays, Animations };

// `path` holds, on entry, a path whose folder is where the dialog starts. True when the
// user chose a file: `path` is then the (first) chosen file and `chosen`, when given,
// every chosen file as a full path (several only in the PersonalDays variant).
// `filterIndex` (the ImageFileOpenIndex setting, 1 for the first filter; the Animations
// variant starts at 1 and leaves it alone) is written back after OK; `showPreview`
// (ShowFileOpenPreview) follows the "&Preview" box as soon as it is clicked.
bool OpenImageFile(QWidget* owner, ImageOpenVariant variant, std::string& path, int& filterIndex,
                   int& showPreview, std::vector<std::string>* chosen = nullptr);

// The name filters of a variant, as the dialog lists them.
std::vector<std::string> ImageOpenFilters(ImageOpenVariant variant);

// Paints the preview box: a sunken edge, white inside (2 pixels in), and, when `show`
// and there is an image, the image scaled to fit the whole box keeping its
// proportions, centred and clipped to the inside. `drawn` receives where it went.
void PaintImagePreview(QPainter& painter, const QRect& box, MemHandle image, bool show, QRect* drawn = nullptr);
// The same with the image already made by PreviewImage (null for none).
void PaintScaledPreview(QPainter& painter, const QRect& box, MemHandle scaled, QRect* drawn = nullptr);

// The panel beside the file list: the preview box (1500), "&Preview" (1501) and the
// information text (1502).
class ImagePreviewPanel : public QWidget {
    Q_OBJECT
public:
    ImagePreviewPanel(QWidget* parent, int& showPreview);
    // The selection changed to `path` (a folder or an unreadable file shows nothing).
    void showFile(const std::string& path);
    QWidget* box() const { return box_; }
    QCheckBox* check() const { return check_; }
    QLabel* info() const { return info_; }
    const q::ImagePreview& preview() const { return preview_; }

private:
    int& showPreview_;
    q::ImagePreview preview_;
    QWidget* box_;
    QCheckBox* check_;
    QLabel* info_;
};
