#include "app/elements/resources.h"

#include <QImageReader>
#include <QPixmap>
#include <cstring>

#include "config/paths.h"
#include "config/settings.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/system.h"

namespace q::elements {
namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

// Our resource pictures are small; anything larger is not one of them.
constexpr size_t kResourceLimit = size_t(16) << 20;

}  // namespace

void SetResourceFolder(const std::string& folder) { Folder() = folder; }

std::string ResourcePath(const std::string& name) {
    std::string folder = Folder();
    if (folder.empty()) {
        const std::string& app = Config().ApplicationPath;
        folder = JoinPath(app.empty() ? ExecutableFolder() : app, "resources");
    }
    return JoinPath(folder, name);
}

DibHandle LoadResourceBitmap(const std::string& name) {
    auto bytes = ReadFileBytes(ResourcePath(name), kResourceLimit);
    return bytes ? ParseResourceBitmap(*bytes) : nullptr;
}

// Loaded at first use; a picture that is missing is looked for again next time.
static DibHandle Cached(Block& block, const char* name) {
    if (!block) block.reset(LoadResourceBitmap(name));
    return block.get();
}

DibHandle MoonStrip() {
    static Block strip;
    return Cached(strip, "moon.bmp");
}

DibHandle MoonMask() {
    static Block mask;
    return Cached(mask, "moonmask.bmp");
}

QCursor ResourceCursor(int id) {
    QPixmap pm(QString::fromStdString(ResourcePath("cursor" + std::to_string(id) + ".png")));
    if (!pm.isNull()) return QCursor(pm, pm.width() / 2, pm.height() / 2);
    switch (id) {
    case 4003: return QCursor(Qt::SizeFDiagCursor);
    case 4004: return QCursor(Qt::SizeBDiagCursor);
    case 4005: return QCursor(Qt::SizeHorCursor);
    case 4006: return QCursor(Qt::SizeVerCursor);
    default: return QCursor(Qt::SizeAllCursor);
    }
}

namespace {

// Read by Qt's own PNG reader: a reader left to find the format asks every image
// plugin installed first, loading each of them at start.
QIcon PngIcon(const char* name) {
    QImageReader reader(QString::fromStdString(ResourcePath(name)), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace

QIcon ProgramIcon() { return PngIcon("quellary.png"); }
QIcon TrayIcon() { return PngIcon("tray.png"); }

}  // namespace q::elements
