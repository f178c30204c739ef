#include "app/elements/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <cstring>

#include "app/elements/elements.h"
#include "app/elements/state.h"
#include "config/settings.h"
#include "daydata/moon.h"
#include "platform/text.h"

namespace q::elements {

namespace {

QString FromCp1252(const std::string& text) {
    QString s = QString::fromStdString(Cp1252ToUtf8(text));
    s.replace("\r\n", "\n");
    return s.trimmed();
}

QString FirstLine(const QString& text) { return text.section('\n', 0, 0).trimmed(); }

// Everything is read from the state at the moment of the question: the window may be
// between a theme change and its next paint, or closing (no state at all).
class ElementAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ElementAccessible(DisplayElement* element, QAccessible::Role role)
        : QAccessibleWidget(element, role), element_(element) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface && isText()) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        MainState* state = element_->host() ? element_->host()->mainState() : nullptr;
        switch (t) {
        case QAccessible::Name: return name(state);
        case QAccessible::Description: return description(state);
        case QAccessible::Value: return isText() ? content(state) : QString();
        default: return QAccessibleWidget::text(t);
        }
    }

    // QAccessibleTextInterface: the whole text, read only, no selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return current().mid(start, end - start); }
    int characterCount() const override { return int(current().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        (void)offset;
        return {};
    }

private:
    bool isText() const { return element_->id() == kTextElement || element_->id() == kDateElement; }
    QString current() const {
        return content(element_->host() ? element_->host()->mainState() : nullptr);
    }

    QString content(MainState* state) const {
        if (!state) return {};
        if (element_->id() == kDateElement) {
            if (!state->DayInfoText) RebuildDayInfo(*state);
            Locked<char> t(state->DayInfoText.get());
            return t ? FromCp1252(std::string(t.get(), strnlen(t.get(), t.size()))) : QString();
        }
        if (element_->id() == kTextElement) {
            if (!state->Entry.EntryText) LoadEntry(*state);
            return FromCp1252(DayTextOf(*state));
        }
        return {};
    }

    QString name(MainState* state) const {
        switch (element_->id()) {
        case kDateElement: return QCoreApplication::translate("Accessible", "Date and time");
        case kTextElement: {
            if (!state) return QCoreApplication::translate("Accessible", "Day's text");
            const LocalTime& t = state->DateTime;
            // The date in the name, so a new day is a new name that readers announce.
            return QCoreApplication::translate("Accessible", "Almanac of %1")
                .arg(QDate(t.year, t.month, t.day).toString("dddd d MMMM yyyy"));
        }
        case kPictureElement: return QCoreApplication::translate("Accessible", "Picture of the day");
        case kMoonElement: {
            if (!state) return QCoreApplication::translate("Accessible", "Moon");
            const LocalTime& t = state->DateTime;
            const double f = MoonPhaseFraction(JulianDate(t.year, t.month - 1, t.day, t.hour, t.minute, t.second));
            return QString::fromStdString(MoonPhaseWords(f));
        }
        case kAnimationElement: {
            const QString file = QString::fromStdString(Cp1252ToUtf8(Config().CurrentAnimation));
            const QString base = QFileInfo(file).completeBaseName();
            return base.isEmpty() ? QCoreApplication::translate("Accessible", "Animation")
                                  : QCoreApplication::translate("Accessible", "Animation: %1").arg(base);
        }
        default: return {};
        }
    }

    QString description(MainState* state) const {
        if (!state) return {};
        if (element_->id() == kPictureElement) {
            if (!state->Entry.EntryText) LoadEntry(*state);
            return FirstLine(FromCp1252(EntryTextOf(*state)));
        }
        if (element_->id() == kMoonElement) return element_->toolTip();
        return {};
    }

    DisplayElement* element_;
};

QAccessibleInterface* ElementFactory(const QString& className, QObject* object) {
    // The borderless main window is still a window to assistive technology.
    if (className == "MainWindow" && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    auto* element = qobject_cast<DisplayElement*>(object);
    if (!element || !className.startsWith("q::elements::")) return nullptr;
    switch (element->id()) {
    case kDateElement:
    case kTextElement: return new ElementAccessible(element, QAccessible::StaticText);
    case kPictureElement:
    case kMoonElement: return new ElementAccessible(element, QAccessible::Graphic);
    case kAnimationElement: return new ElementAccessible(element, QAccessible::Animation);
    default: return nullptr;
    }
}

}  // namespace

void InstallElementAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(ElementFactory);
}

void AnnounceDayChanged(QWidget* textElement, QWidget* dateElement) {
    if (!QAccessible::isActive()) return;
    for (QWidget* w : {dateElement, textElement}) {
        if (!w) continue;
        QAccessibleEvent name(w, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w)) {
            QAccessibleTextUpdateEvent text(w, 0, QString(), i->text(QAccessible::Value));
            QAccessible::updateAccessibility(&text);
        }
    }
}

}  // namespace q::elements
