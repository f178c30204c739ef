// The uninstaller's window: its controls, Cancel, and Uninstall ticking each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "uninstall/qt/uninstall_window.h"

namespace fs = std::filesystem;

namespace {

struct Fixture {
    fs::path root = fs::path(testing::TempDir()) / "unin_window";
    fs::path install = root / "lib/quellary3";
    fs::path data = install / "uninstall.dat";
    Fixture() {
        fs::remove_all(root);
        fs::create_directories(install);
        std::ofstream(install / "quellary3") << "x";
        std::ofstream(data, std::ios::binary) << "*APPLICATION:Quellary 3\r\n*INSTALLPATH:" + install.string() +
                                                     "\r\n*" + (install / "quellary3").string() + "\r\n";
    }
    ~Fixture() { fs::remove_all(root); }
    std::unique_ptr<unin::UninstallWindow> Window() {
        auto u = std::make_unique<unin::Uninstaller>(*unin::ReadUninstallData(data.string()), data.string(),
                                                     unin::UserPlaces {});
        return std::make_unique<unin::UninstallWindow>(std::move(u));
    }
};

}  // namespace

TEST(UninstallWindow, ShowsTheApplicationAndTheSteps) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QApplication app(argc, argv);
    Fixture f;
    auto w = f.Window();
    w->show();
    EXPECT_EQ(w->objectName(), "UnInstall");
    EXPECT_EQ(w->windowTitle(), "Uninstall Quellary 3");
    EXPECT_EQ(w->size(), QSize(480, 260));
    auto* text = w->findChild<QLabel*>("id101");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->text().startsWith("You are about to completely remove Quellary 3 from your system."));
    auto* ok = w->findChild<QPushButton*>("id1");
    auto* cancel = w->findChild<QPushButton*>("id2");
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->text(), "Uninstall");
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(ok->size(), QSize(80, 24));
    EXPECT_LT(ok->y(), cancel->y());
    EXPECT_EQ(w->focusWidget(), cancel);
    QStringList labels;
    for (auto* l : w->findChildren<QLabel*>())
        if (l != text) labels << l->text();
    EXPECT_EQ(labels, QStringList({"Application files", "Initialization file", "Start menu shortcut",
                                   "Programs menu entry", "Registry entries", "Uninstaller"}));

    // Cancel closes and removes nothing.
    cancel->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(fs::exists(f.install / "quellary3"));

    // Uninstall runs every step, ticks it, reports and closes.
    w = f.Window();
    w->show();
    QStringList messages;
    w->showMessage = [&](const QString& m) {
        messages << m;
        for (int id = 200; id < 206; ++id) {
            auto* mark = w->findChild<unin::TickMark*>(QString("id%1").arg(id));
            EXPECT_TRUE(mark && mark->ticked()) << id;
        }
    };
    auto* mark = w->findChild<unin::TickMark*>("id200");
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->ticked());
    w->findChild<QPushButton*>("id1")->click();
    EXPECT_EQ(messages, QStringList({"Your software has been successfully uninstalled"}));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(fs::exists(f.install / "quellary3"));
}

TEST(UninstallWindow, ListsWhatItLeftInsteadOfSuccess) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QApplication app(argc, argv);
    Fixture f;
    // A file in the prefix the installation recorded, changed since: it stays, and the
    // window says so.
    const fs::path tool = f.root / "bin/quellary-tool";
    fs::create_directories(tool.parent_path());
    std::ofstream(tool) << "as installed";
    const std::string sum = unin::SumOfFile(tool);
    std::ofstream(tool) << "edited";
    std::ofstream(f.data, std::ios::binary) << "*APPLICATION:Quellary 3\r\n*INSTALLPATH:" + f.install.string() +
                                                   "\r\n*" + tool.string() + "\r\n*FILESUM:" + sum + "\r\n";
    auto w = f.Window();
    w->show();
    QStringList messages;
    w->showMessage = [&](const QString& m) { messages << m; };
    w->findChild<QPushButton*>("id1")->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages[0].contains("successfully")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("The uninstallation is not complete")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromStdString("kept " + tool.string() + ": changed since it was installed")))
        << messages[0].toStdString();
    EXPECT_TRUE(fs::exists(tool));
}
