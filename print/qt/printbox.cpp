#include "print/qt/printbox.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QPainter>
#include <optional>

#include "dialogs/messages.h"
#include "dialogs/qtext.h"
#include "platform/lazylib.h"
#include "print/qt/qtcanvas.h"

namespace q::print {

bool PaintPage(QPagedPaintDevice& device, int dotsPerInch, const PrintChoice& choice, PrintSource& source) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRectF paper = device.pageLayout().fullRectPoints();
    QtCanvas canvas(painter, paper.width(), paper.height(), dotsPerInch, &device);
    const Look look = choice.plain || !source.themeUsable ? PlainLook() : source.themeLook;
    DrawBackground(canvas, look);
    const Rect area = PageArea(canvas);
    if (choice.month && source.month) DrawMonth(canvas, area, source.month(), look);
    else DrawDay(canvas, area, source.day, look);
    return painter.end();
}

void CacheMonth(PrintSource& source) {
    if (!source.month) return;
    auto cached = std::make_shared<std::optional<MonthContent>>();
    auto gather = source.month;
    source.month = [cached, gather] {
        if (!*cached) *cached = gather();
        return **cached;
    };
}

namespace {

// The module, loaded once and kept (its widgets' classes stay registered with Qt).
PrintBoxEntry Entry(QString& problem) {
    static QString why;
    static const PrintBoxEntry entry = [] {
        std::string error;
        void* module = q::OpenProgramLibrary(kPrintModule, &error);
        if (!module) {
            why = QString::fromLocal8Bit(error.c_str());
            return PrintBoxEntry(nullptr);
        }
        auto fn = reinterpret_cast<PrintBoxEntry>(::dlsym(module, kPrintBoxEntry));
        if (!fn) why = QString::fromLocal8Bit(kPrintModule);
        return fn;
    }();
    problem = why;
    return entry;
}

}  // namespace

int RunPrintBox(QWidget* owner, PrintSource& source) {
    QString problem;
    const PrintBoxEntry entry = Entry(problem);
    if (!entry) {
        ShowMessage(owner, Cp(QCoreApplication::translate("PrintBox", "Printing is not available: %1").arg(problem)));
        return 0;
    }
    CacheMonth(source);
    PrintBoxHost host;
    host.monthAvailable = bool(source.month);
    host.themeUsable = source.themeUsable;
    host.paint = [&source](QPagedPaintDevice& device, int dotsPerInch, const PrintChoice& choice) {
        return PaintPage(device, dotsPerInch, choice, source);
    };
    host.title = [&source](const PrintChoice& choice) {
        return QString::fromStdString(choice.month && source.month ? source.month().heading : source.day.heading);
    };
    host.message = [](QWidget* parent, const QString& text) { ShowMessage(parent, Cp(text)); };
    return entry(owner, &host);
}

}  // namespace q::print
