// The startup screen (our picture with the outlined notice text; closes after
// eight seconds or on a click, never blocking) and the notice dialog ("I Agree").
#pragma once
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include "platform/memblock.h"

namespace q::elements {

class StartupScreen : public QWidget {
    Q_OBJECT
public:
    // Null when the picture cannot be loaded: then no screen is shown.
    static StartupScreen* Show(QWidget* owner);
    ~StartupScreen() override;
    static constexpr int kShowMilliseconds = 8000;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    StartupScreen(QWidget* owner, MemHandle picture);
    MemHandle picture_;
    QTimer timer_;
};

// Dialog 7001: the notice and "I Agree", which clears ShowInitialCopyright.
class NoticeBox : public QDialog {
    Q_OBJECT
public:
    explicit NoticeBox(QWidget* owner);
};

}  // namespace q::elements
