// What the main window does beyond being a window: its state record, the five
// elements, the clock, the background it paints, the pop-up menu and the command
// table, dragging, placement mode, the tray icon, and snapshots of itself. The
// window (app/) owns one Desktop and hands it its events.
#pragma once
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/elements/elements.h"
#include "app/elements/mainlogic.h"

class QMenu;
class QMouseEvent;
class QPainter;
class QSystemTrayIcon;
class QWidget;
namespace q {
struct StartJobResult;
}
namespace q::notify {
class ReminderCenter;
}

namespace q::elements {

// A dialog of another part of the program, run for a menu command. `state` is null
// when the window has none (only setup, the startup manager and the system
// information run then). Returns true when it ended with OK (the theme and
// personal-day commands then refresh).
using CommandHandler = std::function<bool(QWidget* window, MainState* state)>;
void SetCommandHandler(int command, CommandHandler handler);
bool HasCommandHandler(int command);
// Whether a menu command can be carried out in this build.
bool IsAvailable(int command);

class Desktop : public QObject, public ElementHost {
    Q_OBJECT
public:
    // `clientRect` gives the client area inside the window's border.
    Desktop(QWidget* window, std::function<QRect()> clientRect, bool screenSaverMode = false);
    ~Desktop() override;

    // The state record: the time now, the current theme, the day texts. False
    // when no theme can be made; the window then works without a state.
    bool createState();
    // The clock (every second) and the five elements at their keys.
    void startClock();
    void createElements();
    // The tray icon when AddToSystemTray is set and the desktop has a tray.
    void addTrayIcon();
    void removeTrayIcon();
    // Exit: current.theme saved, the state released, the clock stopped.
    void shutdown();
    // Whether shutdown could not save current.theme (a read-only or full folder).
    bool themeNotSaved() const { return themeNotSaved_; }

    // ElementHost (element positions are relative to the client area widget)
    MainState* mainState() override { return state_.get(); }
    DibHandle takeReadyCanvas(int id, const DibRect& place) override;
    bool takeReadyTextSurface(int id, const DibRect& place, bool filled, uint32_t fill, QImage& base,
                              QImage& work) override;
    bool screenSaverMode() const override { return screenSaver_; }
    void setScreenSaverMode(bool on) { screenSaver_ = on; }
    void entryTextPainted() override { updateTrayTip(); }
    bool ensureBackground() override;
    bool onScreen() const override;
    // A quick animation carries the clock: its first frame in a new second ticks it
    // and paints the date with the frame, and the clock's own timer waits meanwhile.
    void beforeFrame(int interval) override;
    // Told by the window whether it can be seen; what changed meanwhile is
    // painted when it can again.
    void setOnScreen(bool on);

    // Work not seen in the first frame (the window's icon, say) runs once the window
    // has painted, or a moment after the start when it is not painted at once.
    void afterFirstPaint(std::function<void()> work);

    // Window events.
    void paintBackground(QPainter& p);
    void sizeChanged();
    bool mousePress(QMouseEvent* e);    // true when it took the event
    bool mouseMove(QMouseEvent* e);
    bool mouseRelease(QMouseEvent* e);

    // The private messages.
    void refresh(int parameter);      // 1: the date changed; 0: z-order and layout
    void command(int id);
    void reloadAnimation();
    void clockTick();
    // Every element (and handle) paints again at the next turn of the loop: a widget
    // painting its window does not repaint the elements over it.
    void repaintAll();

    // The pop-up menu as it would open now (the caller owns it).
    QMenu* buildPopupMenu(QWidget* parent);
    void showPopupMenu(const QPoint& globalPos);
    // The window's own menu (Alt+Space), the replacement of a system menu.
    QMenu* buildSystemMenu(QWidget* parent);
    void showSystemMenu(const QPoint& globalPos);
    void setPlacementMode(bool on);
    bool placementMode() const { return state_ && state_->PlacementMode; }
    void updateTrayTip();
    std::string trayTip() const { return trayTip_; }
    // Reminders, checked every clock tick: with ReminderNotify, today's personal day
    // and the calendars' events through the desktop's notifications (else the tray,
    // else a reminder window); without it, a personal day of today is announced once
    // through the tray icon while the window is hidden in the tray.
    void checkReminder();
    q::notify::ReminderCenter* reminders() const { return reminders_; }
    // A short sound with each reminder, when ReminderSound asks for one.
    void setReminderChime(std::function<void()> chime) { reminderChime_ = std::move(chime); }
    // Where the reminders' state is kept (tests name a scratch file).
    static std::string ReminderStatePath();
    // Tests stand in for the tray icon: (title, text) in UTF-8.
    using ReminderSink = std::function<void(const std::string& title, const std::string& text)>;
    void setReminderSink(ReminderSink sink) { reminderSink_ = std::move(sink); }

    // The window as it looks now, every element painted, saved by the file's
    // extension. False when it cannot be written. `painted` runs once every element
    // has painted, before the image is encoded.
    bool saveSnapshot(const std::string& path, const std::function<void()>& painted = {});

    DisplayElement* element(int id) const;
    QWidget* clientArea() const { return client_; }
    AnimationElement* animation() const { return anim_; }
    const std::vector<PlacementHandle*>& handles() const { return handles_; }
    bool dragging() const { return dragging_; }

signals:
    void exitRequested();

private:
    bool themeNotSaved_ = false;
    void applyZOrder();
    QRect elementGeometry(int id) const;
    // Renders a released background; the elements then cut their pieces anew.
    bool renderBackground(const QRect& client, bool showBusy);

    QWidget* window_;
    // The client area: the elements and handles live in it, so nothing of them
    // shows over the window's frame.
    QWidget* client_;
    std::function<QRect()> clientRect_;
    bool screenSaver_;
    std::unique_ptr<MainState> state_;
    // What the start-up job made ahead that is used at the first paint.
    std::unique_ptr<StartJobResult> prepared_;
    unsigned preparedSerial_ = 0;  // the serial of the background taken from it
    QTimer clock_;
    // A background rendered anew is written to the cache once it has stood a moment
    // (a window being sized makes many), or at the end.
    QTimer keep_;
    void runDeferred();
    std::vector<std::function<void()>> deferred_;
    bool painted_ = false;
    QTimer deferLimit_;
    std::vector<DisplayElement*> elements_;
    AnimationElement* anim_ = nullptr;
    std::vector<PlacementHandle*> handles_;
    QSystemTrayIcon* tray_ = nullptr;
    std::string trayTip_;
    ReminderSink reminderSink_;
    bool onScreen_ = true;
    bool dateStale_ = false, moonStale_ = false;  // changed while off screen
    std::time_t lastTick_ = -1;
    bool withFrame_ = false;  // the tick is painted with an animation frame
    int reminderDay_ = -1;  // the date last announced (or found without a personal day)
    void trayReminder();
    void announceIfNewDay();
    int announcedDay_ = -1;
    void createReminders();
    void bringUp();
    q::notify::ReminderCenter* reminders_ = nullptr;
    std::function<void()> reminderChime_;
    int personalDay_ = -1;      // the date whose personal day was looked up
    std::string personalLine_;  // its first line (UTF-8), empty without one
    bool dragging_ = false;
    QPoint dragCursor_, dragWindow_;
};

}  // namespace q::elements
