// Placeholder start until the real start-up lands.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("Quellary 3");
    w.resize(760, 570);
    w.show();
    return 0;
}
