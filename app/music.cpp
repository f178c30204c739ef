#include "app/music.h"

#include "config/settings.h"
#include "platform/system.h"
#include "sound/music.h"
#include "sound/qt/musicbox.h"
#include "sound/qt/musicendpoint.h"

MusicSequencer::MusicSequencer(QObject* owner, std::function<q::MainState*()> state,
                               std::function<bool()> screenSaverMode)
    : QObject(owner),
      state_(std::move(state)),
      screenSaverMode_(std::move(screenSaverMode)),
      endpoint_(new q::sound::MusicEndpoint(this)) {
    setObjectName("MusicSequencer");
    timer_.setObjectName("Timer13");
    connect(&timer_, &QTimer::timeout, this, &MusicSequencer::tick);
    connect(endpoint_, &q::sound::MusicEndpoint::trackEnded, this, &MusicSequencer::trackEnded);
    connect(endpoint_, &q::sound::MusicEndpoint::trackFailed, this, &MusicSequencer::trackEnded);
}

MusicSequencer::~MusicSequencer() { shutdown(); }

void MusicSequencer::postTick() {
    QMetaObject::invokeMethod(this, &MusicSequencer::tick, Qt::QueuedConnection);
}

void MusicSequencer::tick() {
    timer_.stop();
    if (shutDown_) return;
    q::sound::StopMusic(endpoint_);
    if (q::MainState* s = state_ ? state_() : nullptr; s && s->MusicDialogOpen) return;
    const bool saver = screenSaverMode_ && screenSaverMode_();
    const Settings& c = Config();
    // A track that cannot start reports it at once: the next one waits the usual
    // pause, which also paces a list where nothing plays.
    if (saver ? c.MusicScreensaver : c.MusicPlay) endpoint_->playNextInPlaylist();
}

void MusicSequencer::trackEnded() {
    if (shutDown_) return;
    timer_.start(Config().MusicDelay * 1000);
}

bool MusicSequencer::runDialog(QWidget* window, q::MainState* state) {
    if (q::CurrentKeyModifiers().shift) {
        q::sound::StopMusic(endpoint_);
        timer_.stop();
        Config().MusicPlay = 0;
    }
    q::sound::StopMusic(endpoint_);
    timer_.stop();
    if (state) state->MusicDialogOpen = true;
    const bool ok = q::sound::RunMusicBox(window) == 1;
    if (state) state->MusicDialogOpen = false;
    postTick();
    return ok;
}

void MusicSequencer::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    timer_.stop();
    q::sound::ReleaseMusicWindow(endpoint_);
}

MusicSequencer* MusicSequencerOf(QObject* window, std::function<q::MainState*()> state,
                                 std::function<bool()> screenSaverMode) {
    if (!window) return nullptr;
    if (auto* s = window->findChild<MusicSequencer*>(QString(), Qt::FindDirectChildrenOnly)) return s;
    return new MusicSequencer(window, std::move(state), std::move(screenSaverMode));
}

bool RunMusicCommand(QWidget* window, q::MainState* state) {
    // The window made its sequencer at start-up; one made here knows no state record.
    MusicSequencer* s = MusicSequencerOf(window);
    return s && s->runDialog(window, state);
}

MusicSequencer* StartSaverMusic(QObject* saverWindow) {
    MusicSequencer* s = MusicSequencerOf(saverWindow, {}, [] { return true; });
    if (s) s->postTick();
    return s;
}

void StopSaverMusic(QObject* saverWindow) {
    if (!saverWindow) return;
    if (auto* s = saverWindow->findChild<MusicSequencer*>(QString(), Qt::FindDirectChildrenOnly)) s->shutdown();
}
