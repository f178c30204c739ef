#include "print/qt/printbox.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "dialogs/messages.h"
#include "dialogs/qtext.h"
#include "print/qt/qtcanvas.h"

namespace q::print {

namespace {

void PaintChosen(QPrinter& printer, QPainter& painter, const PrintChoice& choice, PrintSource& source) {
    const QRectF paper = printer.pageLayout().fullRectPoints();
    QtCanvas canvas(painter, paper.width(), paper.height(), printer.resolution(), &printer);
    const Look look = choice.plain || !source.themeUsable ? PlainLook() : source.themeLook;
    DrawBackground(canvas, look);
    const Rect area = PageArea(canvas);
    if (choice.month && source.month) DrawMonth(canvas, area, source.month(), look);
    else DrawDay(canvas, area, source.day, look);
}

// The month is gathered once, however often the preview repaints.
void CacheMonth(PrintSource& source) {
    if (!source.month) return;
    auto cached = std::make_shared<std::optional<MonthContent>>();
    auto gather = source.month;
    source.month = [cached, gather] {
        if (!*cached) *cached = gather();
        return **cached;
    };
}

}  // namespace

bool PrintPage(QPrinter& printer, const PrintChoice& choice, PrintSource& source) {
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    PaintChosen(printer, painter, choice, source);
    return painter.end();
}

bool PrintToPdf(const QString& file, const PrintChoice& choice, PrintSource& source) {
    CacheMonth(source);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setCreator("Quellary 3");
    printer.setDocName(QString::fromStdString(choice.month && source.month ? source.month().heading : source.day.heading));
    return PrintPage(printer, choice, source);
}

int RunPrintBox(QWidget* owner, PrintSource& source) {
    CacheMonth(source);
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
    month->setEnabled(bool(source.month));
    day->setChecked(true);
    auto* group = new QButtonGroup(&box);
    group->addButton(day);
    group->addButton(month);
    side->addWidget(day);
    side->addWidget(month);
    auto* plain = new QCheckBox(QCoreApplication::translate("PrintBox", "Plain &black on white (saves ink)"));
    plain->setObjectName("id103");
    plain->setChecked(!source.themeUsable);
    plain->setEnabled(source.themeUsable);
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
        QPainter painter(p);
        PaintChosen(*p, painter, choice(), source);
    });
    QObject::connect(day, &QRadioButton::toggled, preview, &QPrintPreviewWidget::updatePreview);
    QObject::connect(plain, &QCheckBox::toggled, preview, &QPrintPreviewWidget::updatePreview);

    int printed = 0;
    QObject::connect(print, &QPushButton::clicked, &box, [&] {
        QPrintDialog dialog(&printer, &box);
        dialog.setWindowTitle(QCoreApplication::translate("PrintBox", "Print"));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (dialog.exec() != QDialog::Accepted) return;
        printer.setDocName(QString::fromStdString(choice().month && source.month ? source.month().heading
                                                                                  : source.day.heading));
        if (PrintPage(printer, choice(), source)) {
            printed = 1;
            box.accept();
        } else {
            ShowMessage(&box, Cp(QCoreApplication::translate("PrintBox", "The page could not be printed: the printer or the file cannot be opened.")));
        }
    });
    QObject::connect(close, &QPushButton::clicked, &box, &QDialog::reject);
    box.resize(760, 560);
    box.exec();
    return printed;
}

}  // namespace q::print
