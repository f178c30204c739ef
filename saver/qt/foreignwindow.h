// A window of another program (a screen-saver host) drawn into through a connection
// of our own to the X server. Nothing of ours is created in it except a picture
// store on the server, and no input is asked for: only its size, exposure and end.
#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>

class ForeignWindow {
public:
    // Window `id` on $DISPLAY, 0 for the root window. Null when there is no display
    // or no such window.
    static std::unique_ptr<ForeignWindow> open(uint64_t id);
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    // Handles what the server sent; false once the window has gone.
    bool alive();
    // Whether the window was exposed or resized since the last call.
    bool takeExposed();
    QSize size() const { return size_; }
    // The connection's socket, to be woken when the server has news.
    int socket() const;

    void fillBlack(const QRect& r);
    // Draws straight from `image` (part `source` of it) at `at`.
    void draw(const QImage& image, const QRect& source, QPoint at);
    // The picture kept on the server: set whole or in part, then shown at a place
    // with nothing sent but the request.
    void setPicture(const QImage& image);
    void updatePicture(const QImage& part, QPoint at);
    void showPicture(QPoint at, const QRect& part);
    void flush();

private:
    struct X;
    explicit ForeignWindow(std::unique_ptr<X> x);
    std::unique_ptr<X> x_;
    QSize size_;
    bool exposed_ = true;
};
