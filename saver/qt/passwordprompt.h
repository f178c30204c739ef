// The password prompt of the full-screen saver: a small panel on the saver window
// that takes the user's login password and checks it. What is typed stays in a
// SecretBuffer and is shown as dots only.
#pragma once
#include <QTimer>
#include <QWidget>

#include "saver/lock.h"
#include "saver/password.h"

class QEventLoop;

class PasswordPrompt : public QWidget {
    Q_OBJECT
public:
    explicit PasswordPrompt(QWidget* saverWindow);
    ~PasswordPrompt() override;

    // Shows the prompt and waits: true only when the password was accepted; false
    // when it was refused or could not be checked, the prompt was cancelled (Escape)
    // or nothing was typed for half a minute.
    bool run();

    size_t typed() const { return secret_.characters(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void finish(bool allowed);

    SecretBuffer secret_;
    QEventLoop* loop_ = nullptr;
    QTimer idle_;
    bool result_ = false;
    bool checking_ = false;
    QString user_;
};

// The check the saver makes when it is asked to end, by the lock decided at its
// start: none when no lock is wanted or none could be set up, else the prompt on
// `saverWindow`, which only an accepted password passes.
bool VerifySaverPassword(QWidget* saverWindow, const LockDecision& lock);
