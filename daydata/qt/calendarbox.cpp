#include "daydata/qt/calendarbox.h"

#include <algorithm>
#include <utility>

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QSet>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShortcut>

#include "config/settings.h"
#include "daydata/calendar.h"
#include "daydata/daytext.h"
#include "platform/text.h"
#include "daydata/dialog_models.h"
#include "daydata/personal.h"
#include "config/paths.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "dialogs/qtext.h"
#include "imaging/qt/dibdraw.h"

namespace q::dayqt {

namespace {

constexpr uint32_t kDesktopColour = 0xA56E3A;  // the desktop colour where there is no background
constexpr int kBoxWidth = 16 + 31 * 7 + 16;
constexpr int kButtonsTop = 64 + 24 * 6 + 8;
constexpr int kBoxHeight = kButtonsTop + 24 + 10;

QColor Colour(uint32_t v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

void Ramp(QPainter& p, const QRect& r, uint32_t start, uint32_t end, bool horizontalLines) {
    PaintRamp(p, r, Colour(start), Colour(end), horizontalLines);
}

CalendarBox* BoxOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* box = qobject_cast<CalendarBox*>(p)) return box;
    return nullptr;
}

// A caption on the background: a label, a weekday heading or a day button.
class Caption : public QPushButton {
public:
    enum Kind { Label, Heading, Day };
    Caption(const QString& text, Kind kind, QWidget* parent) : QPushButton(text, parent), kind_(kind) {
        setFocusPolicy(kind == Day ? Qt::TabFocus : Qt::NoFocus);
        if (kind != Day) setEnabled(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        CalendarBox* box = BoxOf(this);
        if (kind_ == Day && box && event->modifiers() == Qt::NoModifier && box->dayKey(event->key(), text().toInt())) return;
        QPushButton::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        CalendarBox* box = BoxOf(this);
        if (!box) return;
        QPainter p(this);
        box->paintBackground(p, this);
        const ThemeColours colours = box->host().themeColours();
        // In the theme's text colour, outlined where the theme outlines its text, so
        // dark letters stay readable on a busy background as they do on the desktop.
        auto caption = [&](int flags) {
            if (colours.outlined) {
                p.setPen(Colour(colours.outline));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx || dy) p.drawText(rect().translated(dx, dy), flags, text());
            }
            p.setPen(Colour(colours.text));
            p.drawText(rect(), flags, text());
        };
        switch (kind_) {
        case Label:
            p.setFont(box->captionFont(16, true));
            caption(Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic);
            break;
        case Heading:
            // Small enough that a gap parts each heading from the next ("SUN MON TUE").
            p.setFont(box->captionFont(11, false));
            caption(Qt::AlignCenter | Qt::TextSingleLine);
            break;
        case Day: {
            p.setFont(box->captionFont(isDown() ? 20 : 16, true));
            caption(Qt::AlignCenter | Qt::TextSingleLine);
            const LocalTime& t = box->host().dateTime();
            // A day with calendar events (its tooltip lists them): a dot under the number.
            if (!toolTip().isEmpty()) {
                p.setPen(Qt::NoPen);
                p.setBrush(Colour(colours.text));
                p.drawEllipse(QPoint(width() / 2, height() - 4), 2, 2);
            }
            if (text().toInt() == t.day) {
                p.setPen(QPen(Colour(colours.text), 1, Qt::DotLine));
                p.drawRect(rect().adjusted(1, 1, -2, -2));
                box->host().setCalendarDayButton(this);
            }
            // The keyboard's place: a solid frame inside the day's mark.
            if (hasFocus()) {
                p.setPen(QPen(Colour(colours.text), 1, Qt::SolidLine));
                p.drawRect(rect().adjusted(3, 3, -4, -4));
            }
            break;
        }
        }
    }

private:
    Kind kind_;
};

class ThemeButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        CalendarBox* box = BoxOf(this);
        if (!box) return;
        QPainter p(this);
        const ThemeColours colours = box->host().themeColours();
        PaintThemeButton(p, rect(), text(), isDown(), isEnabled(), colours);
        // The keyboard's place, in the caption's colour and its outline, so it shows on any face.
        if (hasFocus()) {
            p.setPen(QPen(Colour(colours.outline), 1, Qt::SolidLine));
            p.drawRect(rect().adjusted(3, 3, -5, -5));
            p.setPen(QPen(Colour(colours.text), 1, Qt::DotLine));
            p.drawRect(rect().adjusted(3, 3, -5, -5));
        }
    }
};

}  // namespace

