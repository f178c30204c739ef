// The program's own reminder window, for desktops with neither a notification
// service nor a tray: small, on top, and it never takes the keyboard focus.
#pragma once
#include <QWidget>

class QLabel;

namespace q::notify {

class ReminderWindow : public QWidget {
    Q_OBJECT
public:
    ReminderWindow(const QString& title, const QString& body, bool withShow, QWidget* parent = nullptr);

signals:
    void snoozed();
    void showRequested();
    void dismissed();

private:
    QLabel* title_;
    QLabel* body_;
};

// Bottom right of the primary screen's free area, `stack` windows up.
void PlaceReminderWindow(QWidget* window, int stack);

}  // namespace q::notify
