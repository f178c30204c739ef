#include "app/elements/desktop.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "config/paths.h"
#include "config/settings.h"
#include "config/strings.h"
#include "app/elements/accessible.h"
#include "app/elements/animselect.h"
#include "app/elements/fontsetup.h"
#include "app/elements/resources.h"
#include "app/elements/startjob.h"
#include "app/elements/textrender.h"
#include "daydata/personal.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "dialogs/qtext.h"
#include "notify/qt/remindercenter.h"
#include "notify/reminders.h"
#include "platform/text.h"
#include "themes/theme.h"

namespace q::elements {

namespace {

std::map<int, CommandHandler>& Handlers() {
    static std::map<int, CommandHandler> handlers;
    return handlers;
}

QColor ColourOf(uint32_t v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

}  // namespace

bool IsAvailable(int command) {
    switch (command) {
    case kCmdSetup:
    case kCmdStartupManager:
    case kCmdTheme:
    case kCmdCalendar:
    case kCmdPersonalDays:
    case kCmdMusic:
    case kCmdSearch:
    case kCmdCalendars:
    case kCmdSystemInformation: return HasCommandHandler(command);
    default: return true;
    }
}

QMenu* Desktop::buildSystemMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName("SystemMenu");
    for (const MenuEntry& m : SystemMenuEntries()) {
        if (m.separator()) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QString::fromStdString(m.text));
        a->setData(m.command);
        // Sizing is done with the mouse on the window's frame.
        a->setEnabled(m.command != kCmdSize && IsAvailable(m.command));
    }
    return menu;
}

void Desktop::showSystemMenu(const QPoint& globalPos) {
    std::unique_ptr<QMenu> menu(buildSystemMenu(window_));
    if (QAction* chosen = menu->exec(globalPos)) {
        const int id = chosen->data().toInt();
        // Posted, as the window system's own commands are.
        if (IsPostedSystemCommand(id)) QMetaObject::invokeMethod(this, [this, id] { command(id); }, Qt::QueuedConnection);
    }
}

void SetCommandHandler(int command, CommandHandler handler) {
    if (handler) Handlers()[command] = std::move(handler);
    else Handlers().erase(command);
}

bool HasCommandHandler(int command) { return Handlers().count(command) != 0; }

Desktop::Desktop(QWidget* window, std::function<QRect()> clientRect, bool screenSaverMode)
    : QObject(window), window_(window), client_(new QWidget(window)), clientRect_(std::move(clientRect)),
      screenSaver_(screenSaverMode) {
    InstallElementAccessibility();
    client_->setObjectName("ClientArea");
    // Paints nothing itself (the window paints the background under it) and passes
    // clicks on to the window.
    client_->setAttribute(Qt::WA_NoSystemBackground);
    client_->setGeometry(clientRect_ ? clientRect_() : window->rect());
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, [this] {
        // Back to whole seconds after the frames' ticks held it off.
        if (clock_.interval() != 1000) clock_.start(1000);
        clockTick();
    });
    keep_.setSingleShot(true);
    keep_.setInterval(1000);
    connect(&keep_, &QTimer::timeout, this, [this] {
        if (state_) KeepBackground(*state_);
    });
    deferLimit_.setSingleShot(true);
    deferLimit_.setInterval(500);
    connect(&deferLimit_, &QTimer::timeout, this, &Desktop::runDeferred);
}

void Desktop::afterFirstPaint(std::function<void()> work) {
    deferred_.push_back(std::move(work));
    if (!painted_ && !deferLimit_.isActive()) deferLimit_.start();
    if (painted_) QTimer::singleShot(0, this, &Desktop::runDeferred);
}

void Desktop::runDeferred() {
    deferLimit_.stop();
    prepared_.reset();  // what the start made ahead and no paint took
    std::vector<std::function<void()>> work;
    work.swap(deferred_);
    for (std::function<void()>& w : work) w();
}

Desktop::~Desktop() { removeTrayIcon(); }

