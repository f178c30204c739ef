// An animation's frames kept as pixmaps on the X server: showing a frame is then
// one copy inside the server instead of a paint through Qt's backing store (which
// waits for the server and uploads the pixels again every frame).
#pragma once
#include <QImage>
#include <cstdint>
#include <vector>

class QWidget;

namespace q::elements {

class ScreenFrames {
public:
    ScreenFrames() = default;
    ScreenFrames(const ScreenFrames&) = delete;
    ScreenFrames& operator=(const ScreenFrames&) = delete;
    ~ScreenFrames();

    // Copies frame `frame` into `widget`'s place in its window, uploading `image`
    // first when that frame is not on the server yet. False (nothing drawn) where
    // this cannot be exact: not X11, a window whose pixels are not plain 32-bit
    // RGB, a scaled screen, the widget clipped or other widgets over it. The
    // caller then paints through Qt.
    bool show(QWidget* widget, int frame, const QImage& image);
    // Frees every pixmap (the frames were composed again).
    void clear();

private:
    bool ready(QWidget* native);
    void release();
    uint32_t window_ = 0;    // the X window drawn into
    uint32_t gc_ = 0;
    uint8_t depth_ = 0;
    bool unusable_ = false;  // this window's pixels are not plain RGB: never try again
    struct Pixmap {
        uint32_t id = 0;  // 0 where not uploaded
        int width = 0, height = 0;
    };
    std::vector<Pixmap> pixmaps_;  // by frame
};

// Whether nothing but `widget` itself paints its rectangle: it is shown, lies wholly
// inside its ancestors up to the native window and no widget is stacked over it.
bool PaintsAlone(const QWidget* widget);

}  // namespace q::elements
