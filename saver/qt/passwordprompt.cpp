#include "saver/qt/passwordprompt.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <string.h>

#include "saver/lock.h"

namespace {
constexpr int kIdleMs = 30000;
}

PasswordPrompt::PasswordPrompt(QWidget* saverWindow) : QWidget(saverWindow) {
    setObjectName("SaverPasswordBox");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);  // no composition buffer holding the text
    user_ = QString::fromLocal8Bit(CurrentUserName().c_str());
    resize(420, 150);
    if (saverWindow) move((saverWindow->width() - width()) / 2, (saverWindow->height() - height()) / 2);
    idle_.setSingleShot(true);
    idle_.setInterval(kIdleMs);
    connect(&idle_, &QTimer::timeout, this, [this] { finish(false); });
}

PasswordPrompt::~PasswordPrompt() { secret_.clear(); }

bool PasswordPrompt::run() {
    QEventLoop loop;
    loop_ = &loop;
    result_ = false;
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) grabKeyboard();
    idle_.start();
    loop.exec();
    loop_ = nullptr;
    idle_.stop();
    releaseKeyboard();
    hide();
    secret_.clear();
    return result_;
}

void PasswordPrompt::finish(bool allowed) {
    result_ = allowed;
    secret_.clear();
    if (loop_) loop_->quit();
}

void PasswordPrompt::keyPressEvent(QKeyEvent* e) {
    if (checking_ || !loop_) return;
    idle_.start();
    switch (e->key()) {
    case Qt::Key_Escape: finish(false); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        checking_ = true;
        repaint();
        // Blocks for PAM's own delay after a wrong password, so guesses come slowly.
        const PasswordVerdict v = CheckUserPassword(secret_.c_str());
        checking_ = false;
        // Locked, a check that cannot be made refuses like a wrong password.
        finish(v == PasswordVerdict::Accepted);
        return;
    }
    case Qt::Key_Backspace: secret_.backspace(); break;
    default: {
        if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
            // Ctrl+U clears the field, as in a terminal; other shortcuts are ignored.
            if (e->key() == Qt::Key_U) secret_.clear();
            break;
        }
        QByteArray bytes = e->text().toUtf8();
        bool printable = !bytes.isEmpty();
        for (char c : bytes) printable = printable && static_cast<unsigned char>(c) >= 32 && c != 127;
        if (printable) secret_.append(bytes.constData(), size_t(bytes.size()));
        // Our copy of the key's text goes as soon as the buffer has it.
        ::explicit_bzero(bytes.data(), size_t(bytes.size()));
        break;
    }
    }
    update();
}

void PasswordPrompt::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x58, 0x60, 0x70));
    p.setBrush(QColor(0x20, 0x22, 0x2a));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.setPen(QColor(0xe8, 0xe8, 0xf0));
    QFont f = font();
    f.setPointSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(18, 12, width() - 36, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quellary 3"));
    f.setBold(false);
    f.setPointSize(10);
    p.setFont(f);
    const QString ask = checking_ ? QStringLiteral("Checking the password\u2026")
                                  : QStringLiteral("Type the login password of %1 to end the screen saver.").arg(user_);
    p.drawText(QRect(18, 40, width() - 36, 40), Qt::AlignLeft | Qt::TextWordWrap, ask);
    const QRect field(18, 88, width() - 36, 30);
    p.setPen(QColor(0x58, 0x60, 0x70));
    p.setBrush(QColor(0x10, 0x10, 0x14));
    p.drawRect(field);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xe8, 0xf0));
    const int shown = int(std::min<size_t>(secret_.characters(), size_t((field.width() - 16) / 14)));
    for (int i = 0; i < shown; ++i) p.drawEllipse(QPointF(field.left() + 14 + i * 14, field.center().y() + 0.5), 4, 4);
    p.setPen(QColor(0x98, 0x98, 0xa8));
    f.setPointSize(8);
    p.setFont(f);
    p.drawText(QRect(18, 122, width() - 36, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Enter: end the screen saver    Esc: go back"));
}

bool VerifySaverPassword(QWidget* saverWindow, const LockDecision& lock) {
    if (lock.mode != LockMode::Locked) return true;
    PasswordPrompt prompt(saverWindow);
    return prompt.run();
}
