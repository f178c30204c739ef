// The full-screen saver (/S): a black window over the primary screen carrying the
// main window, which drifts along the figure eight; input ends it, after the
// password when the desktop locks. And the same almanac drifting inside a window
// of a screen-saver host (xscreensaver), drawn there over a connection of our own.
#pragma once
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "saver/lock.h"
#include "saver/path.h"
#include "saver/session.h"

class MainWindow;
class QScreen;
class ForeignWindow;
struct HostRequest;

class SaverWindow : public QWidget, public SaverHost {
    Q_OBJECT
public:
    explicit SaverWindow(const QRect& screen);
    ~SaverWindow() override;

    MainWindow* mainWindow() const { return main_; }
    // The lock as decided when the saver started.
    const LockDecision& lock() const { return lock_; }
    // Black windows over the other screens: their input ends the saver as this one's does.
    void addCover(QWidget* cover);
    SaverSession& session() { return session_; }
    const SaverPath& path() const { return path_; }
    bool running() const { return step_.isActive(); }
    // Timer 1: the main window to the next point of the path.
    void step();

    // SaverHost
    void stopTimers() override;
    void startTimers() override;
    bool verifyPassword() override;
    void discardPendingInput() override;
    bool controlDown() override;
    void startProgram() override;
    void close() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void postCloseRequest();
    void finish();
    bool ours(QObject* o) const;

    MainWindow* main_ = nullptr;
    LockDecision lock_;
    std::vector<QWidget*> covers_;
    SaverPath path_;
    SaverSession session_;
    QTimer step_, tick_;
    bool discarding_ = false;
    bool finished_ = false;
};

// /S: returns when the saver has ended.
int RunScreenSaver();
// A black cover on every screen but `primary`, each reporting its input to `saver`.
std::vector<std::unique_ptr<QWidget>> CoverOtherScreens(SaverWindow& saver, QScreen* primary);
// -root, -window-id: the almanac drifting in the host's window until it goes away
// or SIGTERM comes, scaled down in a window smaller than itself. A window below
// 100 x 75 shows the preview instead.
int RunHostedSaver(const HostRequest& request);
// /P: the preview strip in the host's window until it goes away.
int RunPreview(unsigned long window);
int PlayPreview(ForeignWindow& target);