bool Desktop::createState() {
    auto state = std::make_unique<MainState>();
    if (!InitMainState(*state, false)) return false;
    // What needs no Qt is made on a second core while this one sets up the fonts.
    StartJobInput in;
    in.time = state->DateTime;
    in.dayInfo = DayInfoOptionsFromSettings();
    in.entry = DayLoadOptionsFromSettings(state->Browsing);
    in.material = state->Theme.material;
    const QRect client = clientRect_ ? clientRect_() : window_->rect();
    in.width = client.width();
    in.height = client.height();
    in.animationPath = AnimationFileOf(Config().CurrentAnimation);
    const QRect picture = elementGeometry(kPictureElement);
    in.picturePlace = {picture.left(), picture.top(), picture.left() + picture.width(), picture.top() + picture.height()};
    in.pictureLook = ThemePictureLook(state->Theme, state->PlacementMode);
    for (int i = 0; i < 2; ++i) {
        const QRect g = elementGeometry(i == 0 ? kTextElement : kDateElement);
        const TextStyle u = UsableStyle(i == 0 ? state->Theme.observanceStyle : state->Theme.dateStyle);
        in.textPlaces[i] = {{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}, u.background != 0,
                            u.backgroundColour};
    }
    StartJob job;
    job.start(std::move(in));
    FinishFontSetup();
    // The styles' faces at their sizes, kept by the toolkit for the text's first layout.
    for (const TextStyle* style : {&state->Theme.observanceStyle, &state->Theme.dateStyle}) {
        const TextStyle u = UsableStyle(*style);
        const QImage device(1, 1, QImage::Format_RGB32);
        QFontMetricsF(StyleFont(std::string(u.fontFace, strnlen(u.fontFace, sizeof u.fontFace)), u.fontSize,
                                u.bold != 0, u.italic != 0),
                      &device)
            .height();
    }
    StartJobResult made = job.take();
    if (made.dayInfo) state->DayInfoText = std::move(made.dayInfo);
    else RebuildDayInfo(*state);
    if (made.entryLoaded) state->Entry = std::move(made.entry);
    state_ = std::move(state);
    prepared_ = std::make_unique<StartJobResult>(std::move(made));
    return true;
}

void Desktop::startClock() { clock_.start(); }

QRect Desktop::elementGeometry(int id) const {
    const Settings& s = Config();
    const QPoint o;
    switch (id) {
    case kPictureElement: return QRect(o.x() + s.PictureLeft, o.y() + s.PictureTop, kPictureWide, kPictureDeep);
    case kTextElement: return QRect(o.x() + s.TextLeft, o.y() + s.TextTop, s.TextWide, s.TextDeep);
    case kDateElement: return QRect(o.x() + s.DateLeft, o.y() + s.DateTop, s.DateWide, s.DateDeep);
    case kMoonElement: return QRect(o.x() + s.MoonLeft, o.y() + s.MoonTop, kMoonElementSize, kMoonElementSize);
    default: return QRect(o.x() + s.AnimLeft, o.y() + s.AnimTop, 1, 1);
    }
}

void Desktop::createElements() {
    if (!elements_.empty()) return;
    auto place = [this](DisplayElement* e) {
        e->setGeometry(elementGeometry(e->id()));
        e->show();
        elements_.push_back(e);
    };
    place(new PictureElement(this, client_));
    place(new TextElement(kTextElement, this, client_));
    place(new TextElement(kDateElement, this, client_));
    place(new MoonElement(this, client_));
    anim_ = new AnimationElement(this, client_);
    anim_->setGeometry(elementGeometry(kAnimationElement));
    anim_->hide();
    elements_.push_back(anim_);
    reloadAnimation();
    anim_->show();
}

DisplayElement* Desktop::element(int id) const {
    for (DisplayElement* e : elements_)
        if (e->id() == id) return e;
    return nullptr;
}

void Desktop::reloadAnimation() {
    if (!anim_) return;
    AnimationBlock ready;
    if (prepared_ && prepared_->animation) {
        if (prepared_->animationPath == AnimationFileOf(Config().CurrentAnimation)) ready = std::move(prepared_->animation);
        prepared_->animation.reset();
    }
    if (ready) anim_->loadAnimationFile(prepared_->animationPath, ready.release());
    else anim_->loadAnimation(Config().CurrentAnimation);
}

void Desktop::shutdown() {
    clock_.stop();
    keep_.stop();
    if (state_) KeepBackground(*state_);
    setPlacementMode(false);
    if (state_) {
        themeNotSaved_ = !SaveCurrentTheme(state_->Theme);
        // The elements must not paint from a released state.
        for (DisplayElement* e : elements_) e->hide();
        state_.reset();
    }
    removeTrayIcon();
}

// ---- the clock and refresh -----------------------------------------------------------

