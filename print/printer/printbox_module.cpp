// The print dialog, in a module loaded at the first Print command (see
// print/qt/printbox.h): only Qt's widgets and printing support, the pages painted
// by the program through the host.
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "print/qt/printbox.h"

using q::print::PrintBoxHost;
using q::print::PrintChoice;

extern "C" Q_DECL_EXPORT int quellary_print_box(QWidget* owner, const PrintBoxHost* host) {
    if (!host || host->version != q::print::kPrintBoxVersion) return 0;
    QDialog box(owner);
    box.setObjectName("PrintBox");
    box.setWindowTitle(QCoreApplication::translate("PrintBox", "Print"));
    auto* layout = new QHBoxLayout(&box);
    auto* side = new QVBoxLayout;
    layout->addLayout(side);

    auto* what = new QLabel(QCoreApplication::translate("PrintBox", "What to print:"));
    side->addWidget(what);
    auto* day = new QRadioButton(QCoreApplication::translate("PrintBox", "The &day shown"));
    day->setObjectName("id101");
    auto* month = new QRadioButton(QCoreApplication::translate("PrintBox", "The &month"));
    month->setObjectName("id102");
    month->setEnabled(host->monthAvailable);
    day->setChecked(true);
    auto* group = new QButtonGroup(&box);
    group->addButton(day);
    group->addButton(month);
    side->addWidget(day);
    side->addWidget(month);
    auto* plain = new QCheckBox(QCoreApplication::translate("PrintBox", "Plain &black on white (saves ink)"));
    plain->setObjectName("id103");
    plain->setChecked(!host->themeUsable);
    plain->setEnabled(host->themeUsable);
    side->addWidget(plain);
    side->addStretch();
    auto* buttons = new QDialogButtonBox;
    auto* print = buttons->addButton(QCoreApplication::translate("PrintBox", "&Print..."), QDialogButtonBox::AcceptRole);
    print->setObjectName("id105");
    auto* close = buttons->addButton(QCoreApplication::translate("PrintBox", "&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName("id2");
    side->addWidget(buttons);

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setCreator("Quellary 3");
    auto* preview = new QPrintPreviewWidget(&printer, &box);
    preview->setObjectName("id104");
    preview->setMinimumSize(360, 480);
    preview->fitInView();
    layout->addWidget(preview, 1);

    auto choice = [&] { return PrintChoice{month->isChecked(), plain->isChecked()}; };
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, &box, [&](QPrinter* p) {
        p->setFullPage(true);
        host->paint(*p, p->resolution(), choice());
    });
    QObject::connect(day, &QRadioButton::toggled, preview, &QPrintPreviewWidget::updatePreview);
    QObject::connect(plain, &QCheckBox::toggled, preview, &QPrintPreviewWidget::updatePreview);

    int printed = 0;
    QObject::connect(print, &QPushButton::clicked, &box, [&] {
        QPrintDialog dialog(&printer, &box);
        dialog.setWindowTitle(QCoreApplication::translate("PrintBox", "Print"));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (dialog.exec() != QDialog::Accepted) return;
        printer.setDocName(host->title(choice()));
        printer.setFullPage(true);
        if (host->paint(printer, printer.resolution(), choice())) {
            printed = 1;
            box.accept();
        } else {
            host->message(&box, QCoreApplication::translate("PrintBox", "The page could not be printed: the printer or the file cannot be opened."));
        }
    });
    QObject::connect(close, &QPushButton::clicked, &box, &QDialog::reject);
    box.resize(760, 560);
    box.exec();
    return printed;
}
