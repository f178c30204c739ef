#include "app/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QToolTip>
#include <QWindow>
#include <cstdio>

#include "config/paths.h"
#include "themes/theme.h"
#include "dialogs/messages.h"
#include "config/config.h"
#include "config/placement.h"
#include "config/settings.h"
#include "config/strings.h"
#include "app/elements/desktop.h"
#include "app/elements/startupscreen.h"
#include "app/music.h"
#include "platform/files.h"
#include "platform/system.h"
#include "themes/random_themes.h"

namespace {
bool interactive = false;
}

void MainWindow::setInteractive(bool on) { interactive = on; }

MainWindow::MainWindow(const EarlySettings& early, QWidget* parent) : QWidget(parent) {
    setObjectName("Quellary3Application");
    sizingFrame_ = early.ResizeMainWindow != 0;
    // A tray program has no task-bar button; without a tray to bring it back from, it
    // keeps its button, so minimising never leaves it out of reach.
    const bool tray = early.AddToSystemTray && QSystemTrayIcon::isSystemTrayAvailable();
    Qt::WindowFlags flags = Qt::FramelessWindowHint | (tray ? Qt::Tool : Qt::Window);
    setWindowFlags(flags);
    setWindowTitle(QString::fromLatin1("Quellary 3"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(sizingFrame_);
    setMinimumSize(kMinWide, kMinDeep);
    desktop_ = new q::elements::Desktop(this, [this] { return clientRect(); });
    connect(desktop_, &q::elements::Desktop::exitRequested, this, &QWidget::close);

    creationStep();

    // Wherever the settings put it, the window starts where it can be seen (the
    // saver's window inside another is placed by the saver).
    std::vector<Rect> screens;
    QList<QScreen*> all = parent ? QList<QScreen*>() : QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen(); primary && all.removeOne(primary)) all.prepend(primary);
    for (QScreen* s : all) {
        const QRect g = s->availableGeometry();
        screens.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    Rect r = PlaceOnScreens(InitialWindowRect(early, kSizingFrame), screens, kMinWide, kMinDeep);
    setGeometry(r.left, r.top, r.width, r.height);
}

MainWindow::~MainWindow() = default;

void MainWindow::creationStep() {
    ReadConfiguration();
    // Holding Shift at start also drops the saved theme, so the default one is used.
    if (q::CurrentKeyModifiers().shift) {
        std::string current = ThemesPath("current.theme");
        if (!current.empty()) q::RemoveFile(current);
    }
    // A frameless window has no system menu here; its entries are all in the pop-up menu.
    setWindowFlag(Qt::WindowStaysOnTopHint, Config().PosZWindow != 0);
}

void MainWindow::finishCreation() {
    // A theme picked at random from the user's list replaces current.theme before it is loaded.
    bool cut = false;
    PickRandomTheme({}, &cut);
    if (cut) {
        const std::string text = "The random theme list " + RandomThemesPath() + " is longer than any list of themes: "
                                 "only its first " + std::to_string(kRandomThemeLimit) + " names are used.";
        if (interactive) ShowMessage(this, text);
        else std::fprintf(stderr, "quellary3: %s\n", text.c_str());
    }
    if (interactive && Config().ShowInitialCopyright) {
        q::elements::NoticeBox notice(this);
        // A close request (SIGTERM, the session ending) takes the notice down too.
        connect(this, &MainWindow::finished, &notice, &QDialog::reject);
        notice.exec();
    }
    // A close request while the notice was up has ended the program already.
    if (shutDown_) return;
    // Without any theme the window still runs, painting the desktop colour.
    desktop_->createState();
    // In screen-saver mode the saver's own timer ticks the clock.
    if (!screenSaverMode_) desktop_->startClock();
    // The first music tick; unattended runs (snapshots, tests) stay silent.
    MusicSequencer* music = MusicSequencerOf(this, [this] { return desktop_->mainState(); },
                                             [this] { return screenSaverMode_; });
    connect(this, &MainWindow::finished, music, &MusicSequencer::shutdown);
    if (interactive) music->postTick();
}

void MainWindow::setScreenSaverMode(bool on) {
    screenSaverMode_ = on;
    desktop_->setScreenSaverMode(on);
}

QRect MainWindow::clientRect() const {
    int b = borderWidth();
    return rect().adjusted(b, b, -b, -b);
}

void MainWindow::storePosition() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect g = geometry();
    QRect s = screen->geometry();
    StoredPosition({g.x(), g.y(), g.width(), g.height()}, sizingFrame_ ? kSizingFrame : 0,
                   {s.x(), s.y(), s.width(), s.height()}, Config().PosHorizontal, Config().PosVertical);
}

void MainWindow::destruction() {
    if (shutDown_) return;
    shutDown_ = true;
    // A box still up ends with the window: before the loop runs (start-up's boxes)
    // quitting alone would leave it, and the program, waiting for an answer.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QDialog*>(w); box && box->isVisible()) box->reject();
    // current.theme saved, the state released, the clock stopped.
    desktop_->shutdown();
    const bool settingsNotSaved = !screenSaverMode_ && !WriteConfiguration();
    if (settingsNotSaved || desktop_->themeNotSaved()) {
        // Nothing else would tell: the next start would simply show the old settings.
        std::string what = settingsNotSaved && desktop_->themeNotSaved() ? "The settings and the current theme were"
                           : settingsNotSaved                             ? "The settings were"
                                                                          : "The current theme was";
        const std::string where = settingsNotSaved ? ConfigurationFilePath() : ThemesPath(kCurrentThemeFile);
        const std::string text = what + " not saved: " + where +
                                 " cannot be written (the folder may be read-only or full). This session's "
                                 "changes are lost.";
        if (interactive && !screenSaverMode_) ShowMessage(nullptr, text);
        else std::fprintf(stderr, "quellary3: %s\n", text.c_str());
    }
    emit finished();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!shutDown_) {
        if (!screenSaverMode_) storePosition();
        destruction();
    }
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (shutDown_) return;
    // Stores MainWide and MainDeep (not in screen-saver mode), or, while elements are
    // being placed, puts the window back to the stored size.
    desktop_->sizeChanged();
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The background covers the client area: only the frame around it is filled.
    const QRect inner = clientRect();
    auto fillFrame = [&p, &inner, this](const QColor& colour) {
        const QRect all = rect();
        if (!inner.isValid() || !all.contains(inner)) return p.fillRect(all, colour);
        p.fillRect(QRect(all.left(), all.top(), all.width(), inner.top() - all.top()), colour);
        p.fillRect(QRect(all.left(), inner.bottom() + 1, all.width(), all.bottom() - inner.bottom()), colour);
        p.fillRect(QRect(all.left(), inner.top(), inner.left() - all.left(), inner.height()), colour);
        p.fillRect(QRect(inner.right() + 1, inner.top(), all.right() - inner.right(), inner.height()), colour);
    };
    if (sizingFrame_) {
        fillFrame(QColor(0x30, 0x30, 0x38));
        p.setPen(QColor(0x58, 0x60, 0x70));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        // The one-pixel black frame of a window without a sizing frame.
        fillFrame(Qt::black);
    }
    desktop_->paintBackground(p);
    if (desktop_->dragging()) {
        // The thin border a window gets while it is dragged.
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

Qt::Edges MainWindow::edgesAt(const QPoint& p) const {
    Qt::Edges e;
    if (!sizingFrame_) return e;
    const int grab = kSizingFrame + 2;  // a little more than the frame is easier to hit
    if (p.x() < grab) e |= Qt::LeftEdge;
    if (p.x() >= width() - grab) e |= Qt::RightEdge;
    if (p.y() < grab) e |= Qt::TopEdge;
    if (p.y() >= height() - grab) e |= Qt::BottomEdge;
    return e;
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && desktop_) {
        auto* help = static_cast<QHelpEvent*>(event);
        QWidget* moon = desktop_->element(q::elements::kMoonElement);
        if (moon && moon->isVisible() && !moon->toolTip().isEmpty() && moon->geometry().contains(help->pos())) {
            QToolTip::showText(help->globalPos(), moon->toolTip(), this, moon->geometry());
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    Qt::Edges e = edgesAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && e && windowHandle() && windowHandle()->startSystemResize(e)) {
        event->accept();
        return;
    }
    if (!desktop_->mousePress(event)) QWidget::mousePressEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (!desktop_->mouseRelease(event)) QWidget::mouseReleaseEvent(event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Alt+Space opens the window's own menu, as a system menu would.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::AltModifier) {
        desktop_->showSystemMenu(mapToGlobal(clientRect().topLeft()));
        return;
    }
    // The Menu key and Shift+F10 open the pop-up menu, as in every desktop program.
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        desktop_->showPopupMenu(mapToGlobal(clientRect().topLeft() + QPoint(8, 8)));
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // A quick second click is another press (the class takes double clicks).
    if (!desktop_->mousePress(event)) QWidget::mouseDoubleClickEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    if (desktop_->mouseMove(event)) return;
    Qt::Edges e = edgesAt(event->position().toPoint());
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (e == (Qt::LeftEdge | Qt::TopEdge) || e == (Qt::RightEdge | Qt::BottomEdge)) shape = Qt::SizeFDiagCursor;
    else if (e == (Qt::RightEdge | Qt::TopEdge) || e == (Qt::LeftEdge | Qt::BottomEdge)) shape = Qt::SizeBDiagCursor;
    else if (e & (Qt::LeftEdge | Qt::RightEdge)) shape = Qt::SizeHorCursor;
    else if (e & (Qt::TopEdge | Qt::BottomEdge)) shape = Qt::SizeVerCursor;
    setCursor(shape);
    QWidget::mouseMoveEvent(event);
}
