// Printing on a QPrinter (Qt's printing support): for the dialog module and the
// programs that link that support themselves.
#pragma once
#include <QPageSize>
#include <QPrinter>

#include "print/qt/printbox.h"

namespace q::print {

// The chosen page on a printer set up by the caller, the whole sheet as the page.
inline bool PrintPage(QPrinter& printer, const PrintChoice& choice, PrintSource& source) {
    printer.setFullPage(true);
    return PaintPage(printer, printer.resolution(), choice, source);
}

// The same into a PDF file of A4 pages.
inline bool PrintToPdf(const QString& file, const PrintChoice& choice, PrintSource& source) {
    CacheMonth(source);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setCreator("Quellary 3");
    printer.setDocName(QString::fromStdString(choice.month && source.month ? source.month().heading : source.day.heading));
    return PrintPage(printer, choice, source);
}

}  // namespace q::print
