#include "app/elements/elements.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPen>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "config/paths.h"
#include "config/settings.h"
#include "app/elements/paint.h"
#include "app/elements/resources.h"
#include "app/elements/startjob.h"
#include "app/elements/textrender.h"
#include "daydata/dayentry.h"
#include "daydata/yearfile.h"
#include "dialogs/messages.h"
#include "dialogs/qtext.h"
#include "imaging/gifplay.h"
#include "imaging/qt/dibdraw.h"
#include "config/strings.h"
#include "platform/files.h"

namespace q::elements {

int AnimWide = 0;
int AnimDeep = 0;

namespace {

QColor ColourOf(uint32_t v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

void FillPlain(QWidget* w, ElementHost* host) {
    QPainter p(w);
    p.fillRect(w->rect(), host && host->screenSaverMode() ? QColor(Qt::black) : ColourOf(kDesktopColour));
}

// Replaces `canvas` by its grey version (placement mode).
void MakeGrey(DibHandle& canvas) {
    DibHandle grey = DibToGrey(canvas);
    if (!grey) return;
    MemFree(canvas);
    canvas = grey;
}

void FillCanvas(DibHandle canvas, uint32_t colour) {
    q::Locked<BitmapInfoHeader> h(canvas);
    if (!h || h->biBitCount != 24) return;
    const size_t stride = DibStride(h->biWidth, 24);
    uint8_t* bits = DibBits(h.get());
    for (int y = 0; y < h->biHeight; ++y) {
        uint8_t* p = bits + size_t(y) * stride;
        for (int x = 0; x < h->biWidth; ++x, p += 3) {
            p[0] = uint8_t(colour >> 16);
            p[1] = uint8_t(colour >> 8);
            p[2] = uint8_t(colour);
        }
    }
}

// The canvas enlarged to `percent` by repeating pixels, as the window's own
// background is enlarged on a high-DPI screen, so the two meet without a seam.
DibHandle EnlargeCanvas(DibHandle dib, int percent) {
    q::Locked<BitmapInfoHeader> h(dib);
    if (!h || h->biBitCount != 24 || h->biWidth <= 0 || h->biHeight <= 0) return nullptr;
    const int w = h->biWidth, ht = h->biHeight;
    const int W = int(std::lround(double(w) * percent / 100.0)), H = int(std::lround(double(ht) * percent / 100.0));
    DibHandle big = CreateDib(W, H, nullptr, 24);
    q::Locked<BitmapInfoHeader> b(big);
    if (!b) {
        MemFree(big);
        return nullptr;
    }
    const uint8_t* from = DibBits(h.get());
    uint8_t* to = DibBits(b.get());
    const size_t fromStride = DibStride(w, 24), toStride = DibStride(W, 24);
    for (int Y = 0; Y < H; ++Y) {  // rows counted from the top, stored bottom-up
        const uint8_t* src = from + size_t(ht - 1 - int(int64_t(Y) * ht / H)) * fromStride;
        uint8_t* dst = to + size_t(H - 1 - Y) * toStride;
        for (int X = 0; X < W; ++X) std::memcpy(dst + 3 * size_t(X), src + 3 * size_t(int64_t(X) * w / W), 3);
    }
    return big;
}

// The piece `place` of a 24-bit bottom-up background as the screen takes it, read
// once: what CropDib and DibToQImage give one after the other. Null where the piece
// is not wholly inside such a background.
QImage PieceOfBackground(DibHandle background, const DibRect& place) {
    q::Locked<BitmapInfoHeader> h(background);
    if (!h || h->biBitCount != 24 || h->biWidth <= 0 || h->biHeight <= 0 || place.left < 0 || place.top < 0 ||
        place.right > h->biWidth || place.bottom > h->biHeight || place.right <= place.left ||
        place.bottom <= place.top)
        return {};
    const size_t stride = DibStride(h->biWidth, 24);
    const size_t rowsAt = size_t(DibBits(h.get()) - reinterpret_cast<const uint8_t*>(h.get()));
    if (rowsAt + stride * size_t(h->biHeight) > h.size()) return {};
    const int w = place.right - place.left, ht = place.bottom - place.top;
    QImage piece(w, ht, QImage::Format_RGB32);
    if (piece.isNull()) return {};
    const uint8_t* rows = DibBits(h.get());
    for (int y = 0; y < ht; ++y) {
        const uint8_t* s = rows + size_t(h->biHeight - 1 - (place.top + y)) * stride + 3 * size_t(place.left);
        BgrToRgb32(s, reinterpret_cast<QRgb*>(piece.scanLine(y)), w);
    }
    return piece;
}

}  // namespace

QImage TextSurface(DibHandle background, const DibRect& place, bool filled, uint32_t fill) {
    QImage base;
    if (filled && place.right > place.left && place.bottom > place.top) {
        base = QImage(place.right - place.left, place.bottom - place.top, QImage::Format_RGB32);
        if (!base.isNull()) base.fill(qRgb(int(fill & 0xFF), int((fill >> 8) & 0xFF), int((fill >> 16) & 0xFF)));
    } else {
        base = filled ? QImage() : PieceOfBackground(background, place);
    }
    if (base.isNull()) {
        q::Block canvas(CropDib(background, place, 0));
        if (!canvas) return {};
        if (filled) FillCanvas(canvas.get(), fill);
        base = DibToQImage(canvas.get());
    }
    return base;
}

void PaintDib(QPainter& painter, int x, int y, DibHandle dib) { DrawDib(painter, x, y, dib); }

// ---- the common frame ----------------------------------------------------------

DisplayElement::DisplayElement(int id, ElementHost* host, QWidget* parent) : QWidget(parent), host_(host), id_(id) {
    setObjectName(QString("id%1").arg(id));
    // Reached with Tab, so keyboard and screen-reader users can read each element.
    setFocusPolicy(Qt::TabFocus);
    // Clicks act as clicks on the main window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

DibRect DisplayElement::clientRect() const {
    const QPoint o = host_ ? host_->clientOrigin() : QPoint();
    const QRect g = geometry().translated(-o);
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

DibHandle DisplayElement::renderCanvas() {
    MainState* state = host_ ? host_->mainState() : nullptr;
    if (state && !state->BackgroundImage) host_->ensureBackground();
    if (!state || !state->BackgroundImage) return nullptr;
    // Drawn ahead at start, where it still is what drawContent would draw.
    if (DibHandle ready = host_->takeReadyCanvas(id_, clientRect())) return ready;
    DibHandle canvas = CropDib(state->BackgroundImage.get(), clientRect(), 0);
    if (!canvas) return nullptr;
    drawContent(canvas, *state);
    return canvas;
}

void DisplayElement::paintEvent(QPaintEvent*) {
    q::Block canvas(renderCanvas());
    if (!canvas) {
        FillPlain(this, host_);
        return;
    }
    QPainter p(this);
    QImage image = DibToQImage(canvas.get());
    if (width() > 0 && image.width() > width()) {
        // Drawn at device pixels (high-DPI screens): the canvas covers the element.
        image.setDevicePixelRatio(double(image.width()) / width());
        p.drawImage(0, 0, image);
    } else {
        PaintDib(p, 0, 0, canvas.get());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

// ---- picture, text, date, moon -----------------------------------------------------

namespace {

// A year file that exists but gives no entry is said once per start; a missing one
// (no year file installed) shows the empty day without a word, as it always did.
void LoadEntryOrSay(QWidget* element, MainState& state) {
    if (LoadEntry(state)) return;
    const std::string path = DayLoadOptionsFromSettings(state.Browsing).yearPath;
    const std::string problem = YearFileProblem(path, state.Entry.DayIndex);
    if (!problem.empty()) ShowMessageOnce(element, "year:" + path, problem);
}

}  // namespace

void PictureElement::drawContent(DibHandle& canvas, MainState& state) {
    if (!state.Entry.EntryPicture) LoadEntryOrSay(this, state);
    if (state.Entry.EntryPicture)
        DrawFramedPicture(canvas, state.Entry.EntryPicture.get(), ThemePictureLook(state.Theme, state.PlacementMode));
    if (state.PlacementMode) MakeGrey(canvas);
}

namespace {

// What the text element shows now, with the steps its paint always took (the entry
// is loaded when missing and the tray tip follows it).
std::string TextOf(TextElement* e, ElementHost* host, MainState& state) {
    std::string text;
    if (e->id() == kTextElement) {
        if (!state.Entry.EntryText) LoadEntryOrSay(e, state);
        if (host) host->entryTextPainted();
        text = DayTextOf(state);
    } else {
        if (!state.DayInfoText) RebuildDayInfo(state);
        q::Locked<char> t(state.DayInfoText.get());
        if (t) text.assign(t.get(), strnlen(t.get(), t.size()));
    }
    return text;
}

}  // namespace

void TextElement::drawContent(DibHandle& canvas, MainState& state) {
    const bool entry = id() == kTextElement;
    const std::string text = TextOf(this, host_, state);
    const TextStyle style = UsableStyle(entry ? state.Theme.observanceStyle : state.Theme.dateStyle);
    if (style.background) FillCanvas(canvas, style.backgroundColour);
    if (text.empty()) return;
    // On a high-DPI screen the text is laid out in device pixels so it stays crisp;
    // the background under it is only enlarged. Sizes and places stay logical.
    const int percent = std::clamp(int(std::lround(devicePixelRatioF() * 100)), 100, 400);
    if (percent > 100)
        if (DibHandle big = EnlargeCanvas(canvas, percent)) {
            MemFree(canvas);
            canvas = big;
        }
    auto px = [percent](int v) { return int(std::lround(double(v) * percent / 100.0)); };
    const DibRect r = clientRect();
    const DibRect inner{px(2), px(2), px(r.right - r.left) - px(2), px(r.bottom - r.top) - px(2)};
    const std::string face(style.fontFace, strnlen(style.fontFace, sizeof style.fontFace));
    QFont font = StyleFont(face, px(style.fontSize), style.bold != 0, style.italic != 0);
    RenderTextIntoDib(canvas, inner, font, text, state.PlacementMode ? 0xFFFFFF : style.textColour,
                      style.outlineColour, style.outline, style.justification, px(1));
}

// The pieces a text element keeps between paints: the background under it as the
// screen takes it, the font, and the text laid out. A clock tick then lays out one
// short text and draws a band of the element, not the whole element from the DIB.
struct TextElement::Cache {
    // What the background piece was made from.
    const void* background = nullptr;
    unsigned serial = 0;
    DibRect place{};
    bool placement = false;
    uint32_t fill = 0;
    bool filled = false;
    QImage base;  // the background piece (and the style's fill), 32-bit
    QImage work;  // base with the text drawn on it
    bool workIsBase = false;  // work is still a plain copy of base
    // The font and what it was made from.
    std::string face;
    int size = -1;
    bool bold = false, italic = false;
    QFont font;
    // The text laid out and what it was laid out from.
    std::string text;
    int justification = -1;
    std::unique_ptr<TextBlock> block;
    bool rebuilt = false;  // the background piece was made again
};

TextElement::TextElement(int id, ElementHost* host, QWidget* parent)
    : DisplayElement(id, host, parent), cache_(std::make_unique<Cache>()) {}

TextElement::~TextElement() = default;

void TextElement::dropCache() {
    cache_->base = QImage();
    cache_->background = nullptr;
}

bool TextElement::prepare(MainState& state, const TextBlock* previous) {
    if (devicePixelRatioF() != 1.0) return false;
    if (!state.BackgroundImage) host_->ensureBackground();
    if (!state.BackgroundImage) return false;
    Cache& c = *cache_;
    const TextStyle style = UsableStyle(id() == kTextElement ? state.Theme.observanceStyle : state.Theme.dateStyle);
    const DibRect place = clientRect();
    const TextBlock* lend = previous;
    const bool filled = style.background != 0;
    if (c.base.isNull() || c.background != state.BackgroundImage.get() || c.serial != state.BackgroundSerial ||
        std::memcmp(&c.place, &place, sizeof place) != 0 || c.placement != state.PlacementMode ||
        c.filled != filled || (filled && c.fill != style.backgroundColour)) {
        const uint32_t fill = style.backgroundColour;
        // Made at start on the second core, where it is this background's piece.
        const bool ready = host_->takeReadyTextSurface(id(), place, filled, fill, c.base, c.work);
        if (!ready) c.base = TextSurface(state.BackgroundImage.get(), place, filled, fill);
        if (c.base.isNull()) return false;
        c.background = state.BackgroundImage.get();
        c.serial = state.BackgroundSerial;
        c.place = place;
        c.placement = state.PlacementMode;
        c.filled = filled;
        c.fill = style.backgroundColour;
        // Each paint copies its band of base in first, so nothing of the old surface
        // shows; the copy made at start already is base.
        if (!ready) c.work = QImage(c.base.size(), c.base.format());
        c.workIsBase = ready;
        c.block.reset();  // laid out for the old surface
        lend = nullptr;
        c.rebuilt = true;
    }
    const std::string face(style.fontFace, strnlen(style.fontFace, sizeof style.fontFace));
    if (c.size != style.fontSize || c.face != face || c.bold != (style.bold != 0) || c.italic != (style.italic != 0)) {
        c.font = StyleFont(face, style.fontSize, style.bold != 0, style.italic != 0);
        c.face = face;
        c.size = style.fontSize;
        c.bold = style.bold != 0;
        c.italic = style.italic != 0;
        c.block.reset();
        lend = nullptr;
    }
    std::string text = TextOf(this, host_, state);
    if (!c.block || text != c.text || c.justification != style.justification) {
        const DibRect inner{2, 2, (place.right - place.left) - 2, (place.bottom - place.top) - 2};
        c.block = std::make_unique<TextBlock>(inner, c.font, text, int(style.justification), &c.work,
                                              c.block ? c.block.get() : lend);
        c.text = std::move(text);
        c.justification = style.justification;
    }
    return true;
}

void TextElement::contentChanged(bool now) {
    MainState* state = host_ ? host_->mainState() : nullptr;
    const TextBlock* before = cache_->block.get();
    std::unique_ptr<TextBlock> old = std::move(cache_->block);
    cache_->rebuilt = false;
    if (!state || !before || !prepare(*state, old.get()) || !cache_->block || cache_->rebuilt) {
        update();
        return;
    }
    const QRect band = cache_->block->changedBand(*old, cache_->base.width(), cache_->base.height());
    // Painted at once: no second wake-up of the loop for a posted request.
    if (band.isEmpty()) return;
    if (now) repaint(band);
    else update(band);
}

void TextElement::paintEvent(QPaintEvent* event) {
    MainState* state = host_ ? host_->mainState() : nullptr;
    if (!state || !prepare(*state)) return DisplayElement::paintEvent(event);
    Cache& c = *cache_;
    const TextStyle style = UsableStyle(id() == kTextElement ? state->Theme.observanceStyle : state->Theme.dateStyle);
    const QRect band = event->rect() & c.work.rect();
    if (band.isEmpty()) return;
    {
        QPainter w(&c.work);
        if (!c.workIsBase) {
            w.setCompositionMode(QPainter::CompositionMode_Source);
            w.drawImage(band.topLeft(), c.base, band);
            w.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        c.workIsBase = false;
        if (!c.text.empty())
            c.block->draw(w, band, state->PlacementMode ? 0xFFFFFF : style.textColour, style.outlineColour,
                          style.outline);
    }
    QPainter p(this);
    p.drawImage(band.topLeft(), c.work, band);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        QWidget::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void MoonElement::drawContent(DibHandle& canvas, MainState& state) {
    if (state.MoonPhase < 0) RecomputeMoon(state);
    if (DibHandle strip = MoonStripWith(state.MoonPhase); strip && MoonMask())
        BlendMoon(canvas, strip, MoonMask(), state.MoonPhase);
    if (state.PlacementMode) MakeGrey(canvas);
    const QString tip = Q(MoonTipOf(state, "\n"));
    if (tip != toolTip()) setToolTip(tip);
}

// ---- the animation ------------------------------------------------------------------

AnimationElement::AnimationElement(ElementHost* host, QWidget* parent) : DisplayElement(kAnimationElement, host, parent) {
    // Frames of one delay follow one another without the timer being set again.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &AnimationElement::nextFrame);
}

AnimationElement::~AnimationElement() { release(); }

void AnimationElement::release() {
    timer_.stop();
    waiting_ = false;
    wakeFrame_ = -1;
    frameImages_.clear();
    screenFrames_.clear();
    composer_.reset();
    composed_ = 0;
    if (animation_) FreeGifAnimation(animation_);
    animation_ = nullptr;
}

bool AnimationElement::loadAnimation(const std::string& name) {
    // Names are single files of the Animations folder.
    const std::string path = AnimationFileOf(name);
    if (path.empty()) {
        release();
        update();
        return false;
    }
    return loadAnimationFile(path);
}

bool AnimationElement::loadAnimationFile(const std::string& path, MemHandle loaded) {
    release();
    animation_ = loaded ? loaded : LoadGifAnimation(path.c_str(), [this, &path](int textId) {
        // Every size or theme change reloads: one message per file, not one per reload.
        if (reported_ == path) return;
        reported_ = path;
        ShowMessage(this, LoadText(textId));
    });
    if (!animation_) {
        update();
        return false;
    }
    reported_.clear();
    {
        q::Locked<GifAnimation> a(animation_);
        resize(std::max(1, int(a->screenWidth)), std::max(1, int(a->screenHeight)));
        AnimWide = a->screenWidth;
        AnimDeep = a->screenHeight;
        a->currentFrame = 0;
    }
    repaint();
    startTimer(0);
    return true;
}

int AnimationElement::frameCount() const {
    q::Locked<GifAnimation> a(animation_);
    return a ? a->frameCount : 0;
}

int AnimationElement::currentFrame() const {
    q::Locked<GifAnimation> a(animation_);
    if (const int due = screenFrames_.due(); a && due >= 0 && due < a->frameCount) return due;
    return a ? a->currentFrame : -1;
}

void AnimationElement::startTimer(int frame) {
    q::Locked<GifAnimation> a(animation_);
    if (!a) return;
    // A still image shows once: nothing to advance to.
    if (a->frameCount <= 1 || frame >= a->frameCount) {
        timer_.stop();
        a->timer = -1;
        return;
    }
    const int delay = GifPlayDelay(GifFrames(a.get())[frame].delay);
    if (!timer_.isActive() || timer_.interval() != delay) timer_.start(delay);
    a->timer = 12;
}

void AnimationElement::dropComposites() {
    // The frames queued were composed over the old background: played on from the one shown now.
    stopAhead(true);
    composer_.reset();
    composed_ = 0;
    // What was converted from the old composites goes with them.
    frameImages_.clear();
    screenFrames_.clear();
    if (q::Locked<GifAnimation> a(animation_); a)
        for (int i = 0; i < a->frameCount; ++i) GifFrames(a.get())[i].composite = MemFree(GifFrames(a.get())[i].composite);
    update();
}

void AnimationElement::nextFrame() {
    if (host_ && !host_->onScreen()) {
        pause();
        waiting_ = true;
        return;
    }
    int frame = 0;
    int interval = timer_.interval();
    {
        q::Locked<GifAnimation> a(animation_);
        if (!a || a->frameCount <= 1) return;
        if (wakeFrame_ >= 0 && wakeFrame_ < a->frameCount) {
            // The frames queued before it have been shown by the server.
            a->currentFrame = wakeFrame_;
            interval = wakeDelay_;
        } else {
            a->currentFrame = (a->currentFrame + 1) % a->frameCount;
        }
        wakeFrame_ = -1;
        frame = a->currentFrame;
    }
    if (host_) host_->beforeFrame(interval);
    if (!copyFrame(frame)) repaint();
    if (!queueAhead(frame)) startTimer(frame);
}

bool AnimationElement::queueAhead(int frame) {
    FrameRun run;
    {
        q::Locked<GifAnimation> a(animation_);
        const int n = a ? int(a->frameCount) : 0;
        if (n <= 1 || frameImages_.size() != size_t(n)) return false;
        // Only once every frame is on the server: the first round goes through Qt.
        std::vector<int> delays;
        for (int i = 0; i < n; ++i) {
            if (frameImages_[size_t(i)].isNull() || !screenFrames_.has(i)) return false;
            delays.push_back(GifPlayDelay(GifFrames(a.get())[i].delay));
        }
        // Up to the first frame of the next second, which carries the clock's tick.
        run = RunUntil(delays, frame, 1000 - QTime::currentTime().msec());
    }
    if (run.frames.empty()) return false;
    // A widget shown over the element must not be hidden by the queued frames' window.
    if (QWidget* top = window(); top != top_) {
        if (top_) top_->removeEventFilter(this);
        top_ = top;
        top->installEventFilter(this);
    }
    if (!screenFrames_.queue(this, frame, run.frames)) return false;
    wakeFrame_ = run.wake;
    wakeDelay_ = run.wakeDelay;
    framesQueued_ += int(run.frames.size());
    copied_ = true;  // Qt's backing store holds an older frame
    timer_.start(run.wakeAt);
    return true;
}

void AnimationElement::stopAhead(bool goOn) {
    if (!screenFrames_.queuing()) return;
    const int shown = screenFrames_.due();
    screenFrames_.cancel();
    if (wakeFrame_ >= 0) {
        wakeFrame_ = -1;
        int frame = -1;
        if (q::Locked<GifAnimation> a(animation_); a && shown >= 0 && shown < a->frameCount) frame = a->currentFrame = shown;
        if (goOn && frame >= 0 && timer_.isActive()) {
            timer_.stop();
            startTimer(frame);
        }
    }
    update();
}

void AnimationElement::pause() {
    stopAhead(false);
    if (!timer_.isActive()) return;
    timer_.stop();
    waiting_ = true;
}

void AnimationElement::moveEvent(QMoveEvent* event) {
    stopAhead(true);
    DisplayElement::moveEvent(event);
}

void AnimationElement::resizeEvent(QResizeEvent* event) {
    stopAhead(true);
    DisplayElement::resizeEvent(event);
}

void AnimationElement::hideEvent(QHideEvent* event) {
    stopAhead(true);
    DisplayElement::hideEvent(event);
}

bool AnimationElement::copyFrame(int frame) {
    // A frame not yet composed and converted is painted through Qt first.
    if (frame < 0 || size_t(frame) >= frameImages_.size() || frameImages_[size_t(frame)].isNull()) return false;
    if (!screenFrames_.show(this, frame, frameImages_[size_t(frame)])) return false;
    copied_ = true;
    ++framesCopied_;
    QWidget* native = nativeParentWidget();
    if (QWindow* handle = native ? native->windowHandle() : nullptr; handle && handle != exposes_) {
        if (exposes_) exposes_->removeEventFilter(this);
        exposes_ = handle;
        handle->installEventFilter(this);
    }
    return true;
}

bool AnimationElement::eventFilter(QObject* watched, QEvent* event) {
    // Before Qt paints the window: a widget now over the element must show, and
    // the element moved with its parents shows where it is now.
    if (watched == top_ && event->type() == QEvent::UpdateRequest && screenFrames_.queuing() &&
        !screenFrames_.stillFits(this))
        stopAhead(true);
    // The X window goes (Qt makes a new one): what was made on it goes first, while it is there.
    if (watched == exposes_ && event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
        stopAhead(true);
        screenFrames_.forgetWindow();
    }
    // Qt answers an expose from its backing store, which may hold an older frame.
    if (watched == exposes_ && event->type() == QEvent::Expose && copied_) {
        copied_ = false;
        update();
    }
    return DisplayElement::eventFilter(watched, event);
}

void AnimationElement::resume() {
    if (!waiting_) return;
    waiting_ = false;
    nextFrame();
}

void AnimationElement::paintEvent(QPaintEvent*) {
    q::Locked<GifAnimation> a(animation_);
    MainState* state = host_ ? host_->mainState() : nullptr;
    if (!a || a->frameCount <= 0) {
        // Nothing to play: the background alone.
        if (state && !state->BackgroundImage) host_->ensureBackground();
        q::Block canvas(state && state->BackgroundImage ? CropDib(state->BackgroundImage.get(), clientRect(), 0)
                                                        : nullptr);
        if (!canvas) return FillPlain(this, host_);
        QPainter p(this);
        PaintDib(p, 0, 0, canvas.get());
        return;
    }
    // With frames queued, the one the server shows now.
    if (const int due = screenFrames_.due(); due >= 0 && due < a->frameCount) a->currentFrame = due;
    const int current = std::clamp(int(a->currentFrame), 0, int(a->frameCount) - 1);
    GifFrame& f = GifFrames(a.get())[current];
    if (!f.composite) {
        if (state && !state->BackgroundImage) host_->ensureBackground();
        if (!state || !state->BackgroundImage) return FillPlain(this, host_);
        if (!composer_) {
            q::Block canvas(CropDib(state->BackgroundImage.get(), clientRect(), 0));
            if (!canvas) return FillPlain(this, host_);
            composer_ = std::make_unique<GifComposer>(std::move(canvas));
        }
        DibHandle shown = composer_->compose(a.get(), current);
        if (!shown) return FillPlain(this, host_);
        if (state->PlacementMode) MakeGrey(shown);
        f.composite = shown;
        // Every frame composed: from now on the element only copies.
        if (++composed_ >= a->frameCount) composer_.reset();
    }
    // Each frame is converted for the screen once, then only drawn.
    if (frameImages_.size() != size_t(a->frameCount)) frameImages_.assign(size_t(a->frameCount), QImage());
    QImage& shown = frameImages_[size_t(current)];
    if (shown.isNull()) shown = DibToQImage(f.composite);
    QPainter p(this);
    p.drawImage(0, 0, shown);
}

// ---- placement handles ------------------------------------------------------------------

PlacementHandle::PlacementHandle(DisplayElement* element, QWidget* parent, ElementHost* host)
    : QWidget(parent), element_(element), host_(host) {
    setObjectName(QString("id%1").arg(handleId()));
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setCursor(ResourceCursor(kCursorMove));
    // In placement mode Tab goes from handle to handle and the arrows move them.
    setFocusPolicy(Qt::StrongFocus);
    setClientPlace(rectForElement());
}

bool PlacementHandle::canResize() const {
    return element_->id() == kTextElement || element_->id() == kDateElement;
}

PlaceRect PlacementHandle::rectForElement() const {
    const DibRect e = element_->clientRect();
    PlaceRect r{e.left, e.top, e.right, e.bottom};
    if (element_->id() == kPictureElement || element_->id() == kMoonElement) return r;
    if (element_->id() == kAnimationElement) r = {e.left, e.top, e.left + AnimWide, e.top + AnimDeep};
    return Grown(r, 1);
}

PlaceRect PlacementHandle::clientPlace() const {
    const QPoint o = host_ ? host_->clientOrigin() : QPoint();
    const QRect g = geometry().translated(-o);
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void PlacementHandle::setClientPlace(const PlaceRect& r) {
    const QPoint o = host_ ? host_->clientOrigin() : QPoint();
    setGeometry(r.left + o.x(), r.top + o.y(), std::max(1, r.width()), std::max(1, r.height()));
}

void PlacementHandle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(ColourOf(0xA6A556));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        p.setPen(QPen(ColourOf(0xA6A556), 1, Qt::DashLine));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

DragLimits PlacementHandle::limits() const {
    DragLimits lim;
    const QWidget* top = window();
    lim.outerWide = top ? top->width() : 0;
    lim.outerDeep = top ? top->height() : 0;
    for (DisplayElement* o : others_) {
        const DibRect r = o->clientRect();
        lim.others.push_back({r.left, r.top, r.right, r.bottom});
    }
    return lim;
}

void PlacementHandle::keyPressEvent(QKeyEvent* e) {
    int dx = 0, dy = 0;
    switch (e->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: QWidget::keyPressEvent(e); return;
    }
    // Ctrl takes ten steps at a time; Shift sizes the text and date blocks.
    const int step = (e->modifiers() & Qt::ControlModifier) ? 10 : 1;
    const bool size = (e->modifiers() & Qt::ShiftModifier) && canResize();
    const PlaceRect from = clientPlace();
    setClientPlace(DragHandle(from, from, size ? kZoneBottomRight : kZoneInside, dx * step, dy * step, limits()));
    drop();
}

void PlacementHandle::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();  // the main window's menu
        return;
    }
    zone_ = canResize() ? PickZone(width(), height(), int(e->position().x()), int(e->position().y())) : kZoneInside;
    element_->hide();
    raise();
    setCursor(ResourceCursor(ZoneCursor(zone_)));
    pressGlobal_ = e->globalPosition().toPoint();
    start_ = clientPlace();
    dragging_ = true;
}

void PlacementHandle::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) {
        if (canResize())
            setCursor(ResourceCursor(ZoneCursor(PickZone(width(), height(), int(e->position().x()),
                                                          int(e->position().y())))));
        return;
    }
    const QPoint d = e->globalPosition().toPoint() - pressGlobal_;
    setClientPlace(DragHandle(start_, clientPlace(), zone_, d.x(), d.y(), limits()));
}

void PlacementHandle::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !dragging_) {
        e->ignore();
        return;
    }
    dragging_ = false;
    drop();
    setCursor(ResourceCursor(kCursorMove));
}

void PlacementHandle::drop() {
    const PlaceRect r = clientPlace();
    Settings& s = Config();
    const QPoint o = host_ ? host_->clientOrigin() : QPoint();
    switch (element_->id()) {
    case kPictureElement:
        s.PictureLeft = r.left;
        s.PictureTop = r.top;
        element_->move(r.left + o.x(), r.top + o.y());
        break;
    case kMoonElement:
        s.MoonLeft = r.left;
        s.MoonTop = r.top;
        element_->move(r.left + o.x(), r.top + o.y());
        break;
    case kAnimationElement:
        s.AnimLeft = r.left + 1;
        s.AnimTop = r.top + 1;
        element_->move(r.left + 1 + o.x(), r.top + 1 + o.y());
        break;
    case kTextElement:
    case kDateElement: {
        const int l = r.left + 1, t = r.top + 1, w = r.width() - 2, h = r.height() - 2;
        if (element_->id() == kTextElement) {
            s.TextLeft = l, s.TextTop = t, s.TextWide = w, s.TextDeep = h;
        } else {
            s.DateLeft = l, s.DateTop = t, s.DateWide = w, s.DateDeep = h;
        }
        element_->setGeometry(l + o.x(), t + o.y(), w, h);
        break;
    }
    }
    element_->show();
    element_->update();
}

}  // namespace q::elements
