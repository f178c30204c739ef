// "Print...": the day shown or its month, in the theme's look or plain black on
// white, with Qt's preview and print dialog (the desktop's printers, or a PDF file).
#pragma once
#include <QPrinter>
#include <QWidget>
#include <functional>

#include "print/layout.h"

namespace q::print {

struct PrintSource {
    DayContent day;                       // the day as the window shows it
    std::function<MonthContent()> month;  // its month, gathered when first needed
    Look themeLook;                       // the current theme's look
    bool themeUsable = true;              // false: the plain look is all there is
};

struct PrintChoice {
    bool month = false;  // the month instead of the day
    bool plain = false;  // black on white
};

// Paints the chosen page on a printer set up by the caller (one page). False when
// the printer could not be started.
bool PrintPage(QPrinter& printer, const PrintChoice& choice, PrintSource& source);

// The same into a PDF file of A4 pages.
bool PrintToPdf(const QString& file, const PrintChoice& choice, PrintSource& source);

// The dialog ("PrintBox"): the choice, a live preview, "Print..." opening Qt's print
// dialog. Returns 1 when a page was printed, 0 otherwise.
int RunPrintBox(QWidget* owner, PrintSource& source);

}  // namespace q::print
