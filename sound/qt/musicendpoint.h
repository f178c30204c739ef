// The Qt side of a music window: the audio thread's device-done message arrives here
// as an event on the user-interface thread, goes through MusicNotify, and the
// track-ended message that follows comes out as the trackEnded signal. Tracks are
// read and decoded on a loading thread of the endpoint, so the window never waits
// for a file.
#pragma once
#include <QEvent>
#include <QObject>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "sound/music.h"

namespace q::sound {

class MusicEndpoint : public QObject, public MusicWindow {
    Q_OBJECT
public:
    explicit MusicEndpoint(QObject* parent = nullptr);
    ~MusicEndpoint() override;

    // The event types: the output played out; a track ended.
    static QEvent::Type deviceDoneType();
    static QEvent::Type trackEndedType();

    void postDeviceDone(DeviceDone done) override;
    void postTrackEnded() override;
    void musicStopped() override;

    // Stops what plays and loads the file on the loading thread; it starts here once
    // loaded, unless the music was stopped or another track asked for meanwhile.
    void play(const std::string& path);
    // The same with the playlist's next entry; a playlist that cannot be read whole
    // is said once per start.
    void playNextInPlaylist();
    // Whether a track asked for is still loading.
    bool loading() const;

signals:
    // On the user-interface thread, after MusicNotify handled the end of a track.
    void trackEnded();
    // A track loaded for play() could not start.
    void trackFailed();

protected:
    bool event(QEvent* e) override;

private:
    void loadLoop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::pair<uint64_t, std::string>> request_;
    uint64_t wanted_ = 0;    // the request whose track may start
    uint64_t inFlight_ = 0;  // the request being loaded or posted, 0 when idle
    bool quit_ = false;
    std::thread loader_;
};

}  // namespace q::sound
