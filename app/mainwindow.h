// The main window: frameless, titled "Quellary 3", with or without a sizing frame,
// placed from the settings. Its constructor is the creation step (configuration,
// Shift reset, z-order); closing it stores its position and writes the configuration.
#pragma once
#include <QRect>
#include <QWidget>

#include "config/config.h"

namespace q::elements {
class Desktop;
}

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Width of the sizing frame, and of the thin border of a fixed-size window.
    static constexpr int kSizingFrame = 4;
    static constexpr int kThinBorder = 1;
    // The smallest outer size once the window exists.
    static constexpr int kMinWide = 400;
    static constexpr int kMinDeep = 300;

    // `early` carries the style and place read before the window exists.
    explicit MainWindow(const EarlySettings& early, QWidget* parent = nullptr);
    ~MainWindow() override;

    bool hasSizingFrame() const { return sizingFrame_; }
    // The border around the client area (sizing frame or thin border).
    int borderWidth() const { return sizingFrame_ ? kSizingFrame : kThinBorder; }
    // The client area, inside the border, in window coordinates.
    QRect clientRect() const;

    // In screen-saver mode the position and configuration are not saved.
    void setScreenSaverMode(bool on);
    bool screenSaverMode() const { return screenSaverMode_; }

    // True once the destruction steps (configuration written) have run.
    bool shutDown() const { return shutDown_; }

    // The rest of the creation step, once close requests reach the window: the
    // notice dialog, the state record with the current theme, the clock.
    void finishCreation();

    // The state, elements, clock, menus and commands of the window.
    q::elements::Desktop* desktop() const { return desktop_; }

    // Whether dialogs may ask the user during start-up (the notice). Off for
    // unattended runs (--snapshot, --screenshot) and in tests.
    static void setInteractive(bool on);

signals:
    // Emitted after the configuration has been written, before the loop ends.
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The elements let the mouse through to the window; their tooltips come from here.
    bool event(QEvent* event) override;

private:
    void creationStep();
    void storePosition();
    void destruction();
    Qt::Edges edgesAt(const QPoint& p) const;

    bool sizingFrame_ = true;
    bool screenSaverMode_ = false;
    bool shutDown_ = false;
    q::elements::Desktop* desktop_ = nullptr;
};
