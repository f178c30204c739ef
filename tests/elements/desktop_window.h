// A window as the program has one: a one-pixel border round the client area, the
// desktop painting it and taking its mouse.
#pragma once
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "app/elements/desktop.h"

class Window : public QWidget {
public:
    Window() : desktop(this, [this] { return rect().adjusted(1, 1, -1, -1); }) { resize(760, 570); }
    q::elements::Desktop desktop;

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
