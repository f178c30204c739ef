// The keyboard alone, from a fresh start: the menu key opens the menu, Personal days
// adds today's day with a text, and Search finds it. Only key events reach the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/mainwindow.h"
#include "config/config.h"
#include "config/firststart.h"
#include "config/paths.h"
#include "config/settings.h"
#include "daydata/personal.h"
#include "dialogs/conventions.h"
#include "dialogs/messages.h"
#include "platform/files.h"
#include "platform/system.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

// Where a key goes: the open menu, else the focus of the active dialog or window.
QWidget* KeyTarget() {
    if (QWidget* p = QApplication::activePopupWidget()) return p;
    if (QWidget* m = QApplication::activeModalWidget()) return m->focusWidget() ? m->focusWidget() : m;
    if (QWidget* f = QApplication::focusWidget()) return f;
    return QApplication::activeWindow();
}

void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    if (QWidget* t = KeyTarget()) QTest::keyClick(t, key, mods);
}

// Alt and the access letter the dialog shows on a control, as a user reads it off the screen.
bool PressAccessKey(const char* dialog, const char* control) {
    QWidget* d = QApplication::activeModalWidget();
    auto* b = d ? d->findChild<QAbstractButton*>(control) : nullptr;
    const QChar letter = b ? AccessLetter(b->text()) : QChar();
    if (!d || d->objectName() != dialog || letter.isNull()) {
        ADD_FAILURE() << dialog << " " << control << " has no access key";
        return false;
    }
    Press(Qt::Key(letter.toUpper().unicode()), Qt::AltModifier);
    return true;
}

bool ModalIs(const char* name) {
    QWidget* m = QApplication::activeModalWidget();
    return m && m->objectName() == name && m->isVisible() && !QApplication::activePopupWidget();
}

struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
};

}  // namespace

TEST(KeyboardOnly, AddTodaysPersonalDayAndFindItBySearch) {
    scratch::TempDir home;
    ::setenv("XDG_DATA_HOME", home.path.c_str(), 1);
    Config() = Settings();
    ASSERT_TRUE(SeedUserFolders(QUELLARY_PROGRAM_DIR "/defaults"));
    q::SetClockSource([] { return std::time_t(1812369600); });  // 7 June 2027, midday
    const q::LocalTime today = q::CurrentLocalTime();
    q::SetKeyModifierSource([] { return q::KeyModifiers {}; });
    std::vector<std::string> messages;
    SetMessageHook([&](const char*, const std::string& text) {
        messages.push_back(text);
        return kAnswerNo;
    });
    RegisterCommandHandlers();
    InstallDialogConventions(qApp);

    EarlySettings early;
    MainWindow w(early);
    Config().ApplicationPath = QUELLARY_PROGRAM_DIR "/";
    w.finishCreation();
    // The new day is today's: its reminder window would take the keyboard at a moment of its own.
    Config().ReminderNotify = 0;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    const QString word = "Lanternfish";
    std::vector<std::string> found;
    auto mainActive = [&w] { return !QApplication::activeModalWidget() && !QApplication::activePopupWidget() && w.isActiveWindow(); };
    auto menuOpen = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; };
    const std::vector<Step> steps = {
        {"menu", mainActive, [] { Press(Qt::Key_F10, Qt::ShiftModifier); }},
        {"personal days", menuOpen, [] { Press(Qt::Key_P); }},
        {"add", [] { return ModalIs("PersonalDaysBox"); }, [] { PressAccessKey("PersonalDaysBox", "id102"); }},
        {"the date shown", [] { return ModalIs("AddPersonalDayBox"); }, [] { Press(Qt::Key_Return); }},
        {"the text", [] { return ModalIs("EditPersonalDaysBox"); },
         [&] {
             Press(Qt::Key_A, Qt::ControlModifier);  // over the new day's placeholder text
             QTest::keyClicks(KeyTarget(), "Picnic of the " + word + " club");
         }},
        {"done", [] { return ModalIs("EditPersonalDaysBox"); }, [] { PressAccessKey("EditPersonalDaysBox", "id1"); }},
        {"close the list", [] { return ModalIs("PersonalDaysBox"); }, [] { Press(Qt::Key_Escape); }},
        {"menu again", mainActive, [] { Press(Qt::Key_F10, Qt::ShiftModifier); }},
        {"search", menuOpen, [] { Press(Qt::Key_R); }},
        {"the word", [] { return ModalIs("SearchBox"); }, [&] {
             QTest::keyClicks(KeyTarget(), word.toLower());
             Press(Qt::Key_Return);
         }},
        {"read the results", [] { return ModalIs("SearchBox"); }, [&] {
             auto* list = QApplication::activeModalWidget()->findChild<QListWidget*>("id102");
             for (int i = 0; list && i < list->count(); ++i)
                 found.push_back(list->item(i)->data(Qt::AccessibleTextRole).toString().toStdString());
             PressAccessKey("SearchBox", "id1");
         }},
    };
    size_t next = 0;
    QTimer driver;
    // Each step waits until its window has the keyboard; a step's keys may open a dialog
    // whose own loop runs the next steps.
    bool acting = false;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // A dialog left open would hold the test in its loop: close it and report.
        if (clock.elapsed() > 20000) {
            if (std::getenv("QUELLARY_TRACE_KEYS")) {
                QWidget* m = QApplication::activeModalWidget();
                QWidget* a = QApplication::activeWindow();
                std::fprintf(stderr, "modal %s active %s\n", m ? qPrintable(m->objectName()) : "-",
                             a ? qPrintable(a->objectName() + a->metaObject()->className()) : "-");
            }
            if (QWidget* m = QApplication::activePopupWidget()) m->close();
            else if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
            return;
        }
        // The window manager's part: offscreen nothing hands activation back to the window
        // when its dialog closes.
        if (!QApplication::activeWindow() && !QApplication::activeModalWidget()) w.activateWindow();
        if (!acting && next < steps.size() && steps[next].ready()) {
            if (std::getenv("QUELLARY_TRACE_KEYS")) std::fprintf(stderr, "step %s\n", steps[next].what.c_str());
            // From a timer of its own: a timer's slot that opens a dialog stops that timer.
            acting = true;
            QTimer::singleShot(0, qApp, [&, i = next++] {
                acting = false;
                steps[i].act();
            });
        }
    });
    driver.start(40);
    const bool finished = QTest::qWaitFor([&] { return next == steps.size() && mainActive(); }, 25000);
    driver.stop();
    ASSERT_TRUE(finished) << "stuck at " << (next < steps.size() ? steps[next].what : "the end");

    // The day was written for today with its text, and Search found it under today's date.
    const auto file = q::FindFileNoCase(PersonalPath(), q::PersonalLookupName(today.month - 1, today.day));
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(scratch::Slurp(*file).find("Picnic of the Lanternfish club"), std::string::npos);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "June 7, Picnic of the Lanternfish club");
    EXPECT_TRUE(messages.empty()) << messages.front();
    SetMessageHook({});
    w.setScreenSaverMode(true);
    w.close();
}

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
