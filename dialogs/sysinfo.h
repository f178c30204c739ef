// "System Information": the screen, network, memory, system version and owner.
#pragma once
#include <QDialog>
#include <QPixmap>
#include <string>
#include <vector>

// The field texts the box shows, by control id, in the order they are laid out.
struct SysInfoField {
    int id;
    std::string label;  // empty for the colour text
    std::string value;  // Windows-1252
};
// `screenWide`/`screenDeep` of the primary screen in device pixels, `screenDepth` (bits
// per pixel) as start-up measured it.
std::vector<SysInfoField> SysInfoFields(int screenWide, int screenDeep, int screenDepth);
// A size in the desktop's scaled pixels as device pixels.
QSize DevicePixelSize(QSize logical, double devicePixelRatio);

class SysInfoBox : public QDialog {
    Q_OBJECT
public:
    SysInfoBox(QWidget* owner, const QPixmap& picture);
};

void ShowSystemInfo(QWidget* owner, const QPixmap& picture = {});
