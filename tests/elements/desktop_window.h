// A window as the program has one: a one-pixel border round the client area, the
// desktop painting it and taking its mouse.
#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "app/elements/desktop.h"

class Window : public QWidget {
public:
    Window() : desktop(this, [this] { return rect().adjusted(1, 1, -1, -1); }) { resize(760, 570); }
    q::elements::Desktop desktop;

    // Shown and on the screen: only then does repaint() paint at once, and a slow
    // build may take a few turns of the loop to get there.
    bool showExposed() {
        show();
        QElapsedTimer t;
        t.start();
        while (!(windowHandle() && windowHandle()->isExposed()) && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return windowHandle() && windowHandle()->isExposed();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        desktop.paintBackground(p);
    }
    void resizeEvent(QResizeEvent*) override { desktop.sizeChanged(); }
    void mousePressEvent(QMouseEvent* e) override { desktop.mousePress(e); }
    void mouseMoveEvent(QMouseEvent* e) override { desktop.mouseMove(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { desktop.mouseRelease(e); }
};