void PaintThemeButton(QPainter& p, const QRect& rect, const QString& caption, bool pressed, bool enabled,
                      const ThemeColours& colours) {
    const uint32_t face = colours.background & 0xFFFFFF;
    const uint32_t light = ScaleColour(face, kHighlightFactor);
    const uint32_t shadow = ScaleColour(face, kShadowFactor);
    const int l = rect.left(), t = rect.top(), w = rect.width(), h = rect.height();
    const int r = l + w, b = t + h;  // exclusive

    p.save();
    p.setClipRegion(ButtonClip(rect));
    p.fillRect(rect, Colour(face));
    int d = 0;
    if (pressed) {
        p.fillRect(QRect(l, t, w, 2), Colour(shadow));
        p.fillRect(QRect(l, t, 2, h), Colour(shadow));
        d = 1;
    }
    Ramp(p, QRect(l + d, t + d, w, 8), light, face, true);
    Ramp(p, QRect(l + d, b - 8 + d, w, 8), face, shadow, true);
    Ramp(p, QRect(l + d, t + 1 + d, 2, h - 5), light, face, false);
    Ramp(p, QRect(r - 4 + d, t + 2 + d, 4, h - 6), face, shadow, false);
    for (QPoint c : {QPoint(l, t), QPoint(r - 1, t), QPoint(l, b - 1), QPoint(r - 1, b - 1), QPoint(r - 1, t + 2)})
        p.fillRect(QRect(c.x() + d, c.y() + d, 1, 1), Colour(face));
    const uint32_t under = enabled ? colours.outline : colours.text;
    const uint32_t over = enabled ? colours.text : colours.outline;
    const QRect text(l + d, t + d, w, h);
    p.setPen(Colour(under));
    p.drawText(text.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
    p.setPen(Colour(over));
    p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
    p.restore();
}

CalendarBox::CalendarBox(QWidget* owner, BrowseHost& host) : QDialog(owner), host_(host) {
    setObjectName("CalendarBox");
    setWindowTitle("Calendar");
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The background is cut from the desktop's picture under the box, converted once.
    if (DibHandle bg = host_.backgroundImage()) background_ = DibToQImage(bg);
    origin_ = host_.backgroundOrigin();

    month_ = new QComboBox(this);
    month_->setObjectName("id102");
    for (const char* m : kMonthNames) month_->addItem(m);
    year_ = new QComboBox(this);
    year_->setObjectName("id101");
    for (int y = kCalendarFirstYear; y <= kCalendarLastYear; ++y) year_->addItem(QString::number(y));
    year_->setMaxVisibleItems(12);
    // The lists in the captions' face at 11 pixels, a classic dialog size: at the
    // desktop's usual size "September", both lists and both labels do not fit the box.
    for (QComboBox* c : {month_, year_}) c->setFont(captionFont(11, false));
    // Their captions are painted on the background, so screen readers get the names here.
    month_->setAccessibleName(tr("Month"));
    year_->setAccessibleName(tr("Year"));

    // "Month:" [month] "Year:" [year], measured and centred over the grid; a box too
    // narrow for them at the desktop's fonts grows.
    const QFontMetrics labelMetrics(captionFont(16, true));
    const int monthLabel = labelMetrics.horizontalAdvance("Month:") + 2;
    const int yearLabel = labelMetrics.horizontalAdvance("Year:") + 2;
    const int monthWide = month_->sizeHint().width(), yearWide = year_->sizeHint().width();
    constexpr int kLabelGap = 2, kFieldGap = 4, kMargin = 2;
    const int row = monthLabel + kLabelGap + monthWide + kFieldGap + yearLabel + kLabelGap + yearWide;
    const int boxWidth = std::max(kBoxWidth, row + 2 * kMargin);
    setFixedSize(boxWidth, kBoxHeight);
    auto label = [this](const char* text, int id, QRect place) {
        auto* l = new Caption(text, Caption::Label, this);
        l->setObjectName(QString("id%1").arg(id));
        l->setGeometry(place);
    };
    int x = (boxWidth - row) / 2;
    label("&Month:", 103, QRect(x, 14, monthLabel, 22));
    x += monthLabel + kLabelGap;
    month_->setGeometry(x, 14, monthWide, 22);
    x += monthWide + kFieldGap;
    label("&Year:", 104, QRect(x, 14, yearLabel, 22));
    // The captions are painted on the background: their keys go to the lists.
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_M), this, [this] { month_->setFocus(Qt::ShortcutFocusReason); });
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Y), this, [this] { year_->setFocus(Qt::ShortcutFocusReason); });
    x += yearLabel + kLabelGap;
    year_->setGeometry(x, 14, yearWide, 22);

    const bool startMonday = Config().StartMonday != 0;
    const auto headings = WeekdayHeadings(startMonday);
    for (int i = 0; i < 7; ++i) {
        auto* h = new Caption(QString::fromLatin1(headings[i].c_str()), Caption::Heading, this);
        h->setObjectName(QString("heading%1").arg(i));
        const ButtonPlace place = HeadingPlace(i);
        h->setGeometry(place.x, place.y, place.width, place.height);
    }
    auto* doneButton = done_ = new ThemeButton("Done", this);
    doneButton->setObjectName("id1");
    doneButton->setGeometry(16, kButtonsTop, 90, 24);
    auto* help = new ThemeButton("Help", this);
    help->setObjectName("id9");
    help->setGeometry(boxWidth - 16 - 90, kButtonsTop, 90, 24);
    connect(doneButton, &QPushButton::clicked, this, &CalendarBox::done1);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "CALENDAR"); });

    const LocalTime& t = host_.dateTime();
    month_->setCurrentIndex(std::clamp(t.month - 1, 0, 11));
    year_->setCurrentIndex(YearListPosition(t.year));
    connect(year_, &QComboBox::activated, this, &CalendarBox::chooseYear);
    connect(month_, &QComboBox::activated, this, &CalendarBox::chooseMonth);
    buildButtons();
    const Settings& s = Config();
    PlaceDialog(this, host_.window(), s.CalendarPosValid != 0, s.CalendarLeft, s.CalendarTop);
    doneButton->setFocus();
}

