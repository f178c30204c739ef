#include "app/saverwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QSocketNotifier>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <random>

#include "app/closerequests.h"
#include "app/elements/desktop.h"
#include "app/elements/resources.h"
#include "app/mainwindow.h"
#include "app/music.h"
#include "config/config.h"
#include "config/paths.h"
#include "config/settings.h"
#include "dialogs/messages.h"
#include "platform/system.h"
#include "saver/preview.h"
#include "saver/qt/foreignwindow.h"
#include "saver/qt/passwordprompt.h"
#include "saver/switches.h"

namespace {

uint32_t RandomStart() { return std::random_device {}(); }

bool IsXcb() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The main window made for saver mode: no notice, no clock of its own (the saver's
// timer ticks it), nothing stored at the end.
MainWindow* MakeSaverMainWindow(QWidget* parent) {
    MainWindow::setInteractive(false);
    // A box would stop the saver under its own black screen (a missing animation,
    // an unreadable year): what the window would say goes to stderr instead.
    SetMessageHook([](const char*, const std::string& text) {
        std::fprintf(stderr, "quellary3: %s\n", text.c_str());
        return kAnswerNo;
    });
    EarlySettings early = ReadEarlySettings(ConfigurationFilePath(), false);
    auto* w = new MainWindow(early, parent);
    w->setScreenSaverMode(true);
    // The program folder of this run, for the resources and a normal start.
    Config().ApplicationPath = q::ExecutableFolder();
    return w;
}

void FinishSaverMainWindow(MainWindow* w, QPoint at) {
    w->setGeometry(at.x(), at.y(), Config().MainWide, Config().MainDeep);
    w->finishCreation();
    q::elements::Desktop* d = w->desktop();
    d->createElements();
    d->sizeChanged();
}

}  // namespace

// ---- full screen ---------------------------------------------------------------------

SaverWindow::SaverWindow(const QRect& screen) : lock_(DecideSaverLock()), session_(*this, true) {
    setObjectName("WindowsScreenSaverClass");
    // Decided once: a lock that cannot be checked is said now, not found out at the prompt.
    if (lock_.mode == LockMode::CannotCheck) std::fprintf(stderr, "quellary3: %s\n", CannotLockText(lock_).c_str());
    setWindowTitle(QStringLiteral("Quellary 3"));
    setWindowIcon(q::elements::ProgramIcon());
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setGeometry(screen);

    main_ = MakeSaverMainWindow(this);
    session_.setRunOnShift(Config().RunOnShift != 0);
    path_ = BuildSaverPath(screen.width(), screen.height(), Config().MainWide, Config().MainDeep, RandomStart());
    const SaverPoint first = path_.next();
    // A child of the black window: it moves inside it and takes no window of its own.
    main_->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    FinishSaverMainWindow(main_, QPoint(first.x, first.y));
    for (QWidget* w : main_->findChildren<QWidget*>()) w->setMouseTracking(true);
    main_->setMouseTracking(true);
    main_->show();
    main_->setFocus(Qt::OtherFocusReason);

    step_.setTimerType(Qt::CoarseTimer);
    tick_.setTimerType(Qt::CoarseTimer);
    connect(&step_, &QTimer::timeout, this, &SaverWindow::step);
    connect(&tick_, &QTimer::timeout, this, [this] { main_->desktop()->clockTick(); });
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BlankCursor);
    startTimers();
    // The main window's sequencer plays by MusicScreensaver in this mode.
    StartSaverMusic(main_);
}

