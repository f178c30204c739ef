// The full-screen saver window, offscreen: it drifts, input ends it, and with the
// desktop's lock on it asks for the password (through the checker seam).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/mainwindow.h"
#include "app/saverwindow.h"
#include "saver/password.h"
#include "saver/qt/passwordprompt.h"

namespace fs = std::filesystem;

namespace {

void EnsureApplication() {
    static int argc = 1;
    static char arg0[] = "test_saver_window";
    static char* argv[] = {arg0, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

struct SaverFixture : ::testing::Test {
    fs::path root;
    void SetUp() override {
        EnsureApplication();
        root = fs::temp_directory_path() / ("saverwin-" + std::to_string(::getpid()));
        fs::create_directories(root / "data");
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("HOME", root.c_str(), 1);
        ::unsetenv("QUELLARY3_LOCK");
    }
    void TearDown() override {
        SetPasswordChecker({});
        SetLockProbe({});
        fs::remove_all(root);
    }
    void press(QWidget* w, Qt::Key key, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &e);
    }
};

}  // namespace

TEST_F(SaverFixture, DriftsAndEndsOnInput) {
    enum Input { Key, Move, Button };
    for (Input input : {Key, Move, Button}) {
        SaverWindow saver(QRect(0, 0, 1024, 768));
        saver.show();
        QApplication::processEvents();
        MainWindow* main = saver.mainWindow();
        ASSERT_TRUE(main->isVisible());
        EXPECT_EQ(main->parentWidget(), &saver);
        EXPECT_EQ(main->size(), QSize(760, 570));
        // The path starts at a random point; near its turns a step or two can round to
        // the same pixel, so a few steps are allowed before the window must have moved.
        const QPoint before = main->pos();
        for (int i = 0; i < 20 && main->pos() == before; ++i) saver.step();
        EXPECT_NE(main->pos(), before);
        EXPECT_TRUE(saver.running());
        // A move to where the cursor already is ends nothing.
        const QPointF here = QCursor::pos();
        QMouseEvent still(QEvent::MouseMove, QPointF(5, 5), here, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(main, &still);
        QApplication::processEvents();
        ASSERT_FALSE(main->shutDown());
        if (input == Key) {
            press(main, Qt::Key_Space, " ");
        } else if (input == Move) {
            QMouseEvent e(QEvent::MouseMove, QPointF(6, 5), here + QPointF(1, 0), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(main, &e);
        } else {
            QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), here, Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
            QApplication::sendEvent(main, &e);
        }
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(main->shutDown()) << input;
        EXPECT_FALSE(saver.running());
    }
    // Saver mode writes no configuration.
    EXPECT_FALSE(fs::exists(root / "data" / "Brontvale" / "QUELLARY3.INI"));
}

TEST_F(SaverFixture, LockedSaverRefusesAWrongPasswordThenTakesTheRightOne) {
    std::ofstream(root / ".xscreensaver") << "lock: True\n";
    std::vector<std::string> tried;
    SetPasswordChecker([&](const char* password) {
        tried.push_back(password);
        return tried.back() == "right" ? PasswordVerdict::Accepted : PasswordVerdict::Refused;
    });
    SaverWindow saver(QRect(0, 0, 1024, 768));
    saver.show();
    QApplication::processEvents();
    MainWindow* main = saver.mainWindow();

    auto attempt = [&](const QString& password, bool cancel = false) {
        size_t typedBeforeEnter = 0;
        // Types once the prompt is up (it runs its own loop inside the close request).
        QTimer typist;
        typist.setInterval(5);
        QObject::connect(&typist, &QTimer::timeout, [&] {
            auto* prompt = saver.findChild<PasswordPrompt*>();
            if (!prompt || !prompt->isVisible()) return;
            typist.stop();
            EXPECT_FALSE(saver.running());  // timers are off while the password is asked
            // The main window sees none of it.
            press(main, Qt::Key_A, "a");
            for (QChar c : password) press(prompt, Qt::Key_A, QString(c));
            typedBeforeEnter = prompt->typed();
            press(prompt, cancel ? Qt::Key_Escape : Qt::Key_Return);
        });
        typist.start();
        press(main, Qt::Key_Space, " ");
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(typedBeforeEnter, size_t(password.size()));
    };
    attempt("wrong");
    ASSERT_EQ(tried, std::vector<std::string>({"wrong"}));
    EXPECT_FALSE(main->shutDown());
    EXPECT_TRUE(saver.running());
    attempt("right", true);  // Escape goes back without a check
    EXPECT_EQ(tried.size(), 1u);
    EXPECT_TRUE(saver.running());
    attempt("right");
    EXPECT_EQ(tried, std::vector<std::string>({"wrong", "right"}));
    EXPECT_TRUE(main->shutDown());
}

TEST_F(SaverFixture, OnceLockedEveryFailureToCheckRefuses) {
    std::ofstream(root / ".xscreensaver") << "lock: True\n";
    // The user's name or PAM gone after the start: the check cannot be made, so it refuses.
    int asked = 0;
    SetPasswordChecker([&](const char*) {
        ++asked;
        return PasswordVerdict::Unavailable;
    });
    SaverWindow saver(QRect(0, 0, 1024, 768));
    ASSERT_EQ(saver.lock().mode, LockMode::Locked);
    saver.show();
    QApplication::processEvents();
    MainWindow* main = saver.mainWindow();
    QTimer typist;
    typist.setInterval(5);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        auto* prompt = saver.findChild<PasswordPrompt*>();
        if (!prompt || !prompt->isVisible()) return;
        typist.stop();
        press(prompt, Qt::Key_A, "x");
        press(prompt, Qt::Key_Return);
    });
    typist.start();
    press(main, Qt::Key_Space, " ");
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(main->shutDown());
    EXPECT_TRUE(saver.running());
}

TEST_F(SaverFixture, ALockThatCannotBeSetUpIsSaidAtTheStartAndTheSaverRunsWithoutIt) {
    std::ofstream(root / ".xscreensaver") << "lock: True\n";
    SetLockProbe([] { return LockCheck{false, "the name of this user cannot be found"}; });
    int asked = 0;
    SetPasswordChecker([&](const char*) {
        ++asked;
        return PasswordVerdict::Refused;
    });
    testing::internal::CaptureStderr();
    SaverWindow saver(QRect(0, 0, 1024, 768));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(saver.lock().mode, LockMode::CannotCheck);
    EXPECT_NE(err.find("the password cannot be checked here (the name of this user cannot be found): the screen "
                       "saver runs without a lock"),
              std::string::npos)
        << err;
    saver.show();
    QApplication::processEvents();
    // Input on a cover of another screen ends it as input on the saver does, unasked.
    QWidget cover;
    saver.addCover(&cover);
    cover.show();
    press(&cover, Qt::Key_Space, " ");
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(saver.mainWindow()->shutDown());
    EXPECT_EQ(asked, 0);
    // Without the lock setting nothing is probed or said.
    fs::remove(root / ".xscreensaver");
    EXPECT_EQ(DecideSaverLock().mode, LockMode::None);
}
