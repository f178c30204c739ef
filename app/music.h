// The music's sequencing in a window: the first tick at start-up, the pause between
// tracks (timer 13, MusicDelay seconds after a track ended), the music dialog's
// command. In normal mode the playlist follows MusicPlay, in screen-saver mode
// MusicScreensaver; while the dialog is open it stands still.
#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

#include "app/elements/state.h"

class QWidget;
namespace q::sound {
class MusicEndpoint;
}

class MusicSequencer : public QObject {
    Q_OBJECT
public:
    // `state` gives the window's state record (for MusicDialogOpen) or null; the
    // mode is asked at every tick.
    MusicSequencer(QObject* owner, std::function<q::MainState*()> state, std::function<bool()> screenSaverMode);
    ~MusicSequencer() override;

    // Posts the timer-13 message: the tick runs once the event loop gets to it.
    void postTick();
    // Timer 13: the timer stops, the music stops, and unless the dialog is open the
    // next track plays when the mode's setting asks for music; one that cannot start
    // is skipped after the pause, as if it had ended.
    void tick();
    // A track ended: timer 13 starts with MusicDelay x 1000 milliseconds.
    void trackEnded();
    // The "M&usic" command: with Shift held, MusicPlay goes off first; the music
    // pauses while the dialog is open and a tick is posted when it closes.
    bool runDialog(QWidget* window, q::MainState* state);
    // The window goes away: no more ticks, nothing playing.
    void shutdown();

    QTimer* timer() { return &timer_; }
    q::sound::MusicEndpoint* endpoint() const { return endpoint_; }

private:
    std::function<q::MainState*()> state_;
    std::function<bool()> screenSaverMode_;
    q::sound::MusicEndpoint* endpoint_;
    QTimer timer_;
    bool shutDown_ = false;
};

// The window's sequencer, made on first use (a child of `window`).
MusicSequencer* MusicSequencerOf(QObject* window, std::function<q::MainState*()> state = {},
                                 std::function<bool()> screenSaverMode = {});

// The handler of menu command 72 (the main window's sequencer runs the dialog).
bool RunMusicCommand(QWidget* window, q::MainState* state);

// Music for the screen-saver window: ticks now and plays by MusicScreensaver until
// StopSaverMusic (or the window's end).
MusicSequencer* StartSaverMusic(QObject* saverWindow);
void StopSaverMusic(QObject* saverWindow);