QFont CalendarBox::captionFont(int pixels, bool bold) const {
    QFont f("Arial");
    f.setPixelSize(pixels);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

void CalendarBox::paintBackground(QPainter& p, QWidget* widget) {
    const QRect area = widget->rect();
    // Where the box lies over the desktop's background picture, moved inside it where
    // the box reaches past the window, so the box shows one piece of it without a seam.
    QPoint box = mapToGlobal(QPoint(0, 0)) - origin_;
    if (background_.width() >= width()) box.setX(std::clamp(box.x(), 0, background_.width() - width()));
    if (background_.height() >= height()) box.setY(std::clamp(box.y(), 0, background_.height() - height()));
    const QPoint at = box + widget->mapTo(this, QPoint(0, 0));
    p.fillRect(area, Colour(kDesktopColour));
    if (!background_.isNull()) p.drawImage(QPoint(0, 0), background_, QRect(at, area.size()));
}

void CalendarBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintBackground(p, this);
}

void CalendarBox::buildButtons() {
    const LocalTime& t = host_.dateTime();
    const bool startMonday = Config().StartMonday != 0;
    MonthGrid grid;
    BuildMonthGrid(grid, t.month - 1, t.year, startMonday);
    // Screen readers hear each day as a whole date, and whether it is a personal day.
    QSet<QString> personal;
    for (const QString& name : QDir(QString::fromStdString(PersonalPath())).entryList(QDir::Files))
        personal.insert(name.toUpper());
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            const int day = grid[c][r];
            if (day < 0) continue;
            auto* b = new Caption(QString::number(day), Caption::Day, this);
            b->setObjectName(QString("id%1").arg(kDayButtonIdBase + day));
            QString spoken = QDate(t.year, t.month, day).toString("dddd d MMMM yyyy");
            if (personal.contains(QString::fromStdString(PersonalLookupName(t.month - 1, day))))
                spoken += tr(", personal day");
            b->setAccessibleName(spoken);
            const ButtonPlace place = DayButtonPlace(c, r);
            b->setGeometry(place.x, place.y, place.width, place.height);
            const std::string events = DaySectionText(kSectionEvents, t.year, t.month, day);
            if (!events.empty()) b->setToolTip(Q(DropCrBeforeLf(events)));
            connect(b, &QPushButton::clicked, this, [this, b] { clickDay(b); });
            b->show();
            days_.push_back(b);
            if (day == t.day) {
                ChooseCalendarDay(host_.dateTime(), day, c, startMonday);
                host_.setCalendarDayButton(b);
            }
        }
    // Tab goes from the lists through the days in order to "Done" and "Help".
    QWidget* previous = year_;
    for (QPushButton* b : days_) QWidget::setTabOrder(std::exchange(previous, b), b);
    if (done_) QWidget::setTabOrder(previous, done_);
}

