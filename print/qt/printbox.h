// "Print...": the day shown or its month, in the theme's look or plain black on
// white. The dialog with Qt's preview and print dialog is a module of its own
// (print/printer/), loaded at the first Print command, so that Qt's printing
// support and the printing system's libraries are not loaded at every start; the
// program paints the pages for it.
#pragma once
#include <QPagedPaintDevice>
#include <QString>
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

// Paints the chosen page (one) on a printer or PDF device set up by the caller, at
// `dotsPerInch`. False when the device could not be started.
bool PaintPage(QPagedPaintDevice& device, int dotsPerInch, const PrintChoice& choice, PrintSource& source);
// Makes the source's month gathered once, however often it is painted.
void CacheMonth(PrintSource& source);

// What the dialog module gets from the program (both sides built together).
inline constexpr int kPrintBoxVersion = 1;
struct PrintBoxHost {
    int version = kPrintBoxVersion;
    bool monthAvailable = false;
    bool themeUsable = true;
    std::function<bool(QPagedPaintDevice&, int dotsPerInch, const PrintChoice&)> paint;
    std::function<QString(const PrintChoice&)> title;  // the document's name
    std::function<void(QWidget*, const QString&)> message;
};
inline constexpr char kPrintModule[] = "libquellary3-print.so";  // in the program folder
inline constexpr char kPrintBoxEntry[] = "quellary_print_box";
using PrintBoxEntry = int (*)(QWidget* owner, const PrintBoxHost* host);

// The dialog ("PrintBox"): the choice, a live preview, "Print..." opening Qt's print
// dialog. Returns 1 when a page was printed, 0 otherwise (the user is told when the
// printing module cannot be loaded).
int RunPrintBox(QWidget* owner, PrintSource& source);

}  // namespace q::print
