// krynunin: removes an installation from the uninstall data file it wrote.
#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <cstdio>
#include <cstring>
#include <string>

#include "uninstall/qt/uninstall_window.h"
#include "uninstall/texts.h"
#include "uninstall/uninstaller.h"

namespace {

const char kUsage[] =
    "usage: krynunin FILE               the uninstall window for the data file FILE\n"
    "       krynunin --yes FILE         remove without asking, printing each step\n"
    "       krynunin --snapshot PNG FILE  save the window as it opens, remove nothing\n";

int RunUnattended(const std::string& file) {
    auto data = unin::ReadUninstallData(file);
    if (!data) {
        std::fprintf(stderr, "krynunin: %s\n", unin::kTextNoData);
        return 1;
    }
    unin::Uninstaller u(std::move(*data), file, unin::UserPlaces::FromEnvironment());
    if (!u.complete()) {
        std::fprintf(stderr, "krynunin: %s\n", unin::kTextDamaged);
        return 1;
    }
    std::printf("Uninstall %s\n", u.application().c_str());
    for (int step = 0; step < unin::kStepCount; ++step) {
        std::printf("%d. %s\n", step + 1, unin::StepLabel(step));
        std::vector<std::string> notes;
        u.run(step, notes);
        for (const std::string& n : notes) std::printf("   %s\n", n.c_str());
    }
    if (!u.left().empty()) {
        std::printf("%s\n", unin::kTextLeft);
        for (const std::string& n : u.left()) std::printf("   %s\n", n.c_str());
        return 1;
    }
    std::printf("%s\n", unin::kTextDone);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string snapshot, file;
    bool yes = false;
    int i = 1;
    for (; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!std::strcmp(argv[i], "--yes")) {
            yes = true;
        } else if (!std::strcmp(argv[i], "--snapshot") && i + 1 < argc) {
            snapshot = argv[++i];
        } else if (!std::strcmp(argv[i], "--")) {
            ++i;
            break;
        } else {
            break;
        }
    }
    // The rest is the file's path; words a shell split apart are joined again.
    for (; i < argc; ++i) file += (file.empty() ? "" : " ") + std::string(argv[i]);
    if (file.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (yes) return RunUnattended(file);

    QApplication app(argc, argv);
    auto data = unin::ReadUninstallData(file);
    if (!data) {
        unin::ShowInformation(nullptr, QString::fromLatin1(unin::kTextNoData));
        return 1;
    }
    auto u = std::make_unique<unin::Uninstaller>(std::move(*data), file, unin::UserPlaces::FromEnvironment());
    if (!u->complete()) {
        unin::ShowInformation(nullptr, QString::fromLatin1(unin::kTextDamaged));
        return 1;
    }
    unin::UninstallWindow window(std::move(u));
    // The program's icon, from the folder krynunin is installed in (read before anything goes).
    window.setWindowIcon(QIcon(QCoreApplication::applicationDirPath() + QStringLiteral("/resources/quellary.png")));
    if (QScreen* s = QGuiApplication::primaryScreen())
        window.move(s->availableGeometry().center() - window.rect().center());
    window.show();
    if (!snapshot.empty()) {
        QApplication::processEvents();
        bool ok = window.grab().save(QString::fromLocal8Bit(snapshot.c_str()));
        if (!ok) std::fprintf(stderr, "krynunin: could not save %s\n", snapshot.c_str());
        return ok ? 0 : 1;
    }
    return app.exec();
}