void CalendarBox::destroyButtons() {
    host_.setCalendarDayButton(nullptr);
    for (QPushButton* b : days_) delete b;
    days_.clear();
}

void CalendarBox::rebuild() {
    setUpdatesEnabled(false);
    destroyButtons();
    buildButtons();
    setUpdatesEnabled(true);
    update();
    host_.refreshDate();
}

void CalendarBox::chooseYear(int position) {
    ChooseCalendarYear(host_.dateTime(), position);
    rebuild();
}

void CalendarBox::chooseMonth(int position) {
    ChooseCalendarMonth(host_.dateTime(), position);
    rebuild();
}

void CalendarBox::clickDay(QPushButton* button) {
    const int column = (button->geometry().left() - 16) / 31;
    ChooseCalendarDay(host_.dateTime(), button->text().toInt(), column, Config().StartMonday != 0);
    for (QPushButton* b : days_) b->update();  // the old mark goes, the new one comes
    host_.setCalendarDayButton(button);
    host_.refreshDate();
    button->update();
}

bool CalendarBox::dayKey(int key, int fromDay) {
    const LocalTime& t = host_.dateTime();
    QDate d(t.year, t.month, fromDay);
    if (!d.isValid()) d = QDate(t.year, t.month, 1);
    switch (key) {
    case Qt::Key_Left: d = d.addDays(-1); break;
    case Qt::Key_Right: d = d.addDays(1); break;
    case Qt::Key_Up: d = d.addDays(-7); break;
    case Qt::Key_Down: d = d.addDays(7); break;
    case Qt::Key_PageUp: d = d.addMonths(-1); break;
    case Qt::Key_PageDown: d = d.addMonths(1); break;
    case Qt::Key_Home: {
        const LocalTime now = CurrentLocalTime();
        d = QDate(now.year, now.month, now.day);
        break;
    }
    default: return false;
    }
    goTo(d.year(), d.month(), d.day());
    return true;
}

void CalendarBox::goTo(int year, int month1, int day) {
    QDate d(year, month1, day);
    if (!d.isValid()) return;
    d = std::clamp(d, QDate(kCalendarFirstYear, 1, 1), QDate(kCalendarLastYear, 12, 31));
    LocalTime& t = host_.dateTime();
    const bool sameMonth = d.year() == t.year && d.month() == t.month;
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.weekday = WeekdayOfDate(t.year, t.month, t.day);
    month_->setCurrentIndex(t.month - 1);
    year_->setCurrentIndex(YearListPosition(t.year));
    if (sameMonth) {
        for (QPushButton* b : days_) b->update();
        host_.refreshDate();
    } else {
        rebuild();
    }
    for (QPushButton* b : days_)
        if (b->text().toInt() == t.day) {
            host_.setCalendarDayButton(b);
            b->setFocus(Qt::TabFocusReason);
            b->update();
        }
}

void CalendarBox::done1() {
    Settings& s = Config();
    StorePlace(this, host_.window(), s.CalendarLeft, s.CalendarTop, s.CalendarPosValid);
    done(1);
}

void CalendarBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;  // the calendar closes with "Done" only
    QDialog::keyPressEvent(event);
}

void CalendarBox::closeEvent(QCloseEvent* event) {
    event->ignore();
    done1();
}

int CalendarDialog(BrowseHost& host) {
    return RunBrowsing(host, [&host] {
        CalendarBox box(host.window(), host);
        return box.exec();
    });
}

}  // namespace q::dayqt
