// The uninstaller's window: the explanation, Uninstall and Cancel, and the
// checklist of the six steps, ticked as they finish.
#pragma once
#include <QWidget>
#include <functional>
#include <memory>

#include "uninstall/uninstaller.h"

class QPushButton;
class QLabel;

namespace unin {

// A checklist mark: empty until its step is done, then a ticked box.
class TickMark : public QWidget {
public:
    explicit TickMark(QWidget* parent);
    void setTicked(bool on);
    bool ticked() const { return ticked_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool ticked_ = false;
};

class UninstallWindow : public QWidget {
public:
    explicit UninstallWindow(std::unique_ptr<Uninstaller> uninstaller);

    // Shows a message; the default is a message box captioned "Message".
    std::function<void(const QString&)> showMessage;
    // Runs the steps in order, ticking each, then reports and closes.
    void uninstall();

private:
    std::unique_ptr<Uninstaller> uninstaller_;
    QLabel* explanation_ = nullptr;
    QPushButton* uninstallButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    TickMark* marks_[kStepCount] = {};
};

// Shows a message box captioned "Message" with the information icon.
void ShowInformation(QWidget* parent, const QString& text);

}  // namespace unin
