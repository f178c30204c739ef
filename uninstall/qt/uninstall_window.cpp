#include "uninstall/qt/uninstall_window.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "uninstall/texts.h"

namespace unin {

namespace {

QString Latin(const char* text) { return QString::fromLatin1(text); }

// "%s" filled with the application name (stored as Windows-1252 bytes; the
// printable ASCII of our own name reads the same as Latin-1).
QString WithName(const char* pattern, const std::string& name) {
    return Latin(pattern).replace(QLatin1String("%s"), QString::fromLatin1(name.c_str()));
}

}  // namespace

TickMark::TickMark(QWidget* parent) : QWidget(parent) { setFixedSize(20, 20); }

void TickMark::setTicked(bool on) {
    ticked_ = on;
    update();
}

void TickMark::paintEvent(QPaintEvent*) {
    if (!ticked_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 3.5, 13, 13));
    QPainterPath tick;
    tick.moveTo(5.5, 10);
    tick.lineTo(8.8, 13.6);
    tick.lineTo(17.5, 2.5);
    p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

void ShowInformation(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, Latin(kTextCaption), text);
}

UninstallWindow::UninstallWindow(std::unique_ptr<Uninstaller> uninstaller)
    : uninstaller_(std::move(uninstaller)) {
    setObjectName(QStringLiteral("UnInstall"));
    setWindowTitle(Latin(kTextWindowTitle));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(480, 260);
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);
    showMessage = [this](const QString& text) { ShowInformation(this, text); };

    explanation_ = new QLabel(this);
    explanation_->setObjectName(QStringLiteral("id101"));
    explanation_->setWordWrap(true);
    explanation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanation_->setGeometry(12, 10, 364, 140);

    uninstallButton_ = new QPushButton(Latin(kTextUninstall), this);
    uninstallButton_->setObjectName(QStringLiteral("id1"));
    uninstallButton_->setGeometry(388, 10, 80, 24);
    cancelButton_ = new QPushButton(Latin(kTextCancel), this);
    cancelButton_->setObjectName(QStringLiteral("id2"));
    cancelButton_->setGeometry(388, 40, 80, 24);
    connect(uninstallButton_, &QPushButton::clicked, this, [this] { uninstall(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { close(); });

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);  // etched
    frame->setGeometry(12, 156, 456, 92);
    for (int i = 0; i < kStepCount; ++i) {
        const int col = i / 3, row = i % 3;
        marks_[i] = new TickMark(frame);
        marks_[i]->setObjectName(QStringLiteral("id%1").arg(200 + i));
        marks_[i]->move(12 + col * 224, 8 + row * 26);
        auto* label = new QLabel(Latin(StepLabel(i)), frame);
        label->setGeometry(38 + col * 224, 8 + row * 26, 180, 20);
    }

    const std::string& name = uninstaller_->application();
    setWindowTitle(WithName(kTextTitle, name));
    explanation_->setText(WithName(kTextExplanation, name));
    cancelButton_->setDefault(false);
    cancelButton_->setFocus();
}

void UninstallWindow::uninstall() {
    uninstallButton_->setEnabled(false);
    cancelButton_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int step = 0; step < kStepCount; ++step) {
        std::vector<std::string> notes;
        uninstaller_->run(step, notes);
        marks_[step]->setTicked(true);
        marks_[step]->repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QApplication::restoreOverrideCursor();
    if (uninstaller_->left().empty()) {
        showMessage(Latin(kTextDone));
    } else {
        QString text = Latin(kTextLeft);
        for (const std::string& n : uninstaller_->left()) text += "\n" + QString::fromLocal8Bit(n.c_str());
        showMessage(text);
    }
    uninstallButton_->setEnabled(true);
    cancelButton_->setEnabled(true);
    close();
}

}  // namespace unin