SaverWindow::~SaverWindow() {
    qApp->removeEventFilter(this);
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void SaverWindow::step() {
    const SaverPoint p = path_.next();
    main_->move(p.x, p.y);
}

void SaverWindow::stopTimers() {
    step_.stop();
    tick_.stop();
}

void SaverWindow::startTimers() {
    step_.start(SaverStepMilliseconds(Config().AnimationSpeed));
    tick_.start(1000);
    if (IsXcb() && isVisible()) {
        grabKeyboard();
        grabMouse();
    }
}

bool SaverWindow::verifyPassword() {
    // The pointer stays grabbed: a click during the prompt reaches no other window.
    return VerifySaverPassword(this, lock_);
}

void SaverWindow::addCover(QWidget* cover) { covers_.push_back(cover); }

void SaverWindow::discardPendingInput() {
    discarding_ = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    discarding_ = false;
}

bool SaverWindow::controlDown() { return q::CurrentKeyModifiers().control; }

void SaverWindow::startProgram() {
    const std::string program = ProgramPath("quellary3");
    q::StartDetached({program});
}

void SaverWindow::close() { QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection); }

void SaverWindow::postCloseRequest() {
    QMetaObject::invokeMethod(this, [this] { session_.closeRequest(); }, Qt::QueuedConnection);
}

void SaverWindow::finish() {
    if (finished_) return;
    finished_ = true;
    stopTimers();
    StopSaverMusic(main_);
    releaseKeyboard();
    releaseMouse();
    qApp->removeEventFilter(this);
    for (QWidget* c : covers_) c->hide();
    // Its end (current theme saved, nothing else written) ends the loop.
    main_->close();
    hide();
}

bool SaverWindow::ours(QObject* o) const {
    for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget())
        if (w == this || std::find(covers_.begin(), covers_.end(), w) != covers_.end()) return true;
    return o == static_cast<QObject*>(windowHandle());
}

bool SaverWindow::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        break;
    case QEvent::WindowActivate:
        if (watched == this) {
            const QPoint c = QCursor::pos();
            session_.activated(c.x(), c.y());
        }
        return false;
    default: return false;
    }
    if (!watched->isWidgetType()) return false;
    if (!ours(watched)) return false;
    // The prompt takes its keys; everything else waits, or is dropped.
    if (session_.verifying()) return !qobject_cast<PasswordPrompt*>(watched);
    if (discarding_ || session_.closing()) return true;
    bool post = false;
    switch (e->type()) {
    case QEvent::MouseMove: {
        const QPoint g = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
        post = session_.mouseMoved(g.x(), g.y());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const Qt::MouseButton b = static_cast<QMouseEvent*>(e)->button();
        if (b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton) post = session_.buttonPressed();
        break;
    }
    case QEvent::KeyPress: post = session_.keyPressed(); break;
    default: break;
    }
    if (post) postCloseRequest();
    return true;
}

void SaverWindow::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), Qt::black);
}

void SaverWindow::closeEvent(QCloseEvent* e) {
    // The window system's close (a keyboard shortcut of the desktop) is ignored; our
    // own end and a close request (SIGTERM) go through.
    if (e->spontaneous() && !finished_) {
        e->ignore();
        return;
    }
    finish();
    e->accept();
}

void SaverWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    const QPoint c = QCursor::pos();
    session_.activated(c.x(), c.y());
    if (IsXcb()) {
        // Keys and moves come here wherever the desktop put the focus; the grab
        // needs the window on screen, so it follows the show.
        QTimer::singleShot(50, this, [this] {
            if (step_.isActive()) {
                grabKeyboard();
                grabMouse();
            }
        });
    }
}

namespace {

// Black over a screen the almanac does not drift on, so nothing shows beside the saver.
class SaverCover : public QWidget {
public:
    explicit SaverCover(QScreen* screen) {
        setObjectName("SaverCover");
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setGeometry(screen->geometry());
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.fillRect(e->rect(), Qt::black);
    }
};

}  // namespace

