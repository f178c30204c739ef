#include "imaging/qt/imageopen.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

// A plain chooser for now: the preview panel comes with the picture dialogs' own widget.
bool OpenImageFile(QWidget* owner, ImageOpenVariant variant, std::string& path, int& filterIndex,
                   int& showPreview, std::vector<std::string>* chosen) {
    (void)showPreview;
    const QStringList images = {"JPEG files (*.jpg)", "BMP files (*.bmp)", "GIF files (*.gif)", "PCX files (*.pcx)",
                                "TGA files (*.tga)", "PNG files (*.png)",
                                "All files (*.jpg *.bmp *.gif *.pcx *.tga *.png)"};
    const QStringList gifs = {"GIF files (*.gif)", "All files (*)"};
    const QStringList& filters = variant == ImageOpenVariant::Animations ? gifs : images;
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ReadOnly, true);
    dialog.setNameFilters(filters);
    const int index = variant == ImageOpenVariant::Animations ? 0 : filterIndex;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
    dialog.setFileMode(variant == ImageOpenVariant::PersonalDays ? QFileDialog::ExistingFiles
                                                                 : QFileDialog::ExistingFile);
    dialog.setDirectory(QFileInfo(QString::fromLocal8Bit(path.c_str())).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    if (variant != ImageOpenVariant::Animations) filterIndex = int(filters.indexOf(dialog.selectedNameFilter()));
    path = dialog.selectedFiles().first().toLocal8Bit().toStdString();
    if (chosen) {
        chosen->clear();
        for (const QString& f : dialog.selectedFiles()) chosen->push_back(f.toLocal8Bit().toStdString());
    }
    return true;
}
