#include "sound/qt/musicendpoint.h"

#include <QCoreApplication>

namespace q::sound {

namespace {

struct DeviceDoneEvent : QEvent {
    explicit DeviceDoneEvent(DeviceDone d) : QEvent(MusicEndpoint::deviceDoneType()), done(d) {}
    DeviceDone done;
};

}  // namespace

MusicEndpoint::MusicEndpoint(QObject* parent) : QObject(parent) {}

MusicEndpoint::~MusicEndpoint() {
    // The audio thread must not reach this object once it is gone.
    ReleaseMusicWindow(this);
}

QEvent::Type MusicEndpoint::deviceDoneType() {
    static const auto t = QEvent::Type(QEvent::registerEventType());
    return t;
}

QEvent::Type MusicEndpoint::trackEndedType() {
    static const auto t = QEvent::Type(QEvent::registerEventType());
    return t;
}

void MusicEndpoint::postDeviceDone(DeviceDone done) {
    // postEvent is the one call here that may come from another thread.
    QCoreApplication::postEvent(this, new DeviceDoneEvent(done));
}

void MusicEndpoint::postTrackEnded() { QCoreApplication::postEvent(this, new QEvent(trackEndedType())); }

bool MusicEndpoint::event(QEvent* e) {
    if (e->type() == deviceDoneType()) {
        // A track stopped meanwhile leaves a stale message: MusicNotify ignores it.
        MusicNotify(this, static_cast<DeviceDoneEvent*>(e)->done);
        return true;
    }
    if (e->type() == trackEndedType()) {
        emit trackEnded();
        return true;
    }
    return QObject::event(e);
}

}  // namespace q::sound
