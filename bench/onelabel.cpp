// quellary-onelabel: the start-up anchor, a minimal Qt Widgets program that shows one
// label and ends after its first paint. It prints "painted at US us" (the wall
// clock, as quellary3 does with QUELLARY_TIMING) when the paint is done; with
// --linger MS it stays that long afterwards, so the screen can be looked at.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
class Label : public QLabel {
public:
    Label(int linger) : QLabel(QStringLiteral("Quellary")), linger_(linger) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        if (painted_) return;
        painted_ = true;
        QTimer::singleShot(0, this, [this] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::fprintf(stderr, "quellary3: painted at %lld us\n",
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
            QTimer::singleShot(linger_, qApp, &QApplication::quit);
        });
    }

private:
    int linger_;
    bool painted_ = false;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int linger = 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--linger")) linger = std::atoi(argv[i + 1]);
    Label label(linger);
    label.show();
    return app.exec();
}
