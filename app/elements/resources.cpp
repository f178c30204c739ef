#include "app/elements/resources.h"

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

DibHandle ParseResourceBitmap(std::span<const uint8_t> bytes) {
    if (bytes.size() < 14 + 40) return nullptr;
    if (GetLE16(bytes.data()) != 0x4D42) return nullptr;  // "BM"
    const size_t offset = GetLE32(bytes.data() + 10);
    const uint8_t* h = bytes.data() + 14;
    const uint32_t size = GetLE32(h);
    const int32_t w = int32_t(GetLE32(h + 4)), ht = int32_t(GetLE32(h + 8));
    const uint16_t bits = GetLE16(h + 14);
    const uint32_t compression = GetLE32(h + 16);
    if (size != 40 || w <= 0 || ht <= 0 || w > 8192 || ht > 8192 || (bits != 8 && bits != 24) || compression != 0)
        return nullptr;
    const size_t table = bits == 8 ? 1024 : 0;
    size_t image = 0, end = 0;
    if (!MulSize(DibStride(w, bits), size_t(ht), image) || !AddSize(offset, image, end)) return nullptr;
    if (offset != 14 + 40 + table || bytes.size() < end) return nullptr;
    Block dib(MemAlloc(40 + table + image));
    Locked<uint8_t> p(dib.get());
    if (!p) return nullptr;
    std::memcpy(p.get(), h, 40 + table);
    std::memcpy(p.get() + 40 + table, bytes.data() + offset, image);
    BitmapInfoHeader* bh = reinterpret_cast<BitmapInfoHeader*>(p.get());
    bh->biClrUsed = bits == 8 ? 256 : 0;
    bh->biSizeImage = uint32_t(image);
    return dib.release();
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

QIcon ProgramIcon() { return QIcon(QString::fromStdString(ResourcePath("quellary.png"))); }
QIcon TrayIcon() { return QIcon(QString::fromStdString(ResourcePath("tray.png"))); }

}  // namespace q::elements
