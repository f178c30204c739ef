// An animation's frames kept as pixmaps on the X server: showing a frame is then
// one copy inside the server instead of a paint through Qt's backing store (which
// waits for the server and uploads the pixels again every frame). Where the server
// has the Present extension, a run of frames is queued ahead so that the program
// wakes about once a second instead of once a frame.
#pragma once
#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/elements/frameclock.h"

class QWidget;

namespace q::elements {

class ScreenFrames {
public:
    ScreenFrames();
    ScreenFrames(const ScreenFrames&) = delete;
    ScreenFrames& operator=(const ScreenFrames&) = delete;
    ~ScreenFrames();

    // Copies frame `frame` into `widget`'s place in its window, uploading `image`
    // first when that frame is not on the server yet. False (nothing drawn) where
    // this cannot be exact: not X11, a window whose pixels are not plain 32-bit
    // RGB, a scaled screen, the widget clipped or other widgets over it. The
    // caller then paints through Qt.
    bool show(QWidget* widget, int frame, const QImage& image);
    // Whether `frame` is on the server already.
    bool has(int frame) const;

    // Queues `run` (frames already on the server, times increasing) to be shown by
    // the server itself, into a window of our own over `widget`, which shows
    // `current` until the first of them. False (nothing queued) where this cannot
    // be done exactly, or the server's frame clock is not known yet: the caller
    // then shows each frame itself.
    bool queue(QWidget* widget, int current, const std::vector<Ahead>& run);
    // Takes back every frame still queued, at once: the window they went to goes,
    // and what Qt painted under it shows again.
    void cancel();
    bool queuing() const { return over_ != 0; }
    // Whether the queued frames still show exactly where `widget` is and nothing
    // else paints there.
    bool stillFits(const QWidget* widget) const;
    // The frame the queue has shown last, by the clock (-1 when none is queued).
    int due() const;
    // The window queued frames go to (0 when none), for tests.
    uint32_t queueWindow() const { return over_; }

    // Frees every pixmap (the frames were composed again).
    void clear();
    // Frees all that was made for the window, which is about to go.
    void forgetWindow() { release(); }

private:
    class Exposes;
    bool ready(QWidget* native);
    void release();
    bool presentReady();
    bool sample();
    void exposed(uint32_t window);
    uint32_t window_ = 0;    // the X window drawn into
    uint32_t gc_ = 0;
    uint8_t depth_ = 0;
    uint32_t visual_ = 0;
    bool unusable_ = false;  // this window's pixels are not plain RGB: never try again
    struct Pixmap {
        uint32_t id = 0;  // 0 where not uploaded
        int width = 0, height = 0;
    };
    std::vector<Pixmap> pixmaps_;  // by frame

    // Queued frames (the Present extension).
    int present_ = -1;          // -1 not asked yet, 0 not usable on this window, 1 usable
    uint32_t eid_ = 0;          // the window's Present events, for the frame clock
    void* special_ = nullptr;   // their queue (xcb_special_event_t)
    uint32_t serial_ = 0;
    FrameClock clock_;  // of the window queued frames go to
    uint32_t over_ = 0;  // the window over the widget that queued frames go to
    QRect overRect_;     // its place in window_
    uint64_t lastTarget_ = 0;
    struct Shown {
        int frame;
        int64_t at;  // us, our monotonic clock
    };
    std::vector<Shown> schedule_;  // what the queue shows, from `current` on
    std::unique_ptr<Exposes> exposes_;
};

// Whether nothing but `widget` itself paints its rectangle: it is shown, lies wholly
// inside its ancestors up to the native window and no widget is stacked over it.
bool PaintsAlone(const QWidget* widget);

}  // namespace q::elements
