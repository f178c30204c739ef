// The Qt side of a music window: the audio thread's device-done message arrives here
// as an event on the user-interface thread, goes through MusicNotify, and the
// track-ended message that follows comes out as the trackEnded signal.
#pragma once
#include <QEvent>
#include <QObject>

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

signals:
    // On the user-interface thread, after MusicNotify handled the end of a track.
    void trackEnded();

protected:
    bool event(QEvent* e) override;
};

}  // namespace q::sound