void Desktop::clockTick() {
    if (!state_) return;
    lastTick_ = CurrentTime();
    TickResult r = ClockTick(*state_);
    checkReminder();
    if (r.dayChanged) repaintAll();
    const bool shown = onScreen();
    dateStale_ = dateStale_ || (r.dateRepaint && !shown);
    moonStale_ = moonStale_ || (r.moonRepaint && !shown);
    if (r.dateRepaint && shown)
        if (DisplayElement* d = element(kDateElement)) d->contentChanged(!withFrame_);
    if (r.moonRepaint && shown)
        if (DisplayElement* m = element(kMoonElement)) m->update();
    announceIfNewDay();
}

void Desktop::announceIfNewDay() {
    if (!state_) return;
    const LocalTime& t = state_->DateTime;
    const int day = t.year * 1000 + t.month * 40 + t.day;
    if (day == announcedDay_) return;
    const bool first = announcedDay_ < 0;
    announcedDay_ = day;
    if (!first) AnnounceDayChanged(element(kTextElement), element(kDateElement));
}

void Desktop::beforeFrame(int interval) {
    // Only frames close enough together to show the second on time.
    if (!state_ || !clock_.isActive() || interval <= 0 || interval > 100) return;
    if (CurrentTime() == lastTick_) return;
    withFrame_ = true;
    clockTick();
    withFrame_ = false;
    clock_.start(1000 + interval);  // not due while the frames go on
}

bool Desktop::onScreen() const { return onScreen_ && !window_->isMinimized(); }

void Desktop::setOnScreen(bool on) {
    onScreen_ = on;
    if (!onScreen()) {
        if (anim_) anim_->pause();
        return;
    }
    if (dateStale_)
        if (DisplayElement* d = element(kDateElement)) d->update();
    if (moonStale_)
        if (DisplayElement* m = element(kMoonElement)) m->update();
    dateStale_ = moonStale_ = false;
    if (anim_) anim_->resume();
}

void Desktop::refresh(int parameter) {
    if (parameter == 1) {
        if (!state_) return;
        DateChanged(*state_);
        repaintAll();
        window_->repaint();
        announceIfNewDay();
    } else if (parameter == 0) {
        applyZOrder();
        sizeChanged();
        window_->update();
    }
}

void Desktop::applyZOrder() {
    const bool top = Config().PosZWindow != 0;
    if (bool(window_->windowFlags() & Qt::WindowStaysOnTopHint) == top) return;
    const bool visible = window_->isVisible();
    window_->setWindowFlag(Qt::WindowStaysOnTopHint, top);
    if (visible) window_->show();
}

// ---- painting and size -----------------------------------------------------------

void Desktop::paintBackground(QPainter& p) {
    const QRect client = clientRect_ ? clientRect_() : window_->rect();
    if (!state_) {
        p.fillRect(client, screenSaver_ ? QColor(Qt::black) : ColourOf(kDesktopColour));
    } else {
        if (!state_->BackgroundImage) renderBackground(client, true);
        if (state_->BackgroundImage) PaintDib(p, client.left(), client.top(), state_->BackgroundImage.get());
        else p.fillRect(client, ColourOf(kDesktopColour));
    }
    if (!painted_) {
        // Queued behind this paint: the elements over the background paint first.
        painted_ = true;
        QTimer::singleShot(0, this, &Desktop::runDeferred);
    }
}

bool Desktop::renderBackground(const QRect& client, bool showBusy) {
    if (!state_) return false;
    if (state_->BackgroundImage) return true;
    const bool rendering = showBusy && !state_->PlacementMode && state_->Theme.material;
    // The one made at start, where it is still the theme's at this size.
    if (prepared_ && prepared_->background) {
        if (state_->BackgroundSerial == 0 && prepared_->material == state_->Theme.material &&
            prepared_->width == client.width() && prepared_->height == client.height())
            if (TakeBackground(*state_, prepared_->background, prepared_->backgroundKey))
                preparedSerial_ = state_->BackgroundSerial;
        prepared_->background.reset();
    }
    if (!state_->BackgroundImage) {
        if (rendering) QApplication::setOverrideCursor(Qt::WaitCursor);
        EnsureBackground(*state_, client.width(), client.height());
        if (rendering) QApplication::restoreOverrideCursor();
    }
    if (!state_->BackgroundImage) return false;
    if (!state_->BackgroundToKeep.empty()) keep_.start();
    // What the elements show was cut from the old background, the animation's
    // frames composed over it: all of it is made again. Before the first paint
    // there is nothing old: the elements paint next, from this one.
    if (anim_) anim_->dropComposites();
    for (DisplayElement* e : elements_) e->dropCache();
    if (painted_) repaintAll();
    return true;
}

