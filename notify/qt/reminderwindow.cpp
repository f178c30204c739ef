#include "notify/qt/reminderwindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace q::notify {

ReminderWindow::ReminderWindow(const QString& title, const QString& body, bool withShow, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName("ReminderBox");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(tr("Reminder"));

    title_ = new QLabel(title, this);
    title_->setObjectName("id101");
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setWordWrap(true);
    body_ = new QLabel(body, this);
    body_->setObjectName("id102");
    body_->setWordWrap(true);
    body_->setVisible(!body.isEmpty());

    auto* snooze = new QPushButton(tr("&Snooze 10 minutes"), this);
    snooze->setObjectName("id103");
    auto* show = new QPushButton(tr("S&how"), this);
    show->setObjectName("id104");
    show->setVisible(withShow);
    auto* dismiss = new QPushButton(tr("&Dismiss"), this);
    dismiss->setObjectName("id105");
    for (QPushButton* b : {snooze, show, dismiss}) b->setFocusPolicy(Qt::NoFocus);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(snooze);
    buttons->addWidget(show);
    buttons->addWidget(dismiss);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(body_);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(snooze, &QPushButton::clicked, this, [this] { emit snoozed(); close(); });
    connect(show, &QPushButton::clicked, this, [this] { emit showRequested(); close(); });
    connect(dismiss, &QPushButton::clicked, this, [this] { emit dismissed(); close(); });
}

void PlaceReminderWindow(QWidget* window, int stack) {
    window->adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QSize size = window->sizeHint().expandedTo(window->minimumSizeHint());
    const int gap = 12;
    int y = free.bottom() - gap - (size.height() + gap) * (stack + 1) + gap;
    if (y < free.top()) y = free.top() + gap;
    window->move(free.right() - gap - size.width(), y);
}

}  // namespace q::notify
