// Driving modal dialogs in the tests: one QApplication, and a step run inside a
// dialog's own loop once it is up.
#pragma once
#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>

#include "tests/support/application.h"

// Runs `act` once the modal dialog of that template is up (inside its exec).
inline void OnModal(const char* name, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name = std::string(name), act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName().toStdString() != name) return;
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}