DibHandle Desktop::takeReadyCanvas(int id, const DibRect& place) {
    if (!prepared_ || !prepared_->pictureCanvas || id != kPictureElement) return nullptr;
    Block canvas = std::move(prepared_->pictureCanvas);
    const DibRect& at = prepared_->picturePlace;
    // Drawn on the background taken at start, for the entry still shown, in its place.
    if (!state_ || state_->PlacementMode || preparedSerial_ == 0 || state_->BackgroundSerial != preparedSerial_ ||
        state_->Entry.EntryPicture.get() != prepared_->picture || at.left != place.left || at.top != place.top ||
        at.right != place.right || at.bottom != place.bottom)
        return nullptr;
    return canvas.release();
}

bool Desktop::takeReadyTextSurface(int id, const DibRect& place, bool filled, uint32_t fill, QImage& base,
                                   QImage& work) {
    if (!prepared_ || (id != kTextElement && id != kDateElement)) return false;
    ReadyTextSurface& t = prepared_->textSurfaces[id == kTextElement ? 0 : 1];
    if (t.base.isNull()) return false;
    QImage b = std::move(t.base), w = std::move(t.work);
    t.base = t.work = QImage();
    const DibRect& at = t.at.place;
    if (!state_ || state_->PlacementMode || preparedSerial_ == 0 || state_->BackgroundSerial != preparedSerial_ ||
        at.left != place.left || at.top != place.top || at.right != place.right || at.bottom != place.bottom ||
        t.at.filled != filled || (filled && t.at.fill != fill))
        return false;
    base = std::move(b);
    work = std::move(w);
    return true;
}

bool Desktop::ensureBackground() { return renderBackground(clientRect_ ? clientRect_() : window_->rect(), false); }

void Desktop::repaintAll() {
    window_->update();
    for (DisplayElement* e : elements_) e->update();
    for (PlacementHandle* h : handles_) h->update();
}

void Desktop::sizeChanged() {
    if (window_->isMinimized()) return;
    updateTrayTip();
    if (clientRect_) client_->setGeometry(clientRect_());
    if (state_ && state_->PlacementMode) {
        // The window keeps its size while elements are being placed.
        const QSize stored(Config().MainWide, Config().MainDeep);
        if (window_->size() != stored) window_->resize(stored);
    }
    const QSize minimum(std::max(kMinMainWide, window_->width()), std::max(kMinMainDeep, window_->height()));
    if (window_->size() != minimum) window_->resize(minimum);
    if (!screenSaver_) {
        Config().MainWide = window_->width();
        Config().MainDeep = window_->height();
    }
    if (state_) state_->BackgroundImage.reset();
    window_->update();
    reloadAnimation();
}

// ---- dragging ------------------------------------------------------------------------------

bool Desktop::mousePress(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return false;
    if (Config().ClickToClose && !q::CurrentKeyModifiers().shift)
        QMetaObject::invokeMethod(this, [this] { command(kCmdExit); }, Qt::QueuedConnection);
    dragging_ = true;
    dragCursor_ = e->globalPosition().toPoint();
    dragWindow_ = window_->pos();
    window_->setCursor(ResourceCursor(kCursorMove));
    window_->update();
    return true;
}

bool Desktop::mouseMove(QMouseEvent* e) {
    if (!dragging_) return false;
    const QPoint d = e->globalPosition().toPoint() - dragCursor_;
    QRect screen = window_->screen() ? window_->screen()->virtualGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    DragPoint p = ClampDrag(dragWindow_.x() + d.x(), dragWindow_.y() + d.y(), window_->width(), window_->height(),
                            screen.width(), screen.height(), Config().IgnoreScreenDimensions != 0);
    if (QPoint(p.x, p.y) != window_->pos()) window_->move(p.x, p.y);
    return true;
}

bool Desktop::mouseRelease(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        showPopupMenu(e->globalPosition().toPoint());
        return true;
    }
    if (e->button() != Qt::LeftButton || !dragging_) return false;
    dragging_ = false;
    window_->unsetCursor();
    window_->update();
    return true;
}

