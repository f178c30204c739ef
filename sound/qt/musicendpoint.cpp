#include "sound/qt/musicendpoint.h"

#include <QCoreApplication>

#include "dialogs/messages.h"

namespace q::sound {

namespace {

struct DeviceDoneEvent : QEvent {
    explicit DeviceDoneEvent(DeviceDone d) : QEvent(MusicEndpoint::deviceDoneType()), done(d) {}
    DeviceDone done;
};

QEvent::Type LoadedType() {
    static const auto t = QEvent::Type(QEvent::registerEventType());
    return t;
}

struct LoadedEvent : QEvent {
    LoadedEvent(uint64_t r, LoadedTrack t) : QEvent(LoadedType()), request(r), track(std::move(t)) {}
    uint64_t request;
    LoadedTrack track;
};

}  // namespace

MusicEndpoint::MusicEndpoint(QObject* parent) : QObject(parent) {}

MusicEndpoint::~MusicEndpoint() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    // A load under way finishes first: it is bounded by the largest block loaded.
    if (loader_.joinable()) loader_.join();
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

void MusicEndpoint::musicStopped() {
    std::lock_guard<std::mutex> hold(mutex_);
    wanted_ = 0;
    request_.reset();
}

void MusicEndpoint::play(const std::string& path) {
    StopMusic(this);
    static uint64_t next = 0;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        wanted_ = ++next;
        request_.emplace(wanted_, path);
        if (!loader_.joinable()) loader_ = std::thread([this] { loadLoop(); });
    }
    wake_.notify_all();
}

void MusicEndpoint::playNextInPlaylist() {
    std::string problem;
    auto file = NextPlaylistFile(&problem);
    if (!problem.empty()) ShowMessageOnce(nullptr, "playlist", problem);
    if (file) play(*file);
    else StopMusic(this);
}

bool MusicEndpoint::loading() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return wanted_ != 0 && (request_ || inFlight_ == wanted_);
}

void MusicEndpoint::loadLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || request_; });
        if (quit_) return;
        auto [id, path] = std::move(*request_);
        request_.reset();
        inFlight_ = id;
        lock.unlock();
        LoadedTrack track = LoadMusicTrack(path);
        lock.lock();
        // Posted under the lock: the destructor waits for it, so `this` is alive.
        if (!quit_ && id == wanted_) QCoreApplication::postEvent(this, new LoadedEvent(id, std::move(track)));
        else inFlight_ = 0;
    }
}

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
    if (e->type() == LoadedType()) {
        auto* loaded = static_cast<LoadedEvent*>(e);
        bool start = false;
        {
            std::lock_guard<std::mutex> hold(mutex_);
            if (inFlight_ == loaded->request) inFlight_ = 0;
            start = loaded->request == wanted_ && wanted_ != 0;
        }
        if (start && !StartLoadedTrack(this, std::move(loaded->track))) emit trackFailed();
        return true;
    }
    return QObject::event(e);
}

}  // namespace q::sound
