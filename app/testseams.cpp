#include "app/testseams.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "app/startoptions.h"
#include "platform/files.h"
#include "platform/system.h"

namespace {

// Names are single words in the map ("?" for none).
std::string Word(QString name) {
    if (name.isEmpty()) return "?";
    return name.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('\n'), QLatin1Char('_')).toStdString();
}

std::string Line(const QString& window, const QString& name, const QRect& r, bool enabled) {
    return Word(window) + ' ' + Word(name) + ' ' +
           std::to_string(r.x()) + ' ' + std::to_string(r.y()) + ' ' + std::to_string(r.width()) + ' ' +
           std::to_string(r.height()) + (enabled ? " 1" : " 0");
}

QRect GlobalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

}  // namespace

std::vector<std::string> WidgetMapLines(const std::vector<QWidget*>& windows) {
    std::vector<std::string> lines;
    for (QWidget* top : windows) {
        if (!top->isVisible()) continue;
        const QString name = top->objectName();
        lines.push_back(Line(name, QStringLiteral("-"), GlobalRect(top), top->isActiveWindow()));
        if (auto* menu = qobject_cast<QMenu*>(top)) {
            for (QAction* a : menu->actions()) {
                bool number = false;
                const int command = a->data().toInt(&number);
                if (!number || a->isSeparator() || !a->isVisible()) continue;
                const QRect r = menu->actionGeometry(a);
                lines.push_back(Line(name, QStringLiteral("cmd%1").arg(command),
                                     QRect(menu->mapToGlobal(r.topLeft()), r.size()), a->isEnabled()));
            }
        }
        for (QWidget* w : top->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && w->isVisible() && w->window() == top)
                lines.push_back(Line(name, w->objectName(), GlobalRect(w), w->isEnabled()));
    }
    return lines;
}

bool InstallTestSeams() {
    if (const char* start = std::getenv("QUELLARY_CLOCK_START"); start && *start) {
        std::time_t moment = 0;
        if (!ParseMoment(start, moment)) {
            std::fprintf(stderr, "quellary3: QUELLARY_CLOCK_START needs \"YYYY-MM-DD HH:MM:SS\"\n");
            return false;
        }
        const std::time_t offset = moment - std::time(nullptr);
        q::SetClockSource([offset] { return std::time(nullptr) + offset; });
    }
    if (const char* map = std::getenv("QUELLARY_WIDGET_MAP"); map && *map) {
        const std::string file = map;
        auto* timer = new QTimer(qApp);
        auto written = std::make_shared<std::string>();
        QObject::connect(timer, &QTimer::timeout, qApp, [file, written] {
            const QWidgetList all = QApplication::topLevelWidgets();
            std::string text;
            for (const std::string& l : WidgetMapLines(std::vector<QWidget*>(all.begin(), all.end()))) text += l + '\n';
            if (text == *written) return;
            // Replaced whole, so a reader never sees half a map.
            if (q::WriteFileAtomic(file, text)) *written = text;
        });
        timer->start(50);
    }
    return true;
}