std::vector<std::unique_ptr<QWidget>> CoverOtherScreens(SaverWindow& saver, QScreen* primary) {
    std::vector<std::unique_ptr<QWidget>> covers;
    for (QScreen* s : QGuiApplication::screens()) {
        if (s == primary) continue;
        auto cover = std::make_unique<SaverCover>(s);
        saver.addCover(cover.get());
        cover->show();
        if (cover->windowHandle()) cover->windowHandle()->setScreen(s);
        cover->setGeometry(s->geometry());
        cover->raise();
        covers.push_back(std::move(cover));
    }
    return covers;
}

int RunScreenSaver() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    SaverWindow saver(area);
    RouteCloseRequests(&saver);
    const auto covers = CoverOtherScreens(saver, screen);
    saver.showFullScreen();
    saver.raise();
    saver.activateWindow();
    QApplication::exec();
    return 0;
}

// ---- inside a host's window -----------------------------------------------------------

namespace {

// Paints in the main window mark what the host's copy needs again.
class PaintWatcher : public QObject {
public:
    PaintWatcher(MainWindow* w, std::function<void(const QRect&)> dirty) : w_(w), dirty_(std::move(dirty)) {}
    bool grabbing = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || grabbing || !o->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(o);
        if (widget != w_ && !w_->isAncestorOf(widget)) return false;
        const QRect r = static_cast<QPaintEvent*>(e)->rect();
        dirty_(QRect(widget->mapTo(w_, r.topLeft()), r.size()));
        return false;
    }

private:
    MainWindow* w_;
    std::function<void(const QRect&)> dirty_;
};

}  // namespace

int RunHostedSaver(const HostRequest& request) {
    if (request.mode == HostRequest::WindowId && request.window == 0) return 0;
    std::unique_ptr<ForeignWindow> target = ForeignWindow::open(request.window);
    if (!target) return 0;
    ReadConfiguration();
    if (target->size().width() < kHostAlmanacMinWide || target->size().height() < kHostAlmanacMinDeep)
        return PlayPreview(*target);

    MainWindow* main = MakeSaverMainWindow(nullptr);
    std::unique_ptr<MainWindow> owner(main);
    RouteCloseRequests(main);
    FinishSaverMainWindow(main, QPoint(0, 0));
    main->show();

    const int32_t stepMs = SaverStepMilliseconds(request.stepMs ? request.stepMs : Config().AnimationSpeed);
    // The almanac as the host's window shows it: its own size, or scaled down to fit
    // a smaller window (xscreensaver's preview pane); the path is for that size.
    QSize shown;
    SaverPath path;
    QSize pathFor;
    auto layout = [&] {
        pathFor = target->size();
        const SaverSize fit = FitSaverWindow(pathFor.width(), pathFor.height(), main->width(), main->height());
        shown = QSize(fit.wide, fit.deep);
        path = BuildSaverPath(pathFor.width(), pathFor.height(), std::max(1, fit.wide), std::max(1, fit.deep),
                              RandomStart());
    };
    layout();
    const SaverPoint first = path.next();
    QPoint at(first.x, first.y);
    QRect dirty;
    bool whole = true;
    bool queued = false;

    PaintWatcher* watcher = nullptr;
    auto upload = [&] {
        queued = false;
        if (!target->alive()) return;
        if (shown.isEmpty()) {
            dirty = QRect();
            return;
        }
        const bool scaled = shown != main->size();
        watcher->grabbing = true;
        if (whole || scaled) {
            // A scaled copy is made whole again: a piece scaled alone would not match its edges.
            const QImage image = main->grab().toImage();
            target->setPicture(scaled ? image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : image);
            dirty = QRect(QPoint(0, 0), shown);
        } else if (!dirty.isEmpty()) {
            target->updatePicture(main->grab(dirty).toImage(), dirty.topLeft());
        }
        watcher->grabbing = false;
        whole = false;
        target->showPicture(at, dirty);
        target->flush();
        dirty = QRect();
    };
    PaintWatcher w(main, [&](const QRect& r) {
        dirty |= r;
        if (!queued) {
            queued = true;
            QMetaObject::invokeMethod(main, upload, Qt::QueuedConnection);
        }
    });
    watcher = &w;
    qApp->installEventFilter(&w);

    auto redrawAll = [&] {
        target->fillBlack(QRect(QPoint(0, 0), target->size()));
        target->showPicture(at, QRect(QPoint(0, 0), shown));
    };
    auto check = [&] {
        if (!target->alive()) {
            main->close();
            return false;
        }
        if (target->takeExposed()) {
            if (target->size() != pathFor) {
                // Resized: a new scale and path, and the copy made again for it.
                const QSize before = shown;
                layout();
                const SaverPoint p = path.next();
                at = QPoint(p.x, p.y);
                if (shown != before) {
                    whole = true;
                    upload();
                }
            }
            redrawAll();
        }
        return true;
    };
    QTimer step, tick;
    QObject::connect(&step, &QTimer::timeout, main, [&] {
        if (!check() || shown.isEmpty()) return;
        const QRect old(at, shown);
        const SaverPoint p = path.next();
        at = QPoint(p.x, p.y);
        target->showPicture(at, QRect(QPoint(0, 0), shown));
        for (const QRect& r : QRegion(old).subtracted(QRegion(QRect(at, shown)))) target->fillBlack(r);
        target->flush();
    });
    QObject::connect(&tick, &QTimer::timeout, main, [&] {
        if (check()) main->desktop()->clockTick();
    });
    QSocketNotifier news(target->socket(), QSocketNotifier::Read);
    QObject::connect(&news, &QSocketNotifier::activated, main, [&] { check(); });
    step.setTimerType(Qt::CoarseTimer);
    tick.setTimerType(Qt::CoarseTimer);
    step.start(stepMs);
    tick.start(1000);
    upload();
    redrawAll();
    target->flush();
    StartSaverMusic(main);
    if (!main->shutDown()) QApplication::exec();
    StopSaverMusic(main);
    qApp->removeEventFilter(&w);
    return 0;
}