// ---- menus and commands --------------------------------------------------------------------

QMenu* Desktop::buildPopupMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName("PopupMenu");
    const bool tray = Config().AddToSystemTray != 0;
    for (const MenuEntry& m : PopupMenuEntries(placementMode(), tray, window_->isMinimized())) {
        if (m.separator()) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QString::fromStdString(m.text));
        a->setData(m.command);
        // Dialogs this build does not have yet stay in the menu, greyed.
        a->setEnabled(IsAvailable(m.command));
        if (m.command == kCmdPlacement) {
            a->setCheckable(true);
            a->setChecked(m.checked);
        }
    }
    return menu;
}

void Desktop::showPopupMenu(const QPoint& globalPos) {
    std::unique_ptr<QMenu> menu(buildPopupMenu(window_));
    if (QAction* chosen = menu->exec(globalPos)) command(chosen->data().toInt());
}

void Desktop::command(int id) {
    if (screenSaver_) return;
    if (auto it = Handlers().find(id); it != Handlers().end() && id != kCmdExit) {
        if (!state_ && id != kCmdSetup && id != kCmdStartupManager && id != kCmdSystemInformation) return;
        const bool ok = it->second(window_, state_.get());
        switch (id) {
        case kCmdSetup:
            applyZOrder();
            sizeChanged();
            window_->setWindowTitle(Q(LoadText(kTextProductTitle)));
            // The day-information options and the year file may have changed.
            if (state_ && !state_->Browsing) DateChanged(*state_);
            repaintAll();
            window_->repaint();
            break;
        case kCmdTheme:
            if (ok && state_) {
                state_->BackgroundImage.reset();
                repaintAll();
                window_->repaint();
                reloadAnimation();
            }
            break;
        case kCmdPersonalDays:
            // Days may have been written or deleted even when the dialog was closed.
            if (state_) {
                state_->Entry.EntryText.reset();
                state_->Entry.EntryPicture.reset();
                repaintAll();
            }
            break;
        case kCmdCalendar:
        case kCmdSearch:
            repaintAll();
            window_->repaint();
            break;
        default: repaintAll(); break;
        }
        return;
    }
    switch (id) {
    case kCmdManual: OpenManual(window_); break;
    case kCmdExit: emit exitRequested(); break;
    case kCmdPlacement: setPlacementMode(!placementMode()); break;
    case kCmdSelectAnimation:
        if (state_ && RunSelectAnimation(window_, state_.get()) == 1 && !state_->AnimationChoice.empty()) {
            Config().CurrentAnimation = state_->AnimationChoice;
            reloadAnimation();
            repaintAll();
        }
        break;
    case kCmdShowOrMinimise:
        if (window_->isMinimized()) window_->showNormal();
        else window_->showMinimized();
        break;
    case kCmdAbout:
        ShowMessage(window_, "Quellary 3, version 3.0\n\nA desktop almanac: the picture and text of the day, the "
                             "date and clock, the moon and an animation on a themed window.");
        break;
    default: break;  // a dialog that this build does not have yet
    }
}

// ---- placement ------------------------------------------------------------------------------

void Desktop::setPlacementMode(bool on) {
    if (!state_ || state_->PlacementMode == on) return;
    state_->PlacementMode = on;
    state_->BackgroundImage.reset();
    if (on) {
        for (DisplayElement* e : elements_) {
            auto* h = new PlacementHandle(e, client_, this);
            std::vector<DisplayElement*> others;
            for (DisplayElement* o : elements_)
                if (o != e) others.push_back(o);
            h->setOthers(std::move(others));
            h->show();
            h->raise();
            handles_.push_back(h);
        }
    } else {
        for (PlacementHandle* h : handles_) delete h;
        handles_.clear();
    }
    repaintAll();
    reloadAnimation();
}

// ---- tray ----------------------------------------------------------------------------------

void Desktop::addTrayIcon() {
    if (tray_ || !Config().AddToSystemTray || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    tray_ = new QSystemTrayIcon(TrayIcon(), this);
    trayTip_ = LoadText(kTextProductTitle);
    tray_->setToolTip(Q(trayTip_));
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::DoubleClick) {
            window_->hide();
            window_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            window_->setWindowFlag(Qt::WindowStaysOnTopHint, Config().PosZWindow != 0);
            window_->showNormal();
            window_->raise();
            window_->activateWindow();
        } else if (why == QSystemTrayIcon::Context) {
            showPopupMenu(QCursor::pos());
        }
    });
    tray_->show();
}

