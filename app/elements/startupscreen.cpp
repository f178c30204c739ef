#include "app/elements/startupscreen.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "config/settings.h"
#include "config/strings.h"
#include "app/elements/elements.h"
#include "app/elements/resources.h"
#include "app/elements/textrender.h"
#include "dialogs/messages.h"
#include "dialogs/qtext.h"

namespace q::elements {

StartupScreen* StartupScreen::Show(QWidget* owner) {
    MemHandle picture = LoadResourceBitmap("startup.bmp");
    if (!picture) return nullptr;
    auto* screen = new StartupScreen(owner, picture);
    screen->show();
    return screen;
}

StartupScreen::StartupScreen(QWidget* owner, MemHandle picture)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      picture_(picture) {
    setObjectName("StartupScreen");
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::BusyCursor);
    {
        q::Locked<BitmapInfoHeader> h(picture_);
        setFixedSize(h->biWidth + 2, h->biHeight + 2);
    }
    setWindowTitle(Q(LoadText(kTextStartupNotice)));
    CentreOnScreen(this);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::close);
    timer_.start(kShowMilliseconds);
}

StartupScreen::~StartupScreen() { MemFree(picture_); }

void StartupScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFF, 0xFE, 0xC6));
    PaintDib(p, 1, 1, picture_);
    p.setPen(Qt::white);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(StyleFont("Arial", 16, true, false));
    const QRect box(width() - 392 + 1, height() - 58 + 1, 380 - 2, 50 - 2);
    const int flags = Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;
    const QString text = windowTitle();
    p.setPen(Qt::black);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) p.drawText(box.translated(dx, dy), flags, text);
    p.setPen(Qt::white);
    p.drawText(box, flags, text);
}

void StartupScreen::mousePressEvent(QMouseEvent*) { close(); }

NoticeBox::NoticeBox(QWidget* owner) : QDialog(owner) {
    setObjectName("NoticeBox");
    setWindowTitle("Quellary 3");
    DialogColours(this);
    setFixedSize(420, 220);
    auto* text = new QLabel(
        "Quellary 3 shows an almanac entry for every day of the year. The texts and pictures of the almanac are "
        "offered for your personal enjoyment; they are not advice of any kind.\n\n"
        "The program is provided as it is, without warranty. It keeps its settings and your personal days in "
        "your own folders and sends nothing anywhere.\n\n"
        "Press \"I Agree\" to go on. This notice will not be shown again.",
        this);
    text->setObjectName("id101");
    text->setWordWrap(true);
    text->setGeometry(12, 12, 396, 160);
    auto* agree = new OwnerButton("I Agree", this);
    agree->setObjectName("id1");
    agree->setGeometry(160, 182, 100, 26);
    agree->setDefault(true);
    connect(agree, &QPushButton::clicked, this, [this] {
        Config().ShowInitialCopyright = 0;
        accept();
    });
    CentreOnScreen(this);
}

}  // namespace q::elements
