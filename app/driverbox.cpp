#include "app/driverbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "config/paths.h"
#include "config/settings.h"
#include "dialogs/document.h"
#include "dialogs/messages.h"
#include "platform/files.h"

namespace {

// html/drivers.htm in the program folder, found without regard to case.
std::string DriversDocument() {
    std::string folder = Config().ApplicationPath;
    if (auto html = q::FindFileNoCase(folder.empty() ? "." : folder, "HTML"))
        if (auto doc = q::FindFileNoCase(*html, "DRIVERS.HTM")) return *doc;
    return ProgramPath("HTML/DRIVERS.HTM");
}

}  // namespace

void ShowScreenDepthWarning(QWidget* owner) {
    QDialog box(owner);
    box.setObjectName("ChangeDriverBox");
    box.setWindowTitle(QString::fromLatin1("Quellary 3"));
    auto* picture = new QLabel(&box);
    QPixmap art(QString::fromLocal8Bit(ProgramPath("resources/depthwarning.bmp").c_str()));
    picture->setPixmap(art.isNull() ? box.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48) : art);
    auto* text = new QLabel(QString::fromLatin1(
        "Your present screen driver can't display true color. You may find that Quellary's display will "
        "look distorted. Most computers can support better color reproduction. Click on Help for a discussion of "
        "upgrading your screen driver."), &box);
    text->setWordWrap(true);
    auto* again = new QCheckBox(QString::fromLatin1("Show me this message next time"), &box);
    again->setChecked(true);
    auto* help = new QPushButton(QString::fromLatin1("Help"), &box);
    auto* done = new QPushButton(QString::fromLatin1("Done"), &box);
    done->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(again, 1);
    buttons->addWidget(help);
    buttons->addWidget(done);
    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(top);
    layout->addLayout(buttons);

    QObject::connect(help, &QPushButton::clicked, &box, [&box] {
        if (!q::docs::LaunchDocument(DriversDocument(), std::nullopt, false))
            ShowMessage(&box,
                        "No application could be found to open Drivers.Htm. Please open the Drivers.Htm document in "
                        "the parent directory of Quellary for more information about configuring your screen driver.");
    });
    QObject::connect(done, &QPushButton::clicked, &box, &QDialog::accept);
    box.exec();
    Config().ShowDriverMessage = again->isChecked() ? 1 : 0;
}