void Desktop::removeTrayIcon() {
    delete tray_;
    tray_ = nullptr;
}

void Desktop::updateTrayTip() {
    if (!Config().ExpandSystemTrayTip || !state_ || !state_->Entry.EntryText) return;
    trayTip_ = TrayTip(LoadText(kTextProductTitle), EntryTextOf(*state_), true);
    // The moon below the specified first line.
    if (const std::string moon = MoonTipOf(*state_, "\n"); !moon.empty()) trayTip_ += "\n" + moon;
    if (tray_ && Config().AddToSystemTray) tray_->setToolTip(Q(trayTip_));
}

std::string Desktop::ReminderStatePath() { return ProductFolderPath("Reminders.state"); }

void Desktop::bringUp() {
    window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

void Desktop::createReminders() {
    q::notify::ReminderSetup setup;
    setup.statePath = ReminderStatePath();
    setup.iconPath = QString::fromStdString(ResourcePath("quellary.png"));
    setup.candidates = [this](std::time_t now) {
        std::vector<q::notify::Reminder> out;
        const LocalTime today = ToLocalTime(now);
        const int day = today.year * 1000 + today.month * 40 + today.day;
        if (day != personalDay_) {
            personalDay_ = day;
            const std::optional<std::string> line = PersonalDayFirstLine(PersonalPath(), today.month - 1, today.day);
            personalLine_ = line ? Cp1252ToUtf8(*line) : std::string();
        }
        if (!personalLine_.empty())
            out.push_back(q::notify::PersonalDayReminder(today, personalLine_, tr("Personal day").toStdString()));
        const Settings& c = Config();
        const q::notify::ReminderTimes times{std::clamp(c.ReminderLeadMinutes, 0, 1440),
                                             std::clamp(c.ReminderAllDayMinute, 0, 1439)};
        // Alarms reach back up to a week before an event; missed ones up to 12 hours.
        const auto events = q::notify::EventOccurrencesBetween(now - q::notify::kMissedWindow - 24 * 3600,
                                                               now + 8 * 24 * 3600);
        for (q::notify::Reminder& r : q::notify::EventReminders(events, times)) out.push_back(std::move(r));
        return out;
    };
    setup.trayBalloon = [this](const QString& title, const QString& body) {
        if (reminderSink_) {
            reminderSink_(title.toStdString(), body.toStdString());
            return true;
        }
        if (!tray_) return false;
        tray_->showMessage(title, body, TrayIcon(), 15000);
        return true;
    };
    setup.showDate = [this](int, int, int) { bringUp(); };
    setup.chime = [this] {
        if (Config().ReminderSound && reminderChime_) reminderChime_();
    };
    reminders_ = new q::notify::ReminderCenter(std::move(setup), this);
}

void Desktop::checkReminder() {
    if (!state_ || screenSaver_) return;
    if (!Config().ReminderNotify) {
        trayReminder();
        return;
    }
    if (!reminders_) createReminders();
    reminders_->check(CurrentTime());
}

void Desktop::trayReminder() {
    if (!Config().AddToSystemTray || (!tray_ && !reminderSink_)) return;
    if (window_->isVisible() && !window_->isMinimized()) return;
    const LocalTime& t = state_->DateTime;
    const int day = t.year * 1000 + t.month * 40 + t.day;
    if (day == reminderDay_) return;
    reminderDay_ = day;
    const std::optional<std::string> line = PersonalDayFirstLine(PersonalPath(), t.month - 1, t.day);
    if (!line || line->empty()) return;
    const std::string title = Cp1252ToUtf8(LoadText(kTextProductTitle));
    const std::string text = Cp1252ToUtf8(*line);
    if (reminderSink_) reminderSink_(title, text);
    else tray_->showMessage(QString::fromStdString(title), QString::fromStdString(text), TrayIcon(), 15000);
}

// ---- snapshot ------------------------------------------------------------------------------

bool Desktop::saveSnapshot(const std::string& path, const std::function<void()>& painted) {
    // grab() runs every paint, the elements' included, before it returns.
    QImage shot = window_->grab().toImage();
    if (painted) painted();
    return !shot.isNull() && shot.save(QString::fromStdString(path));
}

}  // namespace q::elements
