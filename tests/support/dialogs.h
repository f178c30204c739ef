// Driving dialogs in the tests: a control by its id, and a step run inside a modal
// dialog's own loop once it is up.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

// The control `id<N>` under `root`; a failed expectation when there is none.
template <class W = QWidget>
W* Find(QWidget* root, int id) {
    W* w = root->findChild<W*>(QString("id%1").arg(id));
    EXPECT_NE(w, nullptr) << "id" << id;
    return w;
}

// Runs `act` on the next modal window once it is up.
inline void WhenModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        act(w);
    });
}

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
