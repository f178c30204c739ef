// The five display elements of the main window, as widgets: each paints its piece
// of the cached background and its content over it; clicks go through to the
// main window. And the placement handles that move and size them.
#pragma once
#include <QImage>
#include <QPointer>
#include <QWindow>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "app/elements/placement.h"
#include "app/elements/screenframes.h"
#include "app/elements/state.h"

class GifComposer;
namespace q::elements {
class TextBlock;
}

namespace q::elements {

// What an element needs from the window it sits on.
class ElementHost {
public:
    virtual ~ElementHost() = default;
    virtual MainState* mainState() = 0;
    // Top-left of the client area in the host widget (inside any frame).
    virtual QPoint clientOrigin() const { return {}; }
    virtual bool screenSaverMode() const { return false; }
    // The text element painted: the tray tip follows the entry.
    virtual void entryTextPainted() {}
    // Renders the background when it was released and not painted again yet (an
    // element painting before the window); false when there is none.
    virtual bool ensureBackground() { return false; }
    // The element's canvas drawn ahead (the caller's to free), or null: it is drawn
    // at the paint.
    virtual DibHandle takeReadyCanvas(int id, const DibRect& place) {
        (void)id, (void)place;
        return nullptr;
    }
    // A text element's surface made ahead (TextSurface, and a work image of its
    // size), or false: the element makes it.
    virtual bool takeReadyTextSurface(int id, const DibRect& place, bool filled, uint32_t fill, QImage& base,
                                      QImage& work) {
        (void)id, (void)place, (void)filled, (void)fill, (void)base, (void)work;
        return false;
    }
    // False while nobody can see the window (hidden, minimised, covered): the
    // animation then waits instead of painting frames.
    virtual bool onScreen() const { return true; }
    // An animation frame of `interval` ms is about to be painted: what else is due
    // may join its paint instead of waking the program on its own.
    virtual void beforeFrame(int interval) { (void)interval; }
};

enum ElementId : int {
    kPictureElement = 10,
    kDateElement = 11,
    kTextElement = 13,
    kMoonElement = 14,
    kAnimationElement = 15,
};

inline constexpr int kPictureWide = 147;
inline constexpr int kPictureDeep = 192;
inline constexpr int kMoonElementSize = 100;
// The colour the elements fall back to when there is nothing to cut from.
inline constexpr uint32_t kDesktopColour = 0xA56E3A;

// The size of the animation shown, for its placement handle.
extern int AnimWide;
extern int AnimDeep;

// What a text element draws its text on: its piece of a 24-bit background as the
// screen takes it, or the style's fill; null when neither can be made.
QImage TextSurface(DibHandle background, const DibRect& place, bool filled, uint32_t fill);

// Draws a packed DIB with its top-left corner at (x, y), as it stands (a plain copy).
void PaintDib(class QPainter& painter, int x, int y, DibHandle dib);

class DisplayElement : public QWidget {
    Q_OBJECT
public:
    DisplayElement(int id, ElementHost* host, QWidget* parent);
    int id() const { return id_; }
    // The element's rectangle in client coordinates.
    DibRect clientRect() const;
    // What the element shows, as it would paint it now; null when it has nothing.
    DibHandle renderCanvas();
    ElementHost* host() const { return host_; }
    // What it shows changed: the element repaints what differs.
    // `now` paints it at once, else with the next paint of the window.
    virtual void contentChanged(bool now = true) {
        (void)now;
        update();
    }
    // Forgets what was cut from the old background (a new one was rendered).
    virtual void dropCache() {}

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the content into the canvas (the element's piece of the background).
    virtual void drawContent(DibHandle& canvas, MainState& state) = 0;
    ElementHost* host_;

private:
    int id_;
};

class PictureElement : public DisplayElement {
    Q_OBJECT
public:
    PictureElement(ElementHost* host, QWidget* parent) : DisplayElement(kPictureElement, host, parent) {}

protected:
    void drawContent(DibHandle& canvas, MainState& state) override;
};

class TextElement : public DisplayElement {
    Q_OBJECT
public:
    // The entry text (13) or the day information (11).
    TextElement(int id, ElementHost* host, QWidget* parent);
    ~TextElement() override;
    // Lays the new text out and repaints only the band of lines that differ (the
    // clock's line), with a line's height of margin around it.
    void contentChanged(bool now = true) override;
    void dropCache() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void drawContent(DibHandle& canvas, MainState& state) override;

private:
    struct Cache;
    // Brings the piece of background and the laid-out text up to date; false when
    // there is nothing to draw them from (or the screen is not at 100 %).
    bool prepare(MainState& state, const TextBlock* previous = nullptr);
    std::unique_ptr<Cache> cache_;
};

class MoonElement : public DisplayElement {
    Q_OBJECT
public:
    MoonElement(ElementHost* host, QWidget* parent) : DisplayElement(kMoonElement, host, parent) {}

protected:
    void drawContent(DibHandle& canvas, MainState& state) override;
};

class AnimationElement : public DisplayElement {
    Q_OBJECT
public:
    AnimationElement(ElementHost* host, QWidget* parent);
    ~AnimationElement() override;
    // Stops the frame timer, drops the animation, loads AnimationsPath(name) and
    // starts playing it. False (and nothing shown) when it cannot be loaded.
    bool loadAnimation(const std::string& name);
    // Loads from a full path (the preview of a file not yet in the folder).
    // `loaded`: the file's animation read already (taken over), else it is read here.
    bool loadAnimationFile(const std::string& path, MemHandle loaded = nullptr);
    int frameCount() const;
    int currentFrame() const;
    // The frame timer's interval now, -1 when it does not run (a still image shows
    // once and needs none). With frames queued on the X server, the time to the
    // frame it wakes for.
    int frameInterval() const { return timer_.isActive() ? timer_.interval() : -1; }
    // Advances as the frame timer does; while the host is not on screen the
    // animation stops where it is instead.
    void nextFrame();
    // Forgets the frames composed over the old background (a new one was rendered).
    void dropComposites();
    // Goes on after a stop while off screen.
    void resume();
    // Stops at once (the window went off screen): frames queued on the server are
    // taken back; resume() goes on.
    void pause();
    // Frames shown by a copy on the X server instead of a paint through Qt.
    int framesCopied() const { return framesCopied_; }
    // Frames queued ahead on the X server, shown without the program waking.
    int framesQueued() const { return framesQueued_; }
    // The X window the queued frames show in (0 while none are queued), for tests.
    uint32_t queueWindow() const { return screenFrames_.queueWindow(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void drawContent(DibHandle&, MainState&) override {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void release();
    void startTimer(int frame);
    bool copyFrame(int frame);
    // Queues the frames after `frame` up to the first of the next second, which the
    // timer then wakes for; false where they cannot be queued.
    bool queueAhead(int frame);
    // Takes the queued frames back, the frame shown now becoming the current one;
    // `goOn` plays on frame by frame.
    void stopAhead(bool goOn);
    MemHandle animation_ = nullptr;
    // Builds the frames not yet composed, each over the ones before it; dropped
    // once every frame has its composite.
    std::unique_ptr<GifComposer> composer_;
    int composed_ = 0;
    bool waiting_ = false;  // stopped while off screen
    std::vector<QImage> frameImages_;  // the composites as drawn, made at their first paint
    // The same frames on the X server. After a copy Qt's backing store still holds
    // an older frame: the next expose repaints the element instead of showing it.
    ScreenFrames screenFrames_;
    bool copied_ = false;
    int framesCopied_ = 0;
    int framesQueued_ = 0;
    int wakeFrame_ = -1;   // with frames queued: the frame the timer wakes for
    int wakeDelay_ = 0;    // and the delay of the frame before it
    QPointer<QWidget> top_;  // the window whose paints are watched while frames are queued
    QPointer<QWindow> exposes_;  // the window whose exposes are watched
    QTimer timer_;
    // A file that could not be opened is reported once, not at every reload.
    std::string reported_;
};

// A placement handle over an element: move only (picture, moon, animation) or move
// and size (text, date). Dropping it stores the element's keys and moves the element.
class PlacementHandle : public QWidget {
    Q_OBJECT
public:
    // ids 710, 711, 713, 714, 715
    PlacementHandle(DisplayElement* element, QWidget* parent, ElementHost* host);
    int handleId() const { return 700 + element_->id(); }
    bool canResize() const;
    // The handle's rectangle for its element's present place.
    PlaceRect rectForElement() const;
    PlaceRect clientPlace() const;
    void setClientPlace(const PlaceRect& r);

    // The other elements it may not run into.
    void setOthers(std::vector<DisplayElement*> others) { others_ = std::move(others); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DragLimits limits() const;
    void drop();
    DisplayElement* element_;
    ElementHost* host_;
    std::vector<DisplayElement*> others_;
    bool dragging_ = false;
    int zone_ = kZoneInside;
    QPoint pressGlobal_;
    PlaceRect start_;
};

}  // namespace q::elements
