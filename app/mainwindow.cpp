#include "app/mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "app/core/paths.h"
#include "app/core/placement.h"
#include "app/core/settings.h"
#include "app/core/strings.h"
#include "platform/files.h"
#include "platform/system.h"

MainWindow::MainWindow(const EarlySettings& early, QWidget* parent) : QWidget(parent) {
    setObjectName("Quellary3Application");
    sizingFrame_ = early.ResizeMainWindow != 0;
    // A tray program has no task-bar button.
    Qt::WindowFlags flags = Qt::FramelessWindowHint | (early.AddToSystemTray ? Qt::Tool : Qt::Window);
    setWindowFlags(flags);
    setWindowTitle(QString::fromLatin1("Quellary 3"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(sizingFrame_);
    setMinimumSize(kMinWide, kMinDeep);

    creationStep();

    Rect r = InitialWindowRect(early, kSizingFrame);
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
    // Later: the window's own menu (Size, Setup, Manual, ... Exit).
    setWindowFlag(Qt::WindowStaysOnTopHint, Config().PosZWindow != 0);
    // Later, in this order: layout after size and move, random theme, the notice
    // dialog while ShowInitialCopyright, the state record with the current theme and
    // the day texts, the one-second clock and the first music tick.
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
    // Later: save the active theme to current.theme and release the state record.
    if (!screenSaverMode_) WriteConfiguration();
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
    if (!screenSaverMode_ && !shutDown_) {
        Config().MainWide = width();
        Config().MainDeep = height();
    }
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Until a theme paints the background: a plain face inside the border.
    p.fillRect(rect(), QColor(0x30, 0x30, 0x38));
    p.fillRect(clientRect(), QColor(0x1E, 0x2A, 0x3C));
    if (sizingFrame_) {
        p.setPen(QColor(0x58, 0x60, 0x70));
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

void MainWindow::mousePressEvent(QMouseEvent* event) {
    Qt::Edges e = edgesAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && e && windowHandle() && windowHandle()->startSystemResize(e)) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    Qt::Edges e = edgesAt(event->position().toPoint());
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (e == (Qt::LeftEdge | Qt::TopEdge) || e == (Qt::RightEdge | Qt::BottomEdge)) shape = Qt::SizeFDiagCursor;
    else if (e == (Qt::RightEdge | Qt::TopEdge) || e == (Qt::LeftEdge | Qt::BottomEdge)) shape = Qt::SizeBDiagCursor;
    else if (e & (Qt::LeftEdge | Qt::RightEdge)) shape = Qt::SizeHorCursor;
    else if (e & (Qt::TopEdge | Qt::BottomEdge)) shape = Qt::SizeVerCursor;
    setCursor(shape);
    QWidget::mouseMoveEvent(event);
}
