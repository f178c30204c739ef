#include "app/elements/resources.h"

#include <QImageReader>
#include <QPixmap>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "config/paths.h"
#include "config/settings.h"
#include "app/elements/paint.h"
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

namespace {

struct MoonPictures {
    Block strip;
    int fd = -1;
    size_t rowsAt = 0;
    bool read[kMoonPictures] = {};
    bool whole = false;  // read as one piece (a file laid out otherwise)
};

MoonPictures& Moon() {
    static MoonPictures moon;
    return moon;
}

// The strip's frame: the file's header, no rows read yet. False when the file is not
// the plain 24-bit bottom-up picture of kMoonPictures moons the pieces are cut from.
bool OpenMoonStrip(MoonPictures& m) {
    m.fd = OpenRegularFile(ResourcePath("moon.bmp"));
    if (m.fd < 0) return false;
    uint8_t head[54];
    const size_t stride = DibStride(kMoonSize, 24), image = stride * size_t(kMoonSize) * kMoonPictures;
    struct stat st {};
    if (::pread(m.fd, head, sizeof head, 0) != ssize_t(sizeof head) || ::fstat(m.fd, &st) != 0 ||
        GetLE16(head) != 0x4D42 || GetLE32(head + 10) != 54 || GetLE32(head + 14) != 40 ||
        int32_t(GetLE32(head + 18)) != kMoonSize || int32_t(GetLE32(head + 22)) != kMoonSize * kMoonPictures ||
        GetLE16(head + 28) != 24 || GetLE32(head + 30) != 0 || uint64_t(st.st_size) < 54 + image)
        return false;
    m.strip.reset(MemAlloc(40 + image));  // pages untouched until a picture is read into them
    Locked<uint8_t> p(m.strip.get());
    if (!p) return false;
    std::memcpy(p.get(), head + 14, 40);
    auto* h = reinterpret_cast<BitmapInfoHeader*>(p.get());
    h->biClrUsed = 0;
    h->biSizeImage = uint32_t(image);
    m.rowsAt = 54;
    return true;
}

bool ReadMoonPicture(MoonPictures& m, int phase) {
    if (m.whole || m.read[phase]) return true;
    Locked<uint8_t> p(m.strip.get());
    if (!p) return false;
    // Rows run bottom-up: picture `phase`, counted from the top, is this run of rows.
    const size_t stride = DibStride(kMoonSize, 24), piece = stride * kMoonSize;
    const size_t at = size_t(kMoonPictures - 1 - phase) * piece;
    if (::pread(m.fd, p.get() + 40 + at, piece, off_t(m.rowsAt + at)) != ssize_t(piece)) return false;
    m.read[phase] = true;
    return true;
}

}  // namespace

DibHandle MoonStripWith(int phase) {
    MoonPictures& m = Moon();
    if (!m.strip && !m.whole) {
        if (!OpenMoonStrip(m)) {
            if (m.fd >= 0) ::close(m.fd);
            m.fd = -1;
            m.strip.reset(LoadResourceBitmap("moon.bmp"));
            m.whole = bool(m.strip);
            if (!m.whole) return nullptr;  // looked for again next time
        }
    }
    if (phase < 0 || phase >= kMoonPictures) return m.strip.get();
    return ReadMoonPicture(m, phase) ? m.strip.get() : nullptr;
}

DibHandle MoonStrip() {
    DibHandle strip = MoonStripWith(0);
    for (int i = 1; strip && i < kMoonPictures; ++i) strip = MoonStripWith(i);
    return strip;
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
