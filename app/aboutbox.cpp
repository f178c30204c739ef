#include "app/aboutbox.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "app/elements/resources.h"
#include "config/paths.h"
#include "config/settings.h"
#include "dialogs/messages.h"
#include "platform/files.h"

#ifndef QUELLARY_VERSION
#define QUELLARY_VERSION "3"
#endif

AboutBox::AboutBox(QWidget* owner) : QDialog(owner) {
    setObjectName("AboutBox");
    setWindowTitle("About Quellary 3");
    DialogColours(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(q::elements::ProgramIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);
    auto* title = new QLabel(QString("<b>Quellary 3</b>, version %1").arg(QUELLARY_VERSION), this);
    title->setObjectName("id101");
    auto* what = new QLabel("A desktop almanac: the picture and text of the day, the date and clock, the meaning "
                            "of the weekday, the moon and an animation on a themed window.", this);
    what->setWordWrap(true);
    auto* licence = new QLabel("Licence: as the copyright file installed with the program states.", this);
    licence->setWordWrap(true);
    const QString program = QString::fromLocal8Bit(Config().ApplicationPath.c_str());
    const QString data = QString::fromLocal8Bit(ProductFolderPath().c_str());
    auto* folders = new QLabel(QString("Program folder: %1\nData folder: %2").arg(program, data), this);
    folders->setObjectName("id102");
    folders->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folders->setWordWrap(true);
    auto* open = new OwnerButton("Open data folder", this);
    open->setObjectName("id103");
    open->setEnabled(q::FolderExists(ProductFolderPath()));
    auto* ok = new OwnerButton("OK", this);
    ok->setObjectName("id1");
    ok->setDefault(true);
    // The desktop's file manager, through its own association: no shell involved.
    connect(open, &QPushButton::clicked, this, [data] { QDesktopServices::openUrl(QUrl::fromLocalFile(data)); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* text = new QVBoxLayout;
    for (QLabel* l : {title, what, licence, folders}) text->addWidget(l);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(open);
    buttons->addWidget(ok);
    text->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    layout->addLayout(text, 1);
    setMinimumWidth(480);
    ok->setFocus();
}

void ShowAbout(QWidget* owner) {
    AboutBox box(owner);
    box.adjustSize();
    CentreOnScreen(&box);
    box.exec();
}