// ---- the preview --------------------------------------------------------------------------

namespace {

// SIGTERM ends the preview as the host's going away does.
class QuitOnClose : public QWidget {
protected:
    void closeEvent(QCloseEvent* e) override {
        e->accept();
        QCoreApplication::quit();
    }
};

}  // namespace

int PlayPreview(ForeignWindow& target) {
    const QImage strip = QImage(QString::fromStdString(q::elements::ResourcePath("preview.bmp")))
                             .convertToFormat(QImage::Format_RGB32);
    int32_t frame = 0;
    QuitOnClose sink;
    RouteCloseRequests(&sink);
    auto draw = [&] {
        const QSize s = target.size();
        if (target.takeExposed()) target.fillBlack(QRect(QPoint(0, 0), s));
        const QRect source(0, frame * kPreviewFrameSize, kPreviewFrameSize, kPreviewFrameSize);
        if (strip.height() >= source.bottom() + 1)
            target.draw(strip, source, QPoint(PreviewOffset(s.width()), PreviewOffset(s.height())));
        target.flush();
    };
    QTimer timer;
    timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&timer, &QTimer::timeout, &sink, [&] {
        if (!target.alive()) {
            QCoreApplication::quit();
            return;
        }
        frame = NextPreviewFrame(frame);
        draw();
    });
    QSocketNotifier news(target.socket(), QSocketNotifier::Read);
    QObject::connect(&news, &QSocketNotifier::activated, &sink, [&] {
        if (!target.alive()) QCoreApplication::quit();
    });
    draw();
    timer.start(kPreviewPeriodMs);
    QApplication::exec();
    return 0;
}

int RunPreview(unsigned long window) {
    if (window == 0) return 0;
    std::unique_ptr<ForeignWindow> target = ForeignWindow::open(window);
    if (!target) return 0;
    ReadConfiguration();
    Config().ApplicationPath = q::ExecutableFolder();
    return PlayPreview(*target);
}
